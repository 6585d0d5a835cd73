"""The three pets, drawn from a few hand-made parts posed per frame.

Symbols: B fur, D markings, L light fur (muzzle, belly), K dog ears, E eye, e eye shine, G iris,
N nose, P inner ear, C collar, Y tag, T tongue, H blush, s/l/k rim shades of B/L/K.
Every pet frame is 32 x 32 with its feet on row 30 (pivot bottom centre).
"""

from pixel import Canvas

W = H = 32
GROUND = 30

PALETTES = {
    'cat_brown': {
        'o': '#3b2630', 'B': '#a3623c', 'D': '#74412a', 'L': '#f0d6b0', 'K': '#74412a',
        's': '#874f30', 'l': '#d9bb94', 'k': '#5c3320',
        'E': '#2a1a22', 'e': '#ffffff', 'G': '#7cb84e', 'N': '#e58a8a', 'P': '#f2a9a0',
        'Z': '#ffffff', 'C': '#4f8fd0', 'Y': '#ffd35c', 'T': '#f07f8c', 'H': '#f5a3a3',
    },
    'cat_white': {
        'o': '#4a4458', 'B': '#fbf8f2', 'D': '#fbf8f2', 'L': '#ffffff', 'K': '#d9d4e2',
        's': '#d6d1e0', 'l': '#e4e0ea', 'k': '#bdb6cc',
        'E': '#2a2a3a', 'e': '#ffffff', 'G': '#63a6e8', 'N': '#f3a0b0', 'P': '#f7b8c4',
        'Z': '#ffffff', 'C': '#e86a8a', 'Y': '#ffd35c', 'T': '#f07f8c', 'H': '#f7b3c0',
    },
    'dog': {
        'o': '#3a2a22', 'B': '#ecc07a', 'D': '#cf9550', 'L': '#fff3dc', 'K': '#8c5430',
        's': '#c99553', 'l': '#e8d6b8', 'k': '#6c3e22',
        'E': '#2a1a14', 'e': '#ffffff', 'G': '#5a3522', 'N': '#3a2a22', 'P': '#8c5430',
        'Z': '#ffffff', 'C': '#d8463e', 'Y': '#ffd35c', 'T': '#f07f8c', 'H': '#f3a08a',
    },
}

SHADES = {'B': 's', 'L': 'l', 'K': 'k', 'D': 's'}

# ---- heads ----------------------------------------------------------------------------------------

CAT_FRONT_HEAD = [
    ".B............B.",
    ".BB..........BB.",
    ".BPB........BPB.",
    ".BPPBBDBBDBBPPB.",
    ".BBBBBBDDBBBBBB.",
    "BBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBB",
    "BDEEBBBBBBBBEEDB",
    "BDGeBBBBBBBBGeDB",
    "BBBBBLLNNLLBBBBB",
    ".BBBLLoLLoLLBBB.",
    "..BBBLLLLLLBBB..",
    "....BBBBBBBB....",
]

DOG_FRONT_HEAD = [
    "....BBBBBBBB....",
    "..BBBBBDDBBBBB..",
    ".KKBBBBBBBBBBKK.",
    "KKKKBBBBBBBBKKKK",
    "KKKKBBBBBBBBKKKK",
    "KKKBEEBBBBEEBKKK",
    "KKKBGeBBBBGeBKKK",
    "KKKBBBLLLLBBBKKK",
    "KKKBBLLNNLLBBKKK",
    ".KKBBLLLLLLBBKK.",
    ".KK.BLLooLLB.KK.",
    "....BBLTTLBB....",
    ".....BBBBBB.....",
]

CAT_BACK_HEAD = [
    ".B............B.",
    ".BB..........BB.",
    ".BBB........BBB.",
    ".BBBBBDBBDBBBBB.",
    ".BBBBBBDDBBBBBB.",
    "BBBBBDBBBBDBBBBB",
    "BBBBBBDBBDBBBBBB",
    "BBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBB",
    ".BBBBBBBBBBBBBB.",
    "..BBBBBBBBBBBB..",
    "....BBBBBBBB....",
]

