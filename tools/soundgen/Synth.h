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
    // A soft horn: harmonics falling off with height through a low-pass that opens as the
    // note swells, a slow vibrato, held then released.
    void horn(double start, double length, double frequency, double amplitude);
    // A metallic ting: two inharmonic partials that die within a few tens of milliseconds.
    void ting(double start, double frequency, double amplitude);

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

// The highest position in a word that has a note of its own (the wheel's most tiles).
constexpr int kSwipeNotes = 7;
// The resource name of the note of the k-th letter of a word being swiped, from 1; later
// letters take the last note.
std::string swipeNoteName(int position);
// The game's effects by resource name.
std::vector<std::string> effectNames();
// Builds one effect; throws std::invalid_argument for an unknown name.
Synth makeEffect(const std::string& name);

}  // namespace soundgen
