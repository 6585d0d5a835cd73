#!/usr/bin/env python3
"""Writes the pixel-art icons of the shop, the selection panels and the edit dialog (UI/Art/*.json).
Run from this folder: python3 make_panel_art.py"""
import json

ICONS = {
    "star_on": ({"X": "#FFC94DFF", "o": "#D9962BFF", "s": "#FFF1B8FF"}, [
        "......o.......",
        ".....oXo......",
        ".....oXo......",
        "....oXsXo.....",
        "ooooXXsXXoooo.",
        "oXXXXXXXXXXXo.",
        ".oXXXXXXXXXo..",
        "..oXXXXXXXo...",
        "..oXXXXXXXo...",
        ".oXXXoooXXXo..",
        ".oXXo...oXXo..",
        "oXoo.....ooXo.",
        "oo.........oo.",
    ]),
    "star_off": ({"X": "#EFE2D6FF", "o": "#D3C0AEFF", "s": "#F7EEE6FF"}, None),
    "icon_play": ({"X": "#FFFFFFFF"}, [
        "..X.........",
        "..XXX.......",
        "..XXXXX.....",
        "..XXXXXXX...",
        "..XXXXXXXXX.",
        "..XXXXXXXXXX",
        "..XXXXXXXXX.",
        "..XXXXXXX...",
        "..XXXXX.....",
        "..XXX.......",
        "..X.........",
    ]),
    "icon_pause": ({"X": "#FFFFFFFF"}, [
        "..XXX..XXX..",
        "..XXX..XXX..",
        "..XXX..XXX..",
        "..XXX..XXX..",
        "..XXX..XXX..",
        "..XXX..XXX..",
        "..XXX..XXX..",
        "..XXX..XXX..",
        "..XXX..XXX..",
        "..XXX..XXX..",
        "..XXX..XXX..",
    ]),
    "icon_next": ({"X": "#FFFFFFFF"}, [
        "X.......XX..",
        "XXX.....XX..",
        "XXXXX...XX..",
        "XXXXXXX.XX..",
        "XXXXXXXXXX..",
        "XXXXXXXXXX..",
        "XXXXXXXXXX..",
        "XXXXXXX.XX..",
        "XXXXX...XX..",
        "XXX.....XX..",
        "X.......XX..",
    ]),
    "icon_power": ({"X": "#FFFFFFFF"}, [
        ".....XX.....",
        "..X..XX..X..",
        ".XX..XX..XX.",
        "XX...XX...XX",
        "XX...XX...XX",
        "XX........XX",
        "XX........XX",
        ".XX......XX.",
        "..XXX..XXX..",
        "...XXXXXX...",
        "............",
    ]),
    "icon_water": ({"X": "#FFFFFFFF", "s": "#CFEAFFFF"}, [
        ".....X......",
        ".....XX.....",
        "....XXXX....",
        "...XXXXXX...",
        "..XXXXXXXX..",
        ".XXsXXXXXXX.",
        ".XsXXXXXXXX.",
        ".XsXXXXXXXX.",
        ".XXsXXXXXXX.",
        "..XXXXXXXX..",
        "...XXXXXX...",
    ]),
    "icon_close": ({"X": "#A27A62FF"}, [
        "XX.......XX",
        "XXX.....XXX",
        ".XXX...XXX.",
        "..XXX.XXX..",
        "...XXXXX...",
        "....XXX....",
        "...XXXXX...",
        "..XXX.XXX..",
        ".XXX...XXX.",
        "XXX.....XXX",
        "XX.......XX",
    ]),
    "icon_edit": ({"X": "#FFFFFFFF", "t": "#FFD6DBFF"}, [
        "........XX..",
        ".......XXXX.",
        "......XXXXX.",
        ".....XXXXX..",
        "....XXXXX...",
        "...XXXXX....",
        "..XXXXX.....",
        ".tXXXX......",
        ".ttXX.......",
        ".ttt........",
        "............",
    ]),
}


def write(name, rows, palette):
    used = set("".join(rows))
    pal = {k: v for k, v in palette.items() if k in used}
    pal["."] = "transparent"
    with open(name + ".json", "w", encoding="utf-8") as f:
        json.dump({"palette": pal, "rows": rows, "pivot": [0.5, 0.5], "ppu": 16}, f, indent=1)
        f.write("\n")


for name, (palette, rows) in ICONS.items():
    if rows is None:
        rows = ICONS["star_on"][1]
    write(name, rows, palette)
# previous = next mirrored
write("icon_prev", [r[::-1] for r in ICONS["icon_next"][1]], ICONS["icon_next"][0])
