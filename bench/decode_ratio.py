#!/usr/bin/env python3
"""Compares the game's MP3 decoding with the mpg123 command line on the same file.

    bench/decode_ratio.py BENCH_BINARY [MP3] [ROUNDS]

Each round times one `mpg123 -q -w /dev/null MP3` (user + system CPU of the process, so its
start-up counts too) and then a short run of the decode benchmark (CPU per decode), one after the
other so that both see the same load on the machine. Prints the medians and their ratio.
MP3 defaults to the built-in night_circuit.mp3; the benchmark is pointed at the same file through
BENCH_DECODE_FILE.
"""
import json
import os
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_MP3 = os.path.join(HERE, "..", "assets", "StreamingAssets", "Archive", "night_circuit.mp3")


def mpg123_cpu(mp3):
    proc = subprocess.Popen(["mpg123", "-q", "-w", "/dev/null", mp3])
    _, status, usage = os.wait4(proc.pid, 0)
    if status != 0:
        sys.exit("mpg123 failed on " + mp3)
    return usage.ru_utime + usage.ru_stime


def bench_cpu(binary, mp3):
    env = dict(os.environ, BENCH_DECODE_FILE=mp3)
    out = subprocess.run([binary, "--benchmark_filter=^Decode/", "--benchmark_min_time=0.3",
                          "--benchmark_format=json"], check=True, capture_output=True, text=True, env=env).stdout
    run = json.loads(out)["benchmarks"][0]
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[run["time_unit"]]
    return run["cpu_time"] * scale


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    binary = sys.argv[1]
    mp3 = sys.argv[2] if len(sys.argv) > 2 else DEFAULT_MP3
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 7
    ours, theirs = [], []
    for _ in range(rounds):
        theirs.append(mpg123_cpu(mp3))
        ours.append(bench_cpu(binary, mp3))
    a, b = statistics.median(ours), statistics.median(theirs)
    print(f"game decode {a * 1000:.1f} ms, mpg123 -w /dev/null {b * 1000:.1f} ms (CPU, medians of {rounds}): "
          f"ratio {a / b:.2f}")


if __name__ == "__main__":
    main()
