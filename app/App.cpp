#include "app/App.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/AdOverlay.h"
#include "app/Announcer.h"
#include "app/DurableStore.h"
#include "app/EngineLocalClock.h"
#include "app/KeyboardPlay.h"
#include "app/PageProbe.h"
#include "app/PlatformSafeArea.h"
#include "app/Script.h"
#include "content/CategoryNames.h"
#include "content/LevelFile.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/DrawList.h"
#include "game/GameWorld.h"
#include "home/HomeParts.h"
#include "platform/Log.h"
#include "platform/LogText.h"
#include "platform/MemoryStore.h"
#include "platform/NoAdNetwork.h"
#include "platform/Random.h"
#include "platform/SimulatedAdNetwork.h"
#include "platform/SqliteStore.h"
#include "platform/StoreLock.h"
#include "progress/FlagList.h"
#include "progress/SavedKeys.h"
#include "progress/UnlockLedger.h"
#include "sdl/DrawListRenderer.h"
#include "sdl/EventWait.h"
#include "sdl/PointerSink.h"
#include "sdl/SdlAppServices.h"
#include "sdl/SdlAudioOutput.h"
#include "sdl/SdlInput.h"
#include "sdl/SdlWindow.h"
#include "shared/SaveNotice.h"
#include "shared/ScreenNames.h"
#include "state/CategoryChoice.h"
#include "state/CategoryLevels.h"
#include "state/DayTallies.h"

namespace app {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
// After a stall (a dragged window, a debugger) the game moves on by at most this much.
constexpr double kLongestStep = 0.1;
// Screens cross-fade over this long (drawing only: the new screen takes input at once).
constexpr float kScreenFadeSeconds = 0.25f;
constexpr Uint32 kUnfocusedWaitMs = 100;
// How often the screen's prepared pictures are checked against what it shows and hides.
constexpr std::uint64_t kKeepPreparedEveryFrames = 30;
// Start-up waits at most this long for the first screen's pictures.
constexpr double kLongestFirstPrepareSeconds = 5.0;
// Threads for the pictures' worker, where the platform has them.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kPictureThread = false;
#else
constexpr bool kPictureThread = true;
#endif
// How long a second start waits for a copy that is quitting to let go of the store.
constexpr std::chrono::milliseconds kStoreLockWait{2000};

// The old screen's textures are gone: the heap's free pages go back to the system.
void giveBackFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// The options that change the rules or the clock, as written on the command line.
std::vector<std::string> rulesOptions(const Options& o) {
    std::vector<std::string> named;
    if (!o.levels.empty()) named.emplace_back("--levels");
    if (o.now) named.emplace_back("--now");
    if (o.startLevel) named.emplace_back("--start-level");
    if (o.seed) named.emplace_back("--seed");
    if (!o.script.empty()) named.emplace_back("--script");
    if (o.unlockAll) named.emplace_back("--unlock-all");
    return named;
}

// Pictures' pixels (megabytes each on a phone) are mapped for themselves and given back as
// soon as they are freed, instead of staying in the heap after the largest ever freed.
void mapLargeBlocksAlone() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

std::filesystem::path dataFolder(const Options& o, platform::Log& log) {
    if (!o.dataDir.empty()) return o.dataDir;
    char* pref = SDL_GetPrefPath("Wordwheel", "Wordwheel");
    if (pref == nullptr) {
        log.write(std::string("no per-user data folder (") + SDL_GetError() +
                  "): progress is kept in the current folder");
        return ".";
    }
    std::filesystem::path p = pref;
    SDL_free(pref);
    return p;
}
}  // namespace

// Everything the loop needs, built in dependency order and torn down in reverse.
struct App::Parts {
    platform::StderrLog log;
    std::unique_ptr<sdl::SdlWindow> window;
    std::unique_ptr<sdl::SdlAudioOutput> audio;
    std::unique_ptr<platform::StoreLock> storeLock;  // outlives the store it guards
    std::unique_ptr<platform::Store> store;
    std::unique_ptr<platform::Random> random;
    std::unique_ptr<platform::LocalClock> clock;
    std::unique_ptr<sdl::SdlAppServices> services;
    std::unique_ptr<platform::AdNetwork> ads;
    platform::SimulatedAdNetwork* simulatedAds = nullptr;  // in ads, when it is simulated
    std::unique_ptr<engine::Resources> resources;
    std::unique_ptr<game::GameWorld> game;
    engine::World* world = nullptr;  // the game's world, while there is one
    std::unique_ptr<sdl::EngineInputSink> engineInput;
    std::unique_ptr<AdOverlay> overlay;
    sdl::PointerSink* pointers = nullptr;  // the overlay when there is one, else the engine
    std::unique_ptr<sdl::SdlInput> input;
    std::unique_ptr<KeyboardPlay> keyboard;
    std::unique_ptr<sdl::DrawListRenderer> renderer;
    std::unique_ptr<ScriptRunner> script;
    std::unique_ptr<PageProbe> probe;  // in the browser: the page's view of the world
};

