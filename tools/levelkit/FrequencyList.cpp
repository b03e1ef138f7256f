/*
 * Loads a list of words sorted by how common they are and answers lookups by word. load takes the
 * version from package.json and hands the text of index.json to parse, where EntryParser reports
 * the entries one by one to a callback. The position in the file becomes the rank, so the order
 * must be right, and a count that rises is an error. The entries are then sorted by lower-case
 * word, which the binary search in find depends on; rankOf and writtenCapitalised both go through
 * it.
 */
#include "tools/levelkit/FrequencyList.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "tools/levelkit/AsciiCase.h"
#include "tools/levelkit/TextFile.h"

namespace levelkit {

namespace {

// A strict reader of exactly the JSON the package holds: an array of objects whose members
// are strings or whole numbers.
class EntryParser {
public:
    explicit EntryParser(const std::string& text) : text_(text) {}

    // Calls onEntry as soon as an entry is complete, so entries have already been delivered when a
    // later error throws.
    template <typename OnEntry>
    void parseArray(OnEntry onEntry) {
        skipSpace();
        expect('[');
        skipSpace();
        // The empty array needs its own branch, because the loop demands an object after the
        // bracket and after each comma. That also makes a trailing comma an error.
        if (peek() == ']') {
            ++pos_;
        } else {
            while (true) {
                parseObject(onEntry);
                skipSpace();
                if (peek() == ',') {
                    ++pos_;
                    continue;
                }
                expect(']');
                break;
            }
        }
        skipSpace();
        if (pos_ != text_.size()) fail("text after the array");
    }

    // Throws with the current read position. When the callback uses it, that position is just
    // behind the entry complained about.
    [[noreturn]] void fail(const std::string& why) const {
        throw std::runtime_error("word frequencies, offset " + std::to_string(pos_) + ": " + why);
    }

private:
    template <typename OnEntry>
    void parseObject(OnEntry onEntry) {
        skipSpace();
        expect('{');
        // Optional values tell a missing member from an empty word or a count of 0, and reveal a
        // member given twice.
        std::optional<std::string> word;
        std::optional<std::int64_t> count;
        skipSpace();
        while (true) {
            skipSpace();
            const std::string key = parseString();
            skipSpace();
            expect(':');
            skipSpace();
            if (key == "word") {
                if (word) fail("\"word\" twice");
                word = parseString();
            } else if (key == "count") {
                if (count) fail("\"count\" twice");
                count = parseCount();
            } else if (peek() == '"') {
                // Members with other names are dropped, but their values must still be well-formed
                // strings or whole numbers. Nested objects, arrays, true and null are refused.
                parseString();
            } else {
                parseCount();
            }
            skipSpace();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            expect('}');
            break;
        }
        if (!word || !count) fail("an entry without \"word\" or \"count\"");
        onEntry(*word, *count);
    }

    std::string parseString() {
        expect('"');
        std::string out;
        while (true) {
            if (pos_ >= text_.size()) fail("unterminated string");
            const char ch = text_[pos_++];
            if (ch == '"') return out;
            // The cast matters where char is signed: the bytes of a UTF-8 letter beyond ASCII
            // would be negative there and be taken for control characters.
            if (static_cast<unsigned char>(ch) < 0x20) fail("control character in a string");
            if (ch != '\\') {
                out.push_back(ch);
                continue;
            }
            if (pos_ >= text_.size()) fail("unterminated escape");
            const char esc = text_[pos_++];
            switch (esc) {
                case '"': case '\\': case '/': out.push_back(esc); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'u':
                    // Kept as a marker: such a word is never plain a-z, so never used.
                    if (pos_ + 4 > text_.size()) fail("short \\u escape");
                    for (int i = 0; i < 4; ++i) {
                        const char h = text_[pos_++];
                        const bool hex = (h >= '0' && h <= '9') || (h >= 'a' && h <= 'f') ||
                                         (h >= 'A' && h <= 'F');
                        if (!hex) fail("bad \\u escape");
                    }
                    out.push_back('?');
                    break;
                default: fail("unknown escape");
            }
        }
    }

