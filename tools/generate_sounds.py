#!/usr/bin/env python3
"""Synthesises the game's sound effects (16-bit mono WAV) and its music loop (16-bit stereo WAV
at 44.1 kHz, a little over a minute, ending where it begins so it loops without a seam).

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
MUSIC_RATE = 44100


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


def write_stereo(path, left, right, rate):
    peak = max(1e-9, max(abs(s) for s in left), max(abs(s) for s in right))
    gain = min(1.0, 0.89 / peak)
    frames = bytearray()
    for a, b in zip(left, right):
        frames += struct.pack("<hh", int(max(-1, min(1, a * gain)) * 32767),
                              int(max(-1, min(1, b * gain)) * 32767))
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def add(out, start, samples, gain=1.0):
    end = min(len(out), start + len(samples))
    for i in range(max(0, start), end):
        out[i] += gain * samples[i - start]


def music():
    """24 bars at 92 beats a minute (about 63 s) in three parts, A B A', over a calm
    I-vi-IV-V / IV-V-iii-vi progression: a soft pad spread left and right, a bass, a plucked
    melody a little left and a bell answer a little right. The last bar leads back to the
    first, and every note dies away before the end, so the loop has no seam."""
    rate = MUSIC_RATE
    beat = 60 / 92
    bar = 4 * beat
    a_part = [(60, [0, 4, 7]), (57, [0, 3, 7]), (53, [0, 4, 7]), (55, [0, 4, 7])] * 2
    b_part = [(53, [0, 4, 7]), (55, [0, 4, 7]), (52, [0, 3, 7]), (57, [0, 3, 7]),
              (53, [0, 4, 7]), (55, [0, 4, 7]), (60, [0, 4, 7]), (55, [0, 4, 10])]
    bars = a_part + b_part + a_part
    melody_a = [76, 79, 81, 79, 76, 72, 74, 76, 72, 69, 72, 74, 71, 74, 79, 77,
                76, 79, 84, 83, 81, 79, 76, 74, 72, 76, 77, 76, 74, 71, 72, None]
    melody_b = [77, None, 76, 74, 79, None, 77, 76, 76, 74, 72, 71, 72, None, 76, 77,
                81, 79, 77, 76, 79, 77, 76, 74, 76, 79, 84, 79, 77, 74, 71, None]
    melody = melody_a + melody_b + melody_a
    answer = {3: 84, 7: 79, 11: 81, 15: 86, 19: 84, 23: 83}
    length = int(len(bars) * bar * rate)
    left, right = [0.0] * length, [0.0] * length
    for b, (root, chord) in enumerate(bars):
        start = int(b * bar * rate)
        for k, iv in enumerate(chord):
            pad = tone(note(root + iv - 12), bar * 0.97, rate, attack=0.4, decay=0.6,
                       harmonics=((1, 0.22), (2, 0.05)), vibrato=0.002)
            pan = 0.3 + 0.2 * k
            add(left, start, pad, 1 - pan)
            add(right, start, pad, pan)
        bass = tone(note(root - 24), bar * 0.95, rate, attack=0.02, decay=1.3,
                    harmonics=((1, 0.5), (2, 0.15)))
        add(left, start, bass, 0.5)
        add(right, start, bass, 0.5)
        for q in range(4):
            m = melody[b * 4 + q]
            if m is None:
                continue
            pluck = tone(note(m), beat * 0.95, rate, decay=4.5, harmonics=BELL)
            at = start + int(q * beat * rate)
            add(left, at, pluck, 0.6)
            add(right, at, pluck, 0.4)
        if b in answer:
            bell = tone(note(answer[b]), bar * 0.45, rate, decay=3.0, harmonics=BELL)
            at = start + int(2.5 * beat * rate)
            add(left, at, bell, 0.12)
            add(right, at, bell, 0.28)
    return [s * 0.6 for s in left], [s * 0.6 for s in right], rate


def main():
    outdir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets", "Sounds")
    os.makedirs(outdir, exist_ok=True)
    effects = {
        "tap": tap, "error": error, "victory": victory, "pre_complete": pre_complete,
        "swipe": swipe, "line_fill": line_fill, "pencil_draw": pencil_draw,
    }
    for name, fn in effects.items():
        write(os.path.join(outdir, name + ".wav"), fn())
    left, right, rate = music()
    write_stereo(os.path.join(outdir, "music.wav"), left, right, rate)


if __name__ == "__main__":
    main()
