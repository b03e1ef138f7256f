#pragma once
#include <string>
#include <vector>

namespace platform {

// One effects output: stop what plays, play a clip once. Clips are named resources; file
// is where the backend finds the samples (may be empty: nothing to play).
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void stop() = 0;
    virtual void playOnce(const std::string& clipName, const std::string& file) = 0;
};

// Keeps the calls, for tests: "stop" and "play NAME".
class RecordingAudioOutput final : public AudioOutput {
public:
    void stop() override { events.push_back("stop"); }
    void playOnce(const std::string& clipName, const std::string&) override {
        events.push_back("play " + clipName);
    }
    std::vector<std::string> events;
};

}  // namespace platform