DOG_BACK_HEAD = [
    "....BBBBBBBB....",
    "..BBBBBDDBBBBB..",
    ".KKBBBBDDBBBBKK.",
    "KKKKBBBBBBBBKKKK",
    "KKKKBBBBBBBBKKKK",
    "KKKBBBBBBBBBBKKK",
    "KKKBBBBBBBBBBKKK",
    "KKKBBBBBBBBBBKKK",
    "KKKBBBBBBBBBBKKK",
    ".KKBBBBBBBBBBKK.",
    ".KK.BBBBBBBB.KK.",
    "....BBBBBBBB....",
    ".....BBBBBB.....",
]

# Side heads face left; x 0 is the nose.
CAT_SIDE_HEAD = [
    ".......B...B.",
    "......BPB.BPB",
    ".....BBPBBBPB",
    "....BBBBBBBBB",
    "..BBBBBDBBBBB",
    ".BBBBBBBDBBBB",
    ".BEEBBBBBBBBB",
    ".BGeBBBBBBBBB",
    "NBBBBBBBBBBBB",
    "LLLBBBBBBBBB.",
    ".LLLLBBBBBBB.",
    "..LLLLBBBB...",
]

CAT_SIDE_HEAD_EARS_BACK = [
    ".............",
    "........BB.BB",
    ".....BBBBPBBP",
    "....BBBBBBBBB",
    "..BBBBBDBBBBB",
    ".BBBBBBBDBBBB",
    ".BEEBBBBBBBBB",
    ".BGeBBBBBBBBB",
    "NBBBBBBBBBBBB",
    "LLLBBBBBBBBB.",
    ".LLLLBBBBBBB.",
    "..LLLLBBBB...",
]

DOG_SIDE_HEAD = [
    ".....BBBBBB..",
    "....BBBBBBBB.",
    "...BBBBBBKKKK",
    "..BEEBBBKKKKK",
    "..BGeBBBKKKKK",
    ".LBBBBBBKKKKK",
    "NLLBBBBBBKKKK",
    "LLLLLBBBBBKK.",
    "LoLLLBBBBB...",
    ".LTLBBBBB....",
    "..LLBBBB.....",
]

DOG_SIDE_HEAD_EARS_BACK = [
    ".....BBBBBB..",
    "....BBBBBBBB.",
    "...BBBBBBBBKK",
    "..BEEBBBBBKKK",
    "..BGeBBBBKKKK",
    ".LBBBBBBBKKKK",
    "NLLBBBBBBBKKK",
    "LLLLLBBBBBB..",
    "LoLLLBBBBB...",
    ".LTLBBBBB....",
    "..LLBBBB.....",
]


def is_dog(kind):
    return kind == 'dog'


# ---- face tweaks (front heads) -------------------------------------------------------------------

def face(c, hx, hy, kind, eyes):
    """Redraws the eyes of a front head stamped at (hx, hy)."""
    ey = hy + (5 if is_dog(kind) else 7)
    lx, rx = (hx + 4, hx + 10) if is_dog(kind) else (hx + 2, hx + 12)
    for x in (lx, rx):
        for dx in (0, 1):
            for dy in (0, 1):
                c.put(x + dx, ey + dy, 'B')
        if eyes == 'open':
            c.put(x, ey, 'E'); c.put(x + 1, ey, 'E'); c.put(x, ey + 1, 'G'); c.put(x + 1, ey + 1, 'e')
        elif eyes == 'big':
            c.put(x, ey - 1, 'E'); c.put(x + 1, ey - 1, 'E')
            c.put(x, ey, 'E'); c.put(x + 1, ey, 'e'); c.put(x, ey + 1, 'G'); c.put(x + 1, ey + 1, 'G')
        elif eyes == 'closed':
            c.put(x, ey + 1, 'E'); c.put(x + 1, ey + 1, 'E')
        elif eyes == 'happy':  # ^ ^
            c.put(x, ey + 1, 'E'); c.put(x + 1, ey, 'E'); c.put(x + 2 if x == lx else x - 1, ey + 1, 'B')
            c.put(x + 1, ey + 1, 'B')
            c.put(x - 1 if x == lx else x + 2, ey + 1, c.get(x - 1 if x == lx else x + 2, ey + 1))
        elif eyes == 'half':
            c.put(x, ey, 'E'); c.put(x + 1, ey, 'E')
    if eyes == 'happy':
        # blush under the eyes
        c.put(lx, ey + 2, 'H'); c.put(rx + 1, ey + 2, 'H')


