#!/usr/bin/env python3
"""Synthesises the game's sound effects and music loops into assets/audio/*.wav.

Everything is made from sine waves, shaped noise and envelopes, so the sounds are the game's
own and can be remade or tweaked here. Effects are mono (the game places them left or right by
where they happen), the music loops stereo; 16-bit, 22050 Hz to keep the files small.
The noise comes from a fixed-seed generator, so running the script again gives the same files.

Every effect leaves here at the same loudness (its loudest tenth of a second at one RMS level,
peaks softly limited) and with short fades at both ends, so no sound clicks as it starts or
stops and none jumps out of the mix; the game sets the balance between them in
data/RaceSounds.json. The music loops are matched to a level of their own, a little under the
effects, and are written so their last sample runs into their first.

    python3 tools/make_sounds.py [output_folder]     # writes the sounds
    python3 tools/make_sounds.py --report [folder]   # prints the level and ends of each file
    python3 tools/make_sounds.py --report [folder] --run RUN.wav [RUN.json]
        # also the stereo width of a run recorded with --record-audio (side / mid RMS), its
        # peak and quiet seconds, and from the run's report line (RUN.json, the last line of a
        # headless run's output) its footsteps a second
"""
import array
import json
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


def countdown_beep():
    return tone(note_hz("A5"), 0.22, harmonics=(1.0, 0.35, 0.12), attack=0.004, decay=0.12,
                release=0.05)


def countdown_go():
    bright = (1.0, 0.5, 0.3, 0.15)
    out = silence(0.75)
    for name in ["A5", "C#6", "E6"]:
        mix_into(out, tone(note_hz(name), 0.7, amp=0.6, harmonics=bright, attack=0.006,
                           decay=0.35, release=0.2, sweep=1.02))
    mix_into(out, noise_burst(0.15, 61, amp=0.15, lowpass=0.9, decay=0.04))
    return out


def crusher_slam():
    out = silence(1.0)
    # A deep thud, the clang of a heavy metal block (inharmonic partials) and a dusty crunch.
    mix_into(out, tone(62, 0.7, amp=1.2, harmonics=(1.0, 0.5), attack=0.002, decay=0.12,
                       release=0.2, sweep=0.55))
    for f, a, d in [(318, 0.35, 0.25), (517, 0.25, 0.18), (843, 0.2, 0.12), (1290, 0.1, 0.08)]:
        mix_into(out, tone(f, 0.9, amp=a, attack=0.001, decay=d, release=0.2))
    mix_into(out, noise_burst(0.4, 71, amp=0.9, lowpass=0.3, decay=0.07, attack=0.001))
    return out


def fan_gust():
    n = int(1.3 * RATE)
    rise = band_noise(1.3, 81, 180, 700, q=1.2)
    body = noise_burst(1.3, 83, amp=0.6, lowpass=0.05, attack=0.0, release=0.0)
    shaped = []
    for i in range(n):
        x = i / (n - 1)
        e = math.sin(math.pi * min(1.0, x * 1.6)) ** 2 if x < 0.3125 else math.cos(
            0.5 * math.pi * (x - 0.3125) / 0.6875) ** 2
        shaped.append((rise[i] + body[i]) * e)
    return shaped


def smash():
    out = silence(0.6)
    # A crate giving way: a hard crack, splinters flying off and a hollow knock beneath.
    mix_into(out, noise_burst(0.08, 91, amp=1.0, lowpass=0.8, decay=0.015, attack=0.0005))
    mix_into(out, tone(140, 0.3, amp=0.7, harmonics=(1.0, 0.6, 0.3), attack=0.001, decay=0.06,
                       release=0.05, sweep=0.7))
    rng = Noise(93)
    for k in range(9):
        at = 0.02 + 0.05 * k + 0.03 * (rng.next() + 1.0)
        mix_into(out, noise_burst(0.03, 95 + k, amp=0.5 * (1.0 - k / 10.0), lowpass=0.6,
                                  decay=0.006, attack=0.0005), at)
    return out


