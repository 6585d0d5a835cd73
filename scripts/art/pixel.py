"""Tiny pixel-art canvas: symbol grids, shapes, stamps, automatic outline and rim shading.

Cells hold one-character symbols; a palette maps symbols to colours when the sprite is written.
'.' is transparent and 'o' is the dark outline.
"""

import json


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.g = [['.'] * w for _ in range(h)]

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.g[y][x]
        return '.'

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.g[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        """Filled box, both corners inclusive."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def ellipse(self, cx, cy, rx, ry, c):
        """Filled ellipse around a centre that may sit between pixels (cx = 7.5 centres 16 px)."""
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                dx = (x - cx) / (rx + 0.5)
                dy = (y - cy) / (ry + 0.5)
                if dx * dx + dy * dy <= 1.0:
                    self.put(x, y, c)

    def stamp(self, x0, y0, rows, flip=False):
        """Copies a symbol grid; '.' cells leave what is below, ' ' clears to transparent."""
        for dy, row in enumerate(rows):
            if flip:
                row = row[::-1]
            for dx, c in enumerate(row):
                if c == '.':
                    continue
                self.put(x0 + dx, y0 + dy, '.' if c == ' ' else c)

    def line(self, pts, c):
        for x, y in pts:
            self.put(x, y, c)

    def recolor(self, old, new, box=None):
        x0, y0, x1, y1 = box or (0, 0, self.w - 1, self.h - 1)
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if self.get(x, y) == old:
                    self.put(x, y, new)

    def outline(self, sym='o', diagonal=False):
        """Rings every filled shape with a 1-px outline on the transparent cells around it."""
        add = []
        for y in range(self.h):
            for x in range(self.w):
                if self.g[y][x] != '.':
                    continue
                near = [(1, 0), (-1, 0), (0, 1), (0, -1)]
                if diagonal:
                    near += [(1, 1), (-1, 1), (1, -1), (-1, -1)]
                if any(self.get(x + dx, y + dy) not in '.' for dx, dy in near):
                    add.append((x, y))
        for x, y in add:
            self.g[y][x] = sym

    def shade(self, pairs, depth=1):
        """Rim shading: a fill symbol right above the outline (bottom edge) takes its shade symbol."""
        for _ in range(depth):
            hits = []
            for y in range(self.h):
                for x in range(self.w):
                    c = self.g[y][x]
                    if c in pairs and self.get(x, y + 1) == 'o':
                        hits.append((x, y, pairs[c]))
            for x, y, s in hits:
                self.g[y][x] = s

    def mirrored(self):
        m = Canvas(self.w, self.h)
        m.g = [row[::-1] for row in self.g]
        return m

    def shifted(self, dx, dy):
        m = Canvas(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                m.put(x + dx, y + dy, self.g[y][x])
        return m

    def copy(self):
        return self.shifted(0, 0)

    def rows(self):
        return [''.join(r) for r in self.g]


def write_sprite(path, canvas, palette, pivot=(0.5, 0.0), ppu=16):
    """Writes the authored JSON grid; only the symbols in use go into the palette."""
    rows = canvas.rows()
    used = sorted(set(''.join(rows)))
    pal = {}
    for s in used:
        if s == '.':
            pal['.'] = 'transparent'
        else:
            if s not in palette:
                raise KeyError(f"{path}: symbol {s!r} has no colour")
            pal[s] = palette[s]
    doc = {"palette": pal, "rows": rows, "pivot": [pivot[0], pivot[1]], "ppu": ppu}
    text = json.dumps(doc, indent=None, ensure_ascii=False)
    # One row per line keeps the grids readable in diffs.
    text = text.replace('"rows": [', '"rows": [\n  ').replace('", "', '",\n  "').replace('"], "pivot"', '"\n ], "pivot"')
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text + "\n")
