"""Title screen and transition art for the interface (resources/UI/Art): the logo on its wooden sign, a
paw print for the transition stripes and a sparkle. Each function returns (Canvas, palette, pivot).

usage: python3 scripts/art/title.py
"""

import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

from pixel import Canvas, write_sprite  # noqa: E402

OUT = '#3b2630'  # the shared outline colour
CENTRE = (0.5, 0.5)

# 5 x 7 letters
FONT = {
    'P': ["XXXX.", "X...X", "X...X", "XXXX.", "X....", "X....", "X...."],
    'O': [".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
    'M': ["X...X", "XX.XX", "X.X.X", "X.X.X", "X...X", "X...X", "X...X"],
    'E': ["XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"],
    'L': ["X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"],
    'U': ["X...X", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
}

PAW = [
    "..XX....XX..",
    ".XXXX..XXXX.",
    ".XXXX..XXXX.",
    "..XX....XX..",
    "XX..XXXX..XX",
    "XX.XXXXXX.XX",
    "..XXXXXXXX..",
    ".XXXXXXXXXX.",
    ".XXXXXXXXXX.",
    ".XXXXXXXXXX.",
    "..XXX..XXX..",
    "............",
]


def title_logo():
    """POMELU in chunky cream letters with a pink underside, a dark outline and a drop shadow."""
    scale, gap = 2, 2
    word = 'POMELU'
    w = len(word) * (5 * scale + gap) - gap + 6
    h = 7 * scale + 6
    letters = Canvas(w, h)
    x = 3
    for ch in word:
        for ry, row in enumerate(FONT[ch]):
            for rx, cell in enumerate(row):
                if cell == 'X':
                    letters.rect(x + rx * scale, 2 + ry * scale, x + rx * scale + scale - 1, 2 + ry * scale + scale - 1, 'a')
        x += 5 * scale + gap
    # lower third of every letter blushes pink, the top edge catches the light
    for yy in range(h):
        for xx in range(w):
            if letters.get(xx, yy) == 'a':
                if yy >= 2 + 5 * scale:
                    letters.put(xx, yy, 'p')
                elif letters.get(xx, yy - 1) == '.':
                    letters.put(xx, yy, 'h')
    letters.outline(diagonal=True)
    out = Canvas(w, h + 2)
    for yy in range(h):  # shadow: the outlined word one pixel down and right, in shadow colour
        for xx in range(w):
            if letters.get(xx, yy) != '.':
                out.put(xx + 1, yy + 2, 's')
    for yy in range(h):
        for xx in range(w):
            c = letters.get(xx, yy)
            if c != '.':
                out.put(xx, yy, c)
    pal = {'o': OUT, 'a': '#fff6e8', 'h': '#ffffff', 'p': '#f2a7b0', 's': '#a8734a'}
    return out, pal, CENTRE


def title_board():
    """The wooden sign the logo hangs on: two planks, nails and a rope to the top edge."""
    w, h = 104, 44
    c = Canvas(w, h)
    # ropes
    for x in (18, w - 19):
        c.rect(x, 0, x + 1, 9, 'r')
    c.rect(2, 8, w - 3, h - 3, 'a')
    c.rect(2, 8 + (h - 11) // 2, w - 3, 8 + (h - 11) // 2, 'd')   # seam between planks
    c.rect(2, 8, w - 3, 8, 'l')                                   # top light edge
    c.rect(2, h - 4, w - 3, h - 3, 'b')                           # bottom shade
    for gx, gy in ((12, 13), (60, 15), (30, 30), (80, 31)):      # grain
        c.rect(gx, gy, gx + 7, gy, 'g')
    for nx, ny in ((6, 11), (w - 7, 11), (6, h - 7), (w - 7, h - 7)):
        c.put(nx, ny, 'n')
    c.outline()
    pal = {'o': OUT, 'a': '#d9a878', 'b': '#c28d5e', 'd': '#a8734a', 'l': '#e8bd8e', 'g': '#c28d5e',
           'n': '#6b4a3a', 'r': '#e9d6bc'}
    return c, pal, CENTRE


def paw_print():
    c = Canvas(12, 12)
    c.stamp(0, 0, PAW)
    return c, {'X': '#ffffff'}, CENTRE


def sparkle():
    c = Canvas(9, 9)
    c.stamp(0, 0, ["....X....", "....X....", "...XXX...", "..XXXXX..", "XXXXXXXXX", "..XXXXX..", "...XXX...",
                   "....X....", "....X...."])
    c.put(4, 4, 'w')
    return c, {'X': '#ffe08a', 'w': '#ffffff'}, CENTRE


def all_title():
    return {'title_logo': title_logo(), 'title_board': title_board(), 'paw_print': paw_print(),
            'sparkle': sparkle()}


if __name__ == '__main__':
    art = os.path.normpath(os.path.join(os.path.dirname(__file__), '..', '..', 'resources', 'UI', 'Art'))
    for name, (canvas, palette, pivot) in all_title().items():
        write_sprite(os.path.join(art, f'{name}.json'), canvas, palette, pivot)
    print(f'{len(all_title())} title sprites written')