def happy_eyes(c, hx, hy, kind):
    """Squinting ^ ^ eyes with a blush below."""
    ey = hy + (5 if is_dog(kind) else 7)
    lx, rx = (hx + 4, hx + 10) if is_dog(kind) else (hx + 2, hx + 12)
    for x in (lx, rx):
        c.rect(x, ey, x + 1, ey + 1, 'B')
        c.put(x - 1, ey + 1, 'E'); c.put(x, ey, 'E'); c.put(x + 1, ey, 'E'); c.put(x + 2, ey + 1, 'E')
        c.put(x, ey + 2, 'H'); c.put(x + 1, ey + 2, 'H')


# ---- bodies ---------------------------------------------------------------------------------------

def front_body(c, kind, bob=0, lift=(0, 0), paw=None, sit=False):
    """Front-facing body under a head; returns where the head goes (x, y)."""
    cx = 16
    top = GROUND - 9 - bob
    wide = 7 if is_dog(kind) else 6
    # torso
    c.ellipse(cx - 0.5, top + 4, wide, 4.5, 'B')
    c.ellipse(cx - 0.5, top + 4.5, 3, 3.5, 'L')
    # back paws peeking out at the sides
    c.rect(cx - wide - 1, GROUND - 1, cx - wide + 1, GROUND, 'B')
    c.rect(cx + wide - 2, GROUND - 1, cx + wide, GROUND, 'B')
    # front legs
    for i, lx in enumerate((cx - 4, cx + 1)):
        up = lift[i]
        if paw == i:
            continue
        c.rect(lx, top + 5, lx + 2, GROUND - up, 'B')
        c.rect(lx, GROUND - up, lx + 2, GROUND - up, 'L')
    if paw is not None:
        # one front paw raised to the mouth / up in the air
        lx = cx - 4 if paw == 0 else cx + 1
        c.rect(lx, top + 1, lx + 2, top + 5, 'B')
        c.rect(lx, top, lx + 2, top, 'L')
    if is_dog(kind):
        c.rect(cx - 5, top, cx + 4, top, 'C')
        c.put(cx - 1, top + 1, 'Y'); c.put(cx, top + 1, 'Y')
    return cx - 8, top - 11


def front_tail(c, kind, phase=0):
    """A tail curling up beside the body (seen from the front)."""
    if is_dog(kind):
        pts = [(24, 26), (25, 25), (25, 24), (26, 23), (26, 22), (25, 21)] if phase == 0 else \
              [(24, 26), (25, 25), (26, 25), (27, 24), (27, 23), (28, 22)]
    else:
        pts = [(23, 28), (24, 27), (25, 26), (25, 25), (25, 24), (26, 23), (26, 22), (27, 21)] if phase == 0 else \
              [(23, 28), (24, 27), (25, 27), (26, 26), (27, 25), (27, 24), (28, 23), (28, 22)]
    for x, y in pts:
        c.put(x, y, 'B'); c.put(x + 1, y, 'B')
    tip = pts[-1]
    c.put(tip[0], tip[1], 'D' if not is_dog(kind) else 'L'); c.put(tip[0] + 1, tip[1], 'D' if not is_dog(kind) else 'L')


