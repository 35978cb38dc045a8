#!/usr/bin/env python3
"""Packs PNG pictures into a Windows icon (.ico), each kept as PNG inside it.

usage: ico.py OUT.ico IN.png...  (each at most 256x256)
"""
import struct
import sys


def main(out, pngs):
    images = []
    for name in pngs:
        data = open(name, "rb").read()
        if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
            sys.exit(f"ico.py: {name} is not a PNG picture")
        w, h = struct.unpack(">II", data[16:24])
        if w > 256 or h > 256:
            sys.exit(f"ico.py: {name} is larger than 256x256")
        images.append((w, h, data))
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, blobs = b"", b""
    for w, h, data in images:
        entries += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(data), offset + len(blobs))
        blobs += data
    with open(out, "wb") as f:
        f.write(header + entries + blobs)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2:])
