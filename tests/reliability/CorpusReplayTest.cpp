// Every input of the committed fuzzing corpus (fuzz/corpus/<entry>/), the inputs that once
// found a fault among them, goes through its fuzzing entry in the normal suite, so a build
// without libFuzzer still checks the readers' promises on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/FuzzEntries.h"
#include "tests/support/FileText.h"

namespace {

namespace fs = std::filesystem;

class CorpusReplay : public ::testing::TestWithParam<fuzzing::Entry> {};

}  // namespace

namespace fuzzing {
// ctest lists an entry by its name, the same on every run.
void PrintTo(const Entry& entry, std::ostream* os) { *os << entry.name; }
}  // namespace fuzzing

namespace {

TEST_P(CorpusReplay, EveryInputKeepsTheReadersPromises) {
    const fs::path folder = fs::path(WW_FUZZ_CORPUS_DIR) / GetParam().name;
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << "no corpus in " << folder;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string input = testing_support::fileText(file);
        try {
            GetParam().run(input);
        } catch (const fuzzing::Broken& e) {
            ADD_FAILURE() << "broken promise: " << e.what();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "unexpected error: " << e.what();
        }
    }
}

std::string entryName(const ::testing::TestParamInfo<fuzzing::Entry>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Entries, CorpusReplay, ::testing::ValuesIn(fuzzing::entries()), entryName);

}  // namespace
