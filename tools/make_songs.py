#!/usr/bin/env python3
"""Builds the game's built-in songs: a chart (.bin, a Standard MIDI File) and its audio (.mp3).

Each song is composed here as a score of drum hits, bass, chords and a little melody on a
sixteenth-note grid. The chart is written from that score first; the audio is then synthesized
from the very same events, so every note of every difficulty tab lands on a sound you can hear:

    tab 0 (notes 60-64)   the downbeats                        kick, and the snare in choruses
    tab 1 (notes 72-76)   every beat (the tutorial: every other) kick and snare
    tab 2 (notes 84-88)   beats plus melody notes, some held     lead pluck
    tab 3 (notes 96-102)  every eighth                           hi-hat and the drums under it
    tab 4 (notes 120-124) eighths plus sixteenth fills           snare rolls at phrase ends

The note number within a tab is the instrument (or the melody's scale step), so the lane filter
(note number modulo 12) picks one part of the song. The songs are our own: made-up progressions,
motifs from a fixed-seed random walk, plain synthesized timbres.

Everything is deterministic; only the MP3 bytes depend on the installed encoder. The outputs are
committed (assets/StreamingAssets/Archive/), so building and testing the game needs no encoder.
Regenerating needs the Debian package `lame` (apt-get install lame), used through make_audio.py.
Plain Python, no third-party modules.

    tools/make_songs.py [--out DIR] [--only FILE_NAME]
"""

import argparse
import math
import os
import random
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import make_audio  # noqa: E402  (write_mp3: the lame wrapper shared with the fixtures)

RATE = 22050           # mono, 64 kbit/s: about 8 KB per second of song
BITRATE = 64
TICKS = 480            # ticks per quarter note
STEP_TICKS = TICKS // 4  # one sixteenth
SHORT_TICKS = 60       # a short note (the chart reader treats up to 86 ticks as a tap)

# Lowest note of each difficulty tab; the tab's lanes are the notes above it.
TAB_BASE = {0: 60, 1: 72, 2: 84, 3: 96, 4: 120}
TAB_WIDTH = {0: 5, 1: 5, 2: 5, 3: 7, 4: 5}
# Lane of each instrument within a tab.
LANE = {"kick": 0, "snare": 1, "hat": 2, "crash": 3, "tom": 4}


# The songs, in catalog order. Index 0 is the tutorial: short, slow and sparse.
SONGS = [
    dict(file="first_steps", title="First Steps", bpm=90, seconds=62, root=45, seed=11,
         chords=[(0, 4, 7), (5, 9, 12), (7, 11, 14), (5, 9, 12)], scale=[0, 2, 4, 7, 9],
         kick=[0, 8], snare=[4, 12], easy_every=2, swing_bass=False),
    dict(file="neon_drift", title="Neon Drift", bpm=110, seconds=84, root=40, seed=23,
         chords=[(0, 3, 7), (8, 12, 15), (3, 7, 10), (10, 14, 17)], scale=[0, 3, 5, 7, 10],
         kick=[0, 6, 8], snare=[4, 12], easy_every=1, swing_bass=True),
    dict(file="copper_sky", title="Copper Sky", bpm=120, seconds=98, root=43, seed=37,
         chords=[(0, 4, 7), (9, 12, 16), (5, 9, 12), (7, 11, 14)], scale=[0, 2, 4, 7, 9],
         kick=[0, 8, 10], snare=[4, 12], easy_every=1, swing_bass=False),
    dict(file="night_circuit", title="Night Circuit", bpm=128, seconds=112, root=38, seed=41,
         chords=[(0, 3, 7), (5, 8, 12), (10, 14, 17), (8, 12, 15)], scale=[0, 3, 5, 7, 10],
         kick=[0, 4, 8, 12], snare=[4, 12], easy_every=1, swing_bass=True),
]


# ---- the score ---------------------------------------------------------------------------