def side_body(c, kind, legs, bob=0, stretch=0, tail='up', arch=0):
    """Side body facing left. legs: four (dx, lift) for front-near, front-far, back-near, back-far."""
    length = 7 + stretch + (1 if is_dog(kind) else 0)
    cx = 17.5
    cy = GROUND - 7 - bob
    top = int(cy - 3)
    # far legs first (shaded), then body, then near legs
    tops = [(cx - length + 3, 0), (cx - length + 5, 1), (cx + length - 4, 0), (cx + length - 2, 1)]
    order = [1, 3, 0, 2]
    def leg(i, sym):
        x0, _ = tops[i]
        x0 = int(x0)
        dx, lift = legs[i]
        y0 = int(cy + 1)
        y1 = GROUND - lift
        n = max(1, y1 - y0)
        for k in range(n + 1):
            x = x0 + round(dx * k / n)
            c.put(x, y0 + k, sym); c.put(x + 1, y0 + k, sym)
        fx = x0 + dx
        c.put(fx, y1, 'L' if sym == 'B' else 'l'); c.put(fx + 1, y1, 'L' if sym == 'B' else 'l')
    for i in (1, 3):
        leg(i, 's')
    # tail
    tx = int(cx + length)
    if tail == 'up':
        pts = [(tx, int(cy) - 1), (tx + 1, int(cy) - 2), (tx + 2, int(cy) - 3), (tx + 2, int(cy) - 4), (tx + 3, int(cy) - 5),
               (tx + 3, int(cy) - 6), (tx + 3, int(cy) - 7), (tx + 2, int(cy) - 8)]
        if is_dog(kind):
            pts = pts[:6]
    elif tail == 'up2':
        pts = [(tx, int(cy) - 1), (tx + 1, int(cy) - 2), (tx + 2, int(cy) - 3), (tx + 3, int(cy) - 4), (tx + 4, int(cy) - 5),
               (tx + 4, int(cy) - 6), (tx + 4, int(cy) - 7), (tx + 4, int(cy) - 8)]
        if is_dog(kind):
            pts = pts[:6]
    else:  # streaming behind
        pts = [(tx, int(cy) - 1), (tx + 1, int(cy) - 2), (tx + 2, int(cy) - 2), (tx + 3, int(cy) - 3), (tx + 4, int(cy) - 3),
               (tx + 5, int(cy) - 4)]
    for x, y in pts:
        c.put(x, y, 'B'); c.put(x, y + 1, 'B')
    c.put(pts[-1][0], pts[-1][1], 'D' if not is_dog(kind) else 'L')
    # torso
    c.ellipse(cx, cy - arch * 0.5, length, 3.5 + arch * 0.5, 'B')
    c.ellipse(cx - 1, cy + 2, length - 3, 1, 'L')
    if not is_dog(kind):
        for sx in (-2, 1, 4):
            c.put(int(cx + sx), top, 'D'); c.put(int(cx + sx), top + 1, 'D')
    for i in (0, 2):
        leg(i, 'B')
    return int(cx - length) - 6, top - 8  # head position


def side_head(c, kind, hx, hy, ears_back=False, eyes='open'):
    if is_dog(kind):
        rows = DOG_SIDE_HEAD_EARS_BACK if ears_back else DOG_SIDE_HEAD
    else:
        rows = CAT_SIDE_HEAD_EARS_BACK if ears_back else CAT_SIDE_HEAD
    c.stamp(hx, hy, rows)
    if is_dog(kind):
        # collar where head meets body
        c.put(hx + 7, hy + 10, 'C'); c.put(hx + 8, hy + 10, 'C'); c.put(hx + 8, hy + 9, 'C')
    ex, ey = (hx + 3, hy + 3) if is_dog(kind) else (hx + 2, hy + 6)
    if eyes == 'closed':
        c.rect(ex, ey, ex + 1, ey + 1, 'B'); c.put(ex, ey + 1, 'E'); c.put(ex + 1, ey + 1, 'E')
    elif eyes == 'happy':
        c.rect(ex, ey, ex + 1, ey + 1, 'B'); c.put(ex, ey + 1, 'E'); c.put(ex + 1, ey, 'E')


def finish(c):
    c.outline()
    c.shade(SHADES)
    return c


# ---- poses ----------------------------------------------------------------------------------------

