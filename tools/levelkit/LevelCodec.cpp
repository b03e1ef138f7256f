/*
 * Converts between a level's lists and its four attribute texts by splitting and joining at single
 * characters, with no escaping and no validation. Joining the pieces of a split restores the text,
 * but an empty list does not survive the round trip: it becomes "", which splits into one empty
 * piece.
 */
#include "tools/levelkit/LevelCodec.h"

namespace levelkit {

std::vector<std::string> LevelCodec::split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string piece;
    for (char ch : text) {
        if (ch == separator) {
            parts.push_back(piece);
            piece.clear();
        } else {
            piece.push_back(ch);
        }
    }
    // The last piece has no separator after it and is added even when empty: "A," gives "A" and
    // "", and "" gives one empty piece.
    parts.push_back(piece);
    return parts;
}

std::string LevelCodec::join(const std::vector<std::string>& parts, char separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out.push_back(separator);
        out += parts[i];
    }
    return out;
}

std::string LevelCodec::wheelValue(const LevelContent& level) { return join(level.wheel, ','); }

std::string LevelCodec::gridValue(const LevelContent& level) { return join(level.grid, ' '); }

std::string LevelCodec::answersValue(const LevelContent& level) {
    std::vector<std::string> entries;
    entries.reserve(level.answers.size());
    for (const auto& answer : level.answers) {
        entries.push_back(answer.word + "#" + join(answer.cells, ','));
    }
    return join(entries, '$');
}

std::string LevelCodec::extraValue(const LevelContent& level) { return join(level.extras, ','); }

LevelContent LevelCodec::decode(const std::string& wheel, const std::string& grid,
                                const std::string& answers, const std::string& extra) {
    LevelContent level;
    level.wheel = split(wheel, ',');
    level.grid = split(grid, ' ');
    for (const auto& entry : split(answers, '$')) {
        AnswerEntry answer;
        const auto hash = entry.find('#');
        // Without a "#", hash is npos and substr takes the whole entry as the word, leaving its
        // cells empty. A second "#" stays inside the cell text.
        answer.word = entry.substr(0, hash);
        if (hash != std::string::npos) answer.cells = split(entry.substr(hash + 1), ',');
        level.answers.push_back(answer);
    }
    level.extras = split(extra, ',');
    return level;
}

}  // namespace levelkit