class Score:
    """Sounds (for the audio) and chart notes (per tab), both on the sixteenth grid."""

    def __init__(self, song):
        self.song = song
        self.sounds = []        # (step, instrument, midi pitch or None, length in steps)
        self.notes = []         # (tab, step, note number, length in ticks)
        self.busy_until = {}    # tab -> first step free after a held note

    def sound(self, step, instrument, pitch=None, length=1):
        self.sounds.append((step, instrument, pitch, length))

    def note(self, tab, step, lane, length_ticks=SHORT_TICKS):
        # One note per moment per tab, and never inside a held note of the same tab, so each tab's
        # notes come out of the chart reader in time order.
        if step < self.busy_until.get(tab, 0):
            return
        if any(t == tab and s == step for t, s, _, _ in self.notes[-12:]):
            return
        lane = min(max(lane, 0), TAB_WIDTH[tab] - 1)
        self.notes.append((tab, step, TAB_BASE[tab] + lane, length_ticks))
        self.busy_until[tab] = step + max(1, -(-length_ticks // STEP_TICKS))


def compose(song):
    rng = random.Random(song["seed"])
    bar_seconds = 4 * 60.0 / song["bpm"]
    tail = 2.5
    bars = int((song["seconds"] - tail) / bar_seconds)
    score = Score(song)
    tutorial = song["easy_every"] > 1

    # A two-bar motif per section kind (scale steps, or None for a rest), reused so the melody
    # repeats the way a song does.
    def motif():
        walk, out = rng.randrange(5), []
        for _ in range(8):
            if rng.random() < 0.3:
                out.append(None)
            else:
                walk = max(0, min(9, walk + rng.choice((-2, -1, 1, 1, 2))))
                out.append(walk)
        return out
    motifs = {"verse": motif(), "chorus": motif()}

    for bar in range(bars):
        first = bar * 16
        phrase_bar = (bar - 1) % 4
        intro = bar == 0
        outro = bar == bars - 1
        chorus = not intro and ((bar - 1) // 8) % 2 == 1
        fill = not intro and not outro and phrase_bar == 3
        chord = song["chords"][bar % len(song["chords"])]
        score.sound(first, "pad", chord, 16)
        if intro:
            # Pad and a soft hat only: the chart starts on the second bar.
            for s in range(0, 16, 4):
                score.sound(first + s, "hat")
            continue
        if outro:
            score.sound(first, "kick")
            score.sound(first, "crash", None, 16)
            score.sound(first, "bass", song["root"] + chord[0], 8)
            for tab in range(5):
                score.note(tab, first, LANE["crash"])
            continue
        if phrase_bar == 0:
            score.sound(first, "crash", None, 8)

        kicks = set(song["kick"])
        snares = set(song["snare"])
        rolls = set(range(12, 16)) if fill else set()
        for s in range(16):
            step = first + s
            if s in kicks:
                score.sound(step, "kick")
            if s in snares:
                score.sound(step, "snare")
            if s in rolls and s not in snares:
                score.sound(step, "roll")
            if s % 2 == 0:
                score.sound(step, "hat" if s % 4 else "hatsoft")
            if song["swing_bass"]:
                if s in (0, 3, 8, 11):
                    score.sound(step, "bass", song["root"] + chord[0] + (12 if s in (3, 11) else 0), 2)
            elif s in (0, 8):
                score.sound(step, "bass", song["root"] + chord[0], 6)

        # Melody: two notes a beat at most, on the beat or its "and".
        line = motifs["chorus" if chorus else "verse"]
        half = (bar - 1) % 2
        for k in range(4):
            degree = line[half * 4 + k]
            if degree is None:
                continue
            s = k * 4 + (2 if (k + bar) % 3 == 0 else 0)
            octave, idx = divmod(degree, len(song["scale"]))
            pitch = song["root"] + 24 + 12 * octave + song["scale"][idx]
            held = phrase_bar == 3 and k == 0 and not tutorial
            score.sound(first + s, "lead", pitch, 8 if held else 2)

        # ---- the chart, tab by tab, from the sounds of this bar ----
        bar_sounds = [x for x in score.sounds if first <= x[0] < first + 16]
        at = {}
        for step, inst, pitch, length in bar_sounds:
            at.setdefault(step - first, []).append((inst, pitch, length))

        def has(s, *names):
            return any(inst in names for inst, _, _ in at.get(s, []))

        # Tab 0: the downbeat (and beat 3 in choruses).
        score.note(0, first, LANE["kick"])
        if chorus and has(8, "kick", "snare"):
            score.note(0, first + 8, LANE["snare"] if has(8, "snare") else LANE["kick"])
        # Tab 1: every beat, or every other beat for the tutorial.
        for s in range(0, 16, 4 * song["easy_every"]):
            if has(s, "kick", "snare"):
                score.note(1, first + s, LANE["snare"] if has(s, "snare") else LANE["kick"])
        # Tab 2: the beats plus the melody; a held lead note becomes a long chart note.
        for s in range(16):
            leads = [(p, n) for inst, p, n in at.get(s, []) if inst == "lead"]
            if leads:
                pitch, length = leads[0]
                degree = (pitch - song["root"]) % 12
                lane = song["scale"].index(degree) if degree in song["scale"] else 4
                ticks = length * STEP_TICKS - 30 if length > 2 else SHORT_TICKS
                score.note(2, first + s, lane, ticks)
            elif s % 4 == 0 and has(s, "kick", "snare"):
                score.note(2, first + s, LANE["snare"] if has(s, "snare") else LANE["kick"])
        # Tab 3: every eighth; the lane says what sounds there.
        for s in range(0, 16, 2):
            if has(s, "snare"):
                lane = LANE["snare"]
            elif has(s, "kick"):
                lane = LANE["kick"]
            elif has(s, "lead"):
                lane = 5
            elif has(s, "bass"):
                lane = 6
            else:
                lane = LANE["hat"]
            score.note(3, first + s, lane)
        # Tab 4: eighths, and every sixteenth of a fill.
        for s in range(16):
            if s % 2 == 0 or s in rolls:
                if has(s, "snare", "roll"):
                    lane = LANE["snare"]
                elif has(s, "kick"):
                    lane = LANE["kick"]
                else:
                    lane = LANE["hat"] if s % 2 == 0 else LANE["tom"]
                score.note(4, first + s, lane)

    total_seconds = bars * bar_seconds + tail
    return score, total_seconds


# ---- the chart file -------------------------------------------------------------------------

def varint(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def track_chunk(events):
    """events: (tick, bytes) in order; returns the MTrk chunk with delta times."""
    body, last = bytearray(), 0
    for tick, data in events:
        body += varint(tick - last) + data
        last = tick
    body += varint(0) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


def write_chart(path, song, score):
    tempo = int(round(60_000_000 / song["bpm"]))
    name = song["title"].encode("utf-8")
    meta = [
        (0, b"\xff\x03" + varint(len(name)) + name),
        (0, b"\xff\x58\x04\x04\x02\x18\x08"),
        (0, b"\xff\x51\x03" + tempo.to_bytes(3, "big")),
    ]
    events = []
    for tab, step, number, length in score.notes:
        on = step * STEP_TICKS
        events.append((on + length, 0, bytes((0x80, number, 0x40))))
        events.append((on, 1, bytes((0x90, number, 0x64))))
    # At one tick the note-offs go first, so a note ending where the next begins pairs cleanly.
    events.sort(key=lambda e: (e[0], e[1], e[2][1]))
    notes = [(tick, data) for tick, _, data in events]
    data = (b"MThd" + struct.pack(">IHHH", 6, 1, 2, TICKS) + track_chunk(meta) + track_chunk(notes))
    with open(path, "wb") as f:
        f.write(data)


# ---- the audio ------------------------------------------------------------------------------

def hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


class Synth:
    def __init__(self, rate, seed):
        self.rate = rate
        self.rng = random.Random(seed)
        self.cache = {}

    def noise(self, seconds, decay, amplitude, tone_hz=None):
        n = int(seconds * self.rate)
        out = []
        prev = 0.0
        for i in range(n):
            t = i / self.rate
            v = self.rng.random() * 2.0 - 1.0
            if tone_hz is None:
                v, prev = v - prev, v   # a simple high-pass: brighter, like a cymbal
            out.append(amplitude * math.exp(-t * decay) * v)
        return out

    def drum(self, name):
        if name in self.cache:
            return self.cache[name]
        r = self.rate
        if name == "kick":
            out, phase = [], 0.0
            for i in range(int(0.22 * r)):
                t = i / r
                phase += 2.0 * math.pi * (48.0 + 110.0 * math.exp(-t * 28.0)) / r
                out.append(0.95 * math.exp(-t * 14.0) * math.sin(phase))
        elif name in ("snare", "roll"):
            amp = 0.55 if name == "snare" else 0.32
            body = [amp * 0.6 * math.exp(-i / r * 30.0) * math.sin(2 * math.pi * 190.0 * i / r)
                    for i in range(int(0.16 * r))]
            out = [a + b for a, b in zip(body, self.noise(0.16, 22.0, amp))]
        elif name == "hat":
            out = self.noise(0.05, 70.0, 0.16)
        elif name == "hatsoft":
            out = self.noise(0.04, 80.0, 0.10)
        elif name == "crash":
            out = self.noise(1.6, 2.6, 0.20)
        else:
            raise ValueError(name)
        self.cache[name] = out
        return out

    def pluck(self, pitch, seconds, amplitude, bright):
        key = ("pluck", pitch, round(seconds, 3), amplitude, bright)
        if key in self.cache:
            return self.cache[key]
        r, f = self.rate, hz(pitch)
        n = int(seconds * r)
        attack = max(1, int(0.004 * r))
        out = []
        for i in range(n):
            t = i / r
            env = min(1.0, i / attack) * math.exp(-t * (3.0 / max(seconds, 0.05)))
            env *= min(1.0, (n - 1 - i) / attack)
            w = 2.0 * math.pi * f * t
            out.append(amplitude * env * (math.sin(w) + bright * 0.5 * math.sin(2 * w) + bright * 0.25 * math.sin(3 * w)))
        self.cache[key] = out
        return out

    def pad(self, chord, root, seconds):
        key = ("pad", chord, root, round(seconds, 3))
        if key in self.cache:
            return self.cache[key]
        r = self.rate
        n = int(seconds * r)
        fade = int(0.15 * r)
        freqs = [hz(root + 12 + c) for c in chord]
        out = [0.0] * n
        for f in freqs:
            step = 2.0 * math.pi * f / r
            detune = 2.0 * math.pi * f * 1.004 / r
            for i in range(n):
                out[i] += 0.035 * (math.sin(step * i) + math.sin(detune * i))
        for i in range(min(fade, n)):
            g = i / fade
            out[i] *= g
            out[n - 1 - i] *= g
        self.cache[key] = out
        return out


def render(song, score, total_seconds):
    synth = Synth(RATE, song["seed"])
    step_seconds = 60.0 / song["bpm"] / 4.0
    out = [0.0] * int(total_seconds * RATE)

    def mix(sound, start):
        begin = int(round(start * RATE))
        end = min(len(out), begin + len(sound))
        for i in range(begin, end):
            out[i] += sound[i - begin]

    for step, inst, pitch, length in score.sounds:
        at = step * step_seconds
        if inst == "pad":
            mix(synth.pad(tuple(pitch), song["root"], length * step_seconds), at)
        elif inst == "bass":
            mix(synth.pluck(pitch, length * step_seconds, 0.30, 0.6), at)
        elif inst == "lead":
            mix(synth.pluck(pitch, max(0.25, length * step_seconds), 0.16, 1.0), at)
        else:
            mix(synth.drum(inst), at)
    peak = max(1e-9, max(abs(v) for v in out))
    gain = 0.89 / peak
    return [v * gain for v in out]


def build(song, out_dir):
    score, seconds = compose(song)
    chart = os.path.join(out_dir, song["file"] + ".bin")
    audio = os.path.join(out_dir, song["file"] + ".mp3")
    write_chart(chart, song, score)
    make_audio.write_mp3(audio, render(song, score, seconds), RATE, 1, bitrate=BITRATE)
    per_tab = [sum(1 for t, *_ in score.notes if t == tab) for tab in range(5)]
    print(f"{song['file']}: {seconds:.1f} s, {song['bpm']} bpm, notes per tab {per_tab}")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=os.path.join(REPO, "assets", "StreamingAssets", "Archive"))
    parser.add_argument("--only", help="build just this file name")
    args = parser.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    for song in SONGS:
        if args.only and song["file"] != args.only:
            continue
        build(song, args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