def front_pose(kind, eyes='open', bob=0, lift=(0, 0), tail=0, paw=None, ear_twitch=False, tongue=False):
    c = Canvas(W, H)
    front_tail(c, kind, tail)
    hx, hy = front_body(c, kind, bob, lift, paw)
    c.stamp(hx, hy, DOG_FRONT_HEAD if is_dog(kind) else CAT_FRONT_HEAD)
    if ear_twitch:
        if is_dog(kind):
            c.stamp(hx + 12, hy + 1, ["..K.", ".KKK", "KKKK"])
        else:
            # right ear tilts outwards
            c.stamp(hx + 12, hy, ["  B ", " BBB", "BPPB", "PPB "])
    if eyes == 'happy':
        happy_eyes(c, hx, hy, kind)
    else:
        face(c, hx, hy, kind, eyes)
    if paw is not None:
        # the raised paw covers the mouth (licking)
        c.rect(hx + 5, hy + 10, hx + 7, hy + 12, 'B')
        c.rect(hx + 5, hy + 10, hx + 7, hy + 10, 'L')
        c.put(hx + 8, hy + 11, 'T')
    if tongue and not is_dog(kind):
        c.put(hx + 7, hy + 11, 'T'); c.put(hx + 8, hy + 11, 'T')
    return finish(c)


def back_pose(kind, bob=0, lift=(0, 0), tail=0):
    c = Canvas(W, H)
    cx = 16
    top = GROUND - 9 - bob
    wide = 7 if is_dog(kind) else 6
    c.ellipse(cx - 0.5, top + 4, wide, 4.5, 'B')
    for i, lx in enumerate((cx - 5, cx + 2)):
        up = lift[i]
        c.rect(lx, top + 6, lx + 2, GROUND - up, 'B')
        c.rect(lx, GROUND - up, lx + 2, GROUND - up, 'L')
    # tail: a dark stripe up the back that curls out beside the body
    sway = tail % 2
    front_tail(c, kind, sway)
    for k in range(4):
        c.put(cx - 1, GROUND - 2 - k, 'D' if not is_dog(kind) else 's')
        c.put(cx, GROUND - 2 - k, 'D' if not is_dog(kind) else 's')
    c.stamp(cx - 8, top - 11, DOG_BACK_HEAD if is_dog(kind) else CAT_BACK_HEAD)
    if is_dog(kind):
        c.rect(cx - 5, top, cx + 4, top, 'C')
    return finish(c)


WALK_LEGS = [
    [(-2, 0), (1, 0), (1, 0), (-2, 0)],
    [(0, 0), (0, 1), (0, 1), (0, 0)],
    [(1, 0), (-2, 0), (-2, 0), (1, 0)],
    [(0, 1), (0, 0), (0, 0), (0, 1)],
]
WALK_BOB = [0, 1, 0, 1]

RUN_LEGS = [
    [(-4, 1), (-3, 1), (3, 0), (4, 1)],
    [(1, 0), (2, 0), (-2, 1), (-1, 1)],
    [(-4, 2), (-3, 2), (4, 2), (4, 2)],
    [(-1, 0), (0, 1), (2, 2), (3, 2)],
]
RUN_BOB = [1, 0, 3, 1]


def side_pose(kind, legs, bob=0, stretch=0, tail='up', ears_back=False, eyes='open', head_dy=0, head_dx=0):
    c = Canvas(W, H)
    hx, hy = side_body(c, kind, legs, bob, stretch, tail)
    side_head(c, kind, hx + 1 + head_dx, hy + head_dy, ears_back, eyes)
    return finish(c)


