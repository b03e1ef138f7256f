#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

namespace soundgen {

namespace {
constexpr double kTau = 6.283185307179586;

// Raised-cosine ramp 0..1 over [0, length].
double ramp(double t, double length) {
    // These two guards also cover a length of zero, so the division below never sees it.
    if (t <= 0) return 0;
    if (t >= length) return 1;
    return 0.5 - 0.5 * std::cos(kTau * 0.5 * t / length);
}

// WAV numbers are little-endian whatever the host: 0x1234 is written as 34 12.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}
}  // namespace

Synth::Synth(double seconds) : samples_(static_cast<std::size_t>(seconds * kRate), 0.0f) {}

// The result may equal the buffer's size, so it is a loop bound and not always a valid index. A
// start past the end makes the generators do nothing.
std::size_t Synth::indexOf(double seconds) const {
    const auto i = static_cast<std::size_t>(std::max(0.0, seconds) * kRate);
    return std::min(i, samples_.size());
}

// The state must never be zero, since xorshift would then stay at zero.
float Synth::noise() {
    // xorshift32: deterministic, so every build writes the same files.
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    // Dividing by 2^31 maps the 32-bit state to 0..2, then the shift gives -1..1: 0x40000000
    // becomes -0.5.
    return static_cast<float>(noiseState_) / 2147483648.0f - 1.0f;
}

void Synth::bell(double start, double frequency, double amplitude, double decay, double attack) {
    for (std::size_t i = indexOf(start); i < samples_.size(); ++i) {
        const double t = static_cast<double>(i) / kRate - start;
        const double env = ramp(t, attack) * std::exp(-t / decay);
        // The attack test keeps the quiet first samples from ending the note at once. The level
        // takes about 9.2 decays to get this low: with a decay of 0.22 s that is 2 s, so in the
        // 0.9 s chime the buffer ends first and finish fades the rest.
        if (t > attack && env < 1e-4) break;
        // A quiet octave partial that dies faster gives the tone a glassy edge.
        const double s = std::sin(kTau * frequency * t) +
                         0.25 * std::exp(-t / (decay * 0.4)) * std::sin(kTau * 2 * frequency * t);
        samples_[i] += static_cast<float>(amplitude * env * s);
    }
}

void Synth::buzz(double start, double length, double frequency, double amplitude) {
    const std::size_t end = indexOf(start + length);
    double lowpass = 0;
    for (std::size_t i = indexOf(start); i < end; ++i) {
        const double t = static_cast<double>(i) / kRate - start;
        // The second ramp runs on the time left, so a 0.38 s buzz starts to fade at 0.29 s.
        const double env = ramp(t, 0.012) * ramp(length - t, 0.09);
        double s = 0;
        for (int h = 1; h <= 6; ++h) s += std::sin(kTau * frequency * h * t) / h;
        // A second tone a little sharp beats against the first: the sound of "no".
        s += 0.6 * std::sin(kTau * frequency * 1.06 * t);
        // One-pole low-pass: each sample moves a quarter of the way to the input, which softens
        // the upper harmonics. The factor is per sample, so its cutoff depends on kRate.
        lowpass += 0.25 * (s - lowpass);
        samples_[i] += static_cast<float>(amplitude * env * lowpass);
    }
}

void Synth::whoosh(double start, double length, double f0, double f1, double amplitude) {
    const std::size_t end = indexOf(start + length);
    // State-variable band-pass filter, then a gentle low-pass: air rather than hiss.
    double low = 0, band = 0, soft = 0;
    const double smooth = 1.0 - std::exp(-kTau * 2500.0 / kRate);
    for (std::size_t i = indexOf(start); i < end; ++i) {
        const double t = static_cast<double>(i) / kRate - start;
        const double u = t / length;
        const double glide = std::sin(kTau * 0.5 * u);  // 0 -> 1 -> 0
        // The centre reaches f1 halfway and returns to f0: 300 to 2200 Hz passes about 1643 Hz at
        // a quarter of the length.
        const double centre = f0 + (f1 - f0) * glide;
        const double f = 2.0 * std::sin(kTau * 0.5 * centre / kRate);
        const double q = 0.25;
        // The order matters: high uses the last sample's low and band, then band takes the new
        // high and low the new band. A smaller q damps less and makes the band narrower.
        const double high = noise() - low - q * band;
        band += f * high;
        low += f * band;
        const double env = std::pow(std::sin(kTau * 0.5 * u), 2.0);
        soft += smooth * (band - soft);
        samples_[i] += static_cast<float>(amplitude * env * soft);
    }
}

void Synth::noiseBurst(double start, double decay, double amplitude, double cutoff) {
    // One-pole low-pass factor for the cutoff in Hz: 2500 Hz at 44100 frames a second gives about
    // 0.30.
    const double a = 1.0 - std::exp(-kTau * cutoff / kRate);
    double low = 0;
    for (std::size_t i = indexOf(start); i < samples_.size(); ++i) {
        const double t = static_cast<double>(i) / kRate - start;
        const double env = ramp(t, 0.0015) * std::exp(-t / decay);
        // The 2 ms limit lies just past the 1.5 ms attack, so the rising start cannot end the
        // burst.
        if (t > 0.002 && env < 1e-4) break;
        low += a * (noise() - low);
        samples_[i] += static_cast<float>(amplitude * env * low);
    }
}

void Synth::horn(double start, double length, double frequency, double amplitude) {
    const std::size_t end = indexOf(start + length);
    double low = 0;
    for (std::size_t i = indexOf(start); i < end; ++i) {
        const double t = static_cast<double>(i) / kRate - start;
        const double env = ramp(t, 0.04) * ramp(length - t, 0.12);
        const double vibrato = 1.0 + 0.004 * std::sin(kTau * 5.5 * t) * ramp(t, 0.25);
        double s = 0;
        for (int h = 1; h <= 8; ++h) s += std::sin(kTau * frequency * vibrato * h * t) / (h * h * 0.6 + 0.4);
        // The filter opens with the swell: a breathy start, a brighter body.
        const double cutoff = 900.0 + 2600.0 * ramp(t, 0.08);
        low += (1.0 - std::exp(-kTau * cutoff / kRate)) * (s - low);
        samples_[i] += static_cast<float>(amplitude * env * low);
    }
}

void Synth::ting(double start, double frequency, double amplitude) {
    bell(start, frequency, amplitude, 0.035, 0.001);
    bell(start, frequency * 2.4, amplitude * 0.3, 0.018, 0.001);
    noiseBurst(start, 0.002, amplitude * 0.2, 6000);
}

void Synth::finish(double peak) {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
    // A silent buffer gets gain 0 instead of a division by zero.
    const float gain = loudest > 0 ? static_cast<float>(peak) / loudest : 0.0f;
    const std::size_t fade = std::min<std::size_t>(samples_.size(), kRate / 200);  // 5 ms
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        float s = samples_[i] * gain;
        const std::size_t left = samples_.size() - i;
        // left runs down to 1 on the last sample, where the ramp gives exactly 0, so the effect
        // ends without a click. The fade follows the gain, so a loudest sample within these last 5
        // ms ends up below peak.
        if (left <= fade) s *= static_cast<float>(ramp(static_cast<double>(left - 1), static_cast<double>(fade)));
        samples_[i] = s;
    }
}

