#!/usr/bin/env python3
"""Synthesises the game's sound effects and music loops into assets/audio/*.wav.

Everything is made from sine waves, shaped noise and envelopes, so the sounds are the game's
own and can be remade or tweaked here. Output is mono, 16-bit, 22050 Hz to keep the files small.
The noise comes from a fixed-seed generator, so running the script again gives the same files.

    python3 tools/make_sounds.py [output_folder]
"""
import math
import os
import struct
import sys
import wave

RATE = 22050
TAU = 2.0 * math.pi


class Noise:
    """Deterministic white noise in [-1, 1] (a 32-bit linear congruential generator)."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def note_hz(name):
    """Frequency of a note name such as 'A4', 'C#5' or 'Eb3' (A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((semis + 12 * (octave - 4)) / 12.0)


def envelope(i, n, attack, release):
    """Linear attack over `attack` samples, linear release over the last `release` samples."""
    a = min(1.0, i / attack) if attack > 0 else 1.0
    r = min(1.0, (n - 1 - i) / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


def tone(freq, seconds, amp=1.0, harmonics=(1.0,), attack=0.005, decay=None, release=0.02,
         sweep=1.0, vibrato=0.0):
    """A note of summed harmonics. `decay` (seconds) makes it die away exponentially; `sweep`
    is the frequency ratio reached at the end (pitch glides); `vibrato` is a depth in semitones."""
    n = int(round(seconds * RATE))
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (sweep ** (i / max(1, n - 1)))
        if vibrato:
            f *= 2.0 ** (vibrato * math.sin(TAU * 6.0 * t) / 12.0)
        phase += TAU * f / RATE
        s = sum(h * math.sin(phase * (k + 1)) for k, h in enumerate(harmonics))
        e = envelope(i, n, attack * RATE, release * RATE)
        if decay:
            e *= math.exp(-t / decay)
        out.append(amp * s * e)
    return out


def noise_burst(seconds, seed, amp=1.0, lowpass=1.0, decay=None, attack=0.002, release=0.01):
    """Noise through a one-pole low-pass (`lowpass` in (0, 1], 1 = unfiltered)."""
    n = int(round(seconds * RATE))
    rng = Noise(seed)
    out = []
    y = 0.0
    for i in range(n):
        y += lowpass * (rng.next() - y)
        e = envelope(i, n, attack * RATE, release * RATE)
        if decay:
            e *= math.exp(-(i / RATE) / decay)
        out.append(amp * y * e)
    return out


def band_noise(seconds, seed, f_from, f_to, q=2.0, amp=1.0):
    """Noise through a state-variable band-pass whose centre glides from f_from to f_to Hz."""
    n = int(round(seconds * RATE))
    rng = Noise(seed)
    low = band = 0.0
    out = []
    for i in range(n):
        f = f_from * (f_to / f_from) ** (i / max(1, n - 1))
        k = 2.0 * math.sin(math.pi * min(f, RATE / 6.0) / RATE)
        high = rng.next() - low - band / q
        band += k * high
        low += k * band
        out.append(amp * band)
    return out


def mix_into(dest, src, at_seconds=0.0, gain=1.0, wrap=False):
    """Adds src into dest starting at a time; with wrap, what runs past the end comes round to
    the start (so a loop's last note rings into its first beat without a seam)."""
    start = int(round(at_seconds * RATE))
    for i, s in enumerate(src):
        j = start + i
        if j >= len(dest):
            if not wrap:
                break
            j %= len(dest)
        dest[j] += s * gain
    return dest


def normalise(samples, peak):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


# ---- Effects ------------------------------------------------------------------------------------

def click():
    body = tone(2400, 0.03, harmonics=(1.0, 0.3), attack=0.0005, decay=0.006, release=0.003)
    tick = noise_burst(0.03, 11, amp=0.6, lowpass=0.8, decay=0.003, attack=0.0002)
    return normalise(mix_into(body, tick), 0.7)


def button_positive():
    a = tone(note_hz("C6"), 0.09, harmonics=(1.0, 0.25, 0.1), decay=0.08, release=0.01)
    b = tone(note_hz("G6"), 0.16, harmonics=(1.0, 0.25, 0.1), decay=0.1, release=0.04)
    out = silence(0.24)
    mix_into(out, a, 0.0)
    mix_into(out, b, 0.07)
    return normalise(out, 0.8)


def button_negative():
    buzzy = (1.0, 0.0, 0.33, 0.0, 0.2, 0.0, 0.14)  # odd harmonics: a soft square
    a = tone(note_hz("E4"), 0.11, harmonics=buzzy, decay=0.1, release=0.01)
    b = tone(note_hz("C4"), 0.18, harmonics=buzzy, decay=0.12, release=0.05, sweep=0.96)
    out = silence(0.28)
    mix_into(out, a, 0.0)
    mix_into(out, b, 0.1)
    return normalise(out, 0.75)


def talk():
    blip = tone(620, 0.06, harmonics=(1.0, 0.5, 0.2), attack=0.004, release=0.025, sweep=1.15,
                vibrato=0.4)
    return normalise(blip, 0.6)


def new_record():
    bright = (1.0, 0.45, 0.25, 0.12)
    out = silence(1.5)
    for k, name in enumerate(["C5", "E5", "G5", "C6"]):
        mix_into(out, tone(note_hz(name), 0.16, harmonics=bright, decay=0.2, release=0.03),
                 k * 0.11)
    for name in ["C5", "E5", "G5", "C6"]:
        mix_into(out, tone(note_hz(name), 1.0, amp=0.5, harmonics=bright, attack=0.02,
                           decay=0.55, release=0.3, vibrato=0.15), 0.46)
    mix_into(out, noise_burst(0.6, 23, amp=0.25, lowpass=0.9, decay=0.18), 0.46)
    return normalise(out, 0.85)


def footstep(variant):
    thump = tone(70 + 9 * variant, 0.12, harmonics=(1.0, 0.4), attack=0.002, decay=0.035,
                 release=0.02, sweep=0.6)
    scuff = noise_burst(0.12, 100 + variant, amp=0.5, lowpass=0.25 + 0.08 * variant,
                        decay=0.02 + 0.004 * variant)
    return normalise(mix_into(thump, scuff), 0.7)


def pop():
    body = tone(900, 0.08, harmonics=(1.0, 0.3), attack=0.001, decay=0.03, release=0.01,
                sweep=0.35)
    snap = noise_burst(0.01, 31, amp=0.5, lowpass=0.9, decay=0.002)
    return normalise(mix_into(body, snap), 0.8)


def explosion():
    out = silence(1.4)
    # Rumbling dark noise, a bright crack at the start and a falling low thump beneath.
    mix_into(out, noise_burst(1.4, 41, amp=2.2, lowpass=0.15, decay=0.4, attack=0.003,
                              release=0.2))
    mix_into(out, noise_burst(0.3, 43, amp=0.8, lowpass=0.7, decay=0.06, attack=0.001))
    mix_into(out, tone(55, 1.2, amp=0.5, harmonics=(1.0, 0.5), attack=0.005, decay=0.25,
                       release=0.3, sweep=0.5))
    return normalise(out, 0.9)


def whoosh():
    n = int(0.55 * RATE)
    swept = band_noise(0.55, 53, 300, 2500, q=3.0)
    shaped = [s * math.sin(math.pi * i / (n - 1)) ** 2 for i, s in enumerate(swept)]
    return normalise(shaped, 0.7)


# ---- Music loops --------------------------------------------------------------------------------

def kick():
    return tone(110, 0.18, harmonics=(1.0,), attack=0.001, decay=0.05, release=0.03, sweep=0.4)


def hat(seed):
    return noise_burst(0.05, seed, amp=0.35, lowpass=1.0, decay=0.012, attack=0.0005)


def music_main():
    """Two bars at 120 bpm (exactly 4 s): bouncy bass, an arpeggiated lead and a light beat."""
    beat = 0.5
    out = silence(8 * beat)
    bass = ["C3", "C3", "G2", "G2", "A2", "A2", "F2", "G2"]
    for k, name in enumerate(bass):
        mix_into(out, tone(note_hz(name), 0.42, amp=0.55, harmonics=(1.0, 0.5, 0.25),
                           attack=0.005, decay=0.3, release=0.05), k * beat)
    chords = [["C5", "E5", "G5"], ["G4", "B4", "D5"], ["A4", "C5", "E5"], ["F4", "A4", "C5"]]
    for bar2 in range(4):
        chord = chords[bar2]
        for step in range(4):
            name = chord[[0, 1, 2, 1][step]]
            at = bar2 * 2 * beat + step * beat / 2
            mix_into(out, tone(note_hz(name), 0.22, amp=0.3, harmonics=(1.0, 0.2, 0.3),
                               attack=0.004, decay=0.12, release=0.05), at, wrap=True)
    for k in range(8):
        mix_into(out, kick(), k * beat, gain=0.8 if k % 2 == 0 else 0.5)
        mix_into(out, hat(200 + k), k * beat + beat / 2)
    return normalise(out, 0.8)


def music_menu():
    """Two bars at 90 bpm (exactly 5 1/3 s): soft pads and a bell melody, no drums."""
    beat = 60.0 / 90.0
    out = silence(8 * beat)
    pads = [["F3", "A3", "C4"], ["D3", "F3", "A3"], ["Bb2", "D3", "F3"], ["C3", "E3", "G3"]]
    for k, chord in enumerate(pads):
        for name in chord:
            mix_into(out, tone(note_hz(name), 2 * beat, amp=0.18, harmonics=(1.0, 0.3, 0.1),
                               attack=0.25, release=0.4, vibrato=0.05), k * 2 * beat)
    melody = [("A5", 0), ("C6", 1), ("F5", 2), ("A5", 3.5), ("G5", 5), ("E5", 6), ("C5", 7)]
    for name, at in melody:
        mix_into(out, tone(note_hz(name), 0.9, amp=0.25, harmonics=(1.0, 0.0, 0.35, 0.0, 0.1),
                           attack=0.003, decay=0.35, release=0.2), at * beat, wrap=True)
    return normalise(out, 0.7)


# ---- Output -------------------------------------------------------------------------------------

SOUNDS = {
    "click": click,
    "button_positive": button_positive,
    "button_negative": button_negative,
    "talk": talk,
    "new_record": new_record,
    "footstep_1": lambda: footstep(1),
    "footstep_2": lambda: footstep(2),
    "footstep_3": lambda: footstep(3),
    "footstep_4": lambda: footstep(4),
    "pop": pop,
    "explosion": explosion,
    "whoosh": whoosh,
    "music_main": music_main,
    "music_menu": music_menu,
}


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767)))))
                      for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "audio")
    os.makedirs(folder, exist_ok=True)
    for name, make in SOUNDS.items():
        samples = make()
        write_wav(os.path.join(folder, name + ".wav"), samples)
        print(f"{name}.wav  {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