def sleep_pose(kind, breath):
    """Curled up, eyes shut, tail around the front; breathing lifts the back by a pixel."""
    c = Canvas(W, H)
    cx = 16.5
    cy = GROUND - 4
    c.ellipse(cx, cy - breath * 0.5, 10, 4 + breath * 0.5, 'B')
    c.ellipse(cx + 3, cy + 2, 5, 1, 'L')
    if not is_dog(kind):
        for sx in (1, 4, 7):
            c.put(int(cx + sx), int(cy - 4 - breath * 0.5) + 1, 'D')
            c.put(int(cx + sx), int(cy - 4 - breath * 0.5) + 2, 'D')
    # tail wrapped along the bottom front
    for x in range(7, 19):
        c.put(x, GROUND, 'B'); c.put(x, GROUND - 1, 'B')
    c.put(7, GROUND - 1, 'D' if not is_dog(kind) else 'L'); c.put(7, GROUND, 'D' if not is_dog(kind) else 'L')
    # head resting on the left, facing the viewer with closed eyes
    hx, hy = 2, GROUND - 13
    if is_dog(kind):
        head = [
            "...BBBBBBB...",
            ".KKBBBBBBBKK.",
            "KKKBBBBBBBKKK",
            "KKKBBBBBBBKKK",
            "KKBEEBBBEEBKK",
            "KKBBBLLLBBBKK",
            ".KBBLLNLLBBK.",
            "..BBLLLLLBB..",
            "...BBBBBBB...",
        ]
    else:
        head = [
            ".B.........B.",
            ".BB.......BB.",
            ".BPBBDBDBBPB.",
            "BBBBBBDBBBBBB",
            "BBBBBBBBBBBBB",
            "BDEEBBBBBEEDB",
            "BBBBBLNLBBBBB",
            ".BBBLLLLLBBB.",
            "..BBBBBBBBB..",
        ]
    c.stamp(hx, hy + 3 - breath, head)
    c = finish(c)
    # the little "z" floats up beside the head
    z = Canvas(W, H)
    if breath == 0:
        z.stamp(19, 9, ["ZZZZ", "..Z.", ".Z..", "ZZZZ"])
    else:
        z.stamp(22, 2, ["ZZZZZ", "...Z.", "..Z..", ".Z...", "ZZZZZ"])
        z.stamp(18, 10, ["ZZ", "ZZ"])
    z.outline()
    for y in range(H):
        for x in range(W):
            if z.g[y][x] != '.':
                c.put(x, y, z.g[y][x])
    return c


def eat_pose(kind, frame):
    """Side view, head lowered to the bowl in front; chewing moves the head a pixel."""
    legs = [(0, 0), (1, 0), (0, 0), (1, 0)]
    c = Canvas(W, H)
    hx, hy = side_body(c, kind, legs, 0, 0, 'up2' if frame == 1 else 'up')
    dy = (7, 8, 7)[frame] if is_dog(kind) else (6, 7, 6)[frame]
    side_head(c, kind, hx - 1, hy + dy, False, 'closed' if frame == 1 else 'open')
    c = finish(c)
    return c


def teaser_pose(kind, frame):
    """Up on the hind legs, swiping a paw upwards at the feather."""
    c = Canvas(W, H)
    cx = 16
    # hind body (sitting)
    c.ellipse(cx - 0.5, GROUND - 4, 6 if not is_dog(kind) else 7, 4, 'B')
    c.ellipse(cx - 0.5, GROUND - 4, 3, 3, 'L')
    c.rect(cx - 6, GROUND - 1, cx - 4, GROUND, 'B'); c.rect(cx + 3, GROUND - 1, cx + 5, GROUND, 'B')
    front_tail(c, kind, frame % 2)
    # chest rising
    c.ellipse(cx - 0.5, GROUND - 9 - frame, 5, 4, 'B')
    c.ellipse(cx - 0.5, GROUND - 9 - frame, 2.5, 3, 'L')
    hy = GROUND - 23 - frame
    # paws: one reaches up (higher each frame), the other bent at the chest
    reach = [(cx + 6, GROUND - 16), (cx + 7, GROUND - 21), (cx + 7, GROUND - 25)][frame]
    pts = []
    x0, y0 = cx + 3, GROUND - 11 - frame
    n = max(abs(reach[0] - x0), abs(reach[1] - y0))
    for k in range(n + 1):
        pts.append((x0 + round((reach[0] - x0) * k / n), y0 + round((reach[1] - y0) * k / n)))
    for x, y in pts:
        c.rect(x, y, x + 1, y + 1, 'B')
    c.rect(reach[0], reach[1] - 1, reach[0] + 2, reach[1], 'L')
    c.rect(cx - 6, GROUND - 12 - frame, cx - 4, GROUND - 9 - frame, 'B')
    c.rect(cx - 6, GROUND - 12 - frame, cx - 4, GROUND - 12 - frame, 'L')
    c.stamp(cx - 8, hy, DOG_FRONT_HEAD if is_dog(kind) else CAT_FRONT_HEAD)
    face(c, cx - 8, hy, kind, 'big')
    if is_dog(kind):
        c.rect(cx - 4, hy + 13, cx + 3, hy + 13, 'C')
    return finish(c)


