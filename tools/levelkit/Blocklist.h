#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace levelkit {

// Words a family game must not show. One entry per line, lower case; "#" starts a comment.
// A plain entry blocks the word and its regular inflections (plural, -ed, -ing, -er, with
// the usual spelling changes). An entry may carry "*" at either end to block every word
// that begins with it ("bitch*"), ends with it ("*hole") or holds it ("*fuck*"). A line
// "!word" keeps an innocent word that an entry would otherwise catch ("!spiced"), and a line
// "=word" blocks that word alone, without inflections ("=hos", not "hoses").
class Blocklist {
public:
    Blocklist() = default;
    // Throws std::runtime_error for a missing file or a malformed line (naming the line).
    static Blocklist load(const std::filesystem::path& path);
    static Blocklist parse(const std::string& text);

    // Case does not matter: "FUCK" and "fuck" are both blocked.
    bool blocks(const std::string& word) const;
    std::size_t entryCount() const { return entries_; }

    // The regular inflections of an entry, the entry included.
    static std::vector<std::string> inflections(const std::string& entry);

private:
    std::set<std::string> exact_, allowed_;
    std::vector<std::string> prefixes_, suffixes_, contains_;
    std::size_t entries_ = 0;
};

}  // namespace levelkit
