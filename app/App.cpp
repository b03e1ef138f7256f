#include "app/App.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/AdOverlay.h"
#include "app/Announcer.h"
#include "app/EngineLocalClock.h"
#include "app/FramePacer.h"
#include "app/GameFilesCheck.h"
#include "app/KeyboardKeys.h"
#include "app/KeyboardPlay.h"
#include "app/PageProbe.h"
#include "app/PlatformSafeArea.h"
#include "app/ProgressPlace.h"
#include "app/Script.h"
#include "app/StartErrorScreen.h"
#include "app/StartLevel.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/ui/DrawList.h"
#include "game/GameWorld.h"
#include "platform/Log.h"
#include "platform/LogText.h"
#include "platform/NoAdNetwork.h"
#include "platform/Random.h"
#include "platform/SimulatedAdNetwork.h"
#include "platform/SqliteStore.h"
#include "platform/StoreLock.h"
#include "sdl/DrawListRenderer.h"
#include "sdl/EventWait.h"
#include "sdl/PointerSink.h"
#include "sdl/SdlAppServices.h"
#include "sdl/SdlAudioOutput.h"
#include "sdl/SdlInput.h"
#include "sdl/SdlWindow.h"
#include "shared/SaveNotice.h"
#include "shared/ScreenNames.h"

