#!/usr/bin/env python3
"""Synthesizes short sounds and encodes them as MP3 with the `lame` command-line encoder.

Used for the committed test fixtures (tests/fixtures/audio/) and importable by other asset
scripts (built-in songs, sound effects):

    import make_audio
    pcm = make_audio.click_track([0.5, 1.0], seconds=2.0, rate=44100)
    make_audio.write_mp3("out.mp3", pcm, rate=44100, channels=1)

Everything is deterministic (fixed seeds, no clock), so re-running the script gives the same
PCM; the MP3 bytes depend only on the installed lame version. Plain Python, no third-party
modules. lame is only needed to regenerate files, never to build or test the game.

    tools/make_audio.py fixtures [--out DIR]     # regenerate tests/fixtures/audio
    tools/make_audio.py clicks OUT.mp3 --times 0.5,1.25 [--seconds S] [--rate R] [--channels C]
    tools/make_audio.py tone OUT.mp3 --hz 440 [--seconds S] [--rate R] [--channels C]
    tools/make_audio.py song OUT.mp3 --times-file NOTES.txt --seconds S [--root-hz 110]
        (a kick on every note time, one time in seconds per line, over a soft chord bed)
"""

import argparse
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)


# ---- synthesis (lists of floats in -1..1, mono unless said otherwise) ----

def silence(seconds, rate):
    return [0.0] * int(round(seconds * rate))


def tone(hz, seconds, rate, amplitude=0.5, fade=0.005):
    """A sine with short linear fades so it starts and ends without a click."""
    n = int(round(seconds * rate))
    fade_n = max(1, int(fade * rate))
    out = []
    for i in range(n):
        env = min(1.0, i / fade_n, (n - 1 - i) / fade_n)
        out.append(amplitude * env * math.sin(2.0 * math.pi * hz * i / rate))
    return out


def click(rate, seconds=0.01, amplitude=0.8, seed=1):
    """A short burst of decaying noise: broadband, so every spectrum bin sees it."""
    rng = random.Random(seed)
    n = max(1, int(seconds * rate))
    return [amplitude * math.exp(-6.0 * i / n) * (rng.random() * 2.0 - 1.0) for i in range(n)]


def kick(rate, seconds=0.18, amplitude=0.9):
    """A falling sine (150 Hz to 45 Hz) with a fast decay: a simple bass drum."""
    n = int(seconds * rate)
    out, phase = [], 0.0
    for i in range(n):
        t = i / rate
        hz = 45.0 + 105.0 * math.exp(-t * 30.0)
        phase += 2.0 * math.pi * hz / rate
        out.append(amplitude * math.exp(-t * 18.0) * math.sin(phase))
    return out


def mix_at(dest, sound, start_sample):
    """Adds `sound` into `dest` from `start_sample` on (clipped to dest's length)."""
    for i, v in enumerate(sound):
        j = start_sample + i
        if 0 <= j < len(dest):
            dest[j] += v


def noise_floor(seconds, rate, amplitude=0.003, seed=99):
    """Faint white noise. Under clicks it stands for a recording's background: the beat analysis
    treats stretches of exact digital silence specially (they have no spread to normalise by)."""
    rng = random.Random(seed)
    return [amplitude * (rng.random() * 2.0 - 1.0) for _ in range(int(round(seconds * rate)))]


def click_track(times, seconds, rate, amplitude=0.8, floor=0.0):
    out = noise_floor(seconds, rate, floor) if floor > 0 else silence(seconds, rate)
    for k, t in enumerate(times):
        mix_at(out, click(rate, amplitude=amplitude, seed=k + 1), int(round(t * rate)))
    return out


def beat_song(times, seconds, rate, root_hz=110.0, seed=7):
    """A small musical bed: a kick on every time in `times`, a soft pad chord changing every
    two seconds, and a hi-hat tick between kicks. Enough to hear the beat in play."""
    rng = random.Random(seed)
    out = silence(seconds, rate)
    chords = [(1.0, 1.25, 1.5), (0.89, 1.12, 1.33), (0.75, 0.94, 1.12), (0.84, 1.0, 1.26)]
    step = 2.0
    t = 0.0
    k = 0
    while t < seconds:
        length = min(step, seconds - t)
        for ratio in chords[k % len(chords)]:
            mix_at(out, tone(root_hz * 2 * ratio, length, rate, amplitude=0.06, fade=0.2), int(t * rate))
        t += step
        k += 1
    for a, b in zip(times, times[1:] + [None]):
        mix_at(out, kick(rate), int(round(a * rate)))
        if b is not None and b - a > 0.25:
            tick = [0.15 * math.exp(-40.0 * i / rate) * (rng.random() * 2 - 1) for i in range(int(0.03 * rate))]
            mix_at(out, tick, int(round((a + b) / 2 * rate)))
    return out


