#include "tools/soundgen/LoopTrack.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "tools/soundgen/Synth.h"

namespace soundgen {

namespace {
constexpr double kTau = 6.283185307179586;
constexpr double kRate = Synth::kRate;

// Raised-cosine ramp 0..1 over [0, length].
double ramp(double t, double length) {
    if (t <= 0) return 0;
    if (t >= length) return 1;
    return 0.5 - 0.5 * std::cos(kTau * 0.5 * t / length);
}

// Equal-power stereo gains for pan -1 (left) .. 1 (right).
std::array<double, 2> panGains(double pan) {
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kTau / 8.0;
    return {std::cos(angle), std::sin(angle)};
}

// cos and sin of a phase that grows by a fixed step each frame, by rotation instead of two
// library calls a frame. Over a note's few hundred thousand frames the rounding stays far
// below one 16-bit step.
class Rotor {
public:
    Rotor(double step, double phase)
        : c_(std::cos(phase)), s_(std::sin(phase)), stepC_(std::cos(step)), stepS_(std::sin(step)) {}
    double cos() const { return c_; }
    double sin() const { return s_; }
    void advance() {
        const double c = c_ * stepC_ - s_ * stepS_;
        s_ = s_ * stepC_ + c_ * stepS_;
        c_ = c;
    }

private:
    double c_, s_, stepC_, stepS_;
};

// A delay line whose output is fed back through a gentle low-pass: one strand of the room.
class Comb {
public:
    Comb(std::size_t length, double feedback, double damping)
        : buffer_(length, 0.0), feedback_(feedback), damping_(damping) {}
    double step(double in) {
        const double out = buffer_.at(at_);
        low_ = out * (1.0 - damping_) + low_ * damping_;
        buffer_.at(at_) = in + feedback_ * low_;
        at_ = (at_ + 1) % buffer_.size();
        return out;
    }

private:
    std::vector<double> buffer_;
    double feedback_;
    double damping_;
    double low_ = 0;
    std::size_t at_ = 0;
};

// A Schroeder all-pass: smears the combs' echoes into a smooth tail.
class AllPass {
public:
    explicit AllPass(std::size_t length) : buffer_(length, 0.0) {}
    double step(double in) {
        const double delayed = buffer_.at(at_);
        const double out = -kGain * in + delayed;
        buffer_.at(at_) = in + kGain * out;
        at_ = (at_ + 1) % buffer_.size();
        return out;
    }

private:
    static constexpr double kGain = 0.5;
    std::vector<double> buffer_;
    std::size_t at_ = 0;
};

// One channel of the room; the two channels use different delays, for width.
class Room {
public:
    Room(const std::array<std::size_t, 4>& combs, const std::array<std::size_t, 2>& allPasses,
         double seconds) {
        for (std::size_t length : combs) {
            // Feedback that lets an echo fall by 60 dB over the room's time.
            const double g = std::pow(10.0, -3.0 * static_cast<double>(length) / (seconds * kRate));
            combs_.emplace_back(length, g, 0.35);
        }
        for (std::size_t length : allPasses) allPasses_.emplace_back(length);
    }
    double step(double in) {
        double sum = 0;
        for (Comb& c : combs_) sum += c.step(in);
        double out = sum / static_cast<double>(combs_.size());
        for (AllPass& a : allPasses_) out = a.step(out);
        return out;
    }

private:
    std::vector<Comb> combs_;
    std::vector<AllPass> allPasses_;
};
}  // namespace

LoopTrack::LoopTrack(std::size_t frames) : left_(frames, 0.0f), right_(frames, 0.0f) {
    if (frames == 0) throw std::invalid_argument("a loop needs at least one frame");
}

double LoopTrack::seconds() const { return static_cast<double>(frames()) / kRate; }

std::size_t LoopTrack::frameOf(double seconds) const {
    return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kRate));
}

void LoopTrack::add(std::size_t i, double l, double r) {
    const std::size_t j = i % frames();
    left_.at(j) += static_cast<float>(l);
    right_.at(j) += static_cast<float>(r);
}

void LoopTrack::pad(double start, double length, double frequency, double amplitude,
                    double attack, double release) {
    struct Osc {
        double cents;
        double pan;
    };
    static constexpr Osc kOscs[] = {{-7.0, -0.6}, {0.0, 0.0}, {7.0, 0.6}};
    static constexpr double kHarmonics[] = {1.0, 0.28, 0.12, 0.05};
    struct Voice {
        Rotor rotor;
        std::array<double, 2> gains;
    };
    std::vector<Voice> voices;
    for (const Osc& osc : kOscs) {
        const double f = frequency * std::pow(2.0, osc.cents / 1200.0);
        // Each oscillator starts at its own phase, so the three never line up into a thump.
        voices.push_back({Rotor(kTau * f / kRate, kTau * std::fmod(f * 0.618034, 1.0)), panGains(osc.pan)});
    }
    const std::size_t first = frameOf(start);
    const std::size_t count = frameOf(length + release);
    for (std::size_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / kRate;
        const double env = ramp(t, attack) * (t < length ? 1.0 : ramp(length + release - t, release));
        double l = 0;
        double r = 0;
        for (Voice& v : voices) {
            // sin(k theta) for k = 1..4 by the Chebyshev recurrence from sin and cos theta.
            const double twoCos = 2.0 * v.rotor.cos();
            double below = 0;
            double current = v.rotor.sin();
            v.rotor.advance();
            double s = 0;
            for (double h : kHarmonics) {
                s += h * current;
                const double next = twoCos * current - below;
                below = current;
                current = next;
            }
            l += s * v.gains[0];
            r += s * v.gains[1];
        }
        const double g = amplitude * env / 3.0;
        add(first + n, g * l, g * r);
    }
}

