#!/usr/bin/env python3
"""Synthesises the game's sound effects and music loop as 16-bit mono WAV files.

Usage: tools/generate_sounds.py [OUTDIR]   (default: assets/Sounds)
The output is deterministic, so running it again gives the same files.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
MUSIC_RATE = 12000


def write(path, samples, rate=RATE):
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = min(1.0, 0.89 / peak)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * gain)) * 32767)) for s in samples))


def tone(freq, dur, rate=RATE, attack=0.005, decay=8.0, harmonics=((1, 1.0),), vibrato=0.0):
    n = int(dur * rate)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / rate
        env = min(1.0, t / attack) * math.exp(-decay * t)
        f = freq * (1 + vibrato * math.sin(2 * math.pi * 5 * t))
        phase += 2 * math.pi * f / rate
        out.append(env * sum(a * math.sin(h * phase) for h, a in harmonics))
    # a short fade so the sound ends at zero
    fade = min(n, int(0.004 * rate))
    for i in range(fade):
        out[n - 1 - i] *= i / fade
    return out


def mix(length, parts):
    out = [0.0] * length
    for start, samples in parts:
        for i, s in enumerate(samples):
            if 0 <= start + i < length:
                out[start + i] += s
    return out


def note(n):  # MIDI note number to Hz
    return 440.0 * 2 ** ((n - 69) / 12)


BELL = ((1, 1.0), (2, 0.35), (3, 0.12), (4.2, 0.05))


def tap():
    return tone(1200, 0.05, decay=70, harmonics=((1, 1.0), (2, 0.2)))


def error():
    a = tone(note(52), 0.13, decay=14, harmonics=((1, 1), (3, 0.3), (5, 0.15)))
    b = tone(note(48), 0.2, decay=12, harmonics=((1, 1), (3, 0.3), (5, 0.15)))
    return mix(int(0.34 * RATE), [(0, a), (int(0.13 * RATE), b)])


def victory():
    notes = [72, 76, 79, 84]
    parts = [(int(i * 0.11 * RATE), tone(note(n), 0.6, decay=5, harmonics=BELL)) for i, n in enumerate(notes)]
    return mix(int(1.0 * RATE), parts)


def pre_complete():
    parts = []
    for i in range(8):
        parts.append((int(i * 0.035 * RATE), tone(note(84 + i * 2), 0.25, decay=14, harmonics=BELL)))
    return mix(int(0.55 * RATE), parts)


def swipe():
    rnd = random.Random(8)
    n = int(0.18 * RATE)
    out, lp = [], 0.0
    for i in range(n):
        t = i / n
        k = 0.05 + 0.5 * t  # the filter opens: a rising whoosh
        lp += k * (rnd.uniform(-1, 1) - lp)
        out.append(lp * math.sin(math.pi * t))
    return out


def line_fill():
    return tone(note(79), 0.3, decay=9, harmonics=BELL, vibrato=0.004)


def pencil_draw():
    # a loop of soft, grainy scratching; it starts and ends silent so it loops without a click
    rnd = random.Random(3)
    n = int(0.8 * RATE)
    out, hp_prev, lp = [], 0.0, 0.0
    for i in range(n):
        x = rnd.uniform(-1, 1)
        hp = x - hp_prev
        hp_prev = x
        lp += 0.35 * (hp - lp)
        t = i / n
        grain = 0.6 + 0.4 * math.sin(2 * math.pi * 9 * t) ** 2
        out.append(0.3 * lp * grain * math.sin(math.pi * t) ** 0.3)
    return out


def music():
    # four bars of a calm I-vi-IV-V progression at 96 beats a minute, ending where it began
    rate = MUSIC_RATE
    beat = 60 / 96
    bars = [(60, [0, 4, 7]), (57, [0, 3, 7]), (53, [0, 4, 7]), (55, [0, 4, 7])]
    length = int(len(bars) * 4 * beat * rate)
    parts = []
    melody = [76, 79, 81, 79, 76, 72, 74, 76, 72, 69, 72, 74, 71, 74, 79, 77,
              76, 79, 84, 83, 81, 79, 76, 74, 72, 76, 77, 76, 74, 71, 72, 72]
    for b, (root, chord) in enumerate(bars):
        start = int(b * 4 * beat * rate)
        for k, iv in enumerate(chord):  # pad
            parts.append((start, tone(note(root + iv - 12), 4 * beat * 0.98, rate, attack=0.3, decay=0.5,
                                      harmonics=((1, 0.25), (2, 0.06)))))
        parts.append((start, tone(note(root - 24), 4 * beat * 0.98, rate, attack=0.02, decay=1.2,
                                  harmonics=((1, 0.5), (2, 0.15)))))
        for q in range(4):  # plucked melody, one note a beat
            m = melody[(b * 4 + q) % len(melody)]
            parts.append((start + int(q * beat * rate), tone(note(m), beat * 0.95, rate, decay=4.5,
                                                             harmonics=BELL)))
    out = mix(length, parts)
    return [s * 0.6 for s in out], rate


def main():
    outdir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "Sounds")
    os.makedirs(outdir, exist_ok=True)
    effects = {
        "tap": tap, "error": error, "victory": victory, "pre_complete": pre_complete,
        "swipe": swipe, "line_fill": line_fill, "pencil_draw": pencil_draw,
    }
    for name, fn in effects.items():
        write(os.path.join(outdir, name + ".wav"), fn())
    samples, rate = music()
    write(os.path.join(outdir, "music.wav"), samples, rate)


if __name__ == "__main__":
    main()
