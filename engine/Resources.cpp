/*
 * Finds the game's files by name under a root folder and keeps what it loads, so that later
 * requests for a name share one object. A picture or text that cannot be found throws and leaves
 * nothing cached, so a later request searches again. A sound without a file still gets a clip,
 * whose path findArrivedFiles can fill in afterwards. Texts can also be replaced from code, by
 * content or by file, and content already held comes before a file.
 */
#include "engine/Resources.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "platform/LogText.h"

namespace engine {

namespace {
[[noreturn]] void tooLarge(const std::filesystem::path& file) {
    // The shift by 20 turns bytes into units of 1,048,576.
    throw std::runtime_error(platform::printable(file.string()) + " is larger than " +
                             std::to_string(Resources::kMaxFileBytes >> 20) +
                             " MB, far beyond any file of the game: is it the right file?");
}

// One read of the file's whole size into a string made that large: no stream copies. At most
// kMaxFileBytes: an endless file (a device) or a huge one stops there.
std::string readFile(const std::filesystem::path& file) {
    std::error_code ec;
    // Some platforms let fopen open a folder and fail only on reading; asking first gives a
    // clearer message. The error_code form keeps the query itself from throwing.
    if (std::filesystem::is_directory(file, ec))
        throw std::runtime_error(platform::printable(file.string()) + " is a folder, not a file");
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (f == nullptr) throw std::runtime_error("cannot read " + platform::printable(file.string()));
    std::string text;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    // -1 stands for a failed seek as well as a failed ftell, so one test below covers both.
    const long size = ok ? std::ftell(f) : -1;
    ok = size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok && static_cast<unsigned long>(size) > Resources::kMaxFileBytes) {
        // Closed by hand before the throw, since nothing else owns the FILE.
        std::fclose(f);
        tooLarge(file);
    }
    if (ok) {
        text.resize(static_cast<std::size_t>(size));
        // Fewer bytes than the measured size count as a failure, not as a shorter file. With size
        // 0 this passes at once, and the loop below picks up whatever can still be read.
        ok = std::fread(text.data(), 1, text.size(), f) == text.size();
        // A file that grew since its size was read would be cut: read on to its end.
        char more[4096];
        for (std::size_t n; ok && (n = std::fread(more, 1, sizeof more, f)) > 0;) {
            text.append(more, n);
            // Checked after each block, so the text passes the limit by at most 4096 bytes before
            // reading stops.
            if (text.size() > Resources::kMaxFileBytes) {
                std::fclose(f);
                tooLarge(file);
            }
        }
        // fread returns 0 at the end and on an error alike; ferror tells them apart.
        ok = ok && std::ferror(f) == 0;
    }
    std::fclose(f);
    if (!ok) throw std::runtime_error("cannot read " + platform::printable(file.string()));
    return text;
}
}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

void Resources::addSoundFolder(std::filesystem::path folder) {
    soundFolders_.push_back(std::move(folder));
}

PictureRef Resources::picture(const std::string& name) {
    if (auto it = pictures_.find(name); it != pictures_.end()) return it->second;
    // The first hit wins, so an SVG is preferred to a PNG of the same name.
    for (const char* ext : {".svg", ".png"}) {
        const auto file = root_ / "pictures" / (name + ext);
        if (std::filesystem::exists(file)) {
            auto pic = std::make_shared<Picture>(Picture{name, file, readPictureSize(file)});
            pictures_[name] = pic;
            return pic;
        }
    }
    throw std::runtime_error("no picture named '" + name + "'");
}

std::filesystem::path Resources::findTextFile(const std::string& name) const {
    // A file given by setTextFile is returned without checking that it exists.
    if (auto it = textFiles_.find(name); it != textFiles_.end()) return it->second;
    std::filesystem::path file;
    for (const char* ext : {".xml", ".txt"}) {
        const auto candidate = root_ / "text" / (name + ext);
        // The loop goes on after a hit: with both files present, .txt is the one returned.
        if (std::filesystem::exists(candidate)) file = candidate;
    }
    return file;
}

// Reads nothing, so text() can still throw for a name that gives true here, if its file cannot be
// read.
bool Resources::hasText(const std::string& name) const {
    return texts_.find(name) != texts_.end() || !findTextFile(name).empty();
}