void LoopTrack::pluck(double start, double frequency, double amplitude, double pan, double decay) {
    constexpr double kAttack = 0.004;
    constexpr double kHighest = 9000.0;  // partials above this would only add glare
    const auto gains = panGains(pan);
    const std::size_t first = frameOf(start);
    // Rings until the fundamental has fallen by 60 dB.
    const std::size_t count = frameOf(decay * std::log(1e3));
    std::vector<double> amps;   // each partial's level, falling frame by frame
    std::vector<double> fades;  // its factor per frame
    for (int k = 1; k <= 8 && frequency * k < kHighest; ++k) {
        amps.push_back(std::pow(static_cast<double>(k), -1.4));
        fades.push_back(std::exp(-(1.0 + 0.9 * (k - 1)) / (decay * kRate)));
    }
    Rotor rotor(kTau * frequency / kRate, 0.0);
    for (std::size_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / kRate;
        const double twoCos = 2.0 * rotor.cos();
        double below = 0;
        double current = rotor.sin();
        rotor.advance();
        double s = 0;
        for (std::size_t h = 0; h < amps.size(); ++h) {
            s += amps[h] * current;
            amps[h] *= fades[h];
            const double next = twoCos * current - below;
            below = current;
            current = next;
        }
        // The highest partials die first; once inaudible they cost nothing more.
        while (amps.size() > 1 && amps.back() < 1e-5) amps.pop_back();
        const double v = amplitude * ramp(t, kAttack) * s;
        add(first + n, v * gains[0], v * gains[1]);
    }
}

void LoopTrack::bass(double start, double length, double frequency, double amplitude) {
    constexpr double kAttack = 0.12;
    constexpr double kRelease = 0.9;
    const std::size_t first = frameOf(start);
    const std::size_t count = frameOf(length + kRelease);
    for (std::size_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n) / kRate;
        const double env = ramp(t, kAttack) * (t < length ? 1.0 : ramp(length + kRelease - t, kRelease));
        const double s = std::sin(kTau * frequency * t) + 0.25 * std::sin(kTau * 2 * frequency * t);
        const double v = amplitude * env * s;
        add(first + n, v * 0.7071, v * 0.7071);
    }
}

void LoopTrack::swell(int cycles, double depth) {
    const double n = static_cast<double>(frames());
    for (std::size_t i = 0; i < frames(); ++i) {
        const double g = 1.0 + depth * std::sin(kTau * cycles * static_cast<double>(i) / n);
        left_.at(i) = static_cast<float>(left_.at(i) * g);
        right_.at(i) = static_cast<float>(right_.at(i) * g);
    }
}

void LoopTrack::reverb(double wet, double roomSeconds) {
    Room roomL({1109, 1201, 1301, 1423}, {389, 137}, roomSeconds);
    Room roomR({1123, 1217, 1319, 1439}, {397, 149}, roomSeconds);
    std::vector<float> outL(frames());
    std::vector<float> outR(frames());
    // The first round fills the room with the whole loop; the second is kept, so the start
    // already carries the echoes of the end, as it will when the loop comes round.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < frames(); ++i) {
            const double l = roomL.step(left_.at(i));
            const double r = roomR.step(right_.at(i));
            if (round == 1) {
                outL.at(i) = static_cast<float>(l);
                outR.at(i) = static_cast<float>(r);
            }
        }
    }
    for (std::size_t i = 0; i < frames(); ++i) {
        left_.at(i) = static_cast<float>(left_.at(i) + wet * outL.at(i));
        right_.at(i) = static_cast<float>(right_.at(i) + wet * outR.at(i));
    }
}

void LoopTrack::normalise(double peak) {
    float loudest = 0;
    for (std::size_t i = 0; i < frames(); ++i)
        loudest = std::max({loudest, std::fabs(left_.at(i)), std::fabs(right_.at(i))});
    if (loudest <= 0) return;
    const auto gain = static_cast<float>(peak / loudest);
    for (std::size_t i = 0; i < frames(); ++i) {
        left_.at(i) *= gain;
        right_.at(i) *= gain;
    }
}

std::vector<float> LoopTrack::interleaved() const {
    std::vector<float> out;
    out.reserve(frames() * 2);
    for (std::size_t i = 0; i < frames(); ++i) {
        out.push_back(left_.at(i));
        out.push_back(right_.at(i));
    }
    return out;
}

void LoopTrack::writeWav(const std::filesystem::path& file) const {
    const std::vector<std::uint8_t> bytes = Synth::wavBytes(interleaved(), 2);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace soundgen
