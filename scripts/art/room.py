"""Room pieces, toys, the need bubble and its icons. Each function returns (Canvas, palette, pivot)."""

from pixel import Canvas

OUT = '#3b2630'  # the shared outline colour
BOTTOM = (0.5, 0.0)
CENTRE = (0.5, 0.5)


def _done(c, outline=True):
    if outline:
        c.outline()
    return c


# ---- floor and walls -------------------------------------------------------------------------------

def floor_tile():
    """Warm wood planks, 32 x 32, tiling in both directions (seams staggered per plank row)."""
    c = Canvas(32, 32)
    seams = [(0, 20), (10, 26), (4, 16), (14, 30)]
    for row in range(4):
        y0 = row * 8
        c.rect(0, y0, 31, y0 + 7, 'a' if row % 2 == 0 else 'b')
        c.rect(0, y0 + 7, 31, y0 + 7, 'd')          # gap between planks
        c.rect(0, y0, 31, y0, 'h')                  # top light edge
        for sx in seams[row]:
            c.rect(sx, y0, sx, y0 + 6, 'd')
        # grain
        gx = (row * 11 + 5) % 32
        c.rect(gx, y0 + 3, gx + 5, y0 + 3, 'g')
        c.rect((gx + 15) % 32, y0 + 5, (gx + 18) % 32, y0 + 5, 'g')
    pal = {'a': '#d9a878', 'b': '#d09c6c', 'd': '#a8734a', 'h': '#e8bd8e', 'g': '#c28d5e'}
    return c, pal, CENTRE


def wall_tile():
    """Soft peach wallpaper with cream stripes and tiny flowers, 32 x 32, tileable."""
    c = Canvas(32, 32)
    c.rect(0, 0, 31, 31, 'a')
    for x in (0, 16):
        c.rect(x, 0, x + 1, 31, 'b')
    for fx, fy in ((8, 6), (24, 22)):
        c.put(fx, fy, 'f'); c.put(fx - 1, fy, 'p'); c.put(fx + 1, fy, 'p'); c.put(fx, fy - 1, 'p'); c.put(fx, fy + 1, 'p')
    pal = {'a': '#f6d9c6', 'b': '#fbe9dc', 'p': '#ee9fa2', 'f': '#ffe08a'}
    return c, pal, CENTRE


def wall_skirting():
    c = Canvas(32, 6)
    c.rect(0, 0, 31, 0, 'o')
    c.rect(0, 1, 31, 1, 'h')
    c.rect(0, 2, 31, 4, 'a')
    c.rect(0, 5, 31, 5, 'd')
    pal = {'o': OUT, 'h': '#fff8ee', 'a': '#efe2cf', 'd': '#c8b49a'}
    return c, pal, (0.5, 1.0)


def window():
    """A four-pane window with a blue sky, a cloud and pink curtains."""
    c = Canvas(36, 34)
    c.rect(4, 2, 31, 27, 'f')                 # frame
    c.rect(6, 4, 29, 25, 's')                 # sky
    c.rect(6, 18, 29, 25, 'S')                # lower sky lighter
    c.rect(10, 8, 15, 9, 'w'); c.rect(8, 10, 18, 11, 'w')  # cloud
    c.rect(22, 14, 26, 15, 'w')
    c.rect(17, 4, 18, 25, 'f'); c.rect(6, 14, 29, 15, 'f')  # mullions
    c.rect(2, 27, 33, 29, 'l')                # sill
    # curtains gathered at the sides
    for x0, x1 in ((0, 5), (30, 35)):
        c.rect(x0, 0, x1, 24, 'c')
        c.rect(x0 + 2, 0, x0 + 2, 24, 'C')
    c.rect(0, 0, 35, 1, 'r')                  # rail
    pal = {'o': OUT, 'f': '#fff6e8', 's': '#8ec9ee', 'S': '#b7e0f5', 'w': '#ffffff', 'l': '#e9d6bc',
           'c': '#f2a7b0', 'C': '#dd8893', 'r': '#a8734a'}
    return _done(c), pal, BOTTOM


def rug():
    c = Canvas(52, 22)
    c.ellipse(25.5, 10.5, 25, 10, 'a')
    c.ellipse(25.5, 10.5, 21, 7, 'b')
    c.ellipse(25.5, 10.5, 16, 4, 'a')
    c.ellipse(25.5, 10.5, 10, 2, 'c')
    pal = {'o': OUT, 'a': '#c77d8e', 'b': '#f0c3a8', 'c': '#fbe3c6'}
    return _done(c), pal, CENTRE