App::App(Options options, Clock::time_point startedAt)
    : options_(std::move(options)), startedAt_(startedAt), parts_(std::make_unique<Parts>()) {}

App::~App() {
    if (!parts_) return;
    // The world first: its components may still use the services while they go.
    parts_->probe.reset();
    parts_->script.reset();
    parts_->keyboard.reset();
    parts_->world = nullptr;
    parts_->game.reset();
    parts_->ads.reset();
    parts_->renderer.reset();
    // The program ends here: the audio thread goes with the process instead of being waited
    // for (see SdlAudioOutput::leaveDeviceOpen), so SDL's other parts are shut down alone.
    if (parts_->audio) parts_->audio->leaveDeviceOpen();
    parts_->audio.reset();
    parts_->window.reset();
    SDL_QuitSubSystem(SDL_WasInit(SDL_INIT_EVERYTHING) & ~static_cast<Uint32>(SDL_INIT_AUDIO));
    parts_.reset();
    if (!scratchFolder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(scratchFolder_, ec);
    }
}

bool App::start() {
    Parts& p = *parts_;
    mapLargeBlocksAlone();
    platform::Log& log = p.log;

    // A broken script fails before any window opens.
    std::optional<Script> script;
    if (!options_.script.empty()) {
        try {
            script = Script::load(options_.script);
        } catch (const ScriptFileError& e) {
            log.write(std::string("wordwheel: --script: ") + e.what());
            startExitCode_ = 2;
            return false;
        } catch (const std::exception& e) {
            log.write(std::string("wordwheel: ") + e.what());
            return false;
        }
    }

    const std::filesystem::path assets = options_.assets.empty() ? std::filesystem::path(WW_ASSET_DIR) : options_.assets;
    const std::filesystem::path levels = options_.levels.empty() ? assets / "text" / "levels.xml" : options_.levels;
    if (std::error_code ec; !options_.levels.empty() && std::filesystem::is_directory(options_.levels, ec)) {
        log.write("wordwheel: --levels: " + platform::printable(options_.levels.string()) +
                  " is a folder, not a level file");
        startExitCode_ = 2;
        return false;
    }

    try {
        sdl::SdlWindow::Settings ws;
        ws.width = options_.windowWidth;
        ws.height = options_.windowHeight;
        ws.fullscreen = options_.fullscreen;
        p.window = std::make_unique<sdl::SdlWindow>(ws, log);
    } catch (const std::exception& e) {
        log.write(std::string("wordwheel: ") + e.what());
        if (SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr)
            log.write("wordwheel: no display; to run headless set SDL_VIDEODRIVER=offscreen "
                      "SDL_AUDIODRIVER=dummy and pass --script or --frames (see --help)");
        return false;
    }
    p.audio = std::make_unique<sdl::SdlAudioOutput>(log);

    std::filesystem::path folder;
    if (const std::vector<std::string> named = rulesOptions(options_); !named.empty() && options_.dataDir.empty()) {
        // Such a run never touches the player's progress: it plays on a store of its own.
        std::string pattern = (std::filesystem::temp_directory_path() / "wordwheel-scratch-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            scratchFolder_ = pattern;
            folder = scratchFolder_;
        }
        std::string list;
        for (const std::string& n : named) list += (list.empty() ? "" : ", ") + n;
        log.write("wordwheel: " + list + " change" + (named.size() == 1 ? "s" : "") +
                  " how the game plays, so this run keeps its progress in a scratch store" +
                  (folder.empty() ? " in memory" : " (" + folder.string() + ", removed at the end)") +
                  " and leaves the player's own alone; name a data folder with --data-dir to play on it.");
    } else {
        folder = dataFolder(options_, log);
    }
    const std::filesystem::path storePath = folder / "progress.db";
    if (!folder.empty()) {
        platform::StoreLock::Result lock = platform::StoreLock::take(storePath, kStoreLockWait);
        if (lock.outcome == platform::StoreLock::Outcome::Held) {
            log.write(std::string("wordwheel: ") + kAlreadyRunning + " (" + storePath.string() +
                      "): this copy ends; close the other one first, or start this one with another --data-dir.");
            showStartError(std::string(kAlreadyRunning) + ".\n\nClose the other window first.");
            return false;
        }
        p.storeLock = std::move(lock.lock);
    }
    platform::StoreOptions storeOptions;
    storeOptions.integerKeys = progress::integerKeyNames();
    storeOptions.textKeys = progress::textKeyNames();
    const platform::SystemLocalClock storeClock;
    // The store logs what went wrong, once; the game then tells the player on screen.
    platform::StoreOpenResult opened;
    if (!folder.empty()) opened = platform::SqliteStore::openStore(storePath, log, storeClock, storeOptions);
    if (opened.store) {
        p.store = makeDurable(std::move(opened.store), log);
    } else {
        p.store = std::make_unique<platform::MemoryStore>(platform::SaveStatus::ReadOnly);
    }

    if (options_.unlockAll) {
        std::string flags;
        for (std::size_t i = 0; i < kCategoryNames.size(); ++i) flags += std::string(progress::kTrue) + "#";
        p.store->setString(progress::keys::UnlockedCategory.name, flags);
        p.store->save();
    }

    p.random = std::make_unique<platform::Random>(
        options_.seed ? platform::Random(*options_.seed) : platform::Random::fromClock());
    if (options_.now) {
        p.clock = std::make_unique<EngineLocalClock>(*options_.now, [&p] {
            return p.world ? p.world->time() : 0.0;
        });
    } else {
        p.clock = std::make_unique<platform::SystemLocalClock>();
    }
    p.services = std::make_unique<sdl::SdlAppServices>(log, options_.platform);
    // Ads load on Android only; there the simulated network stands in for the real one.
    if (options_.platform == platform::PlatformId::Android) {
        auto simulated = std::make_unique<platform::SimulatedAdNetwork>();
        p.simulatedAds = simulated.get();
        p.ads = std::move(simulated);
    } else {
        p.ads = std::make_unique<platform::NoAdNetwork>();
    }

    p.resources = std::make_unique<engine::Resources>(assets);
    p.resources->addSoundFolder(WW_SOUND_DIR);
    p.resources->setTextFile("levels", levels);
    if (!options_.daily.empty()) p.resources->setTextFile("daily", options_.daily);
    engine::Services s;
    s.log = &log;
    s.store = p.store.get();
    s.random = p.random.get();
    s.localClock = p.clock.get();
    s.app = p.services.get();
    s.audio = p.audio.get();
    s.ads = p.ads.get();
    p.game = std::make_unique<game::GameWorld>(*p.resources, s);
    p.world = &p.game->world();
    // The engine's screen space is the design's reference frame; the letterbox maps it.
    p.world->camera().setViewport(sdl::Letterbox::kReferenceWidth, sdl::Letterbox::kReferenceHeight);
    p.engineInput = std::make_unique<sdl::EngineInputSink>(p.world->input());
    p.pointers = p.engineInput.get();
    if (p.simulatedAds != nullptr) {
        p.overlay = std::make_unique<AdOverlay>(*p.simulatedAds, *p.engineInput);
        p.pointers = p.overlay.get();
    }
    p.input = std::make_unique<sdl::SdlInput>(*p.pointers);
    p.keyboard = std::make_unique<KeyboardPlay>(*p.world, *p.pointers, [](const std::string& text) { announce(text); });
    if (!folder.empty()) rasterFolder_ = folder / "pictures";
    makeRenderer();
    p.probe = PageProbe::attach(*p.world, *p.window);
    if (script) p.script = std::make_unique<ScriptRunner>(std::move(*script), *p.world, *p.pointers,
                                                         static_cast<ScriptHost&>(*this));

    // The level file and the designs every way through the game needs are checked before
    // the first screen: broken, the game says so on screen rather than playing a home
    // screen whose categories lead nowhere.
    if (const std::string problem = checkGameFiles(assets, levels); !problem.empty()) {
        log.write("wordwheel: " + problem);
        showStartError(problem);
        return false;
    }

    std::string first = options_.screen;
    if (options_.startLevel) {
        // As the level selection does: a reader loads the level, then the puzzle screen comes.
        first = screens::kPuzzle;
        const bool loaded = p.world->guard("--start-level", [&] {
            engine::GameObject& reader = p.world->createObject("StartLevelReader").get();
            reader.addComponent<LevelFile>().xmlFile = p.resources->text("levels");
            // The category is opened as the home screen opens one, so that the level's end
            // counts, advances and moves on within it.
            const std::int32_t cat = options_.startLevel->category;
            state::DayTallies::categoryNumber = cat;
            state::CategoryChoice::categoryNumber = cat;
            state::CategoryLevels::totalNo = LevelFile::getTotalLevels(*p.world, cat);
            state::CategoryLevels::unlockedLevel =
                UnlockLedger::unlockUpto(p.world->store(), cat, p.world->log());
            const std::int32_t level = options_.startLevel->level;
            if (level < 1 || level > state::CategoryLevels::totalNo)
                throw std::out_of_range("category " + std::to_string(cat) + " has levels 1 to " +
                                        std::to_string(state::CategoryLevels::totalNo) + ", not " +
                                        std::to_string(level));
            LevelFile::loadLevel(*p.world, cat, level);
        });
        if (!loaded) {
            log.write("wordwheel: --start-level " + std::to_string(options_.startLevel->category) + " " +
                      std::to_string(options_.startLevel->level) + " is not a level of the level file (" +
                      levels.string() + "); see --help");
            startExitCode_ = 2;
            return false;
        }
        // Only a category the player may play: a locked one is bought first.
        bool open = false;
        p.world->guard("--start-level", [&] {
            open = home::categoryOpen(*p.world, progress::readFlags(p.world->store(), progress::keys::UnlockedCategory.name),
                                      options_.startLevel->category);
        });
        if (!open) {
            log.write("wordwheel: --start-level " + std::to_string(options_.startLevel->category) + " " +
                      std::to_string(options_.startLevel->level) + ": category " +
                      std::to_string(options_.startLevel->category) +
                      " is locked in this progress; unlock it in the game first (or, for a test run, add "
                      "--unlock-all); see --help");
            startExitCode_ = 2;
            return false;
        }
    }
    p.window->updateLetterbox();
    showWindowShape();
    // Screens cross-fade: the new one is there at once, under a fading picture of the old.
    p.world->setScreenFade(kScreenFadeSeconds);
    p.world->loadScreenNow(first);
    if (p.world->currentScreen() != first) {
        const std::string why = p.log.lastLine();
        log.write("wordwheel: the first screen, " + first + ", could not be loaded; check the assets "
                  "folder (" + assets.string() + ") and the level file (" + levels.string() + ")");
        showStartError("The screen " + first + " could not be loaded.\n\n" + why);
        return false;
    }

    // The first screen's pictures and texts are made before its first frame.
    {
        const engine::DrawList list = frameList();
        prepareScreen(list, true);
        p.renderer->prepare(engine::buildHiddenDrawList(*p.world), p.world->camera(), p.window->letterbox());
        hiddenToPrepare_ = false;
        p.renderer->finishPreparing(list, p.world->camera(), p.window->letterbox(), kLongestFirstPrepareSeconds);
    }

    // Frames never come faster than this. Without vsync it is the frame rate itself; with
    // vsync, presenting waits for the display, and this floor (a little under the refresh
    // period) only stops a spin where the wait is not real (virtual displays, some drivers).
    minFrame_ = kFrameSeconds;
    if (p.window->vsync()) {
        SDL_DisplayMode mode{};
        const int hz = SDL_GetWindowDisplayMode(p.window->window(), &mode) == 0 && mode.refresh_rate > 0
                           ? mode.refresh_rate
                           : 60;
        minFrame_ = 0.9 / hz;
    }
    if (options_.fast) minFrame_ = 0;
    lastCounter_ = SDL_GetPerformanceCounter();
    frameStarted_ = lastCounter_;
    return true;
}