TextResource Resources::text(const std::string& name) {
    if (auto it = texts_.find(name); it != texts_.end()) return it->second;
    const std::filesystem::path file = findTextFile(name);
    if (file.empty()) throw std::runtime_error("no text resource named '" + name + "'");
    auto res = std::make_shared<TextAsset>(TextAsset{name, readFile(file)});
    texts_[name] = res;
    return res;
}

MaterialRef Resources::material(const std::string& name) {
    // operator[] adds a null entry for a new name and the reference lets the next line fill it in
    // place. No file is involved, so any name gives a material.
    auto& m = materials_[name];
    if (!m) m = std::make_shared<Material>(Material{name, {}});
    return m;
}

std::filesystem::path Resources::findSoundFile(const std::string& name) const {
    // WAV, or OGG where a download must stay small (the web build's music).
    for (const auto& folder : soundFolders_) {
        // Folders come before extensions: an .ogg in the first folder beats a .wav in the second.
        for (const char* ext : {".wav", ".ogg"}) {
            const auto file = folder / (name + ext);
            if (std::filesystem::exists(file)) return file;
        }
    }
    return {};
}

SoundRef Resources::sound(const std::string& name) {
    if (auto it = sounds_.find(name); it != sounds_.end()) return it->second;
    // An empty path marks a sound not found, and the clip is cached like any other.
    auto clip = std::make_shared<SoundClip>(SoundClip{name, findSoundFile(name)});
    sounds_[name] = clip;
    return clip;
}

void Resources::findArrivedFiles() {
    // The clips are shared with their players, which see the file from their next play on.
    for (auto& [name, clip] : sounds_)
        if (clip->file.empty()) clip->file = findSoundFile(name);
}

void Resources::setText(const std::string& name, std::string content) {
    // Puts a new object in the cache, so those holding the earlier text keep its old content.
    texts_[name] = std::make_shared<TextAsset>(TextAsset{name, std::move(content)});
}

void Resources::setTextFile(const std::string& name, std::filesystem::path file) {
    // text() looks in texts_ first, so without this the content already loaded would hide the new
    // file.
    texts_.erase(name);
    textFiles_[name] = std::move(file);
}

Vec2 readPictureSize(const std::filesystem::path& file) {
    const std::string data = readFile(file);
    // A PNG keeps its width at byte 16 and its height at byte 20, four bytes each, hence the 24
    // bytes needed.
    if (data.size() >= 24 && data.compare(1, 3, "PNG") == 0) {
        auto be32 = [&](std::size_t at) {
            // Most significant byte first: 0, 0, 2, 0 gives 512. The cast to uint8_t comes first
            // because a signed char of 0x80 or more would otherwise fill the upper bits with ones.
            return (std::uint32_t(std::uint8_t(data[at])) << 24) |
                   (std::uint32_t(std::uint8_t(data[at + 1])) << 16) |
                   (std::uint32_t(std::uint8_t(data[at + 2])) << 8) | std::uint32_t(std::uint8_t(data[at + 3]));
        };
        return {static_cast<float>(be32(16)), static_cast<float>(be32(20))};
    }
    // SVG: width="..." and height="..." on the root element, else the viewBox.
    const auto svg = data.find("<svg");
    if (svg == std::string::npos) return {};
    const auto close = data.find('>', svg);
    // Only the root's opening tag is searched, so the width of a shape inside the picture is not
    // taken for the picture's own.
    const std::string head = data.substr(svg, close == std::string::npos ? std::string::npos : close - svg);
    auto attr = [&](const std::string& name) -> std::string {
        // The leading space keeps "width" from matching inside "stroke-width". The 3 added below
        // skips that space, the equals sign and the opening quote.
        const auto at = head.find(" " + name + "=\"");
        if (at == std::string::npos) return {};
        const auto start = at + name.size() + 3;
        return head.substr(start, head.find('"', start) - start);
    };
    const std::string w = attr("width");
    const std::string h = attr("height");
    // stof stops at the first character that is no part of the number, so "120px" gives 120; text
    // that starts with no number throws.
    if (!w.empty() && !h.empty()) return {std::stof(w), std::stof(h)};
    std::istringstream box(attr("viewBox"));
    float x = 0, y = 0, bw = 0, bh = 0;
    // "0 0 64 32" gives 64 by 32. Without a viewBox nothing is read and the size stays 0 by 0.
    box >> x >> y >> bw >> bh;
    return {bw, bh};
}

}  // namespace engine
