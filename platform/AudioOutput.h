#pragma once
#include <string>
#include <vector>

namespace platform {

// One effects output: stop what plays, play a clip once. Clips are named resources; file
// is where the backend finds the samples (may be empty: nothing to play).
// Beside it, one music track that loops until stopped. The music calls do nothing unless a
// backend plays music.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void stop() = 0;
    virtual void playOnce(const std::string& clipName, const std::string& file) = 0;

    // Starts the track looping (fading in), unless it is already playing.
    virtual void playMusicLoop(const std::string& /*trackName*/, const std::string& /*file*/) {}
    // Fades the music out; nothing plays until the next playMusicLoop.
    virtual void stopMusic() {}
    // Holds the music where it is while the app is away, and goes on from there.
    virtual void pauseMusic() {}
    virtual void resumeMusic() {}
};

// Keeps the calls, for tests: "stop", "play NAME", "music NAME", "music stop", "music pause"
// and "music resume".
class RecordingAudioOutput final : public AudioOutput {
public:
    void stop() override { events.push_back("stop"); }
    void playOnce(const std::string& clipName, const std::string&) override {
        events.push_back("play " + clipName);
    }
    void playMusicLoop(const std::string& trackName, const std::string&) override {
        events.push_back("music " + trackName);
    }
    void stopMusic() override { events.push_back("music stop"); }
    void pauseMusic() override { events.push_back("music pause"); }
    void resumeMusic() override { events.push_back("music resume"); }
    std::vector<std::string> events;
};

}  // namespace platform