void App::makeRenderer() {
    Parts& p = *parts_;
    p.renderer = std::make_unique<sdl::DrawListRenderer>(
        p.window->renderer(), p.log, sdl::DrawListRenderer::Fonts{WW_FONT_FILE, WW_FONT_BOLD_FILE});
    if (!rasterFolder_.empty()) p.renderer->keepRastersIn(rasterFolder_);
    p.renderer->deferPictures(kPictureThread);
    if (options_.fullRedraw) p.renderer->useStillLayers(false);
}

void App::prepareScreen(const engine::DrawList& list, bool newScreen) {
    Parts& p = *parts_;
    if (newScreen) p.renderer->beginScreen();
    p.renderer->prepare(list, p.world->camera(), p.window->letterbox());
    preparedScreen_ = p.world->currentScreen();
    fadeHold_.begin(wallSeconds());
    hiddenToPrepare_ = true;
}

void App::writeFrameTimes() {
    if (options_.frameTimes.empty()) return;
    std::FILE* out = std::fopen(options_.frameTimes.string().c_str(), "w");
    if (out == nullptr) {
        parts_->log.write("wordwheel: cannot write the frame times to " + options_.frameTimes.string());
        failed_ = true;
        return;
    }
    for (const FrameTime& f : frameTimes_) std::fprintf(out, "%.3f %s\n", static_cast<double>(f.ms), f.screen.c_str());
    std::fclose(out);
}

