#!/usr/bin/env python3
"""Writes the pets' head icons (head_<kind>.json) by cutting the head out of each kind's first idle
frame and closing it with the outline colour below the chin. Run from this folder: python3 make_head_icons.py"""
import json

KINDS = {"cat_brown": "cat_brown_idle1_0", "cat_white": "cat_white_idle1_0", "dog": "dog_idle1_0"}
TOP, BOTTOM = 9, 22      # rows of the head (chin row excluded)
LEFT, RIGHT = 7, 25      # columns of the face, end exclusive (the tail stays out)


def cut(rows):
    head = [r[LEFT:RIGHT] for r in rows[TOP:BOTTOM]]
    # Below the ears a row is one piece; anything after a gap is the tail.
    out = []
    for i, r in enumerate(head):
        if i >= 6:
            start = len(r) - len(r.lstrip("."))
            gap = r.find(".", start)
            if gap != -1:
                r = r[:gap] + "." * (len(r) - gap)
        out.append(r)
    # Close the bottom: an outline under every filled pixel of the last row.
    under = "".join("o" if c not in ".o" else "." for c in out[-1])
    out.append(under)
    # A pixel of air around it.
    width = len(out[0])
    return ["." + r + "." for r in (["." * width] + out + ["." * width])]


for kind, source in KINDS.items():
    with open(source + ".json") as f:
        art = json.load(f)
    rows = cut(art["rows"])
    text = '{"palette": ' + json.dumps(art["palette"], ensure_ascii=False, indent=1) + ', "rows": [\n'
    text += ",\n".join("  " + json.dumps(r) for r in rows)
    text += '\n ], "pivot": [0.5, 0.5], "ppu": 16}\n'
    with open("head_" + kind + ".json", "w") as f:
        f.write(text)
    print("head_" + kind, len(rows[0]), "x", len(rows))
