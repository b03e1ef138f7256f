#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace soundgen {

// A stereo loop being built as floating-point samples, at Synth::kRate. Every voice is
// written modulo the loop's length, so a note that rings past the end sounds on at the
// start, and the reverb runs round the loop: played over and over, the track has no seam.
class LoopTrack {
public:
    explicit LoopTrack(std::size_t frames);

    std::size_t frames() const { return left_.size(); }
    double seconds() const;

    // A soft pad note: three slightly detuned oscillators with a few falling harmonics,
    // spread across the stereo field, rising over attack and fading over release after
    // length (all in seconds).
    void pad(double start, double length, double frequency, double amplitude, double attack,
             double release);
    // A plucked note: harmonics that die the faster the higher they are. pan -1 (left) to
    // 1 (right).
    void pluck(double start, double frequency, double amplitude, double pan, double decay);
    // A round low tone: a sine with a little second harmonic, held for length then released.
    void bass(double start, double length, double frequency, double amplitude);

    // Multiplies everything by 1 + depth * sin(2 pi * cycles * t / loop): a slow swell
    // that comes round exactly once per cycle, so it keeps the loop whole.
    void swell(int cycles, double depth);
    // A small room: parallel feedback combs and series all-pass filters per channel, run
    // twice round the loop so the tail of the end is already in the start. wet 0..1.
    void reverb(double wet, double roomSeconds);
    // Scales the loudest sample of either channel to peak.
    void normalise(double peak);

    const std::vector<float>& left() const { return left_; }
    const std::vector<float>& right() const { return right_; }
    // Left, right, left, right, ...
    std::vector<float> interleaved() const;
    // 16-bit PCM stereo WAV.
    void writeWav(const std::filesystem::path& file) const;

private:
    // Adds to frame (i mod frames) of both channels.
    void add(std::size_t i, double l, double r);
    std::size_t frameOf(double seconds) const;

    std::vector<float> left_;
    std::vector<float> right_;
};

}  // namespace soundgen
