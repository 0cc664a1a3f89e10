#!/usr/bin/env python3
"""Writes jetrun's sounds (assets/sounds/*.wav), synthesized from the recipes below.

Every sound is made here from oscillators, noise and envelopes: nothing is recorded or downloaded.
The files are 16-bit mono PCM at RATE samples a second, the one format the game's mixer takes.
A sound whose name the game plays as a loop (the rocket, the music) ends where it starts, so that
it repeats without a click. Change a recipe, run `tools/make_sounds.py`, rebuild.
"""
import math
import os
import struct
import sys
import wave

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")


# ----------------------------------------------------------------------------------------------
# Building blocks: a sound is a list of floats in [-1, 1].

class Noise:
    """White noise from a fixed seed, so that every run writes the same files."""

    def __init__(self, seed):
        self.state = seed

    def __call__(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def tone(freq, seconds, wave_kind="sine", end_freq=None, duty=0.5, vibrato=0.0, vib_rate=6.0):
    """An oscillator gliding from freq to end_freq (exponentially), with optional vibrato."""
    n = int(seconds * RATE)
    end_freq = end_freq or freq
    out, phase = [], 0.0
    for i in range(n):
        t = i / n if n else 0
        f = freq * (end_freq / freq) ** t
        if vibrato:
            f *= 1 + vibrato * math.sin(2 * math.pi * vib_rate * i / RATE)
        phase = (phase + f / RATE) % 1.0
        if wave_kind == "sine":
            v = math.sin(2 * math.pi * phase)
        elif wave_kind == "square":
            v = 1.0 if phase < duty else -1.0
        elif wave_kind == "triangle":
            v = 4 * abs(phase - 0.5) - 1
        else:  # saw
            v = 2 * phase - 1
        out.append(v)
    return out


def noise(seconds, seed=1):
    rnd = Noise(seed)
    return [rnd() for _ in range(int(seconds * RATE))]


def envelope(s, attack=0.005, decay=None, sustain=1.0, release=0.02, curve=4.0):
    """Attack ramp, then an exponential decay toward `sustain`, and a release ramp at the very end."""
    n = len(s)
    a, r = max(1, int(attack * RATE)), max(1, int(release * RATE))
    out = []
    for i, v in enumerate(s):
        g = min(1.0, i / a)
        if decay is not None and i >= a:
            g = sustain + (1 - sustain) * math.exp(-curve * (i - a) / (decay * RATE))
        if i > n - r:
            g *= (n - i) / r
        out.append(v * g)
    return out


def lowpass(s, cutoff):
    """One-pole low-pass; `cutoff` in Hz, a number or a function of the fraction through the sound."""
    out, y, n = [], 0.0, len(s)
    for i, v in enumerate(s):
        c = cutoff(i / n) if callable(cutoff) else cutoff
        k = 1 - math.exp(-2 * math.pi * c / RATE)
        y += k * (v - y)
        out.append(y)
    return out


def highpass(s, cutoff):
    low = lowpass(s, cutoff)
    return [v - l for v, l in zip(s, low)]


def gain(s, g):
    return [v * g for v in s]


def mix(*parts):
    """Sums (start seconds, sound) pairs into one sound."""
    n = max(int(at * RATE) + len(p) for at, p in parts)
    out = [0.0] * n
    for at, p in parts:
        o = int(at * RATE)
        for i, v in enumerate(p):
            out[o + i] += v
    return out


def seq(*parts):
    out = []
    for p in parts:
        out += p
    return out


def loop_seamless(s, overlap):
    """Folds the last `overlap` seconds over the start with a cross-fade: the end runs into the start."""
    k = int(overlap * RATE)
    body, tail = s[:-k], s[-k:]
    for i in range(k):
        w = i / k
        body[i] = body[i] * w + tail[i] * (1 - w)
    return body


def note(name):
    """Frequency of a note such as "C5" or "F#4"."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1, "A": 0,
             "A#": 1, "B": 2}
    return 440.0 * 2 ** ((names[name[:-1]] + 12 * (int(name[-1]) - 4)) / 12)


def normalized(s, peak=0.9):
    top = max(1e-9, max(abs(v) for v in s))
    return [v * peak / top for v in s]


# ----------------------------------------------------------------------------------------------
# The sounds

def coin():
    a = envelope(tone(note("B5"), 0.06, "square", duty=0.25), decay=0.05, sustain=0.3)
    b = envelope(tone(note("E6"), 0.2, "square", duty=0.25), decay=0.09, sustain=0.0)
    return normalized(lowpass(seq(a, b), 5000), 0.55)


def gem():
    notes = ["C6", "E6", "G6", "C7"]
    parts = [(i * 0.045, envelope(tone(note(n), 0.35, "triangle"), decay=0.12, sustain=0.0)) for i, n in
             enumerate(notes)]
    shimmer = envelope(tone(note("C7") * 1.5, 0.45, "sine", vibrato=0.01, vib_rate=14), decay=0.2, sustain=0.0)
    return normalized(mix(*parts, (0.1, gain(shimmer, 0.3))), 0.6)


def fuel():
    glug = envelope(tone(260, 0.26, "sine", end_freq=780, vibrato=0.12, vib_rate=24), decay=0.18, sustain=0.2)
    fizz = envelope(highpass(noise(0.22, 7), 3000), decay=0.08, sustain=0.0)
    return normalized(mix((0, glug), (0.02, gain(fizz, 0.15))), 0.55)


def rocket():
    # A steady roar: noise through a low-pass that wavers, over a low hum; folded into a loop.
    roar = lowpass(noise(1.3, 11), lambda t: 900 + 250 * math.sin(2 * math.pi * 3 * t))
    hum = gain(tone(70, 1.3, "saw"), 0.25)
    body = [r + h for r, h in zip(roar, lowpass(hum, 400))]
    return normalized(loop_seamless(body, 0.3), 0.35)


def land():
    thump = envelope(tone(140, 0.18, "sine", end_freq=45), attack=0.002, decay=0.08, sustain=0.0)
    dust = envelope(lowpass(noise(0.12, 3), 1200), attack=0.001, decay=0.04, sustain=0.0)
    return normalized(mix((0, thump), (0, gain(dust, 0.5))), 0.6)


def board():
    crack = envelope(highpass(noise(0.09, 5), 1500), attack=0.001, decay=0.025, sustain=0.0)
    knock1 = envelope(tone(420, 0.12, "triangle", end_freq=300), attack=0.001, decay=0.04, sustain=0.0)
    knock2 = envelope(tone(260, 0.14, "triangle", end_freq=190), attack=0.001, decay=0.05, sustain=0.0)
    return normalized(mix((0, crack), (0.005, gain(knock1, 0.6)), (0.05, gain(knock2, 0.5))), 0.6)


def bomb():
    blast = envelope(lowpass(noise(0.9, 13), lambda t: 2500 * (1 - t) + 150), attack=0.002, decay=0.35,
                     sustain=0.0, curve=3.0)
    boom = envelope(tone(75, 0.7, "sine", end_freq=28), attack=0.002, decay=0.3, sustain=0.0)
    return normalized(mix((0, blast), (0, gain(boom, 0.9))), 0.8)


def hazard():
    buzz = envelope(tone(240, 0.4, "saw", end_freq=90), attack=0.002, decay=0.25, sustain=0.2)
    buzz = [max(-0.6, min(0.6, v * 1.8)) for v in buzz]  # clipped: a harsh edge
    zap = envelope(highpass(noise(0.1, 17), 2500), attack=0.001, decay=0.03, sustain=0.0)
    return normalized(mix((0, lowpass(buzz, 3000)), (0, gain(zap, 0.5))), 0.6)


def throw():
    whoosh = envelope(lowpass(noise(0.45, 19), lambda t: 400 + 2600 * t), attack=0.12, decay=0.3, sustain=0.0,
                      curve=2.0)
    rise = envelope(tone(300, 0.4, "triangle", end_freq=1100), attack=0.02, decay=0.3, sustain=0.0)
    return normalized(mix((0, whoosh), (0, gain(rise, 0.35))), 0.6)


def ladder():
    f = note("A5")
    bell = [a + 0.4 * b for a, b in zip(tone(f, 0.6), tone(f * 2.76, 0.6))]
    return normalized(envelope(bell, attack=0.002, decay=0.25, sustain=0.0), 0.55)


def chest():
    notes = ["G5", "B5", "D6", "G6", "B6"]
    parts = [(i * 0.08, envelope(tone(note(n), 0.5, "triangle"), decay=0.2, sustain=0.0)) for i, n in
             enumerate(notes)]
    sparkle = envelope(highpass(noise(0.7, 23), 5000), attack=0.05, decay=0.3, sustain=0.0)
    return normalized(mix(*parts, (0.3, gain(sparkle, 0.12))), 0.6)


def win():
    lead = [("C5", 0.12), ("E5", 0.12), ("G5", 0.12), ("C6", 0.55)]
    parts, at = [], 0.0
    for n, d in lead:
        v = [a * 0.7 + b * 0.3 for a, b in zip(tone(note(n), d + 0.05, "triangle"),
                                               tone(note(n), d + 0.05, "square", duty=0.3))]
        parts.append((at, envelope(v, decay=d, sustain=0.4 if d > 0.3 else 0.2, release=0.05)))
        at += d
    chord = [(at, gain(envelope(tone(note(n), 0.6, "sine"), decay=0.4, sustain=0.0), 0.3)) for n in ("E5", "G5")]
    return normalized(lowpass(mix(*parts, *chord), 6000), 0.6)


def lose():
    steps = [("G4", 0.22), ("F#4", 0.22), ("F4", 0.22), ("E4", 0.6)]
    parts, at = [], 0.0
    for i, (n, d) in enumerate(steps):
        last = i == len(steps) - 1
        v = tone(note(n), d, "saw", vibrato=0.02 if last else 0.0, vib_rate=5)
        parts.append((at, envelope(lowpass(v, 1400), attack=0.01, decay=d * 0.8, sustain=0.35, release=0.06)))
        at += d
    return normalized(mix(*parts), 0.55)


def music():
    """Eight seconds of light music at 120 beats a minute: C, A minor, F, G, one bar each."""
    beat = 0.5
    bars = [("C3", ["C5", "E5", "G5", "E5"]), ("A2", ["A4", "C5", "E5", "C5"]), ("F2", ["F4", "A4", "C5", "A4"]),
            ("G2", ["G4", "B4", "D5", "B4"])]
    parts = []
    for b, (root, arp) in enumerate(bars):
        t0 = b * 4 * beat
        for k in range(4):  # bass on every beat, the fifth on beats two and four
            f = note(root) * (1.5 if k % 2 else 1.0)
            parts.append((t0 + k * beat, gain(envelope(tone(f, 0.45, "triangle"), decay=0.3, sustain=0.3,
                                                       release=0.05), 0.5)))
        for k in range(8):  # a soft plucked arpeggio in eighths
            f = note(arp[k % 4]) * (2 if k >= 4 and k % 2 else 1)
            pluck = envelope(tone(f, 0.24, "square", duty=0.2), attack=0.003, decay=0.1, sustain=0.0)
            parts.append((t0 + k * beat / 2, gain(lowpass(pluck, 2500), 0.22)))
        for k in range(4):  # a light hat on the off-beats
            hat = envelope(highpass(noise(0.05, 29 + b * 4 + k), 6000), attack=0.001, decay=0.015, sustain=0.0)
            parts.append((t0 + k * beat + beat / 2, gain(hat, 0.12)))
    length = 16 * beat
    s = mix(*parts, (0, silence(length)))
    # What rings past the end comes round again at the start.
    n = int(length * RATE)
    body, tail = s[:n], s[n:]
    for i, v in enumerate(tail):
        body[i] += v
    return normalized(body, 0.5)


SOUNDS = {
    "coin": coin, "gem": gem, "fuel": fuel, "rocket": rocket, "land": land, "board": board, "bomb": bomb,
    "hazard": hazard, "throw": throw, "ladder": ladder, "chest": chest, "win": win, "lose": lose, "music": music,
}


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767))) for v in samples))


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in SOUNDS.items():
        write_wav(os.path.join(OUT, name + ".wav"), make())
    return 0


if __name__ == "__main__":
    sys.exit(main())
