#pragma once
#include <stdexcept>
#include <string_view>
#include <vector>

// The fuzzing entry points: each takes arbitrary bytes to one of the game's readers and
// checks what the game promises about broken input. An error the reader reports (an
// exception it is meant to throw) is fine; a broken promise throws Broken. Memory faults
// and undefined behaviour are left to the sanitizers of the fuzzing build.
//
// The same functions run under libFuzzer (fuzz/FuzzMain.cpp) and in the normal test suite,
// which replays the committed corpus (tests/reliability/CorpusReplayTest.cpp).
namespace fuzzing {

// A promise broken by an input: the fuzzer stops and keeps the input.
class Broken : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The level file reader's queries (LevelFile) on the text, for the categories and levels the
// text names and a few it does not.
void levelReader(std::string_view input);
// The screen design reader (ScreenLoader::read against the game's registry and the real
// pictures); a design that reads is built and run for a few frames.
void screenDesign(std::string_view input);
// SqliteStore::openStore on a file holding the bytes (those after "@@wal@@" go to its
// write-ahead log): never crashes, never deletes the file, always ends with a store that
// saves and reads back.
void storeOpen(std::string_view input);
// The automation script parser.
void automationScript(std::string_view input);
// The level checker (levelkit) with the built-in grid, layout rules included.
void levelCheck(std::string_view input);
// Level 1 of category 1 of the text loaded into the real puzzle screen, which is then played
// for a few seconds: a broken level may log errors, never crash.
void puzzleLevel(std::string_view input);

struct Entry {
    const char* name;  // also the corpus folder's name
    void (*run)(std::string_view);
};
const std::vector<Entry>& entries();

}  // namespace fuzzing
