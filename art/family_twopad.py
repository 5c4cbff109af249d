"""Explanatory pictures of the two-pad families: capacitor, diode and resistor.

One drawer per subject; the manifest gives each picture its size, background and, where a
subject has variants, `variant`. Everything is filled crisply (no blended edges), so each pixel
is one of the few colours named here: the capacitor's and diode's forms recolour the classic
greys (#C0C0C0 face, #808080 shadow, white highlight) and the resistor's form the white
background, and a blended edge would keep a colour no pass maps.
"""

import math

from draw import circle, polygon, rect, stroke

INK = (0, 0, 0)               # dimension lines, arrows, outlines
COPPER = (200, 136, 24)       # pads
HOLE = (32, 32, 32)           # drilled hole
BOARD = (0, 112, 64)          # board substrate
BOARD_EDGE = (0, 72, 40)
SILK = (248, 232, 0)          # silkscreen outline on a board
BODY = (72, 104, 184)         # a component's body
BODY_DARK = (40, 64, 128)
LEAD = (150, 150, 160)        # component leads (not one of the recoloured greys)
BAND = (224, 64, 48)          # resistor bands, polarity marks


def _frame(c, res):
    """The sunken edge of the classic look: shadow top-left, highlight bottom-right. Only the
    capacitor's and diode's pictures have it (their forms map both greys)."""
    if res.param('bevel', 0, 'no') != 'yes':
        return
    # One pixel in from the edge: the picture's corners keep the background colour.
    w, h = c.w - 1, c.h - 1
    c.fill(rect(1, 1, w, 2), (128, 128, 128), hard=True)
    c.fill(rect(1, 1, 2, h), (128, 128, 128), hard=True)
    c.fill(rect(1, h - 1, w, h), (255, 255, 255), hard=True)
    c.fill(rect(w - 1, 1, w, h), (255, 255, 255), hard=True)


def _line(c, x0, y0, x1, y1, width=1.0, colour=INK):
    c.fill(stroke([(x0, y0), (x1, y1)], width), colour, hard=True)


def _box(c, x0, y0, x1, y1, colour=INK, width=1.0):
    for a, b in (((x0, y0), (x1, y0)), ((x1, y0), (x1, y1)), ((x1, y1), (x0, y1)), ((x0, y1), (x0, y0))):
        _line(c, a[0], a[1], b[0], b[1], width, colour)


def _head(c, x, y, dx, dy, size=5.0, colour=INK):
    """An arrow head with its tip at (x, y), pointing along (dx, dy)."""
    n = math.hypot(dx, dy) or 1.0
    ux, uy = dx / n, dy / n
    bx, by = x - ux * size, y - uy * size
    px, py = -uy * size * 0.5, ux * size * 0.5
    c.fill(polygon([(x, y), (bx + px, by + py), (bx - px, by - py)]), colour, hard=True)


def _dimension(c, x0, y0, x1, y1, colour=INK):
    """A dimension line with an arrow head at each end."""
    _line(c, x0, y0, x1, y1, 1.0, colour)
    _head(c, x0, y0, x0 - x1, y0 - y1, colour=colour)
    _head(c, x1, y1, x1 - x0, y1 - y0, colour=colour)