std::string App::checkGameFiles(const std::filesystem::path& assets, const std::filesystem::path& levels) {
    Parts& p = *parts_;
    // Only the shipped game's screens: a design of its own (--screen, another --assets)
    // is checked as it loads.
    if (options_.screen != screens::kHome && !options_.startLevel) return {};
    for (const char* screen : {screens::kHome, screens::kLevels, screens::kPuzzle}) {
        const std::filesystem::path design = assets / "screens" / (std::string(screen) + ".xml");
        std::error_code ec;
        if (!std::filesystem::is_regular_file(design, ec))
            return "The screen design " + platform::printable(design.string()) +
                   " is missing: the game can't be played without it. Reinstall the game, or check --assets.";
    }
    std::string problem;
    p.world->guard("the level file", [&] {
        try {
            engine::GameObject& reader = p.world->createObject("LevelFileCheck").get();
            reader.addComponent<LevelFile>().xmlFile = p.resources->text("levels");
            // Parsed once: the screens' readers use the same parse.
            if (LevelFile::getTotalLevels(*p.world, 1) < 1) throw std::runtime_error("it has no levels in category 1 (Cat_1)");
        } catch (const std::exception& e) {
            problem = "The level file " + platform::printable(levels.string()) + " could not be loaded: " +
                      platform::printable(e.what());
        }
    });
    return problem;
}