def bed():
    """A round pet cushion: raised rim and a soft middle."""
    c = Canvas(44, 22)
    c.ellipse(21.5, 12, 21, 9, 'r')
    c.ellipse(21.5, 12, 16, 5, 'c')
    c.ellipse(21.5, 13, 13, 3, 'C')
    c.ellipse(21.5, 5, 14, 1, 'h')
    c.outline()
    c.shade({'r': 'R'})
    pal = {'o': OUT, 'r': '#e07a6c', 'R': '#bf5f55', 'h': '#f09a88', 'c': '#fff0dc', 'C': '#f3dcc0'}
    return c, pal, BOTTOM


# ---- food bowls ------------------------------------------------------------------------------------

def _bowl(colour, shade, band, food):
    c = Canvas(22, 13)
    # bowl body: wide top, narrower foot
    c.ellipse(10.5, 5, 10, 2, 'i')            # inner rim (dark inside)
    c.rect(1, 5, 20, 7, 'a')
    c.rect(2, 8, 19, 9, 'a')
    c.rect(4, 10, 17, 11, 'a')
    c.rect(1, 6, 20, 6, 'd')                  # band
    c.ellipse(10.5, 5, 10, 2, 'i')
    c.ellipse(10.5, 4.5, 8, 1, 'I')
    if food == 'kibble':
        c.ellipse(10.5, 3.5, 8, 2, 'k')
        for x, y in ((4, 3), (8, 2), (12, 3), (15, 2), (6, 4), (10, 4), (14, 4), (17, 4), (11, 1)):
            c.put(x, y, 'K')
    elif food == 'fish':
        c.ellipse(10.5, 4, 8, 1.5, 'k')
        # a little fish on top
        c.stamp(6, 0, ["..ffff.f", ".ffffffff", "fEfffff.f", ".fffff..."][:3])
    c.outline()
    c.shade({'a': 's'})
    pal = {'o': OUT, 'a': colour, 's': shade, 'd': band, 'i': '#6d5a5e', 'I': '#8a7479',
           'k': '#b8794a', 'K': '#8c5532', 'f': '#f0a070', 'E': '#2a1a22'}
    if food == 'fish':
        pal['k'] = '#f3e0c0'
    return c, pal, BOTTOM


def bowl_full():
    return _bowl('#6fa8dc', '#4f86bb', '#ffffff', 'kibble')


def bowl_empty():
    return _bowl('#6fa8dc', '#4f86bb', '#ffffff', None)


def bowl_fish_full():
    return _bowl('#f2c14e', '#d29c2e', '#e0605a', 'fish')


def bowl_fish_empty():
    return _bowl('#f2c14e', '#d29c2e', '#e0605a', None)


# ---- plant -----------------------------------------------------------------------------------------

def _plant(state):
    c = Canvas(22, 34)
    # terracotta pot
    c.rect(4, 21, 17, 23, 'p')
    c.rect(5, 24, 16, 30, 'q')
    c.rect(6, 31, 15, 32, 'q')
    c.rect(4, 21, 17, 21, 'P')
    c.rect(5, 24, 16, 24, 'r')
    c.ellipse(10.5, 21, 6, 0.5, 'e')           # soil
    if state == 'healthy':
        c.rect(10, 14, 11, 20, 's')
        leaves = [((5, 13), 3, 2, 'd'), ((16, 13), 3, 2, 'd'), ((6, 8), 3, 2, 'g'), ((15, 8), 3, 2, 'g'),
                  ((10.5, 4), 2, 4, 'g'), ((10.5, 11), 2.5, 3, 'd')]
        for (x, y), rx, ry, sym in leaves:
            c.ellipse(x, y, rx, ry, sym)
        for (x, y), rx, ry, sym in leaves:
            c.put(int(x) - 1, int(y) - 1, 'G')
    elif state == 'wilting':
        c.line([(10, 20), (10, 19), (10, 18), (10, 17), (10, 16), (11, 15), (11, 14), (12, 13), (13, 12), (14, 12)], 's')
        c.line([(11, 20), (11, 19), (11, 18), (11, 17), (11, 16)], 's')
        for (x, y), rx, ry in (((15, 13), 2, 3), ((7, 16), 3, 2), ((14, 18), 3, 2), ((17, 16), 2, 2)):
            c.ellipse(x, y, rx, ry, 'y')
        c.put(15, 14, 'Y'); c.put(7, 17, 'Y'); c.put(14, 19, 'Y')
    else:
        c.line([(10, 20), (10, 19), (9, 18), (9, 17), (8, 16), (8, 15), (7, 14)], 'w')
        c.line([(11, 20), (12, 19), (13, 18), (14, 18), (15, 19)], 'w')
        c.ellipse(6, 15, 1, 2, 'W'); c.ellipse(16, 20, 2, 1, 'W')
        c.put(4, 19, 'W'); c.put(3, 20, 'W')
    c.outline()
    pal = {'o': OUT, 'p': '#d9774e', 'P': '#ec946a', 'q': '#c4643f', 'r': '#a9502f', 'e': '#5b3a2a',
           'g': '#6cc06a', 'G': '#9be08a', 'd': '#4c9a52', 's': '#4c9a52',
           'y': '#c8c25a', 'Y': '#a39c3c', 'w': '#8a6a44', 'W': '#a7814f'}
    return c, pal, BOTTOM