    std::int64_t parseCount() {
        const std::size_t start = pos_;
        std::int64_t value = 0;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            // Tested before multiplying, so value * 10 plus a digit up to 9 cannot overflow.
            if (value > (INT64_MAX - 9) / 10) fail("count too large");
            value = value * 10 + (text_[pos_] - '0');
            ++pos_;
        }
        if (pos_ == start) fail("expected a whole number");
        // A lone 0 is accepted, 07 is not. A minus sign fails above for want of a digit, and a
        // decimal point fails in the caller, which expects a comma or a brace.
        if (pos_ - start > 1 && text_[start] == '0') fail("leading zero");
        return value;
    }

    void skipSpace() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\r' || text_[pos_] == '\t')) {
            ++pos_;
        }
    }
    // Gives a zero character at the end of the text, so expect reports a missing character there
    // instead of reading past the end.
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    void expect(char ch) {
        if (peek() != ch) fail(std::string("expected '") + ch + "'");
        ++pos_;
    }

    // A reference, so the text must outlive the parser.
    const std::string& text_;
    std::size_t pos_ = 0;
};

}  // namespace

bool FrequencyList::installedIn(const std::filesystem::path& dir) {
    return std::filesystem::exists(dir / "index.json") && std::filesystem::exists(dir / "package.json");
}

FrequencyList FrequencyList::load(const std::filesystem::path& dir) {
    if (!installedIn(dir)) {
        throw std::runtime_error("no word frequencies in " + dir.string() +
                                 " (scripts/levels-setup.sh installs them)");
    }
    const std::string package = readTextFile(dir / "package.json");
    const std::string key = "\"version\"";
    std::string version;
    const auto at = package.find(key);
    if (at != std::string::npos) {
        // A plain text search that takes the first "version" in the file and the quoted string
        // after the next colon. If the colon or a quote is missing, npos passes through the
        // searches, and the version stays empty and is refused below.
        const auto open = package.find('"', package.find(':', at + key.size()));
        const auto close = open == std::string::npos ? open : package.find('"', open + 1);
        if (close != std::string::npos) version = package.substr(open + 1, close - open - 1);
    }
    if (version.empty()) throw std::runtime_error("no version in " + (dir / "package.json").string());
    return parse(readTextFile(dir / "index.json"), version);
}

FrequencyList FrequencyList::parse(const std::string& json, std::string version) {
    FrequencyList out;
    out.version_ = std::move(version);
    EntryParser parser(json);
    // Starts at the largest value so that the first entry passes. Equal counts are allowed and
    // still get different ranks, in file order.
    std::int64_t lastCount = INT64_MAX;
    int position = 0;
    parser.parseArray([&](const std::string& word, std::int64_t count) {
        if (count > lastCount) parser.fail("entries not sorted commonest first at \"" + word + "\"");
        lastCount = count;
        ++position;
        // Read from the word as written, before it is stored in lower case.
        const bool capital = !word.empty() && word[0] >= 'A' && word[0] <= 'Z';
        out.entries_.push_back(Entry{asciiLower(word), position, capital});
    });
    // By word, then by rank, so that the first entry of a word is the one found.
    std::stable_sort(out.entries_.begin(), out.entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.lower < b.lower; });
    return out;
}

// Lowers the word as parse did, so ASCII case makes no difference. The pointer leads into the list
// and is valid while the list exists unchanged; null means the word is not there.
const FrequencyList::Entry* FrequencyList::find(const std::string& word) const {
    const std::string key = asciiLower(word);
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                                     [](const Entry& e, const std::string& k) { return e.lower < k; });
    if (it == entries_.end() || it->lower != key) return nullptr;
    return &*it;
}

std::optional<int> FrequencyList::rankOf(const std::string& word) const {
    const Entry* e = find(word);
    if (e == nullptr) return std::nullopt;
    return e->rank;
}

bool FrequencyList::writtenCapitalised(const std::string& word) const {
    const Entry* e = find(word);
    // Tells how the most common spelling of the word is written; an unknown word gives false.
    return e != nullptr && e->capitalised;
}

}  // namespace levelkit