void App::screenshot(const std::string& file) { pendingShots_.push_back(file); }

void App::playSound(const std::string& clipName) {
    const engine::SoundRef clip = parts_->resources->sound(clipName);
    if (clip->file.empty()) throw std::runtime_error("no sound named '" + clipName + "'");
    parts_->audio->playOnce(clipName, clip->file.string());
}

void App::quit() { quitRequested_ = true; }

void App::filesArrived() {
    if (parts_ && parts_->resources) parts_->resources->findArrivedFiles();
}

void App::resizeWindow(int width, int height) {
    // As a player's resize; the step that follows reads the new shape (on window systems
    // that resize at once, as the offscreen one does, the frame is laid out for it).
    SDL_SetWindowSize(parts_->window->window(), width, height);
}

std::optional<engine::Vec2> App::pointOf(const std::string& name) {
    return parts_->overlay ? parts_->overlay->pointOf(name) : std::nullopt;
}

void App::showWindowShape() {
    // Objects anchored to the window's edges and backgrounds that fill it follow its shape;
    // those on the bottom edge stand above a shown banner.
    Parts& p = *parts_;
    const sdl::Letterbox::Rect v = p.window->letterbox().visibleReference();
    engine::Camera& camera = p.world->camera();
    camera.setVisibleArea({v.x, v.y}, {v.x + v.w, v.y + v.h});
    // Window pixels to the reference frame's.
    const sdl::Letterbox& box = p.window->letterbox();
    const float perWindowPixel =
        box.scale() > 0 ? static_cast<float>(box.outputHeight()) / static_cast<float>(box.windowHeight()) / box.scale() : 0;
    // The larger of what --safe-area asks and what the platform keeps for itself.
    const SafeAreaPoints platform = platformSafeArea().value_or(SafeAreaPoints{});
    camera.setSafeArea(std::max(static_cast<float>(options_.safeTop), platform.top) * perWindowPixel,
                       std::max(static_cast<float>(options_.safeBottom), platform.bottom) * perWindowPixel);
    if (p.overlay) p.overlay->placeOn(camera);
}

