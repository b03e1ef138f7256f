// libFuzzer's entry for one target; WW_FUZZ_ENTRY names the function (fuzz/FuzzEntries.h).
// A broken promise or an error the entry does not expect aborts, so the fuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "fuzz/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        fuzzing::WW_FUZZ_ENTRY(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const fuzzing::Broken& e) {
        std::fprintf(stderr, "broken promise: %s\n", e.what());
        std::abort();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "unexpected error: %s\n", e.what());
        std::abort();
    }
    return 0;
}
