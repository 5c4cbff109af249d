"""Explanatory pictures of the package-family wizard forms (LCC, quad, DIP, SO, edge connector).

Each picture is drawn on pure white, which the forms recolour to the button face at run time, so
nothing that must stay visible is white. Drawn with the shapes of draw.py; parameters come from the
manifest section (see art/manifest).
"""

import math

from draw import ManifestError, circle, polygon, rect, rrect, stroke

PAD = (196, 136, 36)        # copper
PAD_ONE = (150, 96, 16)     # the first pad, a darker copper
INK = (40, 40, 40)          # silkscreen outline and the package body
DIM = (28, 84, 200)         # dimension arrows
MARK = (222, 52, 40)        # a first-pad choice, under its radio button
TURN = (0, 128, 64)         # the numbering arrow
HOLE = (255, 255, 255)


def _head(c, tip, ux, uy, size, colour):
    """A solid arrow head with its tip at `tip`, pointing along (ux, uy)."""
    px, py = -uy, ux
    x, y = tip
    bx, by = x - ux * size, y - uy * size
    c.fill(polygon([(x, y), (bx + px * size * 0.5, by + py * size * 0.5),
                    (bx - px * size * 0.5, by - py * size * 0.5)]), colour)


def dimension(c, a, b, colour=DIM, width=1.2, head=5):
    """A measuring arrow from a to b with heads at both ends."""
    c.fill(stroke([a, b], width), colour)
    dx, dy = b[0] - a[0], b[1] - a[1]
    n = math.hypot(dx, dy) or 1.0
    ux, uy = dx / n, dy / n
    _head(c, b, ux, uy, head, colour)
    _head(c, a, -ux, -uy, head, colour)


def pad(c, cx, cy, w, h, colour=PAD, round_ends=False):
    r = min(w, h) / 2.0 if round_ends else 0
    c.fill(rrect(cx - w / 2.0, cy - h / 2.0, cx + w / 2.0, cy + h / 2.0, r), colour)


# ---- single pads --------------------------------------------------------------------------------

def single_pad(c, res, k):
    """One pad, its X size measured below it and its Y size beside it (the edits sit there)."""
    w, h = res.param('padw', k), res.param('padh', k)
    cx, cy = c.w * 0.42, c.h * 0.45
    pad(c, cx, cy, w, h, round_ends=res.param('rounded', k, 0) == 1)
    x0, x1, y0, y1 = cx - w / 2.0, cx + w / 2.0, cy - h / 2.0, cy + h / 2.0
    below = y1 + 10
    c.fill(stroke([(x0, y1 + 2), (x0, below + 4)], 1), DIM)
    c.fill(stroke([(x1, y1 + 2), (x1, below + 4)], 1), DIM)
    dimension(c, (x0, below), (x1, below))
    side = x1 + 14
    c.fill(stroke([(x1 + 2, y0), (side + 4, y0)], 1), DIM)
    c.fill(stroke([(x1 + 2, y1), (side + 4, y1)], 1), DIM)
    dimension(c, (side, y0), (side, y1))


def shape(c, res, k):
    """A pad in the shape a shape box chooses: round ends or square corners."""
    pad(c, c.w / 2.0, c.h / 2.0, c.w * 0.34, c.h * 0.78, round_ends=res.param('shape', k) == 'round')


def finger(c, res, k):
    """An edge-connector finger running into the board edge, with both sizes measured."""
    w, h = res.param('padw', k), res.param('padh', k)
    cx, top = c.w * 0.4, 14
    c.fill(rect(4, top + h + 6, c.w - 4, top + h + 8), INK)          # the board edge
    pad(c, cx, top + h / 2.0, w, h)
    dimension(c, (cx - w / 2.0, top + h + 18), (cx + w / 2.0, top + h + 18))
    dimension(c, (cx + w / 2.0 + 14, top), (cx + w / 2.0 + 14, top + h))


# ---- the four-sided ring of the LCC and quad packages ---------------------------------------------

