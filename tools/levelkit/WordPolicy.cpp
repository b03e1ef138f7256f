/*
 * Turns the policy text into a list of groups and a map from each word to its group's index, then
 * answers questions from those two. Parsing goes line by line and remembers the group opened last,
 * so the order of lines decides which group a word joins. Lookups all go through groupOf, and the
 * two allow questions differ only in whether they look at the group's reach. The parsing steps
 * count on failAt not returning, since each uses what the check before it established.
 */
#include "tools/levelkit/WordPolicy.h"

#include <stdexcept>

#include "tools/levelkit/AsciiCase.h"
#include "tools/levelkit/EntryLines.h"
#include "tools/levelkit/TextFile.h"

namespace levelkit {

namespace {

// An empty string is refused, and so are digits, hyphens, apostrophes and accented letters.
bool plainLowerWord(const std::string& s) {
    if (s.empty()) return false;
    for (char ch : s) {
        if (ch < 'a' || ch > 'z') return false;
    }
    return true;
}

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

}  // namespace

// Keeps file order and repeated words, unlike the policy parser, which rejects a repeat. Trimming
// comes first, so only a space or tab inside the line counts as a second word.
std::vector<std::string> readStrictWordLines(const std::string& text, const std::string& what) {
    std::vector<std::string> out;
    for (const EntryLine& line : entryLines(text)) {
        const std::string word = trimmed(line.text);
        if (word.find_first_of(" \t") != std::string::npos) failAt(what, line, "one word a line");
        if (!plainLowerWord(word)) failAt(what, line, "a word is lower-case a to z only");
        out.push_back(word);
    }
    return out;
}

WordPolicy WordPolicy::load(const std::filesystem::path& path) {
    return parse(readTextFile(path, "word policy"));
}

WordPolicy WordPolicy::parse(const std::string& text) {
    const std::string what = "word policy";
    WordPolicy policy;
    for (const EntryLine& line : entryLines(text)) {
        const std::string body = trimmed(line.text);
        if (body[0] == '[') {
            const auto close = body.find(']');
            if (close == std::string::npos) failAt(what, line, "a group header ends with ]");
            // For "[crude: never shown] Bodily words" the bracket closes at 19, so head is the 18
            // characters "crude: never shown" and splits at its colon.
            const std::string head = body.substr(1, close - 1);
            const auto colon = head.find(':');
            if (colon == std::string::npos) {
                failAt(what, line, "a group header is [name: not an answer] or [name: never shown]");
            }
            Group group;
            group.name = trimmed(head.substr(0, colon));
            const std::string reach = trimmed(head.substr(colon + 1));
            if (reach == "not an answer") {
                group.reach = Reach::NotAnAnswer;
            } else if (reach == "never shown") {
                group.reach = Reach::NeverShown;
            } else {
                failAt(what, line, "a group is \"not an answer\" or \"never shown\"");
            }
            group.reason = trimmed(body.substr(close + 1));
            if (group.name.empty()) failAt(what, line, "a group needs a name");
            if (group.reason.empty()) failAt(what, line, "a group needs its reason");
            policy.groups_.push_back(std::move(group));
            continue;
        }
        if (policy.groups_.empty()) failAt(what, line, "a word before the first group");
        if (body.find_first_of(" \t") != std::string::npos) {
            failAt(what, line, "one word a line");
        }
        if (!plainLowerWord(body)) failAt(what, line, "a word is lower-case a to z only");
        // emplace leaves an existing entry alone, so on a repeat the iterator still points at the
        // earlier group, which the message names. An index is stored because groups_ may
        // reallocate as it grows.
        const auto [it, fresh] = policy.groupByWord_.emplace(body, policy.groups_.size() - 1);
        if (!fresh) {
            failAt(what, line, "already in the group " + policy.groups_.at(it->second).name);
        }
        policy.groups_.back().words.push_back(body);
    }
    return policy;
}

// The map's keys are lower case, so the word is lowered first. The pointer leads into this
// policy's own groups_ and must not outlive it.
const WordPolicy::Group* WordPolicy::groupOf(const std::string& word) const {
    const auto it = groupByWord_.find(asciiLower(word));
    return it == groupByWord_.end() ? nullptr : &groups_.at(it->second);
}

bool WordPolicy::allowsAnswer(const std::string& word) const { return groupOf(word) == nullptr; }

bool WordPolicy::allowsShowing(const std::string& word) const {
    const Group* group = groupOf(word);
    return group == nullptr || group->reach != Reach::NeverShown;
}

}  // namespace levelkit
