#!/usr/bin/env python3
# Writes ToolBarTest.png: four 16 x 15 cells in solid colours (dark red, green, blue, olive),
# each with a magenta 3 x 3 corner at its top left, which a tool bar shows as transparent.
import struct
import zlib

COLOURS = [(0xC0, 0x00, 0x00), (0x00, 0xA0, 0x00), (0x00, 0x00, 0xC0), (0xC0, 0xC0, 0x00)]
W, H = 16, 15


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


rows = b""
for y in range(H):
    row = b"\0"
    for colour in COLOURS:
        for x in range(W):
            row += bytes((0xFF, 0x00, 0xFF) if x < 3 and y < 3 else colour)
    rows += row
png = b"\x89PNG\r\n\x1a\n"
png += chunk(b"IHDR", struct.pack(">IIBBBBB", W * len(COLOURS), H, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(rows, 9))
png += chunk(b"IEND", b"")
with open("ToolBarTest.png", "wb") as f:
    f.write(png)