def pickup():
    out = silence(0.5)
    bell = (1.0, 0.0, 0.3, 0.0, 0.12)
    for k, name in enumerate(["E6", "G6", "B6", "E7"]):
        mix_into(out, tone(note_hz(name), 0.25, amp=0.6, harmonics=bell, attack=0.002,
                           decay=0.1, release=0.05), k * 0.055)
    return out


def respawn():
    out = silence(0.6)
    mix_into(out, tone(320, 0.5, amp=0.8, harmonics=(1.0, 0.3), attack=0.03, decay=0.3,
                       release=0.15, sweep=2.6, vibrato=0.3))
    mix_into(out, tone(640, 0.5, amp=0.25, attack=0.05, decay=0.25, release=0.15, sweep=2.6), 0.04)
    return out


def level_complete():
    bright = (1.0, 0.45, 0.25, 0.12)
    out = silence(1.3)
    for k, name in enumerate(["G5", "C6", "E6"]):
        mix_into(out, tone(note_hz(name), 0.14, harmonics=bright, decay=0.15, release=0.03),
                 k * 0.1)
    for name in ["C5", "G5", "C6", "E6"]:
        mix_into(out, tone(note_hz(name), 0.95, amp=0.45, harmonics=bright, attack=0.01,
                           decay=0.5, release=0.35, vibrato=0.12), 0.3)
    return out


def level_up():
    brass = (1.0, 0.7, 0.5, 0.35, 0.25, 0.15)  # a saw-like stack: a little trumpet call
    out = silence(2.2)
    call = [("G4", 0.0, 0.14), ("C5", 0.15, 0.14), ("E5", 0.3, 0.14), ("G5", 0.45, 0.3),
            ("E5", 0.78, 0.12), ("G5", 0.92, 1.2)]
    for name, at, length in call:
        mix_into(out, tone(note_hz(name), length, amp=0.6, harmonics=brass, attack=0.015,
                           decay=0.6 if length > 1 else None, release=0.08 if length < 1 else 0.5,
                           vibrato=0.1 if length > 1 else 0.0), at)
    for name in ["C4", "E4", "G4"]:
        mix_into(out, tone(note_hz(name), 1.25, amp=0.3, harmonics=(1.0, 0.3), attack=0.05,
                           decay=0.8, release=0.5), 0.92)
    mix_into(out, noise_burst(0.9, 97, amp=0.12, lowpass=0.95, decay=0.3), 0.92)
    return out


# ---- Music loops --------------------------------------------------------------------------------

def kick():
    return tone(110, 0.18, harmonics=(1.0,), attack=0.001, decay=0.05, release=0.03, sweep=0.4)


def hat(seed):
    return noise_burst(0.05, seed, amp=0.35, lowpass=1.0, decay=0.012, attack=0.0005)


class Stereo:
    """A stereo loop being written: left and right sample lists of one length. Everything placed
    in it wraps round its end, so the loop's last notes ring into its first beat."""

    def __init__(self, seconds):
        self.left = silence(seconds)
        self.right = silence(seconds)

    def place(self, src, at_seconds, gain=1.0, pan=0.0, spread=0.0):
        """Adds a mono sound at a time and a stereo position (pan -1 left .. 1 right, equal
        power: a centred sound sits at 0.7 of full in each side). `spread` (seconds) starts the
        side away from the sound a little later, which widens it the way a room does."""
        angle = (max(-1.0, min(1.0, pan)) + 1.0) * math.pi / 4.0
        gl, gr = gain * math.cos(angle), gain * math.sin(angle)
        late_left = spread if pan > 0 else 0.0
        late_right = spread if pan < 0 else 0.0
        mix_into(self.left, src, at_seconds + late_left, gl, wrap=True)
        mix_into(self.right, src, at_seconds + late_right, gr, wrap=True)

    def echo(self, src, at_seconds, gain, pan, delay, repeats, feedback=0.5):
        """The sound, then echoes `delay` seconds apart bouncing from one side to the other."""
        self.place(src, at_seconds, gain, pan)
        side = -1.0 if pan >= 0 else 1.0
        level = gain
        for k in range(1, repeats + 1):
            level *= feedback
            self.place(src, at_seconds + k * delay, level, 0.7 * side)
            side = -side

    def normalised(self, peak):
        top = max(1e-9, max(abs(x) for x in self.left + self.right))
        self.left = [x * peak / top for x in self.left]
        self.right = [x * peak / top for x in self.right]
        return self


