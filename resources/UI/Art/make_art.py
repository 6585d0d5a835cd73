#!/usr/bin/env python3
"""Writes the interface shell's pixel-art sprites (UI/Art/*.json) from the grids below.
Run from this folder: python3 make_art.py"""
import json

TILE = 20
ICONS = {
    "heart": [
        "............",
        "..XX....XX..",
        ".XXXX..XXXX.",
        "XXXXXXXXXXXX",
        "XXXXXXXXXoXX",
        "XXXXXXXXXXXX",
        ".XXXXXXXXXX.",
        "..XXXXXXXX..",
        "...XXXXXX...",
        "....XXXX....",
        ".....XX.....",
        "............",
    ],
    "tools": [
        "............",
        "....XXXX....",
        "...X....X...",
        "...X....X...",
        "XXXXXXXXXXXX",
        "XXXXXXXXXXXX",
        "XXXXXooXXXXX",
        "ooooooooooo.",
        "XXXXXooXXXXX",
        "XXXXXXXXXXXX",
        "XXXXXXXXXXXX",
        "............",
    ],
    "house": [
        ".....XX.....",
        "....XXXX....",
        "...XXXXXX...",
        "..XXXXXXXX..",
        ".XXXXXXXXXX.",
        "XXXXXXXXXXXX",
        ".XXXXXXXXXX.",
        ".XooXXXXooX.",
        ".XooXXXXooX.",
        ".XooXXXXXXX.",
        ".XooXXXXXXX.",
        ".XXXXXXXXXX.",
    ],
    "settings": [
        "....XXXX....",
        ".XX.XXXX.XX.",
        ".XXXXXXXXXX.",
        "..XXXXXXXX..",
        "XXXXXooXXXXX",
        "XXXXooooXXXX",
        "XXXXooooXXXX",
        "XXXXXooXXXXX",
        "..XXXXXXXX..",
        ".XXXXXXXXXX.",
        ".XX.XXXX.XX.",
        "....XXXX....",
    ],
}
ICON_COLOURS = {"heart": "#F2727FFF", "tools": "#E59A5BFF", "house": "#C98B5EFF", "settings": "#8AA6C9FF"}
TILES = {
    "normal": {"fill": "#FFE9D2FF", "edge": "#EDBE98FF", "shine": "#FFF6ECFF"},
    "pressed": {"fill": "#F7A591FF", "edge": "#D9776AFF", "shine": "#FBC3B4FF"},
}


def rounded(w, h, r, fill, edge):
    rows = []
    for y in range(h):
        row = ""
        for x in range(w):
            dx = max(r - x, x - (w - 1 - r), 0)
            dy = max(r - y, y - (h - 1 - r), 0)
            d2 = dx * dx + dy * dy
            if d2 > r * r:
                row += "."
            elif d2 > (r - 1) * (r - 1) or x == 0 or y == 0 or x == w - 1 or y == h - 1:
                row += edge
            else:
                row += fill
        rows.append(row)
    return rows


def stamp(rows, icon, ox, oy, mapping):
    rows = [list(r) for r in rows]
    for y, line in enumerate(icon):
        for x, c in enumerate(line):
            if c in mapping:
                rows[oy + y][ox + x] = mapping[c]
    return ["".join(r) for r in rows]


def write(name, rows, palette):
    used = set("".join(rows))
    pal = {k: v for k, v in palette.items() if k in used}
    pal["."] = "transparent"
    with open(name + ".json", "w", encoding="utf-8") as f:
        json.dump({"palette": pal, "rows": rows, "pivot": [0.5, 0.5], "ppu": 16}, f, indent=1)
        f.write("\n")


def tile(state):
    t = TILES[state]
    rows = rounded(TILE, TILE, 5, "f", "e")
    # a soft highlight along the top
    rows = [r if y != 2 else r[:4] + "".join("s" if c == "f" else c for c in r[4:-4]) + r[-4:] for y, r in enumerate(rows)]
    return rows, {"f": t["fill"], "e": t["edge"], "s": t["shine"]}


for state in TILES:
    rows, pal = tile(state)
    write("tile_" + state, rows, pal)
    for icon, grid in ICONS.items():
        colour = "#FFFFFFFF" if state == "pressed" else ICON_COLOURS[icon]
        hole = TILES[state]["fill"]
        r = stamp(rows, grid, 4, 4, {"X": "i", "o": "h"})
        write(f"btn_{icon}_{state}", r, dict(pal, i=colour, h=hole))

# heart icon alone (heart shop foreground and the heart pop-up)
write("icon_heart", ICONS["heart"], {"X": "#F2727FFF", "o": "#FFD1D6FF"})
write("icon_heart_pressed", ICONS["heart"], {"X": "#FFFFFFFF", "o": "#FFE4E8FF"})

# the expand / collapse tab
CHEVRON_UP = ["...XX...", "..XXXX..", ".XX..XX.", "XX....XX"]
for name, chevron in (("tab_expand", CHEVRON_UP), ("tab_collapse", CHEVRON_UP[::-1])):
    rows = rounded(24, 12, 4, "f", "e")
    rows = rows[:8] + ["".join("f" if c in "fe" else c for c in r) for r in rows[8:]]
    rows = stamp(rows, chevron, 8, 4, {"X": "i"})
    write(name, rows, {"f": "#FFE9D2FF", "e": "#EDBE98FF", "i": "#C98B5EFF"})

# on/off switch
for name, fill, edge in (("switch_bg_on", "#9ED39BFF", "#7DB87AFF"), ("switch_bg_off", "#E3D6CCFF", "#C9B8AAFF")):
    write(name, rounded(24, 12, 5, "f", "e"), {"f": fill, "e": edge})
write("switch_handle", rounded(10, 10, 4, "f", "e"), {"f": "#FFFFFFFF", "e": "#E6D8CCFF"})