namespace app {

namespace {
// Screens cross-fade over this long (drawing only: the new screen takes input at once).
constexpr float kScreenFadeSeconds = 0.25f;
constexpr Uint32 kUnfocusedWaitMs = 100;
// How often the screen's prepared pictures are checked against what it shows and hides.
constexpr std::uint64_t kKeepPreparedEveryFrames = 30;
// Start-up waits at most this long for the first screen's pictures.
constexpr double kLongestFirstPrepareSeconds = 5.0;
// ... making them this long at a time: a browser gets its thread back in between.
constexpr double kStartSliceSeconds = 0.03;
// Threads for the pictures' worker, where the platform has them.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kPictureThread = false;
#else
constexpr bool kPictureThread = true;
#endif

// The old screen's textures are gone: the heap's free pages go back to the system.
void giveBackFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Pictures' pixels (megabytes each on a phone) are mapped for themselves and given back as
// soon as they are freed, instead of staying in the heap after the largest ever freed.
std::filesystem::path assetsFolder(const Options& o) {
    return o.assets.empty() ? std::filesystem::path(WW_ASSET_DIR) : o.assets;
}

std::filesystem::path levelFile(const Options& o) {
    return o.levels.empty() ? assetsFolder(o) / "text" / "levels.xml" : o.levels;
}

void mapLargeBlocksAlone() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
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

FrameDriver::Start App::startPart() {
    Parts& p = *parts_;
    const int part = startPartsDone_++;
    const std::filesystem::path assets = assetsFolder(options_);
    const std::filesystem::path levels = levelFile(options_);
    if (part == 0) return openScriptAndWindow() ? Start::More : Start::Failed;
    if (part == 1) return openSoundStoreAndWorld(assets, levels) ? Start::More : Start::Failed;
    if (part == 2) {
        if (const std::string problem = checkGameFiles(*p.world, *p.resources, options_, assets, levels); !problem.empty()) {
            p.log.write("wordwheel: " + problem);
            showStartError(problem);
            return Start::Failed;
        }
        return Start::More;
    }
    if (part == 3) {
        std::string first = options_.screen;
        if (options_.startLevel) {
            // As the level selection does: a reader loads the level, then the puzzle screen comes.
            first = screens::kPuzzle;
            if (const std::string problem = openStartLevel(*p.world, *p.resources, *options_.startLevel, levels);
                !problem.empty()) {
                p.log.write(problem);
                startExitCode_ = 2;
                return Start::Failed;
            }
        }
        if (!loadFirstScreen(first, assets, levels)) return Start::Failed;
        // Its pictures are asked for; the next parts make them. Its hidden panels' come after
        // its first frame, as on every later screen.
        prepareScreen(frameList(), true);
        firstPrepareEnds_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                               std::chrono::duration<double>(kLongestFirstPrepareSeconds));
        return Start::More;
    }
    // The first screen's pictures and texts are made before its first frame, a slice at a
    // time, for at most kLongestFirstPrepareSeconds in all.
    const double left = std::chrono::duration<double>(firstPrepareEnds_ - Clock::now()).count();
    const double slice = std::min(left, kStartSliceSeconds);
    const bool more = part == 4 ? p.renderer->makeWaitingPictures(slice)
                                : p.renderer->warmTexts(frameList(), p.world->camera(), p.window->letterbox(), slice);
    if (more && left > kStartSliceSeconds) {
        startPartsDone_ = part;  // this part again
        return Start::More;
    }
    if (part == 4) return Start::More;
    setFramePacing();
    return Start::Ready;
}

bool App::openScriptAndWindow() {
    mapLargeBlocksAlone();
    // A broken script fails before any window opens.
    if (!loadScript(startScript_)) return false;
    if (std::error_code ec; !options_.levels.empty() && std::filesystem::is_directory(options_.levels, ec)) {
        parts_->log.write("wordwheel: --levels: " + platform::printable(options_.levels.string()) +
                          " is a folder, not a level file");
        startExitCode_ = 2;
        return false;
    }
    return openWindow();
}

bool App::openSoundStoreAndWorld(const std::filesystem::path& assets, const std::filesystem::path& levels) {
    Parts& p = *parts_;
#if defined(__EMSCRIPTEN__)
    // The browser's sounds come after the first frame (App::filesArrived), and so does the
    // device: opening it takes tens of milliseconds of the start.
    p.audio = std::make_unique<sdl::SdlAudioOutput>(p.log, sdl::SdlAudioOutput::Opening::Later);
#else
    p.audio = std::make_unique<sdl::SdlAudioOutput>(p.log);
#endif
    if (!openProgress()) return false;
    makeServices();
    std::optional<Script> script = std::move(startScript_);
    startScript_.reset();
    makeWorld(assets, levels, std::move(script));
    return true;
}

bool App::loadScript(std::optional<Script>& script) {
    if (options_.script.empty()) return true;
    try {
        script = Script::load(options_.script);
        return true;
    } catch (const ScriptFileError& e) {
        parts_->log.write(std::string("wordwheel: --script: ") + e.what());
        startExitCode_ = 2;
    } catch (const std::exception& e) {
        parts_->log.write(std::string("wordwheel: ") + e.what());
    }
    return false;
}

bool App::openWindow() {
    platform::Log& log = parts_->log;
    try {
        sdl::SdlWindow::Settings ws;
        ws.width = options_.windowWidth;
        ws.height = options_.windowHeight;
        ws.fullscreen = options_.fullscreen;
        parts_->window = std::make_unique<sdl::SdlWindow>(ws, log);
        return true;
    } catch (const std::exception& e) {
        log.write(std::string("wordwheel: ") + e.what());
        if (SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr)
            log.write("wordwheel: no display; to run headless set SDL_VIDEODRIVER=offscreen "
                      "SDL_AUDIODRIVER=dummy and pass --script or --frames (see --help)");
        return false;
    }
}

bool App::openProgress() {
    Parts& p = *parts_;
    ProgressPlace place(options_, p.log);
    scratchFolder_ = place.scratchFolder();
    if (place.heldElsewhere()) {
        p.log.write(std::string("wordwheel: ") + kAlreadyRunning + " (" + place.storePath().string() +
                    "): this copy ends; close the other one first, or start this one with another --data-dir.");
        showStartError(std::string(kAlreadyRunning) + ".\n\nClose the other window first.");
        return false;
    }
    p.storeLock = place.takeLock();
    p.store = place.takeStore();
    // The browser's folder lives in memory and only the store's files outlast the page: a
    // raster kept there would never be read again, its PNG made for nothing.
#if !defined(__EMSCRIPTEN__)
    if (!place.folder().empty()) rasterFolder_ = place.folder() / "pictures";
#endif
    return true;
}

void App::makeServices() {
    Parts& p = *parts_;
    p.random = std::make_unique<platform::Random>(
        options_.seed ? platform::Random(*options_.seed) : platform::Random::fromClock());
    if (options_.now) {
        p.clock = std::make_unique<EngineLocalClock>(*options_.now, [&p] {
            return p.world ? p.world->time() : 0.0;
        });
    } else {
        p.clock = std::make_unique<platform::SystemLocalClock>();
    }
    p.services = std::make_unique<sdl::SdlAppServices>(p.log, options_.platform);
    // Ads load on Android only; there the simulated network stands in for the real one.
    if (options_.platform == platform::PlatformId::Android) {
        auto simulated = std::make_unique<platform::SimulatedAdNetwork>();
        p.simulatedAds = simulated.get();
        p.ads = std::move(simulated);
    } else {
        p.ads = std::make_unique<platform::NoAdNetwork>();
    }
}

void App::makeWorld(const std::filesystem::path& assets, const std::filesystem::path& levels,
                    std::optional<Script> script) {
    Parts& p = *parts_;
    p.resources = std::make_unique<engine::Resources>(assets);
    p.resources->addSoundFolder(WW_SOUND_DIR);
    p.resources->setTextFile("levels", levels);
    if (!options_.daily.empty()) p.resources->setTextFile("daily", options_.daily);
    engine::Services s;
    s.log = &p.log;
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
    makeRenderer();
    p.probe = PageProbe::attach(*p.world, *p.window);
    if (script) p.script = std::make_unique<ScriptRunner>(std::move(*script), *p.world, *p.pointers,
                                                         static_cast<ScriptHost&>(*this));
}

bool App::loadFirstScreen(const std::string& first, const std::filesystem::path& assets,
                          const std::filesystem::path& levels) {
    Parts& p = *parts_;
    p.window->updateLetterbox();
    showWindowShape();
    // Screens cross-fade: the new one is there at once, under a fading picture of the old.
    p.world->setScreenFade(kScreenFadeSeconds);
    p.world->loadScreenNow(first);
    if (p.world->currentScreen() == first) return true;
    const std::string why = p.log.lastLine();
    p.log.write("wordwheel: the first screen, " + first + ", could not be loaded; check the assets "
                "folder (" + assets.string() + ") and the level file (" + levels.string() + ")");
    showStartError("The screen " + first + " could not be loaded.\n\n" + why);
    return false;
}

void App::setFramePacing() {
    // Frames never come faster than this. Without vsync it is the frame rate itself; with
    // vsync, presenting waits for the display, and this floor (a little under the refresh
    // period) only stops a spin where the wait is not real (virtual displays, some drivers).
    Parts& p = *parts_;
    double floorSeconds = FramePacer::kFrameSeconds;
    if (p.window->vsync()) {
        SDL_DisplayMode mode{};
        const int hz = SDL_GetWindowDisplayMode(p.window->window(), &mode) == 0 && mode.refresh_rate > 0
                           ? mode.refresh_rate
                           : 60;
        floorSeconds = 0.9 / hz;
    }
    pacer_.start(options_.fast ? 0 : floorSeconds);
}

void App::makeRenderer() {
    Parts& p = *parts_;
    p.renderer = std::make_unique<sdl::DrawListRenderer>(
        p.window->renderer(), p.log, sdl::DrawListRenderer::Fonts{WW_FONT_FILE, WW_FONT_BOLD_FILE});
    if (!rasterFolder_.empty()) p.renderer->keepRastersIn(rasterFolder_);
    p.renderer->deferPictures(kPictureThread);
    if (options_.fullRedraw) p.renderer->useStillLayers(false);
}

std::uint64_t App::newestWholeFrame(const engine::DrawList& list) {
    std::uint64_t newest = 0;
    for (const engine::DrawOverlay& o : list.overlays)
        if (o.opaque) newest = std::max(newest, o.id);
    return newest;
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

void App::screenshot(const std::string& file) { pendingShots_.push_back(file); }

void App::playSound(const std::string& clipName) {
    const engine::SoundRef clip = parts_->resources->sound(clipName);
    if (clip->file.empty()) throw std::runtime_error("no sound named '" + clipName + "'");
    parts_->audio->playOnce(clipName, clip->file.string());
}

void App::quit() { quitRequested_ = true; }

void App::filesArrived() {
    if (parts_ && parts_->audio) parts_->audio->openDevice();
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
    if (std::exchange(dropUnkeptAfterDraw_, false)) p.renderer->dropUnkeptPictures();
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
#if defined(__EMSCRIPTEN__)
    // The browser's thread is never held: drawn once, the page's text takes over.
    const bool automated = true;
#else
    const bool automated = !options_.script.empty() || options_.frames.has_value();
#endif
    app::showStartError(*parts_->window, parts_->renderer, parts_->log, message, options_.screenshot, automated);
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
    } else if (e.type == SDL_KEYDOWN && playKey(*p.keyboard, e)) {
        // Used by the keyboard's play.
    } else {
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN) p.keyboard->pointerUsed();
        p.input->handle(e, p.window->letterbox());
    }
}