def music_main():
    """Two bars at 120 bpm (exactly 4 s): bouncy bass and kick in the middle, an arpeggiated lead
    stepping from side to side with a bounced echo, and hats on either side of the beat."""
    beat = 0.5
    out = Stereo(8 * beat)
    bass = ["C3", "C3", "G2", "G2", "A2", "A2", "F2", "G2"]
    for k, name in enumerate(bass):
        out.place(tone(note_hz(name), 0.42, amp=0.55, harmonics=(1.0, 0.5, 0.25), attack=0.005,
                       decay=0.3, release=0.05), k * beat)
    chords = [["C5", "E5", "G5"], ["G4", "B4", "D5"], ["A4", "C5", "E5"], ["F4", "A4", "C5"]]
    for bar2 in range(4):
        chord = chords[bar2]
        for step in range(4):
            name = chord[[0, 1, 2, 1][step]]
            at = bar2 * 2 * beat + step * beat / 2
            note = tone(note_hz(name), 0.22, amp=0.3, harmonics=(1.0, 0.2, 0.3), attack=0.004,
                        decay=0.12, release=0.05)
            out.echo(note, at, 1.0, -0.75 if step % 2 == 0 else 0.75, 0.375, 2, feedback=0.5)
    for k in range(8):
        out.place(kick(), k * beat, gain=0.8 if k % 2 == 0 else 0.5)
        out.place(hat(200 + k), k * beat + beat / 2, pan=-0.8 if k % 2 == 0 else 0.8,
                  spread=0.011)
    # A soft chord held under each bar, its notes split between the sides.
    for bar2 in range(4):
        for j, name in enumerate(chords[bar2]):
            out.place(tone(note_hz(name) / 2, 2 * beat, amp=0.08, harmonics=(1.0, 0.25),
                           attack=0.15, release=0.3, vibrato=0.04), bar2 * 2 * beat,
                      pan=(-0.9, 0.9, -0.9)[j] if bar2 % 2 == 0 else (0.9, -0.9, 0.9)[j],
                      spread=0.012)
    return out.normalised(0.8)


def music_menu():
    """Two bars at 90 bpm (exactly 5 1/3 s): soft pads spread wide (each note on its own side,
    a little detuned from its echo on the other) and a bell melody echoing across, no drums."""
    beat = 60.0 / 90.0
    out = Stereo(8 * beat)
    pads = [["F3", "A3", "C4"], ["D3", "F3", "A3"], ["Bb2", "D3", "F3"], ["C3", "E3", "G3"]]
    for k, chord in enumerate(pads):
        for j, name in enumerate(chord):
            pan = (-0.8, 0.0, 0.8)[j]
            for detune, side in ((1.0, pan), (1.004, -pan)):
                out.place(tone(note_hz(name) * detune, 2 * beat, amp=0.18 if side == pan else 0.1,
                               harmonics=(1.0, 0.3, 0.1), attack=0.25, release=0.4,
                               vibrato=0.05), k * 2 * beat, pan=side, spread=0.013)
    melody = [("A5", 0), ("C6", 1), ("F5", 2), ("A5", 3.5), ("G5", 5), ("E5", 6), ("C5", 7)]
    for n, (name, at) in enumerate(melody):
        bell = tone(note_hz(name), 0.9, amp=0.25, harmonics=(1.0, 0.0, 0.35, 0.0, 0.1),
                    attack=0.003, decay=0.35, release=0.2)
        out.echo(bell, at * beat, 1.0, 0.3 if n % 2 == 0 else -0.3, 0.75 * beat, 2, feedback=0.4)
    return out.normalised(0.7)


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
    "countdown_beep": countdown_beep,
    "countdown_go": countdown_go,
    "crusher_slam": crusher_slam,
    "fan_gust": fan_gust,
    "smash": smash,
    "pickup": pickup,
    "respawn": respawn,
    "level_complete": level_complete,
    "level_up": level_up,
}

