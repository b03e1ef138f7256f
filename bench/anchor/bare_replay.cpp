// The anchor of the phone minute (bench/phone_minute.sh): a bare SDL program that makes the
// drawing calls a run of the game made (recorded by draw_trace.cpp), frame by frame at 60
// frames a second, in a window of the same size with the same video, renderer and audio
// start, and nothing else: no engine, no game, no files but the trace.
//   ww_bare_replay TRACE_DIR WIDTHxHEIGHT FRAME_TIMES
// Each frame's time (its calls and the present; a texture's pixels are read from the trace
// before its frame starts) goes to FRAME_TIMES, one frame a line, as the game's
// --frame-times writes them. A texture lives from where the game made it to the end of the
// last frame that uses it (not to where the game let it go): the least memory those frames
// need.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct Pixels {
    int w = 0, h = 0, pitch = 0;
    Uint32 format = 0;
    std::vector<char> bytes;
};

bool readPixels(const std::string& file, Pixels& p) {
    std::ifstream in(file, std::ios::binary);
    int head[4] = {0, 0, 0, 0};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    p.w = head[0];
    p.h = head[1];
    p.pitch = head[2];
    p.format = static_cast<Uint32>(head[3]);
    if (p.w < 1 || p.h < 1 || p.pitch < p.w) return false;
    p.bytes.resize(static_cast<std::size_t>(p.pitch) * static_cast<std::size_t>(p.h));
    return static_cast<bool>(in.read(p.bytes.data(), static_cast<std::streamsize>(p.bytes.size())));
}

bool rectOf(std::istringstream& in, SDL_Rect& r) {
    std::string first;
    if (!(in >> first) || first == "-") return false;
    r.x = std::stoi(first);
    in >> r.y >> r.w >> r.h;
    return true;
}

bool frectOf(std::istringstream& in, SDL_FRect& r) {
    std::string first;
    if (!(in >> first) || first == "-") return false;
    r.x = std::stof(first);
    in >> r.y >> r.w >> r.h;
    return true;
}

// The last frame that uses each texture, from the trace's calls; false when they can't be read.
bool readLastUses(const std::string& callsFile, std::map<unsigned long, long>& lastUse) {
    std::ifstream scan(callsFile);
    if (!scan) return false;
    std::string l;
    long at = 0;
    while (std::getline(scan, l)) {
        if (l == "Q") {
            ++at;
            continue;
        }
        std::istringstream in(l);
        std::string op;
        unsigned long id = 0;
        in >> op;
        if ((op == "R" || op == "P" || op == "PF" || op == "E" || op == "G" || op == "T" || op == "S") && (in >> id) && id != 0)
            lastUse[id] = at;
    }
    return true;
}

