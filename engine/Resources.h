#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct Picture {
    std::string name;
    std::filesystem::path file;
    Vec2 nativeSize{};  // pixels, from the file's header
};
using PictureRef = std::shared_ptr<const Picture>;  // null: no picture

struct TextAsset {
    std::string name;
    std::string text;
};
using TextResource = std::shared_ptr<const TextAsset>;

// Materials are shared: every user of "LineMat" sees a colour set through any of them.
struct Material {
    std::string name;
    Color color{};
};
using MaterialRef = std::shared_ptr<Material>;

struct SoundClip {
    std::string name;
    std::filesystem::path file;  // empty when no file of that name was found
};
using SoundRef = std::shared_ptr<const SoundClip>;

// Resources by name, loaded on first use and kept for the run.
//   pictures: <root>/pictures/NAME.svg or NAME.png
//   texts:    <root>/text/NAME.xml or NAME.txt, or a text set with setText / setTextFile
//   sounds:   NAME.wav (else NAME.ogg) in any sound folder
//   materials: created on first use, white
class Resources {
public:
    // No file the game reads is larger: the level file it ships is a few megabytes.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

    explicit Resources(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    void addSoundFolder(std::filesystem::path folder);

    // Each throws std::runtime_error naming the resource when it does not exist.
    PictureRef picture(const std::string& name);
    TextResource text(const std::string& name);
    MaterialRef material(const std::string& name);
    // Never throws: a clip without a file plays as silence.
    SoundRef sound(const std::string& name);
    // Whether text(name) has a file to read (or a text set).
    bool hasText(const std::string& name) const;
    // Files may come after the start (the web build fetches its sounds and meanings after the
    // first frame): the clips that had no file look again, and play from now on if found.
    void findArrivedFiles();

    void setText(const std::string& name, std::string content);
    void setTextFile(const std::string& name, std::filesystem::path file);

private:
    std::filesystem::path findSoundFile(const std::string& name) const;
    std::filesystem::path findTextFile(const std::string& name) const;

    std::filesystem::path root_;
    std::vector<std::filesystem::path> soundFolders_;
    std::map<std::string, PictureRef, std::less<>> pictures_;
    std::map<std::string, TextResource, std::less<>> texts_;
    std::map<std::string, std::filesystem::path, std::less<>> textFiles_;
    std::map<std::string, MaterialRef, std::less<>> materials_;
    std::map<std::string, std::shared_ptr<SoundClip>, std::less<>> sounds_;
};

// Reads width and height of an SVG (width/height or viewBox) or PNG (IHDR) file.
Vec2 readPictureSize(const std::filesystem::path& file);

}  // namespace engine
