#include "tools/levelkit/LevelStats.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace levelkit {

std::vector<CategoryFigures> LevelStats::compute(const LevelFileContent& file,
                                                 const WordList& words) {
    std::vector<CategoryFigures> out;
    for (const auto& c : file.categories) {
        CategoryFigures f;
        f.number = c.number;
        f.name = c.name;
        f.cost = c.cost;
        f.levels = static_cast<int>(c.levels.size());
        f.minLetters = 99;
        std::size_t answers = 0, answerLetters = 0, extras = 0;
        std::map<int, std::size_t> byGrade;
        for (const auto& l : c.levels) {
            const int n = static_cast<int>(l.wheel.size());
            f.minLetters = std::min(f.minLetters, n);
            f.maxLetters = std::max(f.maxLetters, n);
            answers += l.answers.size();
            for (const auto& a : l.answers) {
                answerLetters += a.word.size();
                ++byGrade[words.gradeOf(a.word).value_or(0)];
            }
            extras += l.extras.size();
        }
        if (f.levels > 0) {
            f.meanAnswers = static_cast<double>(answers) / f.levels;
            f.meanExtras = static_cast<double>(extras) / f.levels;
        } else {
            f.minLetters = 0;
        }
        if (answers > 0) {
            f.meanAnswerLength = static_cast<double>(answerLetters) / static_cast<double>(answers);
            for (const auto& [grade, count] : byGrade) {
                f.answerGradeShare[grade] = static_cast<double>(count) / static_cast<double>(answers);
            }
        }
        out.push_back(f);
    }
    return out;
}

std::string LevelStats::markdown(const std::vector<CategoryFigures>& figures) {
    std::set<int> grades;
    for (const auto& f : figures) {
        for (const auto& [grade, share] : f.answerGradeShare) grades.insert(grade);
    }
    std::string out = "| Cat | Name | Cost | Letters | Levels | Answers/level | Answer length |";
    for (int g : grades) {
        if (g == 0) {
            out += " ? |";
        } else {
            out += " grade ";
            out += std::to_string(g);
            out += " |";
        }
    }
    out += " Extras/level |\n|---|---|---|---|---|---|---|";
    for (std::size_t i = 0; i < grades.size(); ++i) out += "---|";
    out += "---|\n";
    char buf[64];
    int totalLevels = 0;
    for (const auto& f : figures) {
        totalLevels += f.levels;
        std::snprintf(buf, sizeof buf, "| %d | ", f.number);
        out += buf;
        out += f.name;
        if (f.maxLetters != f.minLetters) {
            std::snprintf(buf, sizeof buf, " | %d | %d-%d | %d | ", f.cost, f.minLetters,
                          f.maxLetters, f.levels);
        } else {
            std::snprintf(buf, sizeof buf, " | %d | %d | %d | ", f.cost, f.minLetters, f.levels);
        }
        out += buf;
        std::snprintf(buf, sizeof buf, "%.2f | %.2f |", f.meanAnswers, f.meanAnswerLength);
        out += buf;
        for (int g : grades) {
            const auto it = f.answerGradeShare.find(g);
            std::snprintf(buf, sizeof buf, " %.0f%% |", it == f.answerGradeShare.end() ? 0.0 : 100 * it->second);
            out += buf;
        }
        std::snprintf(buf, sizeof buf, " %.1f |\n", f.meanExtras);
        out += buf;
    }
    out += "\nLevels in all: " + std::to_string(totalLevels) + "\n";
    return out;
}

}  // namespace levelkit