def ring(c, res, k):
    """Explains the outline width or the spacings of a pad ring, by the corner it shows."""
    what = res.param('what', k)
    inside = res.param('outline', k, 'ends') == 'inside'
    pitch, first = 26, 74
    top_y, left_x = 36, 30
    for i in range(5):                              # the top row, pads standing upright
        pad(c, first + i * pitch, top_y, 12, 36)
    for j in range(3):                              # the left column, pads lying down
        pad(c, left_x, top_y + 44 + j * pitch, 36, 12)
    if what == 'outline':
        if inside:
            y = top_y + 18 + 12
            x = left_x + 18 + 12
        else:
            y = top_y - 18
            x = left_x - 18
        c.fill(stroke([(c.w - 6, y), (x + 10, y), (x, y + 10), (x, c.h - 6)], 5), INK)
        dimension(c, (c.w - 16, y - 14), (c.w - 16, y - 2.5), head=4)
        dimension(c, (c.w - 16, y + 14), (c.w - 16, y + 2.5), head=4)
    elif what == 'spacing':
        dimension(c, (first, top_y + 26), (first + pitch, top_y + 26))               # pitch X
        dimension(c, (left_x + 26, top_y + 44), (left_x + 26, top_y + 44 + pitch))   # pitch Y
        dimension(c, (left_x, top_y - 28), (first, top_y - 28))                      # row offset X
        dimension(c, (left_x - 22, top_y), (left_x - 22, top_y + 44))                # row offset Y
        c.fill(stroke([(left_x, top_y - 32), (left_x, top_y + 30)], 1), DIM)
        c.fill(stroke([(first, top_y - 32), (first, top_y - 20)], 1), DIM)
        c.fill(stroke([(left_x - 26, top_y), (first - 8, top_y)], 1), DIM)
    else:
        raise ManifestError('%s: ring shows outline or spacing, not %r' % (res.name, what))


def choices(c, res, k):
    """The whole pad ring with the eight first-pad choices marked where the radio buttons lie.

    `marks` lists the centres of the buttons, picture coordinates; the body between them leaves
    room for the naming-direction picture, which the form lays over it."""
    pts = [tuple(int(v) for v in p.split(',')) for p in res.params['marks'].split()]
    if len(pts) != 8:
        raise ManifestError('%s: eight first-pad marks are needed' % res.name)
    xs = sorted({p[0] for p in pts})
    ys = sorted({p[1] for p in pts})
    (xl, xm, xr), (yt, ym, yb) = xs, ys
    body = (xl + 14, yt + 12, xr - 14, yb - 12)
    c.fill(rect(body[0], body[1], body[2], body[3]), INK)
    c.fill(rect(body[0] + 2, body[1] + 2, body[2] - 2, body[3] - 2), (255, 255, 255))
    # Pads between the marks along each side; the marks themselves stand for the chosen pads.
    n = res.param('pads', k, 3)
    for a, b in ((xl, xm), (xm, xr)):
        for i in range(1, n + 1):
            x = a + (b - a) * i / (n + 1.0)
            pad(c, x, yt, 6, 14)
            pad(c, x, yb, 6, 14)
    for a, b in ((yt, ym), (ym, yb)):
        x_pad = 1
        for i in range(1, x_pad + 1):
            y = a + (b - a) * i / (x_pad + 1.0)
            pad(c, xl, y, 14, 6)
            pad(c, xr, y, 14, 6)
    for x, y in pts:
        c.fill(circle(x, y, 11), MARK)
        pad(c, x, y, 8, 8, PAD_ONE)


def turn(c, res, k):
    """The numbering arrow round the package: clockwise or counter-clockwise."""
    clockwise = res.param('direction', k) == 'clockwise'
    cx, cy = c.w / 2.0, c.h / 2.0
    rx, ry = c.w / 2.0 - 8, c.h / 2.0 - 6
    # An open ellipse from the left end over the top (clockwise seen on screen) or mirrored.
    pts = []
    for i in range(0, 29):
        t = math.pi + math.pi * 1.6 * i / 28.0       # from the left, over the top, round the right
        x = cx + rx * math.cos(t)
        pts.append((x if clockwise else c.w - x, cy + ry * math.sin(t)))
    c.fill(stroke(pts, 2.4), TURN)
    (ax, ay), (bx, by) = pts[-2], pts[-1]
    n = math.hypot(bx - ax, by - ay) or 1.0
    _head(c, (bx + (bx - ax) / n * 3, by + (by - ay) / n * 3), (bx - ax) / n, (by - ay) / n, 8, TURN)


# ---- two columns: DIP and SO ------------------------------------------------------------------------

def _columns(c, n, x1, x2, y0, pitch, through_hole, w=22, h=12):
    for j in range(n):
        for x in (x1, x2):
            first = j == 0 and x == x1
            if through_hole and not first:
                c.fill(circle(x, y0 + j * pitch, h / 2.0 + 1), PAD)
            else:
                pad(c, x, y0 + j * pitch, w, h, PAD_ONE if first else PAD)
            if through_hole:
                c.fill(circle(x, y0 + j * pitch, 2.5), HOLE)


