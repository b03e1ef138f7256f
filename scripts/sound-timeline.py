#!/usr/bin/env python3
"""Lists the onsets of sounds in a run's mixed output, as SDL's disk audio driver writes it
(16-bit stereo, 44.1 kHz): where the level of a 10 ms window jumps to 1.8 times the loudest
of the 50 ms before it, the time, the level and the pitch over the next 40 ms (zero
crossings: a tone's fundamental, a bright sound's upper partials).

    scripts/sound-timeline.py /tmp/ww-sounds.raw
"""
import array
import math
import sys

RATE = 44100
WINDOW = RATE // 100  # 10 ms
QUIET = 0.003


def main(path):
    samples = array.array("h")
    with open(path, "rb") as f:
        samples.frombytes(f.read())
    mono = [(samples[i] + samples[i + 1]) / 65536.0 for i in range(0, len(samples) - 1, 2)]
    rms = []
    for start in range(0, len(mono) - WINDOW, WINDOW):
        part = mono[start:start + WINDOW]
        rms.append(math.sqrt(sum(v * v for v in part) / WINDOW))
    print("time s   level dB  pitch Hz")
    last_onset = -1.0
    for k, level in enumerate(rms):
        t = k * WINDOW / RATE
        before = max(rms[max(0, k - 5):k], default=0.0)
        if level > QUIET and level > 1.8 * max(before, QUIET / 2) and t - last_onset > 0.04:
            part = mono[k * WINDOW:k * WINDOW + RATE * 4 // 100]
            crossings = sum(1 for i in range(1, len(part)) if (part[i - 1] < 0) != (part[i] < 0))
            pitch = crossings / 2 / (len(part) / RATE)
            print(f"{t:7.2f}  {20 * math.log10(level):8.1f}  {pitch:8.0f}")
            last_onset = t


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