void App::readWindowShape() {
    Parts& p = *parts_;
    // Read every frame: resizes, moves to a screen of another density and rotations all
    // change it, and not every platform says so with an event.
    const sdl::Letterbox before = p.window->letterbox();
    p.window->updateLetterbox();
    const sdl::Letterbox& now = p.window->letterbox();
    if (now.outputWidth() != before.outputWidth() || now.outputHeight() != before.outputHeight() ||
        now.windowWidth() != before.windowWidth() || now.windowHeight() != before.windowHeight()) {
        frameRest_.forget();
        shapeChanged_ = true;
    }
    showWindowShape();
}

engine::DrawList App::frameList() {
    Parts& p = *parts_;
    // Again, for a change since the step (the next step lays the screen out for it).
    readWindowShape();
    engine::DrawList list = p.world->drawList();
    SaveNotice::appendTo(list, p.world->camera(), *p.store);
    if (p.overlay) p.overlay->appendTo(list, p.world->camera());
    p.keyboard->appendTo(list, p.world->camera());
    return list;
}

void App::drawFrame(const engine::DrawList& list) {
    Parts& p = *parts_;
    p.renderer->draw(list, p.world->camera(), p.window->letterbox());
    // The first frame of another screen: the pictures and texts of the one before go now
    // rather than after the renderer's usual wait.
    if (p.world->currentScreen() != drawnScreen_) {
        if (!drawnScreen_.empty()) {
            p.renderer->dropUnused();
            giveBackFreedMemory();
        }
        drawnScreen_ = p.world->currentScreen();
    }
}

double App::secondsUntilAdEvent() const {
    const Parts& p = *parts_;
    // A full-screen test ad shows its video's progress: it moves every frame.
    if (p.simulatedAds != nullptr && p.simulatedAds->fullScreenAd()) return 0;
    return std::max(0.0, p.ads->nextEventDue() - p.world->time());
}

void App::showStartError(const std::string& message) {
    Parts& p = *parts_;
    if (!p.renderer)
        p.renderer = std::make_unique<sdl::DrawListRenderer>(
            p.window->renderer(), p.log, sdl::DrawListRenderer::Fonts{WW_FONT_FILE, WW_FONT_BOLD_FILE});
    engine::Camera camera;
    camera.setViewport(sdl::Letterbox::kReferenceWidth, sdl::Letterbox::kReferenceHeight);
    const float unit = camera.pixelsPerUnit();
    engine::DrawList list;
    auto text = [&](const std::string& s, float y, float height, float pixels) {
        engine::DrawText t;
        t.text = s;
        t.color = {1, 1, 1, 1};
        t.center = camera.screenToWorld({540, y}).xy();
        t.size = {940 / unit, height / unit};
        t.fontSize = pixels / unit;
        list.items.push_back({0, 0, "StartError", t});
    };
    engine::DrawQuad veil;
    veil.color = {0.12f, 0.14f, 0.2f, 1};
    veil.center = camera.screenToWorld({540, 960}).xy();
    veil.size = {1080 / unit, 1920 / unit};
    list.items.push_back({0, 0, "StartError", veil});
    text("Wordwheel can't start", 640, 140, 72);
    text(message, 1000, 560, 40);
#if defined(__EMSCRIPTEN__)
    // The browser's thread is never held: drawn once, the page's text takes over.
    const bool automated = true;
#else
    const bool automated = !options_.script.empty() || options_.frames.has_value();
#endif
    for (bool open = true; open;) {
        p.window->updateLetterbox();
        p.renderer->draw(list, camera, p.window->letterbox());
        if (!options_.screenshot.empty()) p.window->saveScreenshot(options_.screenshot.string());
        SDL_RenderPresent(p.window->renderer());
        if (automated) break;
        SDL_Event e;
        if (SDL_WaitEvent(&e) == 0) break;
        open = !(e.type == SDL_QUIT || e.type == SDL_APP_TERMINATING ||
                 (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE));
    }
}

void App::writePendingShots() {
    for (const std::string& file : pendingShots_)
        if (!parts_->window->saveScreenshot(file)) failed_ = true;
    pendingShots_.clear();
}

