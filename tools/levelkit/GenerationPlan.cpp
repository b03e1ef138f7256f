#include "tools/levelkit/GenerationPlan.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tools/levelkit/HomeScreenNames.h"
#include "tools/levelkit/LevelCodec.h"
#include "tools/levelkit/LevelFileReader.h"

namespace levelkit {

const char* GenerationPlan::header() {
    return "number,name,cost,levels,letters,base_grade,answer_grade,extra_grade,min_answers,"
           "max_answers,length_weight";
}

GenerationPlan GenerationPlan::builtIn() {
    // letters, levels, base grade, answer grade, extra grade, min, max answers, length weight.
    // Difficulty climbs with the category: more letters, more answers, rarer words. Prices
    // climb by 25 from 200: a player who plays every level earns about 10 coins a level
    // (50 per five), so each category pays for the next with plenty to spare for hints.
    struct Row {
        int letters, levels, base, answer, extra, minA, maxA, weight;
    };
    static const Row rows[] = {
        // Three letters spell only anagrams: words up to grade 35 give every first level
        // at least two answers, so no level is solved by one swipe.
        {3, 45, 20, 35, 50, 2, 3, 0},      // 1 Word Baby
        {4, 70, 20, 20, 50, 2, 3, 50},     // 2
        {4, 70, 20, 20, 50, 2, 4, 75},     // 3
        {4, 70, 20, 35, 50, 3, 4, 100},    // 4
        {4, 70, 35, 35, 50, 3, 5, 100},    // 5
        {5, 75, 20, 20, 50, 3, 4, 100},    // 6
        {5, 75, 20, 35, 50, 4, 5, 120},    // 7
        {5, 75, 35, 35, 50, 4, 5, 140},    // 8
        {5, 75, 35, 35, 50, 4, 6, 160},    // 9
        {5, 75, 35, 35, 50, 5, 6, 180},    // 10
        {5, 75, 35, 40, 50, 5, 7, 200},    // 11
        {6, 80, 20, 35, 50, 5, 6, 150},    // 12
        {6, 80, 35, 35, 50, 5, 7, 170},    // 13
        {6, 80, 35, 35, 50, 6, 7, 190},    // 14
        {6, 80, 35, 35, 50, 6, 8, 210},    // 15
        {6, 80, 35, 40, 50, 7, 8, 230},    // 16
        {6, 80, 35, 40, 50, 7, 9, 250},    // 17
        {6, 80, 40, 40, 50, 8, 9, 270},    // 18
        {6, 80, 40, 40, 50, 8, 10, 290},   // 19
        {6, 80, 40, 40, 50, 9, 10, 310},   // 20
        {6, 80, 40, 40, 50, 9, 11, 330},   // 21 Word Ultimate Champ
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
        c.baseGrade = row.base;
        c.answerGrade = row.answer;
        c.extraGrade = row.extra;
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
        if (fields.size() != 11) fail("expected 11 comma-separated fields");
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
        c.baseGrade = number(5, 10, 95);
        c.answerGrade = number(6, 10, 95);
        c.extraGrade = number(7, 10, 95);
        c.minAnswers = number(8, 1, 20);
        c.maxAnswers = number(9, 1, 20);
        c.lengthWeight = number(10, 0, 1000);
        if (c.minAnswers > c.maxAnswers) fail("min_answers above max_answers");
        if (c.extraGrade < c.answerGrade) fail("extra_grade below answer_grade");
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
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open plan " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

std::string GenerationPlan::toText() const {
    std::string out = std::string(header()) + "\n";
    for (const auto& c : categories) {
        out += std::to_string(c.number) + "," + c.name + "," + std::to_string(c.cost) + "," +
               std::to_string(c.levels) + "," + std::to_string(c.letters) + "," +
               std::to_string(c.baseGrade) + "," + std::to_string(c.answerGrade) + "," +
               std::to_string(c.extraGrade) + "," + std::to_string(c.minAnswers) + "," +
               std::to_string(c.maxAnswers) + "," + std::to_string(c.lengthWeight) + "\n";
    }
    return out;
}

int GenerationPlan::maxGrade() const {
    int grade = 0;
    for (const auto& c : categories) {
        grade = std::max({grade, c.baseGrade, c.answerGrade, c.extraGrade});
    }
    return grade;
}

}  // namespace levelkit