LOOPS = {
    "music_main": music_main,
    "music_menu": music_menu,
}

# Loudness of every effect: the RMS of its loudest tenth of a second.
EFFECT_LEVEL = 0.25   # -12 dBFS
MUSIC_LEVEL = 0.16    # -16 dBFS over the whole loop
PEAK = 0.95
WINDOW = int(0.1 * RATE)
FADE_IN = int(0.002 * RATE)
FADE_OUT = int(0.012 * RATE)


def loudest_window_rms(samples):
    """RMS of the loudest WINDOW samples (the whole sound when it is shorter)."""
    n = len(samples)
    w = min(WINDOW, n)
    squares = [x * x for x in samples]
    acc = sum(squares[:w])
    best = acc
    for i in range(w, n):
        acc += squares[i] - squares[i - w]
        best = max(best, acc)
    return math.sqrt(max(best, 0.0) / max(1, w))


def soft_limit(samples, ceiling):
    """Leaves samples below 70% of the ceiling alone and bends the rest smoothly under it."""
    knee = 0.7 * ceiling
    span = ceiling - knee
    out = []
    for x in samples:
        a = abs(x)
        if a > knee:
            a = knee + span * math.tanh((a - knee) / span)
        out.append(math.copysign(a, x))
    return out


def finish_effect(samples):
    """Matched loudness and click-free ends."""
    gain = EFFECT_LEVEL / max(1e-9, loudest_window_rms(samples))
    out = soft_limit([s * gain for s in samples], PEAK)
    n = len(out)
    for i in range(min(FADE_IN, n)):
        out[i] *= i / FADE_IN
    for i in range(min(FADE_OUT, n)):
        out[n - 1 - i] *= i / FADE_OUT
    return out


def finish_loop(stereo):
    """Matched loudness over both sides; no fades, the loop's end runs on into its start.
    Returns the interleaved stereo samples."""
    both = stereo.left + stereo.right
    gain = MUSIC_LEVEL / max(1e-9, math.sqrt(sum(x * x for x in both) / len(both)))
    left = soft_limit([x * gain for x in stereo.left], PEAK)
    right = soft_limit([x * gain for x in stereo.right], PEAK)
    return [x for pair in zip(left, right) for x in pair]


def write_wav(path, samples, channels=1):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767)))))
                      for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def read_wav(path):
    """The file's channels, each a list of samples in [-1, 1]."""
    with wave.open(path, "rb") as w:
        channels = w.getnchannels()
        frames = w.readframes(w.getnframes())
    data = [v / 32767.0 for (v,) in struct.iter_unpack("<h", frames)]
    return [data[c::channels] for c in range(channels)]


def db(x):
    return 20.0 * math.log10(max(x, 1e-9))


def report(folder):
    """Level (loudest 100 ms, dBFS), peak, and the first and last samples of every file; for
    a loop, the jump from its last sample to its first against its typical step."""
    for name in list(SOUNDS) + list(LOOPS):
        sides = read_wav(os.path.join(folder, name + ".wav"))
        s = [sum(v) / len(sides) for v in zip(*sides)]
        line = (f"{name + '.wav':22} {len(s) / RATE:5.2f} s  level {db(loudest_window_rms(s)):6.1f} dB"
                f"  peak {db(max(abs(x) for v in sides for x in v)):5.1f} dB")
        if name in LOOPS:
            steps = sorted(abs(s[i + 1] - s[i]) for i in range(len(s) - 1))
            line += f"  seam {abs(s[0] - s[-1]):.4f} (median step {steps[len(steps) // 2]:.4f})"
            if len(sides) == 2:
                mid = sum((a + b) ** 2 for a, b in zip(*sides))
                side = sum((a - b) ** 2 for a, b in zip(*sides))
                line += f"  side/mid {100 * math.sqrt(side / max(mid, 1e-12)):.0f} %"
        else:
            line += f"  ends {abs(s[0]):.4f} {abs(s[-1]):.4f}"
        print(line)


