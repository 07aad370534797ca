#!/usr/bin/env python3
"""Writes the game's sound clips to assets/sounds/*.wav: small synthesized tones, chords and
noise bursts (22050 Hz, 16-bit mono). Deterministic: running it again gives the same files.

    python3 scripts/make_sounds.py [output-dir]
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix(dst, src, at=0.0, gain=1.0):
    start = int(at * RATE)
    for i, v in enumerate(src):
        j = start + i
        if j >= len(dst):
            break
        dst[j] += v * gain


def envelope(n, attack=0.005, release=0.05):
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    out = []
    for i in range(n):
        e = 1.0
        if i < a:
            e = i / a
        if i > n - r:
            e = min(e, max(0.0, (n - i) / r))
        out.append(e)
    return out


def tone(freq, seconds, shape="sine", decay=0.0, vibrato=0.0):
    n = int(seconds * RATE)
    env = envelope(n)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1.0 + vibrato * math.sin(2 * math.pi * 6 * t))
        phase += f / RATE
        p = phase % 1.0
        if shape == "square":
            v = 1.0 if p < 0.5 else -1.0
            v *= 0.5
        elif shape == "triangle":
            v = 4 * abs(p - 0.5) - 1
        elif shape == "saw":
            v = 2 * p - 1
            v *= 0.5
        else:
            v = math.sin(2 * math.pi * p)
        if decay:
            v *= math.exp(-decay * t)
        out.append(v * env[i])
    return out


def sweep(f0, f1, seconds, decay=0.0):
    n = int(seconds * RATE)
    env = envelope(n, 0.002, 0.03)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = f0 * (f1 / f0) ** (i / max(1, n - 1))
        phase += f / RATE
        v = math.sin(2 * math.pi * phase) * math.exp(-decay * t)
        out.append(v * env[i])
    return out


def noise(seconds, seed, smooth=0.0, decay=0.0):
    rng = random.Random(seed)
    n = int(seconds * RATE)
    env = envelope(n, 0.001, 0.02)
    out = []
    last = 0.0
    for i in range(n):
        t = i / RATE
        v = rng.uniform(-1, 1)
        last = last * smooth + v * (1 - smooth)  # one-pole low-pass
        out.append(last * math.exp(-decay * t) * env[i])
    return out


def note(name):
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    base = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        base += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        base -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((base + 12 * (octave - 4)) / 12)


def song(bpm, bars, chords, bass_shape, lead, hat_every, seed, lead_shape="triangle"):
    beat = 60.0 / bpm
    total = bars * 4 * beat
    out = silence(total)
    for bar in range(bars):
        chord = chords[bar % len(chords)]
        t0 = bar * 4 * beat
        for k in range(4):  # bass on every beat, root then fifth
            f = note(chord[0]) / 2 if k % 2 == 0 else note(chord[2]) / 2
            mix(out, tone(f, beat * 0.9, bass_shape, decay=2.0), t0 + k * beat, 0.35)
        for k in range(8):  # arpeggio in eighths
            f = note(chord[k % 3])
            mix(out, tone(f, beat * 0.45, "sine", decay=4.0), t0 + k * beat / 2, 0.18)
        for i, n in enumerate(lead[bar % len(lead)]):  # a short lead phrase, quarter notes
            if n:
                mix(out, tone(note(n), beat * 0.8, lead_shape, decay=1.5, vibrato=0.004), t0 + i * beat, 0.22)
    if hat_every:
        steps = int(total / (beat / hat_every))
        for s in range(steps):
            mix(out, noise(0.03, seed + s, 0.2, decay=80), s * beat / hat_every, 0.08)
    return out


def write(path, samples, gain=0.9):
    peak = max(1e-9, max(abs(v) for v in samples))
    scale = gain / peak * 32767
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-32767, min(32767, v * scale)))) for v in samples))


def clips():
    yield "music_menu", song(100, 3, [("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4")], "triangle",
                             [["E5", None, "G5", None], ["C5", None, "E5", None], ["A4", "C5", None, None]],
                             0, 1), 0.7
    yield "music_town", song(120, 4, [("G3", "B3", "D4"), ("D4", "F#4", "A4"), ("E4", "G4", "B4"),
                                     ("C4", "E4", "G4")], "square",
                             [["B4", "D5", "G5", "D5"], ["A4", None, "F#5", None], ["G5", "E5", "B4", None],
                              ["C5", "E5", "G5", None]], 2, 100), 0.75
    yield "music_chase", song(150, 4, [("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4"),
                                      ("E3", "G#3", "B3")], "saw",
                              [["A5", "E5", "A5", "C6"], ["F5", "C5", "F5", "A5"], ["G5", "D5", "G5", "B5"],
                               ["G#5", "E5", "B4", "E5"]], 4, 200, "square"), 0.75

    click = tone(1400, 0.06, "sine", decay=60)
    mix(click, noise(0.01, 7, 0.5), 0, 0.3)
    yield "click", click, 0.8

    yayy = silence(0.9)
    for i, n in enumerate(["C5", "E5", "G5", "C6"]):
        mix(yayy, tone(note(n), 0.9 - i * 0.12, "triangle", decay=3, vibrato=0.01), i * 0.12, 0.4)
    yield "yayy", yayy, 0.85

    attack = noise(0.3, 11, 0.6, decay=10)
    mix(attack, sweep(900, 200, 0.3, decay=8), 0, 0.5)
    yield "attack", attack, 0.85

    hit = sweep(140, 45, 0.25, decay=12)
    mix(hit, noise(0.04, 13, 0.3, decay=60), 0, 0.6)
    yield "hit", hit, 0.9

    alarm = silence(2.5)
    for k in range(10):
        mix(alarm, tone(880 if k % 2 == 0 else 660, 0.25, "square"), k * 0.25, 0.5)
    yield "alarm", alarm, 0.6

    yield "footstep", noise(0.12, 17, 0.85, decay=35), 0.7

    land = sweep(110, 40, 0.25, decay=14)
    mix(land, noise(0.08, 19, 0.8, decay=30), 0, 0.8)
    yield "land", land, 0.85

    # The story's typing loop: four key taps of a little different pitch, each gone before the
    # next, so the clip repeats without a seam.
    typing = silence(0.4)
    for k, (freq, gain) in enumerate([(2100, 0.5), (1750, 0.4), (1950, 0.45), (1600, 0.35)]):
        tap = noise(0.025, 23 + k, 0.4, decay=180)
        mix(tap, tone(freq, 0.02, "square", decay=220), 0, 0.25)
        mix(typing, tap, k * 0.1 + 0.005 * (k % 2), gain)
    yield "typing", typing, 0.6


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    for name, samples, gain in clips():
        write(os.path.join(out_dir, name + ".wav"), samples, gain)
        print(f"{name}.wav: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
