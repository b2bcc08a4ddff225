#!/usr/bin/env python3
"""Draws the game's icon (a robot head on a shield) at 64, 128 and 256 pixels.

Run once after changing the design; the PNGs are committed:
    python3 data/desktop/icons/make_icons.py
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def png(path, size, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * size * 4:(y + 1) * size * 4]) for y in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def inside_rounded(x, y, x0, y0, x1, y1, r):
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def colour_at(u, v):
    """u, v in 0..1 from the top-left; returns RGBA or None."""
    # Shield: a rounded square over a point at the bottom.
    shield = inside_rounded(u, v, 0.06, 0.04, 0.94, 0.70, 0.12) or (
        v >= 0.6 and abs(u - 0.5) <= (0.96 - v) * 1.25 and v <= 0.96)
    if not shield:
        return None
    edge = not (inside_rounded(u, v, 0.11, 0.09, 0.89, 0.66, 0.09) or (
        v >= 0.6 and abs(u - 0.5) <= (0.90 - v) * 1.25 and v <= 0.90))
    if edge:
        return (250, 176, 40, 255)  # amber rim
    colour = (28, 44, 74, 255)  # night-blue field
    # Head: a steel block with a visor, antenna and jaw vents.
    if inside_rounded(u, v, 0.27, 0.24, 0.73, 0.66, 0.07):
        colour = (150, 164, 180, 255)
        if 0.33 <= u <= 0.67 and 0.34 <= v <= 0.44:
            glow = 1.0 - abs(v - 0.39) / 0.05
            colour = (int(60 + 195 * glow), int(220 * glow + 20), 255, 255)
        elif 0.36 <= u <= 0.64 and 0.52 <= v <= 0.60 and int((u - 0.36) / 0.04) % 2 == 0:
            colour = (70, 80, 96, 255)
    if abs(u - 0.5) <= 0.018 and 0.12 <= v <= 0.24:
        colour = (150, 164, 180, 255)
    if (u - 0.5) ** 2 + (v - 0.11) ** 2 <= 0.035 ** 2:
        colour = (255, 70, 50, 255)
    return colour


def draw(size):
    samples = 4  # per axis, for smooth edges
    out = []
    for y in range(size):
        for x in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((x + (sx + 0.5) / samples) / size, (y + (sy + 0.5) / samples) / size)
                    if c:
                        for i in range(3):
                            acc[i] += c[i] * c[3]
                        acc[3] += c[3]
            n = samples * samples
            a = acc[3] / n
            if acc[3] > 0:
                out += [int(acc[0] / acc[3]), int(acc[1] / acc[3]), int(acc[2] / acc[3]), int(a)]
            else:
                out += [0, 0, 0, 0]
    return out


for size in (64, 128, 256):
    folder = os.path.join(HERE, "hicolor", f"{size}x{size}", "apps")
    os.makedirs(folder, exist_ok=True)
    png(os.path.join(folder, "titan-streets.png"), size, draw(size))
    print("wrote", os.path.join(folder, "titan-streets.png"))
