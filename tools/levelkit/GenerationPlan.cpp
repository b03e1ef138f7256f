#include "tools/levelkit/GenerationPlan.h"

#include <algorithm>
#include <stdexcept>

#include "tools/levelkit/EntryLines.h"
#include "tools/levelkit/HomeScreenNames.h"
#include "tools/levelkit/LevelCodec.h"
#include "tools/levelkit/LevelFileReader.h"
#include "tools/levelkit/TextFile.h"

namespace levelkit {

const char* GenerationPlan::header() {
    return "number,name,cost,levels,letters,base_rank,answer_rank,extra_grade,min_length,"
           "min_answers,max_answers,length_weight";
}

namespace {

struct Row {
    int letters, levels, base, answer, extra, minLength, minA, maxA, weight;
};

CategoryPlan planOf(int number, const std::string& name, int cost, const Row& row) {
    CategoryPlan c;
    c.number = number;
    c.name = name;
    c.cost = cost;
    c.levels = row.levels;
    c.letters = row.letters;
    c.baseRank = row.base;
    c.answerRank = row.answer;
    c.extraGrade = row.extra;
    c.minLength = row.minLength;
    c.minAnswers = row.minA;
    c.maxAnswers = row.maxA;
    c.lengthWeight = row.weight;
    return c;
}

}  // namespace

GenerationPlan GenerationPlan::builtIn() {
    // letters, levels, base rank, answer rank, extra grade, shortest answer, min and max
    // answers, length weight. The answer rank is the category's cut for everyday words:
    // every word of the wheel within it (and at least the shortest answer long) is an answer
    // where the crossword takes it, else an extra. Difficulty climbs with the category: more
    // letters, then more and longer answers, rarer ones late; inside a category the answers
    // rise from the row's least to its most. Prices climb by 25 from 200: a player who plays
    // every level earns about 10 coins a level (50 per five), so each category pays for the
    // next with plenty to spare for hints.
    static const Row rows[] = {
        {4, 44, 5000, 5000, 50, 3, 2, 3, 50},        // 1 Word Baby
        {4, 80, 5000, 5000, 50, 3, 2, 3, 50},        // 2
        {5, 90, 5000, 5000, 50, 3, 3, 5, 100},       // 3
        {5, 90, 5000, 5000, 50, 3, 4, 5, 100},       // 4
        {5, 95, 5000, 5000, 50, 3, 4, 6, 100},       // 5
        {5, 95, 8000, 8000, 50, 3, 5, 6, 150},       // 6
        {5, 95, 10000, 10000, 50, 3, 5, 7, 150},     // 7
        {5, 95, 12000, 12000, 50, 3, 5, 7, 200},     // 8
        {6, 105, 12000, 12000, 50, 4, 5, 7, 200},    // 9
        {6, 105, 14000, 14000, 50, 4, 5, 7, 250},    // 10
        {6, 105, 16000, 16000, 50, 4, 6, 7, 250},    // 11
        {6, 105, 18000, 18000, 50, 4, 6, 8, 250},    // 12
        {6, 105, 20000, 20000, 50, 4, 6, 8, 300},    // 13
        {6, 105, 20000, 20000, 50, 4, 6, 8, 300},    // 14
        {6, 110, 20000, 20000, 50, 4, 7, 9, 600},    // 15
        {6, 110, 20000, 20000, 50, 4, 7, 9, 600},    // 16
        {6, 110, 20000, 20000, 50, 4, 7, 9, 600},    // 17
        {6, 110, 20000, 20000, 50, 4, 7, 10, 600},   // 18
        {6, 110, 20000, 20000, 50, 4, 7, 10, 600},   // 19
        {6, 110, 20000, 20000, 50, 4, 7, 10, 600},   // 20
        {6, 90, 20000, 20000, 50, 4, 7, 10, 600},    // 21 Word Ultimate Champ
    };
    GenerationPlan plan;
    int number = 0;
    for (const auto& row : rows) {
        ++number;
        plan.categories.push_back(planOf(number, HomeScreenNames::of(number).value_or(""),
                                         number == 1 ? 0 : 200 + 25 * (number - 2), row));
    }
    return plan;
}

GenerationPlan GenerationPlan::dailyPool() {
    // Five and six letters by turns, five to eight answers: a puzzle of a mid-game level.
    static const Row rows[] = {
        {5, 200, 12000, 20000, 50, 3, 5, 7, 150},
        {6, 200, 20000, 20000, 50, 4, 5, 8, 250},
    };
    GenerationPlan plan;
    int number = 0;
    for (const auto& row : rows) plan.categories.push_back(planOf(++number, "Daily", 0, row));
    return plan;
}

GenerationPlan GenerationPlan::parse(const std::string& text) {
    GenerationPlan plan;
    bool sawHeader = false;
    for (const EntryLine& entry : entryLines(text)) {
        const std::string& line = entry.text;
        auto fail = [&](const std::string& why) { failAt("plan", entry, why); };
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