def interleave(*channels):
    n = min(len(c) for c in channels)
    out = []
    for i in range(n):
        for c in channels:
            out.append(c[i])
    return out


# ---- encoding ----

def write_wav(path, samples, rate, channels):
    """16-bit PCM WAV of interleaved floats (clamped to -1..1)."""
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        frames = bytearray()
        for v in samples:
            v = max(-1.0, min(1.0, v))
            frames += struct.pack("<h", int(round(v * 32767)))
        w.writeframes(bytes(frames))


def find_lame():
    lame = shutil.which("lame")
    if not lame:
        sys.exit("make_audio: the 'lame' encoder is not installed (apt-get install lame)")
    return lame


def write_mp3(path, samples, rate, channels, bitrate=64):
    """Encodes interleaved float samples to a constant-bitrate MP3 at `path`.

    No ID3 tag is added; lame writes its gapless info frame, which the decoder uses to drop the
    encoder's delay and padding, so sample positions in the MP3 match the synthesized PCM. That
    frame only fits from about 64 kbit/s up: below it lame leaves it out and every sound lands
    ~25 ms late, so lower bitrates are refused."""
    if bitrate < 64:
        raise ValueError("bitrate below 64 kbit/s drops the gapless info frame")
    lame = find_lame()
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "in.wav")
        write_wav(wav, samples, rate, channels)
        mode = "m" if channels == 1 else "j"
        cmd = [lame, "--quiet", "--noreplaygain", "-m", mode, "--cbr", "-b", str(bitrate),
               "--resample", str(rate / 1000.0), wav, os.path.join(tmp, "out.mp3")]
        subprocess.run(cmd, check=True)
        shutil.move(os.path.join(tmp, "out.mp3"), path)


# ---- the committed test fixtures ----

FIXTURE_CLICK_TIMES = [0.5, 1.0, 1.5, 2.0, 2.5]


def make_fixtures(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    # Mono clicks at known times, 44.1 kHz: decode and beat-analysis end to end.
    write_mp3(os.path.join(out_dir, "clicks_mono_44k.mp3"),
              click_track(FIXTURE_CLICK_TIMES, 3.0, 44100, floor=0.003), 44100, 1)
    # Stereo at 22.05 kHz with a different tone per side: rate, channel count, interleaving.
    rate = 22050
    left = tone(440.0, 1.0, rate, amplitude=0.5)
    right = tone(660.0, 1.0, rate, amplitude=0.25)
    write_mp3(os.path.join(out_dir, "tone_stereo_22k.mp3"), interleave(left, right), rate, 2)
    # Things that must not decode.
    with open(os.path.join(out_dir, "empty.mp3"), "wb"):
        pass
    with open(os.path.join(out_dir, "html_error.mp3"), "wb") as f:
        f.write(b"<!DOCTYPE html>\n<html><head><title>404 Not Found</title></head>\n"
                b"<body><h1>Not Found</h1><p>The requested URL was not found on this server.</p>"
                b"</body></html>\n")
    rng = random.Random(12345)
    with open(os.path.join(out_dir, "junk.mp3"), "wb") as f:
        f.write(bytes(rng.randrange(256) for _ in range(8192)))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="cmd", required=True)
    fx = sub.add_parser("fixtures", help="regenerate tests/fixtures/audio")
    fx.add_argument("--out", default=os.path.join(REPO, "tests", "fixtures", "audio"))
    for name in ("clicks", "tone", "song"):
        p = sub.add_parser(name)
        p.add_argument("out")
        p.add_argument("--seconds", type=float, default=3.0)
        p.add_argument("--rate", type=int, default=44100)
        p.add_argument("--channels", type=int, choices=(1, 2), default=1)
        p.add_argument("--bitrate", type=int, default=64)
        if name == "clicks":
            p.add_argument("--times", required=True, help="comma-separated seconds")
        elif name == "tone":
            p.add_argument("--hz", type=float, default=440.0)
        else:
            p.add_argument("--times-file", required=True, help="one note time in seconds per line")
            p.add_argument("--root-hz", type=float, default=110.0)
    args = parser.parse_args(argv)

    if args.cmd == "fixtures":
        make_fixtures(args.out)
        return 0
    if args.cmd == "clicks":
        times = [float(t) for t in args.times.split(",") if t.strip()]
        mono = click_track(times, args.seconds, args.rate)
    elif args.cmd == "song":
        with open(args.times_file, encoding="utf-8") as f:
            times = sorted(float(line) for line in f if line.strip())
        mono = beat_song(times, args.seconds, args.rate, root_hz=args.root_hz)
    else:
        mono = tone(args.hz, args.seconds, args.rate)
    pcm = mono if args.channels == 1 else interleave(mono, mono)
    write_mp3(args.out, pcm, args.rate, args.channels, bitrate=args.bitrate)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