// The window, renderer and audio device, opened as the game opens them.
struct Screen {
    SDL_AudioDeviceID audio = 0;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// False when SDL or the renderer can't start (the renderer's error printed).
bool openScreen(int width, int height, Screen& screen) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return false;
    const char* video = SDL_GetCurrentVideoDriver();
    if (video != nullptr && (SDL_strcmp(video, "offscreen") == 0 || SDL_strcmp(video, "dummy") == 0))
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    screen.audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    screen.window = SDL_CreateWindow("anchor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    screen.renderer =
        screen.window != nullptr ? SDL_CreateRenderer(screen.window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (screen.renderer == nullptr) {
        std::fprintf(stderr, "ww_bare_replay: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

void closeScreen(const Screen& screen) {
    SDL_DestroyRenderer(screen.renderer);
    SDL_DestroyWindow(screen.window);
    if (screen.audio != 0) SDL_CloseAudioDevice(screen.audio);
    SDL_Quit();
}

// Makes a trace's drawing calls on a renderer, frame by frame.
class FrameReplay {
public:
    FrameReplay(SDL_Renderer* renderer, std::string folder, std::map<unsigned long, long> lastUse)
        : renderer_(renderer), folder_(std::move(folder)), lastUse_(std::move(lastUse)) {}

    // Reads the next frame's calls, and the pixels of the textures it makes, before it is
    // timed; false when the trace has no whole frame left.
    bool readFrame(std::istream& calls) {
        frame_.clear();
        pixels_.clear();
        std::string line;
        while (std::getline(calls, line)) {
            if (line == "Q") return true;
            if (line.rfind("S ", 0) == 0) {
                const unsigned long id = std::stoul(line.substr(2));
                if (!readPixels(folder_ + "/" + std::to_string(id) + ".px", pixels_[id])) pixels_.erase(id);
            }
            frame_.push_back(line);
        }
        return false;
    }

    // The frame's calls and its present.
    void drawFrame() {
        for (const std::string& line : frame_) call(line);
        SDL_RenderPresent(renderer_);
    }

    // Lets go of the textures no later frame uses.
    void dropTexturesDoneBy(long frameIndex) {
        for (auto it = textures_.begin(); it != textures_.end();) {
            auto last = lastUse_.find(it->first);
            if (last == lastUse_.end() || last->second <= frameIndex) {
                if (it->second != nullptr) SDL_DestroyTexture(it->second);
                it = textures_.erase(it);
            } else {
                ++it;
            }
        }
    }

    void destroyTextures() {
        for (auto& [id, t] : textures_)
            if (t != nullptr) SDL_DestroyTexture(t);
        textures_.clear();
    }

private:
    SDL_Texture* texture(unsigned long id) const {
        auto it = textures_.find(id);
        return it == textures_.end() ? nullptr : it->second;
    }

    void call(const std::string& line) {
        std::istringstream in(line);
        std::string op;
        in >> op;
        if (op == "T") {
            unsigned long id = 0;
            Uint32 format = 0;
            int access = 0, w = 0, h = 0;
            in >> id >> format >> access >> w >> h;
            textures_[id] = SDL_CreateTexture(renderer_, format, access, w, h);
        } else if (op == "S") {
            upload(in);
        } else if (op == "D") {
            return;  // gone after its last use instead
        } else if (op == "R") {
            unsigned long id = 0;
            in >> id;
            SDL_SetRenderTarget(renderer_, texture(id));
        } else if (op == "B") {
            int m = 0;
            in >> m;
            SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(m));
        } else if (op == "C") {
            unsigned r = 0, g = 0, b = 0, a = 0;
            in >> r >> g >> b >> a;
            SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b),
                                   static_cast<Uint8>(a));
        } else if (op == "K") {
            SDL_Rect r{};
            if (rectOf(in, r)) SDL_RenderSetClipRect(renderer_, &r);
            else SDL_RenderSetClipRect(renderer_, nullptr);
        } else if (op == "TB" || op == "TA" || op == "TS" || op == "TC") {
            setTextureMode(op, in);
        } else if (op == "X") {
            SDL_RenderClear(renderer_);
        } else if (op == "F") {
            SDL_Rect r{};
            in >> r.x >> r.y >> r.w >> r.h;
            SDL_RenderFillRect(renderer_, &r);
        } else if (op == "P") {
            unsigned long id = 0;
            in >> id;
            SDL_Rect src{}, dst{};
            const bool hasSrc = rectOf(in, src);
            const bool hasDst = rectOf(in, dst);
            SDL_RenderCopy(renderer_, texture(id), hasSrc ? &src : nullptr, hasDst ? &dst : nullptr);
        } else if (op == "PF" || op == "E") {
            copyFractional(op, in);
        } else if (op == "G") {
            drawGeometry(in);
        }
    }

    // A texture made from the pixels read with its frame.
    void upload(std::istringstream& in) {
        unsigned long id = 0;
        in >> id;
        auto p = pixels_.find(id);
        if (p == pixels_.end()) return;
        SDL_Texture* t = SDL_CreateTexture(renderer_, p->second.format, SDL_TEXTUREACCESS_STATIC, p->second.w, p->second.h);
        if (t != nullptr) SDL_UpdateTexture(t, nullptr, p->second.bytes.data(), p->second.pitch);
        textures_[id] = t;
        pixels_.erase(p);  // uploaded: the texture holds them now
    }

    void setTextureMode(const std::string& op, std::istringstream& in) {
        unsigned long id = 0;
        if (op == "TC") {
            unsigned r = 0, g = 0, b = 0;
            in >> id >> r >> g >> b;
            if (SDL_Texture* t = texture(id))
                SDL_SetTextureColorMod(t, static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b));
            return;
        }
        unsigned v = 0;
        in >> id >> v;
        SDL_Texture* t = texture(id);
        if (t == nullptr) return;
        if (op == "TB") SDL_SetTextureBlendMode(t, static_cast<SDL_BlendMode>(v));
        else if (op == "TA") SDL_SetTextureAlphaMod(t, static_cast<Uint8>(v));
        else SDL_SetTextureScaleMode(t, static_cast<SDL_ScaleMode>(v));
    }

    // A copy to a fractional place; "E" turned and flipped as well.
    void copyFractional(const std::string& op, std::istringstream& in) {
        unsigned long id = 0;
        in >> id;
        SDL_Rect src{};
        SDL_FRect dst{};
        const SDL_Rect* from = rectOf(in, src) ? &src : nullptr;
        const SDL_FRect* to = frectOf(in, dst) ? &dst : nullptr;
        if (op == "PF") {
            SDL_RenderCopyF(renderer_, texture(id), from, to);
            return;
        }
        double angle = 0;
        std::string cx;
        in >> angle >> cx;
        SDL_FPoint centre{};
        const bool hasCentre = cx != "-";
        if (hasCentre) {
            centre.x = std::stof(cx);
            in >> centre.y;
        }
        int flip = 0;
        in >> flip;
        SDL_RenderCopyExF(renderer_, texture(id), from, to, angle, hasCentre ? &centre : nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }

    void drawGeometry(std::istringstream& in) {
        unsigned long id = 0;
        int n = 0;
        in >> id >> n;
        vertices_.resize(static_cast<std::size_t>(n));
        for (SDL_Vertex& v : vertices_) {
            unsigned r = 0, g = 0, b = 0, a = 0;
            in >> v.position.x >> v.position.y >> r >> g >> b >> a >> v.tex_coord.x >> v.tex_coord.y;
            v.color = {static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b), static_cast<Uint8>(a)};
        }
        int ni = 0;
        in >> ni;
        indices_.resize(static_cast<std::size_t>(ni));
        for (int& i : indices_) in >> i;
        SDL_RenderGeometry(renderer_, texture(id), vertices_.data(), n, ni > 0 ? indices_.data() : nullptr, ni);
    }

    SDL_Renderer* renderer_;
    std::string folder_;
    std::map<unsigned long, long> lastUse_;
    std::map<unsigned long, SDL_Texture*> textures_;
    std::vector<std::string> frame_;
    std::map<unsigned long, Pixels> pixels_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace

int main(int argc, char** argv) {
    int width = 0, height = 0;
    if (argc != 4 || std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "usage: ww_bare_replay TRACE_DIR WIDTHxHEIGHT FRAME_TIMES\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::map<unsigned long, long> lastUse;
    if (!readLastUses(folder + "/calls.txt", lastUse)) return 2;
    std::ifstream calls(folder + "/calls.txt");
    std::FILE* times = std::fopen(argv[3], "w");
    if (!calls || times == nullptr) return 2;
    Screen screen;
    if (!openScreen(width, height, screen)) return 1;
    FrameReplay replay(screen.renderer, folder, std::move(lastUse));
    const auto period = std::chrono::microseconds(16667);
    auto due = std::chrono::steady_clock::now();
    for (long frameIndex = 0; replay.readFrame(calls); ++frameIndex) {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {}
        const auto start = std::chrono::steady_clock::now();
        replay.drawFrame();
        replay.dropTexturesDoneBy(frameIndex);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::fprintf(times, "%.3f bare\n", ms);
        due += period;
        const auto now = std::chrono::steady_clock::now();
        if (due > now) std::this_thread::sleep_until(due);
        else due = now;
    }
    std::fclose(times);
    replay.destroyTextures();
    closeScreen(screen);
    return 0;
}