void App::handle(const SDL_Event& e) {
    Parts& p = *parts_;
    if (e.type == SDL_QUIT || e.type == SDL_APP_TERMINATING) {
        running_ = false;
    } else if (e.type == SDL_APP_WILLENTERBACKGROUND) {
        // A phone sends the app away: nothing is shown or heard until it comes back.
        hidden_ = true;
        p.input->releaseAll();
        p.audio->pauseMusic();
    } else if (e.type == SDL_APP_DIDENTERFOREGROUND) {
        hidden_ = false;
        p.audio->resumeMusic();
    } else if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                focused_ = false;
                p.input->releaseAll();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                hidden_ = false;
                frameRest_.forget();
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: frameRest_.forget(); break;
            default: break;
        }
    } else if (e.type == SDL_RENDER_DEVICE_RESET || e.type == SDL_RENDER_TARGETS_RESET) {
        // Textures are gone with the device: start the caches afresh.
        makeRenderer();
        preparedScreen_.clear();
        frameRest_.forget();
    } else if (e.type == SDL_KEYDOWN && keyboardPlay(e)) {
        // Used by the keyboard's play.
    } else {
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN) p.keyboard->pointerUsed();
        p.input->handle(e, p.window->letterbox());
    }
}

bool App::keyboardPlay(const SDL_Event& e) {
    KeyboardPlay& keyboard = *parts_->keyboard;
    const SDL_Keycode sym = e.key.keysym.sym;
    const bool chord = (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0;
    if (chord) return false;
    if (sym >= SDLK_a && sym <= SDLK_z) {
        if (e.key.repeat == 0) keyboard.letter(static_cast<char>('A' + (sym - SDLK_a)));
        return true;
    }
    using Key = KeyboardPlay::Key;
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return e.key.repeat == 0 && keyboard.key(Key::Enter);
        case SDLK_SPACE: return e.key.repeat == 0 && keyboard.key(Key::Space);
        case SDLK_BACKSPACE: return keyboard.key(Key::Backspace);
        case SDLK_TAB: return keyboard.key((e.key.keysym.mod & KMOD_SHIFT) != 0 ? Key::ShiftTab : Key::Tab);
        default: return false;
    }
}