def plant_healthy():
    return _plant('healthy')


def plant_wilting():
    return _plant('wilting')


def plant_withered():
    return _plant('withered')


# ---- speaker and TV --------------------------------------------------------------------------------

def speaker(pump=0):
    """A wooden speaker cabinet with a tweeter and a woofer; pump pushes the woofer out a pixel."""
    c = Canvas(18, 28)
    c.rect(1, 1, 16, 26, 'w')
    c.rect(1, 1, 16, 1, 'W')
    c.rect(3, 3, 14, 24, 'f')
    c.ellipse(8.5, 7, 2, 2, 'k'); c.put(8, 7, 'g'); c.put(9, 7, 'g')
    r = 4 + pump
    c.ellipse(8.5, 17, r, r, 'k')
    c.ellipse(8.5, 17, r - 2, r - 2, 'K')
    c.ellipse(8.5, 17, 1, 1, 'g')
    c.rect(2, 27, 4, 27, 'o'); c.rect(13, 27, 15, 27, 'o')
    c = _done(c)
    pal = {'o': OUT, 'w': '#b07a4f', 'W': '#cf9a6c', 'f': '#5e4a52', 'k': '#3e3038', 'K': '#7a6570',
           'g': '#c9b9c2'}
    return c, pal, BOTTOM


def speaker_wave(frame):
    """Sound rings on both sides of the speaker (the cabinet itself stays see-through)."""
    c = Canvas(40, 28)
    colours = ['a', 'b', 'c']
    for k in range(3):
        r = 3 + k * 3 + frame
        if r > 11:
            continue
        sym = colours[(k + frame) % 3]
        for dy in range(-r, r + 1):
            dx = int(round((r * r - dy * dy) ** 0.5 * 0.6))
            y = 16 + dy
            if abs(dy) <= r - 1:
                c.put(19 - 9 - dx, y, sym)
                c.put(20 + 9 + dx, y, sym)
    # a floating note
    nx, ny = 30 + frame, 5 - frame
    c.stamp(nx, ny, ["..nn", "..n.", "..n.", "nnn.", "nn.."])
    c.outline()
    pal = {'o': '#3b263080', 'a': '#ffd35c', 'b': '#ff9f7f', 'c': '#9fd6ff', 'n': '#ffffff'}
    return c, pal, BOTTOM


def tv(screen):
    """A little retro TV on legs; screen None is off, 0..2 are the picture frames."""
    c = Canvas(36, 32)
    c.line([(11, 0), (12, 1), (13, 2), (14, 3), (15, 4)], 'a')
    c.line([(24, 0), (23, 1), (22, 2), (21, 3), (20, 4)], 'a')
    c.rect(2, 5, 33, 26, 'b')
    c.rect(2, 5, 33, 5, 'B')
    c.rect(4, 7, 26, 24, 'k')
    c.rect(5, 8, 25, 23, 's')
    c.rect(28, 8, 31, 11, 'n'); c.rect(28, 14, 31, 17, 'n')
    c.rect(28, 20, 31, 20, 'k'); c.rect(28, 22, 31, 22, 'k')
    c.rect(6, 27, 8, 30, 'b'); c.rect(27, 27, 29, 30, 'b')
    pal = {'o': OUT, 'a': '#6b5a60', 'b': '#e58f6a', 'B': '#f5b08a', 'k': '#3e3038', 'n': '#ffe7a8',
           's': '#4a5560', 'S': '#6a7782', 'x': '#8ec9ee', 'g': '#7cc36a', 'y': '#ffe08a', 'f': '#f3907a',
           'w': '#ffffff', 'E': '#2a1a22'}
    if screen is None:
        c.line([(7, 10), (8, 10), (7, 11)], 'S')        # glass glint
    else:
        # a cartoon: sky, hills and a fish that swims across
        c.rect(5, 8, 25, 17, 'x')
        c.rect(5, 18, 25, 23, 'g')
        c.ellipse(21, 11, 2, 2, 'y')
        fx = 7 + screen * 5
        c.stamp(fx, 12, [".fff.f", "fwEfff", ".fff.f"])
        c.put(6 + (screen * 7) % 18, 20, 'y')
        c.rect(5, 8 + screen * 5, 25, 8 + screen * 5, 'S')  # scan line
        pal['S'] = '#ffffff40'
    return _done(c), pal, BOTTOM


