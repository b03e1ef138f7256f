#pragma once
#include <string>
#include <vector>

// The level of the shipped level file with the longest list of extra words, for the tests
// that show a full list of found extra words.
namespace testing_support {

struct ExtraListLevel {
    int category = 0;
    int level = 0;
    std::vector<std::string> words;  // in file order
};

// The first level with the most extra words; throws when the file cannot be read.
ExtraListLevel largestExtraList();

}  // namespace testing_support
