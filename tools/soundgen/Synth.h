#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace soundgen {

// A mono sound being built as floating-point samples in -1..1, mixed from simple voices.
// Every voice has its own envelope, and finish() fades the very end, so nothing clicks.
class Synth {
public:
    static constexpr int kRate = 44100;

    explicit Synth(double seconds);

    // A sine partial with a short attack and an exponential decay (time constant in s).
    void bell(double start, double frequency, double amplitude, double decay,
              double attack = 0.004);
    // A buzz: a few odd and even harmonics of a low tone, held then released.
    void buzz(double start, double length, double frequency, double amplitude);
    // White noise through a band-pass whose centre glides from f0 to f1 and back, with a
    // rise-and-fall envelope: a whoosh.
    void whoosh(double start, double length, double f0, double f1, double amplitude);
    // A burst of low-passed noise decaying fast: the body of a click.
    void noiseBurst(double start, double decay, double amplitude, double cutoff);

    // Scales the loudest sample to peak and fades the last milliseconds to silence.
    void finish(double peak);
    const std::vector<float>& samples() const { return samples_; }

    // 16-bit PCM WAV; with two channels the samples are interleaved left, right.
    static std::vector<std::uint8_t> wavBytes(const std::vector<float>& samples, int channels = 1);
    void writeWav(const std::filesystem::path& file) const;

private:
    float noise();
    std::size_t indexOf(double seconds) const;

    std::vector<float> samples_;
    std::uint32_t noiseState_ = 0x12345678u;
};

// The game's six effects by resource name.
std::vector<std::string> effectNames();
// Builds one effect; throws std::invalid_argument for an unknown name.
Synth makeEffect(const std::string& name);

}  // namespace soundgen
