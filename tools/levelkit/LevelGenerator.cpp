#include "tools/levelkit/LevelGenerator.h"

#include <algorithm>
#include <cstdlib>

#include "tools/levelkit/CrosswordBuilder.h"
#include "tools/levelkit/CrosswordRules.h"
#include "tools/levelkit/ScreenCells.h"

namespace levelkit {

namespace {

constexpr std::size_t kMinWordLength = 3;

bool byLengthThenAlphabet(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

}  // namespace

WordList LevelGenerator::standardWords(const std::filesystem::path& wordDir, int maxGrade,
                                       const std::filesystem::path& blocklist,
                                       const std::filesystem::path& skipList) {
    return WordList::load(wordDir, maxGrade, kMinWordLength, 6, Blocklist::load(blocklist),
                          WordList::readWordSet(skipList));
}

LevelGenerator::LevelGenerator(const WordList& words, Options options)
    : words_(words), options_(options) {}

std::optional<LevelContent> LevelGenerator::makeLevel(const std::string& key,
                                                      const CategoryPlan& plan, Rng& rng) const {
    // Base word: the commonest word of exactly these letters, alphabetical among equals.
    const WordList::Word* base = nullptr;
    for (std::size_t i : words_.anagramsOf(key)) {
        const auto& w = words_.words().at(i);
        if (w.grade <= plan.baseGrade && (base == nullptr || w.grade < base->grade)) base = &w;
    }
    if (base == nullptr) return std::nullopt;

    std::vector<std::string> pool, candidates;
    for (std::size_t i : words_.spelledFrom(key, kMinWordLength)) {
        const auto& w = words_.words().at(i);
        if (w.grade > plan.extraGrade) continue;
        pool.push_back(w.text);
        if (w.grade <= plan.answerGrade && w.text != base->text) candidates.push_back(w.text);
    }
    if (static_cast<int>(candidates.size()) + 1 < plan.minAnswers) return std::nullopt;

    CrosswordBuilder::Options layout;
    layout.maxWords = plan.maxAnswers;
    layout.attempts = options_.attempts;
    layout.lengthWeight = plan.lengthWeight / 100.0;
    layout.rows = ScreenCells::kRows;
    layout.columns = ScreenCells::kColumns;
    const Crossword crossword = CrosswordBuilder(layout).build(base->text, candidates, rng);
    if (static_cast<int>(crossword.words.size()) < plan.minAnswers) return std::nullopt;

    LevelContent level;
    CrosswordRules::fill(crossword, ScreenCells::kRows, ScreenCells::kColumns, level);
    for (char ch : base->text) level.wheel.emplace_back(1, ch);
    rng.shuffle(level.wheel);
    std::set<std::string> answers;
    for (const auto& a : level.answers) answers.insert(a.word);
    for (const auto& w : pool) {
        if (answers.count(w) == 0) level.extras.push_back(w);
    }
    std::sort(level.extras.begin(), level.extras.end(), byLengthThenAlphabet);
    return level;
}

CategoryContent LevelGenerator::generateCategory(const CategoryPlan& plan,
                                                 std::set<std::string>& usedKeys,
                                                 Rng& rng) const {
    // Letter sets that could make a level of this category, closest to the wanted richness
    // first, so that early categories take the plainer sets and leave rich ones for later.
    const int ideal = plan.maxAnswers + plan.maxAnswers / 2;
    std::vector<std::pair<int, std::string>> keys;
    for (const auto& key : words_.keysOfLength(static_cast<std::size_t>(plan.letters))) {
        if (usedKeys.count(key) > 0) continue;
        int eligible = 0;
        bool hasBase = false;
        for (std::size_t i : words_.spelledFrom(key, kMinWordLength)) {
            const auto& w = words_.words().at(i);
            if (w.grade > plan.answerGrade) continue;
            ++eligible;
            if (w.key == key && w.grade <= plan.baseGrade) hasBase = true;
        }
        if (hasBase && eligible >= plan.minAnswers) keys.emplace_back(eligible, key);
    }
    rng.shuffle(keys);
    std::stable_sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        return std::abs(a.first - ideal) < std::abs(b.first - ideal);
    });

    CategoryContent category;
    category.number = plan.number;
    category.name = plan.name;
    category.cost = plan.cost;
    std::vector<std::pair<std::string, LevelContent>> made;
    for (const auto& [eligible, key] : keys) {
        if (static_cast<int>(made.size()) >= plan.levels) break;
        auto level = makeLevel(key, plan, rng);
        if (!level) continue;
        usedKeys.insert(key);
        made.emplace_back(key, std::move(*level));
    }
    if (static_cast<int>(made.size()) < plan.levels) {
        throw std::runtime_error("category " + std::to_string(plan.number) + " (" + plan.name +
                                 "): only " + std::to_string(made.size()) + " of " +
                                 std::to_string(plan.levels) +
                                 " levels can be made; relax its plan or use more word grades");
    }
    // Within a category, levels get harder as they go: more answers, then more letters to find.
    auto weight = [](const LevelContent& l) {
        std::size_t letters = 0;
        for (const auto& a : l.answers) letters += a.word.size();
        return std::make_pair(l.answers.size(), letters);
    };
    std::stable_sort(made.begin(), made.end(), [&](const auto& a, const auto& b) {
        const auto wa = weight(a.second), wb = weight(b.second);
        if (wa != wb) return wa < wb;
        return a.first < b.first;
    });
    for (auto& [key, level] : made) category.levels.push_back(std::move(level));
    return category;
}

LevelFileContent LevelGenerator::generate(const GenerationPlan& plan) const {
    LevelFileContent file;
    file.seed = options_.seed;
    // An XML comment may not hold "--", so the command is described, not quoted.
    file.note = " Made by tools/levelgen from the SCOWL english-words lists with seed " +
                std::to_string(options_.seed) +
                ". Do not edit by hand: change the plan or the word lists and regenerate "
                "(README, Levels). ";
    std::set<std::string> usedKeys;
    for (const auto& c : plan.categories) {
        Rng rng(Rng::derive(options_.seed, static_cast<std::uint64_t>(c.number)));
        file.categories.push_back(generateCategory(c, usedKeys, rng));
    }
    return file;
}

}  // namespace levelkit
