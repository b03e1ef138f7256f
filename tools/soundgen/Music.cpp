#include "tools/soundgen/Music.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

namespace {
constexpr int kBeatFrames = Synth::kRate * 60 / 72;  // 72 beats a minute, exactly 36750 frames
constexpr double kBeat = static_cast<double>(kBeatFrames) / Synth::kRate;
constexpr int kBeatsPerChord = 8;  // two bars of four

double hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

struct Chord {
    int bass;               // MIDI note of the bass
    std::vector<int> pad;   // MIDI notes of the pad, low to high
};

// Cmaj7 Am7 Fmaj7 G6 | Em7 Am7 Dm9 Fm6, and back to Cmaj7: the borrowed minor chord at the
// end leans softly home.
const std::vector<Chord>& chords() {
    static const std::vector<Chord> kChords = {
        {36, {48, 55, 59, 64}},  // Cmaj7
        {45, {45, 52, 55, 60}},  // Am7
        {41, {48, 53, 57, 64}},  // Fmaj7
        {43, {50, 55, 59, 64}},  // G6
        {40, {47, 52, 55, 62}},  // Em7
        {45, {45, 52, 55, 60}},  // Am7
        {38, {45, 53, 60, 64}},  // Dm9 (no root in the pad: the bass has it)
        {41, {48, 53, 56, 62}},  // Fm6
    };
    return kChords;
}

struct Note {
    double beat;  // from the start of its chord
    int midi;
};

// The melody over each chord: chord tones on the strong beats, a dotted and unhurried rhythm.
const std::vector<std::vector<Note>>& melody() {
    static const std::vector<std::vector<Note>> kMelody = {
        {{0, 76}, {1.5, 79}, {3, 83}, {4, 79}, {6, 76}},            // Cmaj7
        {{0, 72}, {1.5, 76}, {3, 79}, {4, 81}, {6, 79}},            // Am7
        {{0, 77}, {1.5, 81}, {3, 84}, {4, 81}, {6, 76}},            // Fmaj7
        {{0, 74}, {1.5, 79}, {3, 83}, {4, 79}, {5, 76}, {6, 74}},   // G6
        {{0, 79}, {1.5, 83}, {3, 86}, {4, 83}, {6, 79}},            // Em7
        {{0, 81}, {1.5, 79}, {3, 76}, {4, 72}, {6, 76}},            // Am7
        {{0, 77}, {1.5, 76}, {3, 74}, {4, 72}, {6, 69}},            // Dm9
        {{0, 72}, {2, 68}, {4, 67}},                                // Fm6, down to G
    };
    return kMelody;
}

// Small fixed variations of loudness and timing, the same in every build.
class Jitter {
public:
    double next() {  // -1 .. 1
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

private:
    std::uint32_t state_ = 0x2545F491u;
};
}  // namespace

LoopTrack makeMusic() {
    const std::vector<Chord>& progression = chords();
    const std::size_t frames =
        static_cast<std::size_t>(kBeatFrames) * kBeatsPerChord * progression.size();
    LoopTrack track(frames);
    Jitter jitter;

    const double chordSeconds = kBeat * kBeatsPerChord;
    for (std::size_t c = 0; c < progression.size(); ++c) {
        const double at = chordSeconds * static_cast<double>(c);
        const Chord& chord = progression.at(c);
        // Each chord swells in over 1.6 s and fades over 2.4 s into the next one.
        for (int midi : chord.pad) track.pad(at, chordSeconds, hz(midi), 0.16, 1.6, 2.4);
        track.bass(at, chordSeconds - 0.6, hz(chord.bass), 0.22);

        const std::vector<Note>& line = melody().at(c);
        for (std::size_t n = 0; n < line.size(); ++n) {
            const Note& note = line.at(n);
            const double start = at + note.beat * kBeat + 0.008 * (jitter.next() + 1.0);
            const double loud = (n == 0 ? 0.36 : 0.29) * (1.0 + 0.08 * jitter.next());
            const double pan = (n + c) % 2 == 0 ? -0.25 : 0.25;
            track.pluck(start, hz(note.midi), loud, pan, 0.55);
            // A quiet echo a dotted eighth later, from the other side, and a fainter one.
            track.pluck(start + 0.75 * kBeat, hz(note.midi), loud * 0.30, -pan * 2, 0.5);
            track.pluck(start + 1.5 * kBeat, hz(note.midi), loud * 0.10, pan * 2, 0.45);
        }
    }
    // One gentle breath per chord.
    track.swell(static_cast<int>(progression.size()), 0.08);
    track.reverb(0.35, 2.2);
    track.normalise(0.35);
    return track;
}

}  // namespace soundgen
