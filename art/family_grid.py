"""Explanatory pictures of the four grid libraries (pin grid, ball grid and their staggered
kinds): the pad stack, the pad spacing, the naming styles and the outline width. Drawn crisp on
pure white, which the forms recolour to the button face; holes are left unpainted so that they
take the page colour too."""

from draw import FONT, circle, minus, polygon, rect, stroke

INK = (0, 0, 0)
PAD = (196, 150, 40)      # plated copper ring
LAND = (214, 40, 40)      # ball-grid land
SILK = (150, 130, 0)      # outline
DIM = (0, 0, 150)         # dimension lines and arrows
GUIDE = (150, 150, 150)   # extension lines


def _yes(res, key):
    return res.param(key, 0, 'no') == 'yes'


def text(c, cx, y, s, rgb=INK):
    """5 x 7 glyphs, centred on cx."""
    x = cx - (6 * len(s) - 1) // 2
    for ch in s:
        for gy, bits in enumerate(FONT.get(ch, FONT['?']).split()):
            for gx, bit in enumerate(bits):
                if bit == '1':
                    c.put(x + gx, y + gy, rgb)
        x += 6


def pad(c, cx, cy, r, lands, hole=None):
    shape = circle(cx, cy, r)
    if not lands and hole:
        shape = minus(shape, circle(cx, cy, hole))
    c.fill(shape, LAND if lands else PAD, hard=True)


def head(c, x, y, dx, dy, size=5):
    """An arrow head with its tip at (x, y), pointing along (dx, dy) (a unit axis)."""
    px, py = -dy, dx
    c.fill(polygon([(x, y), (x - dx * size + px * size / 2, y - dy * size + py * size / 2),
                    (x - dx * size - px * size / 2, y - dy * size - py * size / 2)]), DIM, hard=True)


def dimension(c, x0, y0, x1, y1):
    """A dimension line between two points on one axis, arrow heads at both ends."""
    c.fill(stroke([(x0, y0), (x1, y1)], 1.2), DIM, hard=True)
    if y0 == y1:
        head(c, x0, y0, -1, 0)
        head(c, x1, y1, 1, 0)
    else:
        head(c, x0, y0, 0, -1)
        head(c, x1, y1, 0, 1)


def guide(c, points):
    c.fill(stroke(points, 1.0), GUIDE, hard=True)


def padstack(c, res, k):
    """One pad seen from above with its diameter (and the hole's, when it has one)."""
    lands = _yes(res, 'lands')
    cx, cy, r, h = 75, 66, 40, 16
    pad(c, cx, cy, r, lands, None if lands else h)
    guide(c, [(cx - r, cy), (cx - r, 132)])
    guide(c, [(cx + r, cy), (cx + r, 132)])
    dimension(c, cx - r + 1, 126, cx + r - 1, 126)
    if not lands:
        dimension(c, cx - h + 1, cy, cx + h - 1, cy)


def spacing(c, res, k):
    """Pads of a grid with the distances between their centres. Staggered: the horizontal and
    vertical distance between a pad and its diagonal neighbour in the other grid."""
    lands = _yes(res, 'lands')
    if _yes(res, 'staggered'):
        outer = [(40, 44), (120, 44), (40, 124), (120, 124)]
        inner = [(80, 84), (160, 84)]
        guide(c, [(40, 30), (40, 14)])
        guide(c, [(80, 70), (80, 14)])
        dimension(c, 41, 18, 79, 18)
        guide(c, [(26, 44), (10, 44)])
        guide(c, [(66, 84), (10, 84)])
        dimension(c, 14, 45, 14, 83)
        c.fill(stroke([(50, 54), (70, 74)], 1.0), GUIDE, hard=True)
        for x, y in outer + inner:
            pad(c, x, y, 13, lands, None if lands else 5)
        return
    guide(c, [(45, 50), (45, 14)])
    guide(c, [(95, 50), (95, 14)])
    dimension(c, 46, 18, 94, 18)
    guide(c, [(45, 50), (12, 50)])
    guide(c, [(45, 100), (12, 100)])
    dimension(c, 16, 51, 16, 99)
    for x in (45, 95, 145):
        for y in (50, 100):
            pad(c, x, y, 14, lands, None if lands else 5)


def _letters(n):
    alphabet = 'ABCDEFGHJKLMNPRTUVWY'
    s = ''
    while n > 0:
        s = alphabet[(n - 1) % 20] + s
        n = (n - 1) // 20
    return s


def naming(c, res, k):
    """The top-left corner of a grid inside its chamfered outline, every pad named. Plain grids
    are 10 columns wide (numbers 1, 2, 3, 11, ...); staggered ones 11 positions wide, outer pads
    on the odd positions of the odd rows, inner pads on the even positions of the even rows."""
    lands = _yes(res, 'lands')
    numeric = res.param('style', 0) == 'numeric'
    c.fill(stroke([(8, 150), (8, 30), (30, 8), (150, 8)], 2.0), SILK, hard=True)
    if _yes(res, 'staggered'):
        n = 6  # outer grid 6 x 6, inner 5 x 5: rows 11 positions wide
        for prow in (1, 2, 3):
            for pcol in range(1, 7):
                if (prow + pcol) % 2:
                    continue
                if numeric:
                    row = (prow + 1) // 2
                    if prow % 2:
                        name = (row - 1) * (2 * n - 1) + pcol
                    else:
                        name = (row - 1) * (2 * (n - 1) + 1) + pcol
                    name = str(name)
                else:
                    name = _letters(prow) + str(pcol)
                x, y = 28 + 22 * (pcol - 1), 34 + 40 * (prow - 1)
                pad(c, x, y, 8, lands, None if lands else 3)
                text(c, x, y + 11, name)
        return
    for row in (1, 2, 3):
        for col in (1, 2, 3):
            x, y = 38 + 40 * (col - 1), 34 + 40 * (row - 1)
            pad(c, x, y, 11, lands, None if lands else 4)
            name = str((row - 1) * 10 + col) if numeric else _letters(row) + str(col)
            text(c, x, y + 14, name)


def outline(c, res, k):
    """A corner of the silkscreen outline, its width marked by two arrows pointing at its edges."""
    w = 8
    c.fill(stroke([(40, 136), (40, 50), (70, 20), (120, 20)], w), SILK, hard=True)
    y = 100
    c.fill(stroke([(6, y), (35, y)], 1.2), DIM, hard=True)
    head(c, 35, y, 1, 0)
    c.fill(stroke([(45, y), (74, y)], 1.2), DIM, hard=True)
    head(c, 45, y, -1, 0)
