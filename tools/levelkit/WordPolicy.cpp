#include "tools/levelkit/WordPolicy.h"

#include <sstream>
#include <stdexcept>

#include "tools/levelkit/AsciiCase.h"
#include "tools/levelkit/TextFile.h"

namespace levelkit {

namespace {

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

[[noreturn]] void fail(const std::string& what, int lineNo, const std::string& line,
                       const std::string& why) {
    throw std::runtime_error(what + " line " + std::to_string(lineNo) + ": " + why + ": \"" + line +
                             "\"");
}

}  // namespace

std::vector<std::string> readStrictWordLines(const std::string& text, const std::string& what) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string word = trimmed(line);
        if (word.empty() || word[0] == '#') continue;
        if (word.find_first_of(" \t") != std::string::npos) {
            fail(what, lineNo, line, "one word a line");
        }
        if (!plainLowerWord(word)) fail(what, lineNo, line, "a word is lower-case a to z only");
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
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string body = trimmed(line);
        if (body.empty() || body[0] == '#') continue;
        if (body[0] == '[') {
            const auto close = body.find(']');
            if (close == std::string::npos) fail(what, lineNo, line, "a group header ends with ]");
            const std::string head = body.substr(1, close - 1);
            const auto colon = head.find(':');
            if (colon == std::string::npos) {
                fail(what, lineNo, line, "a group header is [name: not an answer] or [name: never shown]");
            }
            Group group;
            group.name = trimmed(head.substr(0, colon));
            const std::string reach = trimmed(head.substr(colon + 1));
            if (reach == "not an answer") {
                group.reach = Reach::NotAnAnswer;
            } else if (reach == "never shown") {
                group.reach = Reach::NeverShown;
            } else {
                fail(what, lineNo, line, "a group is \"not an answer\" or \"never shown\"");
            }
            group.reason = trimmed(body.substr(close + 1));
            if (group.name.empty()) fail(what, lineNo, line, "a group needs a name");
            if (group.reason.empty()) fail(what, lineNo, line, "a group needs its reason");
            policy.groups_.push_back(std::move(group));
            continue;
        }
        if (policy.groups_.empty()) fail(what, lineNo, line, "a word before the first group");
        if (body.find_first_of(" \t") != std::string::npos) {
            fail(what, lineNo, line, "one word a line");
        }
        if (!plainLowerWord(body)) fail(what, lineNo, line, "a word is lower-case a to z only");
        const auto [it, fresh] = policy.groupByWord_.emplace(body, policy.groups_.size() - 1);
        if (!fresh) {
            fail(what, lineNo, line, "already in the group " + policy.groups_.at(it->second).name);
        }
        policy.groups_.back().words.push_back(body);
    }
    return policy;
}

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