def _dashed(c, x0, y0, x1, y1, dash=4, colour=INK):
    n = max(1, int(math.hypot(x1 - x0, y1 - y0) // dash))
    for i in range(0, n, 2):
        a, b = i / n, min(1.0, (i + 1) / n)
        _line(c, x0 + (x1 - x0) * a, y0 + (y1 - y0) * a, x0 + (x1 - x0) * b, y0 + (y1 - y0) * b, 1.0, colour)


def _round_pad(c, cx, cy, r, hole=0.0):
    c.fill(circle(cx, cy, r), COPPER, hard=True)
    if hole:
        c.fill(circle(cx, cy, hole), HOLE, hard=True)


def _square_pad(c, cx, cy, hw, hh):
    c.fill(rect(cx - hw, cy - hh, cx + hw, cy + hh), COPPER, hard=True)


# ---- Page 1: the board technology --------------------------------------------------------------

def board(c, res, k):
    """A piece of board with a component on it: through hole (leads through the board) or surface
    mount (a chip soldered on its pads)."""
    _frame(c, res)
    w, h = c.w, c.h
    top, bot = h * 0.55, h * 0.70
    c.fill(rect(10, top, w - 10, bot), BOARD, hard=True)
    _line(c, 10, bot, w - 10, bot, 1.0, BOARD_EDGE)
    cx = w / 2
    if res.param('variant', k) == 'smd':
        _square_pad(c, cx - 28, top - 2, 14, 2)
        _square_pad(c, cx + 28, top - 2, 14, 2)
        c.fill(rect(cx - 32, top - 22, cx + 32, top - 4), BODY, hard=True)
        c.fill(rect(cx - 40, top - 20, cx - 32, top - 4), LEAD, hard=True)
        c.fill(rect(cx + 32, top - 20, cx + 40, top - 4), LEAD, hard=True)
    else:
        for x in (cx - 34, cx + 34):
            c.fill(rect(x - 3, top - 24, x + 3, bot + 10), LEAD, hard=True)
            _square_pad(c, x, top - 1, 9, 1)
            _square_pad(c, x, bot + 1, 9, 1)
        c.fill(rect(cx - 34, top - 27, cx + 34, top - 21), LEAD, hard=True)
        c.fill(rect(cx - 24, top - 36, cx + 24, top - 12), BODY, hard=True)


# ---- Page 2: the pad dimensions ----------------------------------------------------------------

def padstack(c, res, k):
    """A through-hole pad stack in section: the top, internal and bottom pads with their widths,
    and the hole between them."""
    _frame(c, res)
    w, h = c.w, c.h
    cx = w * 0.45
    layers = ((h * 0.22, 46), (h * 0.50, 32), (h * 0.78, 46))
    hole = 14
    c.fill(rect(cx - 60, layers[0][0] + 3, cx + 60, layers[2][0] - 3), BOARD, hard=True)
    for y, half in layers:
        c.fill(rect(cx - half, y - 3, cx + half, y + 3), COPPER, hard=True)
    c.fill(rect(cx - hole, layers[0][0] - 3, cx + hole, layers[2][0] + 3), HOLE, hard=True)
    # Widths to the right of the stack, the hole below it.
    for y, half in layers:
        _dashed(c, cx + half, y, w - 24, y)
    _dimension(c, cx - layers[0][1], layers[0][0] - 10, cx + layers[0][1], layers[0][0] - 10)
    _dimension(c, cx - layers[1][1], layers[1][0] - 10, cx + layers[1][1], layers[1][0] - 10)
    _dimension(c, cx - layers[2][1], layers[2][0] + 10, cx + layers[2][1], layers[2][0] + 10)
    _dimension(c, cx - hole, h - 8, cx + hole, h - 8)


def smpad(c, res, k):
    """A surface-mount pad with its X and Y sizes."""
    _frame(c, res)
    w, h = c.w, c.h
    x0, y0, x1, y1 = w * 0.25, h * 0.30, w * 0.70, h * 0.70
    c.fill(rect(x0, y0, x1, y1), COPPER, hard=True)
    _dimension(c, x0, y0 - 12, x1, y0 - 12)
    _dimension(c, x1 + 12, y0, x1 + 12, y1)
    _line(c, x0, y0 - 16, x0, y0 - 2)
    _line(c, x1, y0 - 16, x1, y0 - 2)
    _line(c, x1 + 2, y0, x1 + 16, y0)
    _line(c, x1 + 2, y1, x1 + 16, y1)


# ---- Page 3: the pad spacing -------------------------------------------------------------------

def padspacing(c, res, k):
    """Two pads and the distance between their centres."""
    _frame(c, res)
    w, h = c.w, c.h
    cy = h * 0.55
    a, b = w * 0.25, w * 0.75
    if res.param('variant', k) == 'smd':
        _square_pad(c, a, cy, 16, 22)
        _square_pad(c, b, cy, 16, 22)
    else:
        _round_pad(c, a, cy, 18, 7)
        _round_pad(c, b, cy, 18, 7)
    for x in (a, b):
        _line(c, x, cy - 40, x, cy + 30)
    _dimension(c, a, cy - 34, b, cy - 34)


# ---- Outline pages -----------------------------------------------------------------------------

def _clearance(c, y_body, y_pad, x):
    """The clearance: from the pads' row to the body's edge."""
    _dimension(c, x, y_pad, x, y_body)


def _line_width(c, x, y, nx, ny, width, tail=8):
    """The outline's line width, marked on the line itself: (x, y) is a point of the stroke's
    centre line and (nx, ny) the unit normal there; one arrow comes from each side, its tip on
    the stroke's edge."""
    h = width / 2
    for s in (1, -1):
        tx, ty = x + s * nx * h, y + s * ny * h
        _line(c, tx + s * nx * tail, ty + s * ny * tail, tx + s * nx, ty + s * ny)
        _head(c, tx, ty, -s * nx, -s * ny)


def outline(c, res, k):
    """The silkscreen outline around the two pads, its clearance from the pads' row and its line
    width. Variants: axial (body rectangle with leads), circle, oval, rectangle, smd (a rectangle
    round the pads), diode (axial with the cathode bar), polarised marks."""
    _frame(c, res)
    v = res.param('variant', k)
    w, h = c.w, c.h
    cy = h * 0.55
    a, b = w * 0.22, w * 0.78
    if v == 'circle':
        # The circle passes round both pads: closer pads keep it inside the picture.
        a, b = w / 2 - 34, w / 2 + 34
    smd = v in ('smd', 'smd_polar')
    if smd:
        _square_pad(c, a, cy, 14, 18)
        _square_pad(c, b, cy, 14, 18)
    else:
        _round_pad(c, a, cy, 11, 4)
        _round_pad(c, b, cy, 11, 4)
    half = 26
    top, bottom = cy - half, cy + half
    sw = 3.0
    if v in ('axial', 'diode'):
        x0, x1 = a + 34, b - 34
        _box(c, x0, top, x1, bottom, SILK, sw)
        _line(c, a + 12, cy, x0, cy, sw, SILK)
        _line(c, x1, cy, b - 12, cy, sw, SILK)
        if v == 'diode':
            xb = (a + b) / 2 + (x0 - a) / 3
            _line(c, xb, top, xb, bottom, sw, SILK)
        x_dim = x1 + 12
    elif v == 'circle':
        r = min((b - a) / 2 + 20, cy - 6, h - cy - 2)
        c.fill(circle((a + b) / 2, cy, r), SILK, hard=True)
        c.fill(circle((a + b) / 2, cy, r - sw), res.background, hard=True)
        _round_pad(c, a, cy, 11, 4)
        _round_pad(c, b, cy, 11, 4)
        top = cy - r
        x_dim = (a + b) / 2
    elif v == 'oval':
        # Stroked on `top` and `bottom`, as the boxes are.
        x0, x1 = a - 6, b + 6
        c.fill(circle(x0, cy, half + sw / 2), SILK, hard=True)
        c.fill(circle(x1, cy, half + sw / 2), SILK, hard=True)
        c.fill(rect(x0, top - sw / 2, x1, bottom + sw / 2), SILK, hard=True)
        c.fill(circle(x0, cy, half - sw / 2), res.background, hard=True)
        c.fill(circle(x1, cy, half - sw / 2), res.background, hard=True)
        c.fill(rect(x0, top + sw / 2, x1, bottom - sw / 2), res.background, hard=True)
        _round_pad(c, a, cy, 11, 4)
        _round_pad(c, b, cy, 11, 4)
        x_dim = (a + b) / 2
    else:   # rectangle, smd, smd_polar
        _box(c, a - 26, top, b + 26, bottom, SILK, sw)
        if v == 'smd_polar':
            _line(c, a - 18, top + 6, a - 18, bottom - 6, sw, SILK)
        x_dim = (a + b) / 2
    _clearance(c, top, cy, x_dim)
    # The line width, on the outline away from the clearance: the circle's upper right, elsewhere
    # the top edge between the clearance and the body's left end.
    if v == 'circle':
        d = math.sqrt(0.5)
        _line_width(c, (a + b) / 2 + (r - sw / 2) * d, cy - (r - sw / 2) * d, d, -d, sw)
    else:
        left = x0 if v in ('axial', 'diode') else a
        _line_width(c, (left + (a + b) / 2) / 2, top, 0, -1, sw)


# ---- The capacitor's small choice pictures --------------------------------------------------------

def symbol(c, res, k):
    """A small picture beside a choice box: the capacitor symbol (polarised or not), the mounting
    style (axial or radial leads) or the outline geometry (circle, oval, rectangle)."""
    _frame(c, res)
    v = res.param('variant', k)
    w, h = c.w, c.h
    cx, cy = w / 2, h / 2
    if v in ('nonpolar', 'polar'):
        _line(c, 6, cy, cx - 4, cy, 2)
        _line(c, cx + 4, cy, w - 6, cy, 2)
        _line(c, cx - 4, cy - 12, cx - 4, cy + 12, 3)
        if v == 'polar':
            c.fill(stroke([(cx + 6, cy - 12), (cx + 3, cy), (cx + 6, cy + 12)], 3), INK, hard=True)
            _line(c, cx - 16, cy - 13, cx - 10, cy - 13, 1.5, BAND)
            _line(c, cx - 13, cy - 16, cx - 13, cy - 10, 1.5, BAND)
        else:
            _line(c, cx + 4, cy - 12, cx + 4, cy + 12, 3)
    elif v == 'axial':
        _line(c, 4, cy, w - 4, cy, 2, LEAD)
        c.fill(rect(cx - 14, cy - 8, cx + 14, cy + 8), BODY, hard=True)
    elif v == 'radial':
        c.fill(rect(cx - 10, 4, cx + 10, cy + 6), BODY, hard=True)
        _line(c, cx - 5, cy + 6, cx - 5, h - 4, 2, LEAD)
        _line(c, cx + 5, cy + 6, cx + 5, h - 4, 2, LEAD)
    elif v == 'circle':
        c.fill(circle(cx, cy, 14), SILK, hard=True)
        c.fill(circle(cx, cy, 11), res.background, hard=True)
    elif v == 'oval':
        for x in (cx - 10, cx + 10):
            c.fill(circle(x, cy, 11), SILK, hard=True)
        c.fill(rect(cx - 10, cy - 11, cx + 10, cy + 11), SILK, hard=True)
        for x in (cx - 10, cx + 10):
            c.fill(circle(x, cy, 8), res.background, hard=True)
        c.fill(rect(cx - 10, cy - 8, cx + 10, cy + 8), res.background, hard=True)
    elif v == 'rectangle':
        _box(c, cx - 20, cy - 11, cx + 20, cy + 11, SILK, 3)
    else:
        raise ValueError('%s: unknown symbol %r' % (res.name, v))