def pounce_pose(kind, frame):
    """Crouch with the rear up, leap forward, land with the paws pinning the toy."""
    if frame == 0:
        legs = [(-1, 0), (0, 0), (0, 0), (1, 0)]
        c = Canvas(W, H)
        hx, hy = side_body(c, kind, legs, -2, 1, 'up2')
        side_head(c, kind, hx, hy + 4, True, 'open')
        return finish(c)
    if frame == 1:
        legs = [(-5, 3), (-4, 3), (5, 3), (5, 3)]
        c = Canvas(W, H)
        hx, hy = side_body(c, kind, legs, 4, 2, 'stream')
        side_head(c, kind, hx - 1, hy + 1, True, 'open')
        return finish(c)
    legs = [(-3, 0), (-2, 0), (1, 0), (2, 0)]
    c = Canvas(W, H)
    hx, hy = side_body(c, kind, legs, -1, 1, 'up')
    side_head(c, kind, hx, hy + 3, False, 'happy')
    return finish(c)


def pet_sprites(kind):
    """All frames of one pet: name suffix -> Canvas."""
    out = {}
    # idle 1: blink
    out['idle1_0'] = front_pose(kind, 'open')
    out['idle1_1'] = front_pose(kind, 'half')
    out['idle1_2'] = front_pose(kind, 'closed')
    # idle 2: tail sway and an ear twitch
    out['idle2_0'] = front_pose(kind, 'open', tail=0)
    out['idle2_1'] = front_pose(kind, 'open', tail=1)
    out['idle2_2'] = front_pose(kind, 'open', tail=1, ear_twitch=True)
    # idle 3: sit and lick a paw
    out['idle3_0'] = front_pose(kind, 'open', paw=0)
    out['idle3_1'] = front_pose(kind, 'closed', paw=0)
    out['idle3_2'] = front_pose(kind, 'closed', paw=0, bob=1)
    # walking and running in four directions; right is the mirrored left
    for i in range(4):
        out[f'walk_left_{i}'] = side_pose(kind, WALK_LEGS[i], 0, head_dy=WALK_BOB[i])
        out[f'run_left_{i}'] = side_pose(kind, RUN_LEGS[i], RUN_BOB[i], stretch=2, tail='stream', ears_back=True)
        lift = [(0, 0), (1, 0), (0, 0), (0, 1)][i]
        out[f'walk_down_{i}'] = front_pose(kind, 'open', bob=WALK_BOB[i], lift=lift)
        out[f'walk_up_{i}'] = back_pose(kind, bob=WALK_BOB[i], lift=lift, tail=i)
        rlift = [(2, 0), (0, 0), (0, 2), (0, 0)][i]
        out[f'run_down_{i}'] = front_pose(kind, 'open', bob=RUN_BOB[i], lift=rlift)
        out[f'run_up_{i}'] = back_pose(kind, bob=RUN_BOB[i], lift=rlift, tail=i * 2)
    for i in range(4):
        out[f'walk_right_{i}'] = out[f'walk_left_{i}'].mirrored()
        out[f'run_right_{i}'] = out[f'run_left_{i}'].mirrored()
    out['sleep_0'] = sleep_pose(kind, 0)
    out['sleep_1'] = sleep_pose(kind, 1)
    for i in range(3):
        out[f'eat_{i}'] = eat_pose(kind, i)
    out['patted_0'] = front_pose(kind, 'happy', bob=0, tongue=True)
    out['patted_1'] = front_pose(kind, 'happy', bob=1, tail=1)
    out['attracted_0'] = front_pose(kind, 'big', ear_twitch=False)
    out['attracted_1'] = front_pose(kind, 'big', bob=1, tail=1)
    for i in range(3):
        out[f'teaser_{i}'] = teaser_pose(kind, i)
        out[f'mouse_{i}'] = pounce_pose(kind, i)
    return out