bool App::step() {
    Parts& p = *parts_;
    platform::Log& log = p.log;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) handle(e);
    if (!running_) return false;

    const Uint64 now = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    double dt = static_cast<double>(now - lastCounter_) / frequency;
    lastCounter_ = now;
    if (options_.fixedDt) dt = *options_.fixedDt;
    if (rested_ && !options_.fixedDt && dt > kFrameSeconds) {
        // The world rested meanwhile: its clock keeps the wall clock's time (timers fall due
        // when they should), and the frame itself is an ordinary one.
        p.world->passIdleTime(dt - kFrameSeconds);
        dt = kFrameSeconds;
    }
    rested_ = false;
    dt = std::clamp(dt, 0.0, kLongestStep);

    if (p.script) {
        try {
            p.script->beforeStep();
        } catch (const ScriptError& err) {
            log.write(std::string("wordwheel: ") + err.what());
            failed_ = true;
            return false;
        }
    }
    p.keyboard->beforeStep();
    // Ad events reach the game on the main thread, once a frame, inside the error boundary.
    p.world->guard("ad network", [&] { p.ads->poll(p.world->time()); });
    // Before the step, so that a frame after a resize is laid out for the new shape.
    readWindowShape();
    p.world->step(static_cast<float>(dt));
    // The frame's save point: a save that failed is tried again, so progress reaches the
    // disk as soon as it can (space freed, a lock gone). On the wall clock, which runs on
    // while the loop rests, unlike the game's.
    p.store->savePoint(std::chrono::duration<double>(Clock::now() - startedAt_).count());

    const engine::DrawList list = frameList();
    // Again at the new sizes after a resize.
    if (p.world->currentScreen() != preparedScreen_) {
        prepareScreen(list, true);
    } else if (shapeChanged_) {
        prepareScreen(list, false);
    } else if (hiddenToPrepare_) {
        // A frame after the load, which is the dearest one: the hidden panels' pictures.
        p.renderer->prepare(engine::buildHiddenDrawList(*p.world), p.world->camera(), p.window->letterbox());
        hiddenToPrepare_ = false;
    } else if (frames_ % kKeepPreparedEveryFrames == 0) {
        // Pictures prepared for the screen that it no longer shows nor hides (the level
        // before's background) go, as unused ones do, instead of staying while it lasts.
        p.renderer->keepPreparedFor(list, engine::buildHiddenDrawList(*p.world), p.world->camera(),
                                    p.window->letterbox());
    }
    shapeChanged_ = false;
    // Saves come first: while one waits for the disk, no raster is written.
    p.renderer->allowCacheWrites(p.store->saveStatus() != platform::SaveStatus::Pending);
    // Automated runs draw every frame, as they always did; otherwise a frame equal to the one
    // on screen is neither drawn nor presented, and the loop may rest after it.
    const bool automated = p.script != nullptr || options_.frames.has_value();
    if (!frameRest_.needsDrawing(list) && !automated && pendingShots_.empty() && !p.renderer->preparing() &&
        !fadeHold_.waiting()) {
        restSeconds_ = frameRest_.restSeconds(*p.world, secondsUntilAdEvent());
        // Changes waiting for a save wake the loop for the next try.
        if (p.store->saveStatus() == platform::SaveStatus::Pending)
            restSeconds_ = std::min(restSeconds_, platform::SqliteStore::kRetrySeconds);
    } else {
        restSeconds_ = 0;
        // A shot shows the frame as it is meant to look, whatever the pictures' worker's pace:
        // scripts and tests compare shots taken on busy machines.
        if (!pendingShots_.empty())
            p.renderer->finishPreparing(list, p.world->camera(), p.window->letterbox(), kLongestFirstPrepareSeconds);
        drawFrame(list);
        writePendingShots();
        SDL_RenderPresent(p.window->renderer());
    }
    // The new screen's fade starts once its pictures are there (or has waited long enough);
    // a picture still missing then is drawn as soon as it comes.
    p.world->holdScreenFade(fadeHold_.waiting() &&
                            fadeHold_.holds(wallSeconds(), p.renderer->showsInFull(list, p.world->camera(), p.window->letterbox())));
    ++frames_;
    if (!options_.frameTimes.empty())
        frameTimes_.push_back({static_cast<float>(static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency * 1000.0),
                               p.world->currentScreen()});
    if (frames_ == 1) {
        const auto ms = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - startedAt_).count();
        log.write("wordwheel: first frame presented after " + std::to_string(ms / 1000) + "." +
                  std::to_string((ms % 1000) / 100) + " ms (" + p.window->rendererName() + " renderer, " +
                  std::to_string(p.window->letterbox().outputWidth()) + "x" +
                  std::to_string(p.window->letterbox().outputHeight()) + ")");
    }
    frameStarted_ = now;

    if (quitRequested_ || p.services->quitRequested()) return false;
    if (options_.frames && frames_ >= *options_.frames) return false;
    return true;
}

void App::rest() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStarted_) / frequency;
    if (spent < minFrame_) SDL_Delay(static_cast<Uint32>((minFrame_ - spent) * 1000.0));

    // Nothing to show: sleep until something happens. Unfocused: a few frames a second.
    const bool automated = parts_->script != nullptr || options_.frames.has_value();
    if (automated) return;
    // Nothing moving: sleep until input comes or the next timer is due.
    SDL_Event e;
    if (hidden_) {
        if (parts_->store->saveStatus() == platform::SaveStatus::Pending) {
            if (sdl::waitForEvent(e, static_cast<int>(platform::SqliteStore::kRetrySeconds * 1000))) handle(e);
        } else if (SDL_WaitEvent(&e) != 0) {
            handle(e);
        }
        lastCounter_ = SDL_GetPerformanceCounter();
    } else if (!focused_ || restSeconds_ > 0) {
        const double wait = focused_ ? restSeconds_ : std::max(restSeconds_, kUnfocusedWaitMs / 1000.0);
        if (sdl::waitForEvent(e, std::max(1, static_cast<int>(wait * 1000.0)))) handle(e);
        rested_ = restSeconds_ > 0;
    }
}

double App::wallSeconds() const { return std::chrono::duration<double>(Clock::now() - startedAt_).count(); }

double App::restBeforeNextStep() {
    const bool automated = parts_->script != nullptr || options_.frames.has_value();
    if (automated) return 0;
    rested_ = restSeconds_ > 0;
    return restSeconds_;
}

int App::finish() {
    // The last chance for changes whose save failed.
    parts_->store->saveAtQuit();
    writeFrameTimes();
    if (!options_.screenshot.empty()) {
        // The last frame again, read back before it is presented.
        drawFrame(frameList());
        if (!parts_->window->saveScreenshot(options_.screenshot.string())) failed_ = true;
    }
    return failed_ ? 1 : 0;
}

}  // namespace app