bool App::step() {
    Parts& p = *parts_;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) handle(e);
    if (!running_) return false;

    const Uint64 now = SDL_GetPerformanceCounter();
    const double dt = pacer_.stepSeconds(now, options_.fixedDt, *p.world);
    if (p.script) {
        try {
            p.script->beforeStep();
        } catch (const ScriptError& err) {
            p.log.write(std::string("wordwheel: ") + err.what());
            failed_ = true;
            return false;
        }
    }
    stepWorld(dt);
    presentFrame();
    recordFrame(now);
    pacer_.frameBegan(now);

    if (quitRequested_ || p.services->quitRequested()) return false;
    if (options_.frames && frames_ >= *options_.frames) return false;
    return true;
}

void App::stepWorld(double dt) {
    Parts& p = *parts_;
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
}

void App::presentFrame() {
    Parts& p = *parts_;
    const engine::DrawList list = frameList();
    // Again at the new sizes after a resize.
    if (p.world->currentScreen() != preparedScreen_) {
        prepareScreen(list, true);
    } else if (shapeChanged_) {
        prepareScreen(list, false);
    } else if (const std::uint64_t fade = newestWholeFrame(list); fade > lastWholeFrame_) {
        // A cross-fade within the screen (the next level): what it shows now is made while
        // the last frame's picture covers it, and what only that frame drew goes once its
        // picture is made.
        p.renderer->keepPreparedFor(list, engine::buildHiddenDrawList(*p.world), p.world->camera(),
                                    p.window->letterbox());
        p.renderer->prepare(list, p.world->camera(), p.window->letterbox());
        fadeHold_.begin(wallSeconds());
        dropUnkeptAfterDraw_ = true;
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
    lastWholeFrame_ = std::max(lastWholeFrame_, newestWholeFrame(list));
    // Saves come first: while one waits for the disk, no raster is written.
    p.renderer->allowCacheWrites(p.store->saveStatus() != platform::SaveStatus::Pending);
    // Automated runs draw every frame, as they always did; otherwise a frame equal to the one
    // on screen is neither drawn nor presented, and the loop may rest after it.
    const bool automated = p.script != nullptr || options_.frames.has_value();
    if (!frameRest_.needsDrawing(list) && !automated && pendingShots_.empty() && !p.renderer->preparing() &&
        !fadeHold_.waiting()) {
        double restFor = frameRest_.restSeconds(*p.world, secondsUntilAdEvent());
        // Changes waiting for a save wake the loop for the next try.
        if (p.store->saveStatus() == platform::SaveStatus::Pending)
            restFor = std::min(restFor, platform::SqliteStore::kRetrySeconds);
        pacer_.setRest(restFor);
    } else {
        pacer_.setRest(0);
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
}

void App::recordFrame(std::uint64_t began) {
    Parts& p = *parts_;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    ++frames_;
    if (!options_.frameTimes.empty())
        frameTimes_.push_back({static_cast<float>(static_cast<double>(SDL_GetPerformanceCounter() - began) / frequency * 1000.0),
                               p.world->currentScreen()});
    if (frames_ == 1) {
        const auto ms = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - startedAt_).count();
        p.log.write("wordwheel: first frame presented after " + std::to_string(ms / 1000) + "." +
                    std::to_string((ms % 1000) / 100) + " ms (" + p.window->rendererName() + " renderer, " +
                    std::to_string(p.window->letterbox().outputWidth()) + "x" +
                    std::to_string(p.window->letterbox().outputHeight()) + ")");
    }
}

void App::rest() {
    pacer_.keepFloor();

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
        pacer_.restartClock();
    } else if (!focused_ || pacer_.restSeconds() > 0) {
        const double restFor = pacer_.restSeconds();
        const double wait = focused_ ? restFor : std::max(restFor, kUnfocusedWaitMs / 1000.0);
        if (sdl::waitForEvent(e, std::max(1, static_cast<int>(wait * 1000.0)))) handle(e);
        pacer_.rested();
    }
}

double App::wallSeconds() const { return std::chrono::duration<double>(Clock::now() - startedAt_).count(); }

double App::restBeforeNextStep() {
    const bool automated = parts_->script != nullptr || options_.frames.has_value();
    if (automated) return 0;
    pacer_.rested();
    return pacer_.restSeconds();
}

int App::finish() {
    // The last chance for changes whose save failed.
    parts_->store->saveAtQuit();
    writeFrameTimes();
    if (!options_.screenshot.empty()) {
        // The last frame again, read back before it is presented, with its pictures as a
        // shot has them.
        Parts& p = *parts_;
        const engine::DrawList list = frameList();
        p.renderer->finishPreparing(list, p.world->camera(), p.window->letterbox(), kLongestFirstPrepareSeconds);
        drawFrame(list);
        if (!parts_->window->saveScreenshot(options_.screenshot.string())) failed_ = true;
    }
    return failed_ ? 1 : 0;
}

}  // namespace app
