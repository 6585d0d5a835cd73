#!/usr/bin/env python3
"""Contact sheet of authored sprites, for looking at the art without the game.

usage: preview.py OUT.png [--scale N] [--cols N] [--bg RRGGBB] NAME_PREFIX...
Reads resources/Art/<name>.json for every sprite whose name starts with one of the prefixes.
"""

import glob
import json
import os
import struct
import sys
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), '..', '..'))


def color(text):
    if text == 'transparent':
        return None
    r, g, b = int(text[1:3], 16), int(text[3:5], 16), int(text[5:7], 16)
    a = int(text[7:9], 16) if len(text) == 9 else 255
    return (r, g, b, a)


def write_png(path, w, h, px):
    raw = b''.join(b'\x00' + bytes(px[y * w * 3:(y + 1) * w * 3]) for y in range(h))
    def chunk(tag, data):
        c = struct.pack('>I', len(data)) + tag + data
        return c + struct.pack('>I', zlib.crc32(tag + data) & 0xffffffff)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)


def main(argv):
    out = argv[0]
    scale, cols, bg = 4, 8, (0xe8, 0xdc, 0xc8)
    prefixes = []
    i = 1
    while i < len(argv):
        if argv[i] == '--scale':
            scale = int(argv[i + 1]); i += 2
        elif argv[i] == '--cols':
            cols = int(argv[i + 1]); i += 2
        elif argv[i] == '--bg':
            t = argv[i + 1]; bg = (int(t[0:2], 16), int(t[2:4], 16), int(t[4:6], 16)); i += 2
        else:
            prefixes.append(argv[i]); i += 1
    files = sorted(glob.glob(os.path.join(ROOT, 'resources', 'Art', '*.json')))
    sprites = []
    for f in files:
        name = os.path.basename(f)[:-5]
        if prefixes and not any(name.startswith(p) for p in prefixes):
            continue
        doc = json.load(open(f))
        pal = {k: color(v) for k, v in doc['palette'].items()}
        sprites.append((name, doc['rows'], pal))
    if not sprites:
        print('no sprites'); return 1
    cw = max(len(r[0]) for _, r, _ in sprites) + 4
    ch = max(len(r) for _, r, _ in sprites) + 4
    rows_n = (len(sprites) + cols - 1) // cols
    W, H = cols * cw * scale, rows_n * ch * scale
    px = bytearray(bg * (W * H))
    for n, (name, rows, pal) in enumerate(sprites):
        ox, oy = (n % cols) * cw * scale + 2 * scale, (n // cols) * ch * scale + 2 * scale
        for y, row in enumerate(rows):
            for x, s in enumerate(row):
                c = pal[s]
                if c is None:
                    continue
                a = c[3] / 255
                for yy in range(scale):
                    for xx in range(scale):
                        p = ((oy + y * scale + yy) * W + ox + x * scale + xx) * 3
                        for k in range(3):
                            px[p + k] = int(c[k] * a + px[p + k] * (1 - a))
    write_png(out, W, H, px)
    for n, (name, _, _) in enumerate(sprites):
        print(n, name)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