// Samples must already be interleaved; channels only changes the header fields.
std::vector<std::uint8_t> Synth::wavBytes(const std::vector<float>& samples, int channels) {
    const auto ch = static_cast<std::uint16_t>(channels);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, ch);
    put32(out, kRate);
    put32(out, kRate * 2u * ch);
    put16(out, static_cast<std::uint16_t>(2 * ch));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (float s : samples) {
        // Clamping first makes samples that are too loud saturate instead of wrapping in the
        // 16-bit cast. Full scale is 32767 either way, so -32768 is never written.
        const float c = std::clamp(s, -1.0f, 1.0f);
        const auto v = static_cast<std::int16_t>(std::lround(c * 32767.0f));
        put16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

void Synth::writeWav(const std::filesystem::path& file) const {
    const std::vector<std::uint8_t> bytes = wavBytes(samples_);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also ends here, since writing to a failed stream does nothing but leave it
    // failed.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

namespace {
// C major pentatonic from C5 up: the notes of a swipe climb with the word and never clash.
constexpr double kSwipeScale[kSwipeNotes] = {523.25, 587.33, 659.25, 783.99, 880.0, 1046.5, 1174.66};
}  // namespace

std::string swipeNoteName(int position) {
    return "swipe" + std::to_string(std::clamp(position, 1, kSwipeNotes));
}

std::vector<std::string> effectNames() {
    std::vector<std::string> names = {"achievement2", "click_v1",    "wrong", "correct2",
                                      "shuffle2",     "playerWalk",  "extra_word", "hint",
                                      "level_complete", "coin_tick"};
    for (int k = 1; k <= kSwipeNotes; ++k) names.push_back(swipeNoteName(k));
    return names;
}

namespace {

// One function per effect, each saying what it sounds like.
Synth click() {
    // A soft click: a muffled tap with a short woody tone under it.
    Synth s(0.08);
    s.noiseBurst(0, 0.006, 0.6, 2500);
    s.bell(0, 1400, 0.5, 0.012, 0.001);
    s.finish(0.55);
    return s;
}

Synth letterTick() {
    // A short tick for each letter that joins the word.
    Synth s(0.06);
    s.bell(0, 1850, 0.8, 0.009, 0.001);
    s.noiseBurst(0, 0.003, 0.25, 4000);
    s.finish(0.45);
    return s;
}

Synth answerChime() {
    // A rising chime: C major arpeggio up to the octave.
    Synth s(0.9);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i) s.bell(0.07 * i, notes[i], 1.0, 0.22);
    s.finish(0.7);
    return s;
}

Synth sparkle() {
    // A sparkle: a fast run of high bells, each with a slightly detuned twin.
    Synth s(1.1);
    const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0, 2637.0, 3136.0};
    for (int i = 0; i < 6; ++i) {
        s.bell(0.045 * i, notes[i], 0.8, 0.18);
        s.bell(0.045 * i + 0.01, notes[i] * 1.004, 0.4, 0.14);
    }
    s.bell(0.3, 2093.0, 0.6, 0.35);
    s.finish(0.65);
    return s;
}

Synth whoosh() {
    // A whoosh: a band of noise sweeping up and back down.
    Synth s(0.5);
    s.whoosh(0, 0.48, 300, 2200, 1.0);
    s.finish(0.6);
    return s;
}

Synth wrongBuzz() {
    // A low buzz.
    Synth s(0.4);
    s.buzz(0, 0.38, 110, 1.0);
    s.finish(0.6);
    return s;
}

Synth extraWordHop() {
    // A bright two-note hop up a fifth, with a sparkle after it: something extra found.
    Synth s(0.6);
    s.bell(0, 1318.5, 0.8, 0.09, 0.002);
    s.bell(0.08, 1975.5, 0.9, 0.16, 0.002);
    s.bell(0.16, 3951.0, 0.25, 0.08, 0.002);
    s.bell(0.2, 2637.0, 0.2, 0.1, 0.002);
    s.finish(0.6);
    return s;
}

Synth hintTwinkle() {
    // A soft falling twinkle over a breath of air: a letter given, not earned.
    Synth s(0.7);
    const double notes[] = {2349.3, 1975.5, 1568.0, 1318.5, 1174.7};
    for (int i = 0; i < 5; ++i) s.bell(0.05 * i, notes[i], 0.55 - 0.05 * i, 0.12, 0.003);
    s.whoosh(0, 0.4, 1800, 5000, 0.35);
    s.finish(0.55);
    return s;
}

Synth fanfare() {
    // A short fanfare: a rising call on the horn, then the C major chord held, bells over it.
    Synth s(1.9);
    const double call[] = {392.0, 523.25, 659.25};
    for (int i = 0; i < 3; ++i) s.horn(0.13 * i, 0.16, call[i], 0.8);
    for (double f : {523.25, 659.25, 783.99, 1046.5}) s.horn(0.42, 1.2, f, 0.45);
    s.horn(0.42, 1.2, 261.63, 0.35);
    const double sparkle[] = {2093.0, 2637.0, 3136.0, 4186.0};
    for (int i = 0; i < 4; ++i) s.bell(0.45 + 0.06 * i, sparkle[i], 0.3, 0.3);
    s.finish(0.7);
    return s;
}

Synth coinTick() {
    // A coin landing in the counter.
    Synth s(0.15);
    s.ting(0, 1568.0, 1.0);
    s.finish(0.45);
    return s;
}

Synth swipeNote(int k) {
    // A plucked note for the k-th letter of the word: the word climbs the scale.
    Synth s(0.3);
    const double f = kSwipeScale[static_cast<std::size_t>(k - 1)];
    s.bell(0, f, 1.0, 0.07, 0.002);
    s.bell(0, f * 3, 0.12, 0.02, 0.002);
    s.noiseBurst(0, 0.002, 0.12, 5000);
    s.finish(0.45);
    return s;
}

}  // namespace

Synth makeEffect(const std::string& name) {
    using Make = Synth (*)();
    static const std::pair<const char*, Make> kEffects[] = {
        {"click_v1", click},
        {"playerWalk", letterTick},
        {"correct2", answerChime},
        {"achievement2", sparkle},
        {"shuffle2", whoosh},
        {"wrong", wrongBuzz},
        {"extra_word", extraWordHop},
        {"hint", hintTwinkle},
        {"level_complete", fanfare},
        {"coin_tick", coinTick},
    };
    for (const auto& [effect, make] : kEffects)
        if (name == effect) return make();
    if (name.rfind("swipe", 0) == 0 && name.size() == 6 && name[5] >= '1' && name[5] < '1' + kSwipeNotes)
        return swipeNote(name[5] - '0');
    throw std::invalid_argument("no sound effect named '" + name + "'");
}

}  // namespace soundgen