# ---- toys ------------------------------------------------------------------------------------------

def cat_teaser(frame=None):
    """A stick in a little base, a string and a feather; frames swing the feather."""
    c = Canvas(24, 34)
    c.ellipse(11.5, 31, 5, 1.5, 'b')
    c.rect(11, 8, 12, 30, 's')
    c.rect(11, 8, 11, 30, 'S')
    tips = {None: (16, 14), 0: (15, 15), 1: (19, 12), 2: (7, 13)}
    tx, ty = tips[frame]
    # string from the stick top to the feather
    n = max(abs(tx - 12), abs(ty - 8))
    for k in range(1, n + 1):
        c.put(12 + round((tx - 12) * k / n), 8 + round((ty - 8) * k / n), 'l')
    c.put(12, 7, 'l')
    c.ellipse(tx, ty + 3, 1.5, 3, 'f')
    c.put(tx, ty + 1, 'F'); c.put(tx, ty + 3, 'F')
    c.ellipse(tx, ty + 6, 1, 1, 'p')
    c.outline()
    pal = {'o': OUT, 'b': '#8c6a8a', 's': '#e0b070', 'S': '#f4cf98', 'l': '#fff3dc', 'f': '#ff8ab0',
           'F': '#ffd0e0', 'p': '#ffd35c'}
    return c, pal, BOTTOM


def toy_mouse(frame=None):
    """A grey wind-up mouse facing left; frames wiggle the tail and the feet."""
    c = Canvas(20, 12)
    c.ellipse(9, 6.5, 6, 3.5, 'g')
    c.ellipse(5, 3, 1.5, 1.5, 'g'); c.put(5, 3, 'p')      # ear
    c.put(3, 6, 'E'); c.put(1, 8, 'n'); c.put(2, 8, 'g')
    c.rect(2, 7, 3, 8, 'g')
    tail = {None: [(15, 8), (16, 8), (17, 7), (18, 6)], 0: [(15, 8), (16, 9), (17, 9), (18, 8)],
            1: [(15, 8), (16, 7), (17, 6), (18, 6)]}[frame]
    c.line(tail, 'p')
    feet = {None: (6, 11), 0: (5, 12), 1: (7, 12)}[frame]
    c.put(feet[0], 10, 'd'); c.put(feet[1], 10, 'd')
    c.put(10, 4, 'G'); c.put(11, 4, 'G'); c.put(12, 5, 'G')  # sheen
    c.put(14, 6, 'k')                                       # wind-up key
    c.outline()
    pal = {'o': OUT, 'g': '#aab0bf', 'G': '#d4d8e2', 'p': '#f3a0b0', 'E': '#2a1a22', 'n': '#f07f8c',
           'd': '#7d8393', 'k': '#ffd35c'}
    return c, pal, BOTTOM


# ---- bubble, icons and the heart ---------------------------------------------------------------------

BUBBLE_W, BUBBLE_H, BUBBLE_BODY_CY = 24, 24, 9


def bubble():
    """Thought bubble: a round cloud with two small puffs below on the left."""
    c = Canvas(BUBBLE_W, BUBBLE_H)
    c.ellipse(11.5, BUBBLE_BODY_CY, 10.5, 8.5, 'w')
    c.ellipse(5, 20, 1.5, 1.5, 'w')
    c.ellipse(2, 22.5, 0.6, 0.6, 'w')
    c.outline()
    c.shade({'w': 's'})
    pal = {'o': '#4a4458', 'w': '#ffffff', 's': '#e4e0ea'}
    # pivot on the middle of the cloud, so an icon centred on the same point sits inside it
    return c, pal, (0.5, 1.0 - (BUBBLE_BODY_CY + 0.5) / BUBBLE_H)