def run_report(wav_path, stats_path=None):
    """What a recorded run sounds like as a whole: the stereo width (RMS of the side signal,
    (L - R) / 2, against the mid, (L + R) / 2), the peak, the seconds that are nearly silent,
    and, from the run's report line, the footsteps started a second."""
    with wave.open(wav_path, "rb") as w:
        if w.getnchannels() != 2 or w.getsampwidth() != 2:
            sys.exit(f"{wav_path}: expected a 16-bit stereo recording")
        rate = w.getframerate()
        data = array.array("h", w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        data.byteswap()
    frames = len(data) // 2
    mid2 = side2 = 0.0
    peak = 0
    quiet = 0
    for start in range(0, frames, rate):
        left = data[2 * start:2 * min(frames, start + rate):2]
        right = data[2 * start + 1:2 * min(frames, start + rate):2]
        m = s = 0.0
        for a, b in zip(left, right):
            m += (a + b) * (a + b)
            s += (a - b) * (a - b)
        mid2 += m
        side2 += s
        peak = max(peak, max(left, default=0), -min(left, default=0), max(right, default=0),
                   -min(right, default=0))
        # Under -50 dBFS for a whole second: nothing heard.
        if math.sqrt(m / 4.0 / max(1, len(left))) < 32767 * 10 ** (-50 / 20):
            quiet += 1
    seconds = frames / rate
    width = math.sqrt(side2 / max(mid2, 1e-9))
    print(f"{os.path.basename(wav_path)}: {seconds:.1f} s  side/mid {100 * width:.1f} %  "
          f"peak {db(peak / 32767):.1f} dB  quiet seconds {quiet}")
    if stats_path is None:
        guess = os.path.splitext(wav_path)[0] + ".json"
        stats_path = guess if os.path.exists(guess) else None
    if stats_path:
        with open(stats_path) as f:
            lines = [line for line in f.read().splitlines() if line.strip()]
        stats = json.loads(lines[-1])
        sounds = stats.get("sounds", {})
        steps = sounds.get("Footstep", 0)
        run_seconds = stats.get("seconds", seconds) or seconds
        print(f"  footsteps {steps} in {run_seconds:.0f} s: {steps / run_seconds:.1f} a second")
        others = {k: v for k, v in sorted(sounds.items()) if k != "Footstep"}
        print("  other sounds started: " + ", ".join(f"{k} {v}" for k, v in others.items()))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    args = sys.argv[1:]
    if args and args[0] == "--report":
        args = args[1:]
        run = None
        if "--run" in args:
            at = args.index("--run")
            run = args[at + 1:at + 3]
            if not run:
                sys.exit("--run needs a recording (RUN.wav) and, if it is not RUN.json, its report")
            args = args[:at]
        report(args[0] if args else os.path.join(root, "assets", "audio"))
        if run:
            run_report(run[0], run[1] if len(run) > 1 else None)
        return
    folder = args[0] if args else os.path.join(root, "assets", "audio")
    os.makedirs(folder, exist_ok=True)
    for table, finish, channels in ((SOUNDS, finish_effect, 1), (LOOPS, finish_loop, 2)):
        for name, make in table.items():
            samples = finish(make())
            write_wav(os.path.join(folder, name + ".wav"), samples, channels)
            print(f"{name}.wav  {len(samples) / RATE / channels:.2f} s")


if __name__ == "__main__":
    main()
