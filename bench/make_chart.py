#!/usr/bin/env python3
"""Writes a large chart for timing the chart reader by hand.

    bench/make_chart.py OUT.bin [NOTES]

One format-0 track at 480 ticks per quarter note: a tempo event (500000 microseconds per quarter
note), then NOTES (default 200000) note pairs in the Easy band (72..76), each a note-on and a
note-off with their own status bytes, a new note every 120 ticks lasting 60. The benchmark builds
the same chart in memory (bench/ChartBench.cpp).
"""
import struct
import sys


def vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.insert(0, 0x80 | (value & 0x7F))
        value >>= 7
    return bytes(out)


def chart(notes):
    body = bytearray(vlq(0) + bytes([0xFF, 0x51, 0x03]) + (500000).to_bytes(3, "big"))
    on, off = vlq(60), vlq(60)
    for i in range(notes):
        note = 72 + i % 5
        body += on + bytes([0x90, note, 100]) if i else vlq(0) + bytes([0x90, note, 100])
        body += off + bytes([0x80, note, 64])
    body += vlq(0) + bytes([0xFF, 0x2F, 0x00])
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480)
    return header + b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    with open(sys.argv[1], "wb") as out:
        out.write(chart(int(sys.argv[2]) if len(sys.argv) == 3 else 200000))
