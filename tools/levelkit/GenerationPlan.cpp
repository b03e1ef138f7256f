#include "tools/levelkit/GenerationPlan.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "tools/levelkit/HomeScreenNames.h"
#include "tools/levelkit/LevelCodec.h"
#include "tools/levelkit/LevelFileReader.h"
#include "tools/levelkit/TextFile.h"

namespace levelkit {

const char* GenerationPlan::header() {
    return "number,name,cost,levels,letters,base_rank,answer_rank,extra_grade,min_length,"
           "min_answers,max_answers,length_weight";
}

GenerationPlan GenerationPlan::builtIn() {
    // letters, levels, base rank, answer rank, extra grade, shortest answer, min and max
    // answers, length weight. Difficulty climbs with the category: more letters, longer and
    // rarer answers (ranks are places in the frequency list), then more answers. A word is an
    // answer at most a few times in the file and most answers are different words, so the
    // familiar words the lists hold allow about three answers a level over 2,600 levels; the
    // other real words of a wheel are its extras. Prices climb by 25 from 200: a player who
    // plays every level earns about 10 coins a level (50 per five), so each category pays
    // for the next with plenty to spare for hints.
    struct Row {
        int letters, levels, base, answer, extra, minLength, minA, maxA, weight;
    };
    static const Row rows[] = {
        // Three letters spell only anagrams: every first level has at least two answers,
        // so no level is solved by one swipe.
        {3, 44, 5000, 9000, 50, 3, 2, 3, 0},         // 1 Word Baby
        {4, 125, 5000, 5000, 50, 3, 2, 3, 50},       // 2
        {4, 120, 5000, 5000, 50, 3, 3, 3, 75},       // 3
        {5, 125, 5000, 5000, 50, 3, 3, 3, 100},      // 4
        {5, 125, 5000, 5000, 50, 3, 3, 3, 100},      // 5
        {5, 125, 8000, 8000, 50, 3, 3, 3, 150},      // 6
        {5, 125, 10000, 10000, 50, 4, 3, 3, 200},    // 7
        {5, 125, 12000, 12000, 50, 4, 3, 3, 250},    // 8
        {5, 125, 14000, 14000, 50, 4, 3, 3, 300},    // 9
        {5, 125, 16000, 16000, 50, 4, 3, 3, 300},    // 10
        {6, 140, 10000, 12000, 50, 4, 3, 3, 300},    // 11
        {6, 140, 12000, 14000, 50, 4, 3, 3, 300},    // 12
        {6, 140, 14000, 16000, 50, 4, 3, 3, 300},    // 13
        {6, 140, 16000, 18000, 50, 4, 3, 3, 300},    // 14
        {6, 140, 18000, 20000, 50, 4, 3, 3, 300},    // 15
        {6, 140, 20000, 20000, 50, 4, 3, 3, 300},    // 16
        {6, 140, 20000, 20000, 50, 4, 3, 3, 300},    // 17
        {6, 115, 20000, 20000, 50, 4, 4, 4, 300},    // 18
        {6, 115, 20000, 20000, 50, 4, 4, 4, 300},    // 19
        {6, 115, 20000, 20000, 50, 4, 4, 4, 300},    // 20
        {6, 115, 20000, 20000, 50, 4, 4, 4, 300},    // 21 Word Ultimate Champ
    };
    GenerationPlan plan;
    int number = 0;
    for (const auto& row : rows) {
        ++number;
        CategoryPlan c;
        c.number = number;
        c.name = HomeScreenNames::of(number).value_or("");
        c.cost = number == 1 ? 0 : 200 + 25 * (number - 2);
        c.levels = row.levels;
        c.letters = row.letters;
        c.baseRank = row.base;
        c.answerRank = row.answer;
        c.extraGrade = row.extra;
        c.minLength = row.minLength;
        c.minAnswers = row.minA;
        c.maxAnswers = row.maxA;
        c.lengthWeight = row.weight;
        plan.categories.push_back(c);
    }
    return plan;
}

GenerationPlan GenerationPlan::parse(const std::string& text) {
    GenerationPlan plan;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    bool sawHeader = false;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto fail = [&](const std::string& why) {
            throw std::runtime_error("plan line " + std::to_string(lineNo) + ": " + why + ": \"" +
                                     line + "\"");
        };
        if (!sawHeader) {
            if (line != header()) fail(std::string("expected the header ") + header());
            sawHeader = true;
            continue;
        }
        const auto fields = LevelCodec::split(line, ',');
        if (fields.size() != 12) fail("expected 12 comma-separated fields");
        auto number = [&](std::size_t i, int low, int high) {
            const auto value = LevelFileReader::parseDecimal(fields.at(i));
            if (!value || *value < low || *value > high) {
                fail("field " + std::to_string(i + 1) + " must be a whole number from " +
                     std::to_string(low) + " to " + std::to_string(high));
            }
            return *value;
        };
        CategoryPlan c;
        c.number = number(0, 1, 1000);
        c.name = fields.at(1);
        if (c.name.empty()) fail("empty name");
        c.cost = number(2, 0, 1000000);
        c.levels = number(3, 1, 100000);
        c.letters = number(4, 3, 6);
        c.baseRank = number(5, 1, 1000000);
        c.answerRank = number(6, 1, 1000000);
        c.extraGrade = number(7, 10, 95);
        c.minLength = number(8, 3, 6);
        c.minAnswers = number(9, 1, 20);
        c.maxAnswers = number(10, 1, 20);
        c.lengthWeight = number(11, 0, 1000);
        if (c.minAnswers > c.maxAnswers) fail("min_answers above max_answers");
        if (c.minLength > c.letters) fail("min_length above letters");
        if (c.answerRank < c.baseRank) fail("answer_rank below base_rank");
        if (c.number != static_cast<int>(plan.categories.size()) + 1) {
            fail("categories must be numbered 1, 2, 3 ... in order");
        }
        plan.categories.push_back(c);
    }
    if (!sawHeader) throw std::runtime_error("plan has no header line");
    if (plan.categories.empty()) throw std::runtime_error("plan has no category");
    return plan;
}

GenerationPlan GenerationPlan::load(const std::filesystem::path& path) {
    return parse(readTextFile(path, "plan"));
}

std::string GenerationPlan::toText() const {
    std::string out = std::string(header()) + "\n";
    for (const auto& c : categories) {
        out += std::to_string(c.number) + "," + c.name + "," + std::to_string(c.cost) + "," +
               std::to_string(c.levels) + "," + std::to_string(c.letters) + "," +
               std::to_string(c.baseRank) + "," + std::to_string(c.answerRank) + "," +
               std::to_string(c.extraGrade) + "," + std::to_string(c.minLength) + "," +
               std::to_string(c.minAnswers) + "," +
               std::to_string(c.maxAnswers) + "," + std::to_string(c.lengthWeight) + "\n";
    }
    return out;
}

int GenerationPlan::maxGrade() const {
    int grade = 0;
    for (const auto& c : categories) {
        grade = std::max(grade, c.extraGrade);
    }
    return grade;
}

}  // namespace levelkit