def columns(c, res, k):
    """Two pad columns: the distances between them (`what` spacing), the body outline with its
    notch (outline) or the package with room for the two pad counts (package)."""
    what = res.param('what', k)
    th = res.param('holes', k, 0) == 1
    n = res.param('rows', k, 4)
    x1, x2 = c.w * 0.22, c.w * 0.78
    y0 = 24
    pitch = (c.h - 48) / max(1, n - 1)
    _columns(c, n, x1, x2, y0, pitch, th)
    top, bottom = y0 - pitch / 2.0 + 4, y0 + (n - 1) * pitch + pitch / 2.0 - 4
    if what == 'spacing':
        dimension(c, (x1, c.h - 8), (x2, c.h - 8))
        c.fill(stroke([(x1, c.h - 14), (x1, c.h - 4)], 1), DIM)
        c.fill(stroke([(x2, c.h - 14), (x2, c.h - 4)], 1), DIM)
        dimension(c, (c.w / 2.0, y0), (c.w / 2.0, y0 + pitch))
        c.fill(stroke([(x1 + 14, y0), (c.w / 2.0 + 6, y0)], 1), DIM)
        c.fill(stroke([(c.w / 2.0 - 6, y0 + pitch), (x2 - 14, y0 + pitch)], 1), DIM)
        return
    l, r = x1 + 22, x2 - 22
    mid, notch = c.w / 2.0, 7
    c.fill(stroke([(mid - notch, max(top, 6)), (l, max(top, 6)), (l, bottom), (r, bottom),
                   (r, max(top, 6)), (mid + notch, max(top, 6))], 3), INK)
    arc = [(mid + notch * math.cos(math.pi * i / 12.0), max(top, 6) + notch * math.sin(math.pi * i / 12.0))
           for i in range(13)]
    c.fill(stroke(arc, 3), INK)
    if what == 'outline':
        dimension(c, (l - 14, bottom - 20), (l - 1.5, bottom - 20), head=4)
        dimension(c, (l + 14, bottom - 20), (l + 1.5, bottom - 20), head=4)
    elif what != 'package':
        raise ManifestError('%s: columns shows spacing, outline or package, not %r' % (res.name, what))


def stack(c, res, k):
    """A through-hole pad cut through the board: the outer layers above and below, a middle
    layer, and the hole, each with its size measured."""
    cx = c.w * 0.4
    board = (cx - 70, 40, cx + 70, 110)
    c.fill(rect(board[0], board[1], board[2], board[3]), (214, 214, 200))
    c.fill(rect(cx - 8, 36, cx + 8, 114), (255, 255, 255))         # the hole through it
    for y, half in ((38, 34), (75, 26), (112, 34)):
        c.fill(rect(cx - half, y - 3, cx - 8, y + 3), PAD)
        c.fill(rect(cx + 8, y - 3, cx + half, y + 3), PAD)
    dimension(c, (cx - 34, 24), (cx + 34, 24))                        # outer, top
    dimension(c, (cx - 26, 88), (cx + 26, 88))                        # middle
    dimension(c, (cx - 34, 128), (cx + 34, 128))                      # outer, bottom
    dimension(c, (cx - 8, 62), (cx + 8, 62), head=3)                  # hole


# ---- the edge connector -----------------------------------------------------------------------------

def fingers(c, res, k):
    """A row of fingers at the board edge: their pitch (spacing) or the whole connector with
    finger 1 marked where the numbering starts (connector, `start` left or right)."""
    what = res.param('what', k)
    n = res.param('count', k, 8)
    pitch = (c.w - 40) / (n - 1.0)
    edge = c.h - 16
    c.fill(rect(4, 8, c.w - 4, edge), (214, 214, 200))
    c.fill(rect(4, edge, c.w - 4, edge + 2), INK)
    for i in range(n):
        x = 20 + i * pitch
        pad(c, x, edge - 20, pitch * 0.5, 36)
    if what == 'spacing':
        dimension(c, (20, c.h - 6), (20 + pitch, c.h - 6))
        return
    if what != 'connector':
        raise ManifestError('%s: fingers shows spacing or connector, not %r' % (res.name, what))
    first = 20 if res.param('start', k) == 'left' else 20 + (n - 1) * pitch
    c.fill(circle(first, edge - 48, 6), MARK)
    pad(c, first, edge - 20, pitch * 0.5, 36, PAD_ONE)


def along(c, res, k):
    """A straight numbering arrow, left to right or right to left."""
    right = res.param('direction', k) == 'right'
    y = c.h / 2.0
    a, b = (8, y), (c.w - 8, y)
    if not right:
        a, b = b, a
    c.fill(stroke([a, (b[0] - 6 if right else b[0] + 6, y)], 3), TURN)
    _head(c, b, 1 if right else -1, 0, 10, TURN)