def _icon(rows, pal):
    c = Canvas(len(rows[0]), len(rows))
    c.stamp(0, 0, rows)
    pal = dict(pal)
    pal.setdefault('o', OUT)
    return c, pal, CENTRE


def icon_hungry():
    return _icon([
        "....oooo....",
        "...offffo..o",
        "..offffffooo",
        ".offEffffffo",
        ".offfffffffo",
        "..offffffooo",
        "...offffo..o",
        "....oooo....",
        "............",
        "oooooooooooo",
        ".obbbbbbbbo.",
        "..oooooooo..",
    ], {'f': '#f0a070', 'E': '#2a1a22', 'b': '#6fa8dc'})


def icon_tired():
    return _icon([
        "...ooo......",
        "..oyyo......",
        ".oyyo...oooo",
        ".oyyo....oo.",
        ".oyyo...oo..",
        ".oyyyo.oooo.",
        "..oyyyo.....",
        "...ooooo.ooo",
        ".........oo.",
        "........ooo.",
        "............",
        "............",
    ], {'y': '#ffd35c'})


def icon_happy():
    return _icon([
        "............",
        "..ooo..ooo..",
        ".orrroorrro.",
        ".orwrrorrrro",
        ".orrrrrrrrro",
        ".orrrrrrrrro",
        "..orrrrrrro.",
        "...orrrrro..",
        "....orrro...",
        ".....oro....",
        "......o.....",
        "............",
    ], {'r': '#f0607a', 'w': '#ffffff'})


def icon_indifferent():
    return _icon([
        "...oooooo...",
        "..oyyyyyyo..",
        ".oyyyyyyyyo.",
        "oyyoyyyyoyyo",
        "oyyoyyyyoyyo",
        "oyyyyyyyyyyo",
        "oyyyyyyyyyyo",
        "oyyyoooooyyo",
        ".oyyyyyyyyo.",
        "..oyyyyyyo..",
        "...oooooo...",
        "............",
    ], {'y': '#ffe08a'})


def icon_curious():
    return _icon([
        "...oooooo...",
        "..obbbbbbo..",
        ".obbooooboo.",
        ".oboo..obbo.",
        "..o...obbo..",
        ".....obbo...",
        "....obbo....",
        "....oboo....",
        "....ooo.....",
        "....obbo....",
        "....obbo....",
        "....oooo....",
    ], {'b': '#7aa7ff'})


def heart():
    return _icon([
        ".ooo.ooo.",
        "orrrorrro",
        "orwrrrrro",
        "orrrrrrro",
        ".orrrrro.",
        "..orrro..",
        "...oro...",
        "....o....",
    ], {'r': '#f0607a', 'w': '#ffffff'})


def all_room():
    out = {
        'floor_tile': floor_tile(), 'wall_tile': wall_tile(), 'wall_skirting': wall_skirting(),
        'window': window(), 'rug': rug(), 'bed': bed(),
        'bowl_full': bowl_full(), 'bowl_empty': bowl_empty(),
        'bowl_fish_full': bowl_fish_full(), 'bowl_fish_empty': bowl_fish_empty(),
        'plant_healthy': plant_healthy(), 'plant_wilting': plant_wilting(), 'plant_withered': plant_withered(),
        'speaker': speaker(0), 'speaker_playing_0': speaker(0), 'speaker_playing_1': speaker(1),
        'tv_off': tv(None),
        'cat_teaser': cat_teaser(None), 'toy_mouse': toy_mouse(None),
        'bubble': bubble(), 'icon_hungry': icon_hungry(), 'icon_tired': icon_tired(), 'icon_happy': icon_happy(),
        'icon_indifferent': icon_indifferent(), 'icon_curious': icon_curious(), 'heart': heart(),
    }
    for i in range(3):
        out[f'speaker_wave_{i}'] = speaker_wave(i)
        out[f'tv_on_{i}'] = tv(i)
        out[f'cat_teaser_wave_{i}'] = cat_teaser(i)
    for i in range(2):
        out[f'toy_mouse_wiggle_{i}'] = toy_mouse(i)
    # the mouse runs both ways; the animator has no flip, so right-facing copies are drawn too
    for name in ['toy_mouse', 'toy_mouse_wiggle_0', 'toy_mouse_wiggle_1']:
        c, pal, pivot = out[name]
        out[name.replace('toy_mouse', 'toy_mouse_right')] = (c.mirrored(), pal, pivot)
    return out
