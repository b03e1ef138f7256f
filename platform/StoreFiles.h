#pragma once
#include <array>
#include <filesystem>
#include <string>

namespace platform {

class LocalClock;

// The files of one SQLite store on disk: the main file and the side files SQLite keeps
// next to it, which belong to it and move with it.
namespace store_files {

inline constexpr std::array<const char*, 3> kSideFileSuffixes = {"-wal", "-shm", "-journal"};

std::filesystem::path withSuffix(const std::filesystem::path& path, const std::string& suffix);

// The path or any of its side files exists.
bool taken(const std::filesystem::path& candidate);

// "<path>.broken-YYYYMMDD-HHMMSS", or with "-2", "-3", ... when that name is taken.
std::filesystem::path brokenName(const std::filesystem::path& path, const LocalClock& clock);

// Renames the file and its side files; throws std::filesystem::filesystem_error.
void moveAside(const std::filesystem::path& path, const std::filesystem::path& target);

// Copies a file's bytes to a new file; throws std::system_error. Unlike
// std::filesystem::copy_file it carries on through a signal (EINTR) that interrupts it.
void copyFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Why a store can be read but not written, and what the player can do about it.
struct NotWritable {
    std::string why;     // "the file is read-only", "its disk is mounted read-only", ...
    std::string advice;  // a sentence: what to do to save again
    explicit operator bool() const { return !why.empty(); }
};

// The reason and advice for a part of the store (`part`: "the file", "its folder", ...) that
// access() refused to write with `error`.
NotWritable notWritable(const std::string& part, int error);

// Why the store at path can be read but not written, or nothing when it can be written (or
// does not exist yet). A store whose file, side files or folder this process may not write
// is read from a copy and never opened in place.
NotWritable whyNotWritable(const std::filesystem::path& path);

}  // namespace store_files

}  // namespace platform
