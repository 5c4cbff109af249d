#!/usr/bin/env python3
"""Draws every picture the libraries carry as resources, from the manifest beside this script.

No artwork is stored in the repository: the build runs this script (Python 3 standard library
only) and compiles what it writes into the libraries.

    draw.py --manifest art/manifest --out <dir>         draw everything
    draw.py --manifest art/manifest --list-outputs      files a full run writes (relative to --out)
    draw.py --manifest art/manifest --list-groups       resource groups, one per resource script

Written under --out:
    <group>/<NAME>.img          alpha image: zlib stream (best level) of
                                [UInt32 N = 40 + W*4*H][BITMAPINFOHEADER, 40 bytes][BGRA rows,
                                bottom-up, straight alpha], stored as RCDATA
    <group>/<NAME>.bmp          plain bitmap file, stored as BITMAP: 24-bit, or with `depth = 8`
                                its own colours (at most 256) in a table and the rows run-length
                                encoded (BI_RLE8)
    <group>.rc                  resource script naming every resource of the group
    include/art_colours.h       per resource: sizes, frame names, centre colour of every frame
    contact-sheet.png           every picture magnified and labelled, to look at
"""

import argparse
import configparser
import importlib
import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# Colours a painting test sees as backgrounds or fills of its own (the XP colour table, the panel
# and button colours the controls paint with, common system colours). A skin's centre colour must
# differ from all of them, or a test could not tell the skin from what lies around it.
RESERVED = {
    0x000000, 0xFFFFFF, 0xC0C0C0, 0x808080, 0xFF00FF,
    0xEFEBDE, 0x316AC5, 0xC4C3BF, 0xF1F1ED, 0xA1A192,   # XP table (as RGB)
    0xECE9D8, 0xFFF7F7, 0xA09F9C, 0xBBBAB8, 0xD8D8D8,   # panel face and its edges
    0xB6BDD2, 0x8592B5, 0x0A246A,                       # hot, pressed, hot frame
    0xF0F0F0, 0xD4D0C8, 0xE3E3E3, 0xA0A0A0, 0x696969,   # system colours of the test machines
    0x0078D7, 0x6D6D6D, 0x000080, 0x0A246A, 0xDFDFDF,
}


class ManifestError(Exception):
    pass


# ----------------------------------------------------------------------------------------------
# Manifest

def parse_colour(token):
    t = token.strip()
    if not (t.startswith('#') and len(t) == 7):
        raise ManifestError('not a colour #RRGGBB: %r' % token)
    return (int(t[1:3], 16), int(t[3:5], 16), int(t[5:7], 16))


def rgb_int(c):
    return (c[0] << 16) | (c[1] << 8) | c[2]


def parse_size(text):
    parts = text.lower().replace('x', ' ').split()
    if len(parts) != 2:
        raise ManifestError('not a size W x H: %r' % text)
    return int(parts[0]), int(parts[1])


class Resource:
    """One entry of the manifest: a named picture with its cells (frames) and how to draw them."""

    KINDS = ('img', 'bmp')

    def __init__(self, name, section):
        self.name = name
        s = dict(section)
        try:
            self.kind = s.pop('kind')
            if self.kind not in self.KINDS:
                raise ManifestError('kind must be img or bmp')
            self.group = s.pop('group', 'controls')
            if not self.group.replace('_', '').isalnum() or not self.group.isascii():
                raise ManifestError('a group name is letters, digits and _ (it names a CMake target)')
            self.width, self.height = parse_size(s.pop('size'))
            self.cell_w, self.cell_h = parse_size(s.pop('cell'))
            self.cols, self.rows, self.layout = self._layout(s.pop('layout', '1 stacked'))
            self.states = s.pop('states', 'picture').split()
            self.draw = s.pop('draw')
            nine = s.pop('nine', None)
            self.nine = tuple(int(v) for v in nine.split()) if nine else None
            centre = s.pop('centre', None)
            self.centre = [parse_colour(t) for t in centre.split()] if centre else None
            self.exact = s.pop('exact', 'no') == 'yes'
            key = s.pop('key', None)
            self.key, self.key_at = None, None
            if key:
                toks = key.split()
                self.key = parse_colour(toks[0])
                self.key_at = toks[1] if len(toks) > 1 else None
                if self.key_at not in (None, 'bottom-left', 'top-left'):
                    raise ManifestError('key position must be bottom-left or top-left')
            bg = s.pop('background', None)
            self.background = parse_colour(bg) if bg else None
            matte = s.pop('matte', None)
            self.matte = matte.split() if matte else None
            bd = s.pop('backdrop', None)
            self.backdrop = [parse_colour(t) for t in bd.split()] if bd else None
            if self.backdrop and len(self.backdrop) not in (1, self.frames):
                raise ManifestError('backdrop needs one colour or one per frame')
            prev = s.pop('preview', None)
            self.preview = parse_size(prev) if prev else None
            self.about = s.pop('about', '')
            self.depth = int(s.pop('depth', '24'))
            if self.depth not in (8, 24) or (self.depth == 8 and self.kind != 'bmp'):
                raise ManifestError('depth is 24, or 8 for a plain bitmap')
            # The resource's own name, when two libraries carry different pictures under one name
            # (each family's "PADSPACING"): the section name then only tells them apart here.
            self.resource = s.pop('resource', name)
            self.params = s
        except KeyError as e:
            raise ManifestError('%s: missing %s' % (name, e))
        except (ManifestError, ValueError) as e:
            raise ManifestError('%s: %s' % (name, e))
        self._check()

    @staticmethod
    def _layout(text):
        t = text.lower().split()
        if len(t) == 2 and t[1] == 'stacked':
            return 1, int(t[0]), 'stacked'
        if len(t) == 2 and t[1] == 'side':
            return int(t[0]), 1, 'side'
        if len(t) == 4 and t[1] == 'x' and t[3] == 'grid':
            return int(t[0]), int(t[2]), 'grid'
        raise ManifestError('layout must be "N stacked", "N side" or "C x R grid": %r' % text)

    @property
    def frames(self):
        return self.cols * self.rows

    @property
    def rc_type(self):
        return 'RCDATA' if self.kind == 'img' else 'BITMAP'

    @property
    def file_name(self):
        return '%s/%s.%s' % (self.group, self.resource, self.kind)

    def cell_origin(self, k):
        """Top-left corner of frame k: frames are counted row by row from the top-left cell."""
        return (k % self.cols) * self.cell_w, (k // self.cols) * self.cell_h

    def centre_rect(self):
        """The part of a cell that holds the frame's centre colour, in cell coordinates."""
        if self.nine:
            return self.nine
        cx, cy = self.cell_w // 2, self.cell_h // 2
        return cx, cy, cx + 1, cy + 1

    def _check(self):
        n = self.name
        if (self.cols * self.cell_w, self.rows * self.cell_h) != (self.width, self.height):
            raise ManifestError('%s: %d x %d cells of %d x %d do not make %d x %d' % (
                n, self.cols, self.rows, self.cell_w, self.cell_h, self.width, self.height))
        if len(self.states) != self.frames:
            raise ManifestError('%s: %d states named for %d frames' % (n, len(self.states), self.frames))
        if self.centre is not None and len(self.centre) != self.frames:
            raise ManifestError('%s: %d centre colours for %d frames' % (n, len(self.centre), self.frames))
        if self.nine:
            l, t, r, b = self.nine
            if not (0 <= l < r <= self.cell_w and 0 <= t < b <= self.cell_h):
                raise ManifestError('%s: nine-piece corners %r do not fit the cell' % (n, self.nine))
        if self.kind == 'bmp' and self.key is None and self.background is None:
            raise ManifestError('%s: a plain bitmap needs a key or a background colour' % n)

    # Per-frame parameters: a value with one token per frame gives each frame its own,
    # a single token is shared by all frames.
    def param(self, key, frame, default=None):
        raw = self.params.get(key)
        if raw is None:
            return default
        toks = raw.split()
        if len(toks) == self.frames:
            tok = toks[frame]
        elif len(toks) == 1:
            tok = toks[0]
        else:
            raise ManifestError('%s: %s has %d values for %d frames' % (self.name, key, len(toks), self.frames))
        if tok.startswith('#'):
            return parse_colour(tok)
        if tok == 'none':
            return None
        try:
            return float(tok) if '.' in tok else int(tok)
        except ValueError:
            return tok


def load_manifest(path):
    cp = configparser.ConfigParser(interpolation=None, comment_prefixes=('#', ';'),
                                   inline_comment_prefixes=(';',), default_section='defaults')
    cp.optionxform = str
    with open(path, encoding='utf-8') as f:
        cp.read_file(f)
    resources = [Resource(name, cp[name]) for name in cp.sections()]
    names = [r.name for r in resources]
    dup = {n for n in names if names.count(n) > 1}
    if dup:
        raise ManifestError('resources named twice: %s' % ', '.join(sorted(dup)))
    # Resource names are looked up without regard to case, one script per group.
    keys = [(r.group, r.resource.upper()) for r in resources]
    dup = {'%s/%s' % k for k in keys if keys.count(k) > 1}
    if dup:
        raise ManifestError('resources named twice in one group: %s' % ', '.join(sorted(dup)))
    return resources


# ----------------------------------------------------------------------------------------------
# Drawing surface: straight-alpha RGBA floats, shapes filled by supersampled coverage.

class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def get(self, x, y):
        return self.px[y * self.w + x]

    def put(self, x, y, rgb, a=1.0):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = [float(rgb[0]), float(rgb[1]), float(rgb[2]), a]

    def blend(self, x, y, rgb, a):
        """Source-over with straight alpha; a fully opaque source replaces the pixel exactly."""
        if a <= 0 or not (0 <= x < self.w and 0 <= y < self.h):
            return
        p = self.px[y * self.w + x]
        if a >= 1:
            p[0], p[1], p[2], p[3] = float(rgb[0]), float(rgb[1]), float(rgb[2]), 1.0
            return
        da = p[3] * (1 - a)
        oa = a + da
        for i in range(3):
            p[i] = (rgb[i] * a + p[i] * da) / oa
        p[3] = oa

    def fill(self, shape, paint, hard=False, ss=4, alpha=1.0):
        """Fills a shape (a function of a continuous point) with a colour or a colour function.

        Pixel (x, y) covers [x, x+1) x [y, y+1). `hard` keeps only pixels covered at least half,
        for crisp glyphs that are later keyed on a colour."""
        x0, y0, x1, y1 = getattr(shape, 'bbox', (0, 0, self.w, self.h))
        x0, y0 = max(0, int(math.floor(x0))), max(0, int(math.floor(y0)))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        offs = [(i + 0.5) / ss for i in range(ss)]
        n = float(ss * ss)
        for y in range(y0, y1):
            for x in range(x0, x1):
                hits = 0
                for oy in offs:
                    for ox in offs:
                        if shape(x + ox, y + oy):
                            hits += 1
                if not hits:
                    continue
                cov = hits / n
                if hard:
                    cov = 1.0 if cov >= 0.5 else 0.0
                rgb = paint(x, y) if callable(paint) else paint
                self.blend(x, y, rgb, cov * alpha)

    def erase(self, shape):
        """Clears every pixel the shape touches: a gap between overlapping strokes."""
        x0, y0, x1, y1 = shape.bbox
        for y in range(max(0, int(y0)), min(self.h, int(math.ceil(y1)))):
            for x in range(max(0, int(x0)), min(self.w, int(math.ceil(x1)))):
                if shape(x + 0.5, y + 0.5):
                    self.put(x, y, (0, 0, 0), 0.0)

    def pixels(self, x, y, coords, rgb):
        """Sets single pixels, relative to (x, y): crisp pixel art."""
        for dx, dy in coords:
            self.put(x + dx, y + dy, rgb)


def _bbox(shape, box):
    shape.bbox = box
    return shape


def rect(x0, y0, x1, y1):
    return _bbox(lambda x, y: x0 <= x < x1 and y0 <= y < y1, (x0, y0, x1, y1))


def rrect(x0, y0, x1, y1, r, corners='all'):
    """Rounded rectangle; `corners` names the rounded ones: all, top, bottom, left, right or a
    set of tl tr br bl."""
    named = {'all': 'tl tr br bl', 'top': 'tl tr', 'bottom': 'bl br', 'left': 'tl bl',
             'right': 'tr br', 'none': ''}
    rounded = set(named.get(corners, corners).split())

    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1) or r <= 0:
            return x0 <= x < x1 and y0 <= y < y1
        for tag, cx, cy, sx, sy in (('tl', x0 + r, y0 + r, -1, -1), ('tr', x1 - r, y0 + r, 1, -1),
                                    ('br', x1 - r, y1 - r, 1, 1), ('bl', x0 + r, y1 - r, -1, 1)):
            if tag in rounded and (x - cx) * sx > 0 and (y - cy) * sy > 0:
                return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
        return True
    return _bbox(inside, (x0, y0, x1, y1))


def circle(cx, cy, r):
    return _bbox(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, (cx - r, cy - r, cx + r, cy + r))


def polygon(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]

    def inside(x, y):
        c = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                c = not c
            j = i
        return c
    return _bbox(inside, (min(xs), min(ys), max(xs), max(ys)))


def stroke(points, width):
    """A polyline of the given width with round joins and caps."""
    hw = width / 2.0
    segs = list(zip(points, points[1:])) or [(points[0], points[0])]

    def dist2(px, py, a, b):
        ax, ay = a
        bx, by = b
        dx, dy = bx - ax, by - ay
        ll = dx * dx + dy * dy
        t = 0.0 if ll == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / ll))
        qx, qy = ax + t * dx - px, ay + t * dy - py
        return qx * qx + qy * qy

    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return _bbox(lambda x, y: any(dist2(x, y, a, b) <= hw * hw for a, b in segs),
                 (min(xs) - hw, min(ys) - hw, max(xs) + hw, max(ys) + hw))


def minus(a, b):
    return _bbox(lambda x, y: a(x, y) and not b(x, y), a.bbox)


def union(*shapes):
    box = (min(s.bbox[0] for s in shapes), min(s.bbox[1] for s in shapes),
           max(s.bbox[2] for s in shapes), max(s.bbox[3] for s in shapes))
    return _bbox(lambda x, y: any(s(x, y) for s in shapes), box)


def triangle_pixels(direction, h):
    """A solid arrow head, `h` pixels deep and 2h-1 wide, as pixel offsets from its bounding box's
    top-left corner. Crisp on purpose: these glyphs are keyed on a colour, not blended."""
    out = []
    for i in range(h):
        half = i if direction in ('up', 'left') else h - 1 - i
        for j in range(h - 1 - half, h + half):
            out.append((j, i) if direction in ('up', 'down') else (i, j))
    return out


def mix(c1, c2, f):
    return tuple(c1[i] + (c2[i] - c1[i]) * f for i in range(3))


def grey_of(c, lift=0.55):
    """The disabled look of a colour: its luminance, lifted towards white."""
    g = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]
    g = g + (255 - g) * lift
    return (g, g, g)


# ----------------------------------------------------------------------------------------------
# Drawers: each paints one frame (cell) of a resource onto a cell-sized canvas.
# f(canvas, resource, frame) - per-frame values come from resource.param(key, frame).

DRAWERS = {}


def drawer(name):
    def reg(fn):
        DRAWERS[name] = fn
        return fn
    return reg


def centre_of(res, k):
    return res.centre[k] if res.centre else None


@drawer('button')
def draw_button(c, res, k):
    """A flat rounded button face: border, optional inner ring (the default button), uniform face
    over the whole nine-piece centre. Optional: a drop-down arrow and a split divider."""
    w, h = c.w, c.h
    inset = res.param('inset', k, 0)
    x0, y0, x1, y1 = inset, inset, w - inset, h - inset
    if res.param('inset_x', k) is not None:
        x0, x1 = res.param('inset_x', k), w - res.param('inset_x', k)
    if res.param('inset_y', k) is not None:
        y0, y1 = res.param('inset_y', k), h - res.param('inset_y', k)
    r = res.param('radius', k, 3)
    corners = res.param('round', k, 'all')
    border = res.param('border', k)
    face = res.param('face', k) or centre_of(res, k)
    ring = res.param('ring', k)
    c.fill(rrect(x0, y0, x1, y1, r, corners), border)
    t = 1
    if ring is not None:
        c.fill(rrect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, max(0, r - 1), corners), ring)
        t = 2
    c.fill(rrect(x0 + t, y0 + t, x1 - t, y1 - t, max(0, r - t), corners), face)
    shade = res.param('shade', k)
    if shade is not None:
        # A darker bottom edge gives a little depth without breaking the flat face.
        c.fill(minus(rrect(x0, y0, x1, y1, r, corners), rrect(x0, y0, x1, y1 - 1, r, corners)), shade)
    divider = res.param('divider', k)
    if divider is not None:
        c.fill(rect(divider, y0 + 3, divider + 1, y1 - 3), border)
    arrow = res.param('arrow', k)
    if arrow is not None:
        ax = res.param('arrow_x', k, w // 2)
        c.pixels(ax - 2, h // 2 - 1, triangle_pixels('down', 3), arrow)


@drawer('checkbox')
def draw_checkbox(c, res, k):
    state = res.states[k]
    border, fill, mark = res.param('border', k), res.param('fill', k), res.param('mark', k)
    c.fill(rrect(0, 0, 13, 13, 2.5), border)
    c.fill(rrect(1, 1, 12, 12, 1.5), fill)
    if state.startswith('checked'):
        # Passes through the centre pixel (6, 6) at a width that covers it whole.
        c.fill(stroke([(3.0, 6.7), (5.0, 8.7), (9.9, 3.4)], 1.9), mark)
        c.fill(stroke([(5.0, 8.7), (9.9, 3.4)], 1.9), mark)
        c.put(6, 6, mark)
    elif state.startswith('mixed'):
        c.fill(rect(3.5, 5.6, 9.5, 7.4), mark)


@drawer('radio')
def draw_radio(c, res, k):
    state = res.states[k]
    border, fill, mark = res.param('border', k), res.param('fill', k), res.param('mark', k)
    c.fill(circle(6.5, 6.5, 6.4), border)
    c.fill(circle(6.5, 6.5, 5.3), fill)
    if state.startswith('checked'):
        c.fill(circle(6.5, 6.5, 2.9), mark)


@drawer('arrow')
def draw_arrow(c, res, k):
    """A crisp arrow head centred on the cell's centre pixel."""
    direction = res.param('direction', k)
    depth = res.param('depth', k, 4)
    ink = res.param('ink', k) or centre_of(res, k)
    cx, cy = c.w // 2, c.h // 2
    pts = triangle_pixels(direction, depth)
    # Place the head so the centre pixel lies on its middle row (or column).
    if direction in ('up', 'down'):
        ox = cx - (depth - 1)
        oy = cy - (depth // 2 if direction == 'up' else (depth - 1) // 2)
    else:
        oy = cy - (depth - 1)
        ox = cx - (depth // 2 if direction == 'left' else (depth - 1) // 2)
    ox += res.param('dx', k, 0)
    oy += res.param('dy', k, 0)
    c.pixels(ox, oy, pts, ink)


@drawer('caption-glyph')
def draw_caption_glyph(c, res, k):
    """Glyphs of the window caption buttons, 13 x 13, blended over the button faces."""
    shape = res.param('shape', k)
    ink = res.param('ink', k)
    tint = res.param('tint', k)
    if shape == 'close':
        c.fill(stroke([(3.5, 3.5), (9.5, 9.5)], 1.7), ink)
        c.fill(stroke([(9.5, 3.5), (3.5, 9.5)], 1.7), ink)
    elif shape == 'help':
        arc = [(6.5 + 2.3 * math.cos(a), 4.3 - 2.3 * math.sin(a))
               for a in [math.pi * (1.0 - i / 12.0) for i in range(0, 17)]]
        c.fill(stroke(arc + [(6.5, 6.8), (6.5, 7.9)], 1.7), ink)
        c.fill(circle(6.5, 10.4, 1.0), ink)
    elif shape == 'min':
        c.fill(rect(2.5, 5.6, 10.5, 7.4), ink)
    elif shape == 'max':
        c.fill(rrect(2.5, 2.5, 10.5, 10.5, 1.0), ink)
        c.fill(rect(4.0, 5.0, 9.0, 9.0), tint)
    elif shape == 'restore':
        # The back window is an outline (the face shows through it); the front one is tinted.
        c.fill(minus(rrect(4.5, 1.5, 11.5, 8.5, 1.0), rect(6.0, 3.5, 10.0, 7.0)), ink)
        c.fill(rrect(1.5, 4.5, 8.5, 11.5, 1.0), ink)
        c.fill(rect(3.0, 6.0, 7.0, 10.0), tint)
    else:
        raise ManifestError('%s: unknown caption glyph %r' % (res.name, shape))


@drawer('window-caption')
def draw_window_caption(c, res, k):
    w, h = c.w, c.h
    face = centre_of(res, k)
    outer, sheen, line = res.param('outer', k), res.param('sheen', k), res.param('line', k)
    c.fill(rect(0, 0, w, h), face)
    for y in range(1, 5):
        c.fill(rect(1, y, w - 1, y + 1), mix(sheen, face, (y - 1) / 4.0))
    c.fill(rect(0, 0, w, 1), outer)
    c.fill(rect(0, 0, 1, h), outer)
    c.fill(rect(w - 1, 0, w, h), outer)
    c.fill(rect(1, h - 1, w - 1, h), line)


@drawer('window-edge')
def draw_window_edge(c, res, k):
    """Left, right and bottom window edges: a dark outer line, the face, an inner line that
    continues the caption's bottom line."""
    side = res.param('side', k)
    face, outer, line = centre_of(res, k), res.param('outer', k), res.param('line', k)
    w, h = c.w, c.h
    c.fill(rect(0, 0, w, h), face)
    if side == 'left':
        c.fill(rect(0, 0, 1, h), outer)
        c.fill(rect(w - 1, 0, w, h), line)
    elif side == 'right':
        c.fill(rect(w - 1, 0, w, h), outer)
        c.fill(rect(0, 0, 1, h), line)
    else:
        l, t, r, b = res.nine
        c.fill(rect(l, 0, r, 1), line)
        c.fill(rect(l - 1, 0, l, 1), line)
        c.fill(rect(r, 0, r + 1, 1), line)
        c.fill(rect(0, 0, 1, h), outer)
        c.fill(rect(w - 1, 0, w, h), outer)
        c.fill(rect(0, h - 1, w, h), outer)


@drawer('shaft')
def draw_shaft(c, res, k):
    vertical = res.param('orientation', k) == 'vertical'
    face, edge = centre_of(res, k), res.param('edge', k)
    c.fill(rect(0, 0, c.w, c.h), face)
    if vertical:
        c.fill(rect(0, 0, 1, c.h), edge)
        c.fill(rect(c.w - 1, 0, c.w, c.h), edge)
    else:
        c.fill(rect(0, 0, c.w, 1), edge)
        c.fill(rect(0, c.h - 1, c.w, c.h), edge)


@drawer('gripper')
def draw_gripper(c, res, k):
    vertical = res.param('orientation', k) == 'vertical'
    ink = centre_of(res, k)
    for i in (2, 4, 6):
        for j in range(2, 6):
            c.put(j, i, ink) if vertical else c.put(i, j, ink)


@drawer('pattern')
def draw_pattern(c, res, k):
    a, b = res.param('even', k), res.param('odd', k)
    for y in range(c.h):
        for x in range(c.w):
            c.put(x, y, a if (x + y) % 2 == 0 else b)


@drawer('rows')
def draw_rows(c, res, k):
    """Exact grey rows, top to bottom: 'grey' lists value:count runs."""
    y = 0
    for run in res.params['grey'].split():
        v, n = (run.split(':') + ['1'])[:2]
        for _ in range(int(n)):
            c.fill(rect(0, y, c.w, y + 1), (int(v), int(v), int(v)))
            y += 1
    if y != c.h:
        raise ManifestError('%s: grey runs give %d rows for %d' % (res.name, y, c.h))


@drawer('tab-item')
def draw_tab_item(c, res, k):
    side = res.param('side', k)       # which top corners are square (the tab meets the row end)
    border, face, bar = res.param('border', k), centre_of(res, k), res.param('bar', k)
    corners = {'both': 'none', 'left': 'tr', 'right': 'tl', 'rounded': 'top'}[side]
    c.fill(rrect(0, 0, c.w, c.h, 3, corners), border)
    c.fill(rrect(1, 1, c.w - 1, c.h, 2, corners), face)
    if bar is not None:
        c.fill(rrect(1, 1, c.w - 1, 3, 2, corners), bar)


@drawer('tab-background')
def draw_tab_background(c, res, k):
    face, top = centre_of(res, k), res.param('top', k)
    for y in range(c.h):
        c.fill(rect(0, y, c.w, y + 1), mix(top, face, min(1.0, y / 24.0)))


@drawer('pane')
def draw_pane(c, res, k):
    c.fill(rrect(0, 0, c.w, c.h, 2), res.param('border', k))
    c.fill(rrect(1, 1, c.w - 1, c.h - 1, 1), centre_of(res, k))


@drawer('file-glyph')
def draw_file_glyph(c, res, k):
    shape, ink = res.param('shape', k), centre_of(res, k)
    line = res.param('line', k)
    if shape == 'folder':
        c.fill(rect(1, 1, 6, 3), line)
        c.fill(rect(1, 2, 11, 10), line)
        c.fill(rect(2, 3, 10, 9), ink)
    elif shape == 'file':
        c.fill(polygon([(2, 0), (7, 0), (10, 3), (10, 11), (2, 11)]), line, hard=True)
        c.fill(polygon([(3, 1), (6.5, 1), (9, 3.5), (9, 10), (3, 10)]), ink, hard=True)
        c.fill(rect(4, 3, 6, 4), line)
        c.fill(rect(4, 7, 8, 8), line)
    elif shape == 'dots':
        for x in (1, 4, 7):
            c.fill(rect(x, 1, x + 2, 3), ink)
    else:
        raise ManifestError('%s: unknown glyph %r' % (res.name, shape))


@drawer('kind-glyph')
def draw_kind_glyph(c, res, k):
    """Glyphs of the standard button kinds: 18 x 18 (or 19 high) icons, the enabled image first,
    then its disabled twin. `ink` is the colour at the centre pixel; the other colours of a
    disabled frame are greyed."""
    icon = res.param('icon', k)
    disabled = res.states[k] == 'disabled'
    ink = centre_of(res, k)
    body = res.param('body', k)
    if disabled and body is not None:
        body = grey_of(body)
    h = c.h
    cy = h / 2.0
    if icon == 'ok':
        c.fill(stroke([(3.5, 9.6), (7.0, 13.1), (13.9, 3.7)], 2.6), ink)
    elif icon == 'cancel':
        c.fill(stroke([(4.5, 4.5), (14.5, 14.5)], 2.6), ink)
        c.fill(stroke([(14.5, 4.5), (4.5, 14.5)], 2.6), ink)
    elif icon == 'help':
        c.fill(circle(9.0, cy, 8.0), body)
        arc = [(9.0 + 2.6 * math.cos(a), 6.6 - 2.6 * math.sin(a))
               for a in [math.pi * (1.0 - i / 12.0) for i in range(0, 17)]]
        c.fill(stroke(arc + [(9.5, 9.3), (9.5, 10.6)], 2.0), ink)
        c.fill(circle(9.5, 13.6, 1.25), ink)
    elif icon == 'yes':
        c.fill(circle(9.0, cy, 8.0), body)
        c.fill(stroke([(5.2, 9.4), (8.0, 12.2), (12.8, 6.0)], 2.0), ink)
        c.put(9, 9, ink)
    elif icon == 'no':
        c.fill(circle(9.0, cy, 8.0), body)
        c.fill(rect(4.5, 8.0, 13.5, 11.0), ink)
    elif icon == 'close':
        c.fill(minus(rrect(2, 2, 17, 17, 3), rrect(3.5, 3.5, 15.5, 15.5, 1.8)), body)
        c.fill(stroke([(6.5, 6.5), (12.5, 12.5)], 2.0), ink)
        c.fill(stroke([(12.5, 6.5), (6.5, 12.5)], 2.0), ink)
    elif icon == 'abort':
        r, cx = 8.2, 9.0
        pts = [(cx + r * math.cos(math.pi / 8 + i * math.pi / 4), cy + r * math.sin(math.pi / 8 + i * math.pi / 4))
               for i in range(8)]
        c.fill(polygon(pts), body)
        r2 = 6.6
        inner = [(cx + r2 * math.cos(math.pi / 8 + i * math.pi / 4), cy + r2 * math.sin(math.pi / 8 + i * math.pi / 4))
                 for i in range(8)]
        c.fill(polygon(inner), ink)
    elif icon == 'retry':
        c.fill(circle(9.0, cy, 8.0), ink)
        arc = [(9.0 + 4.3 * math.cos(a), cy - 4.3 * math.sin(a))
               for a in [math.radians(100 - i * 15) for i in range(0, 19)]]
        c.fill(stroke(arc, 1.8), body)
        ex, ey = arc[0]
        c.fill(polygon([(ex - 0.5, ey - 3.0), (ex - 0.5, ey + 3.0), (ex - 3.8, ey)]), body)
    elif icon == 'ignore':
        c.fill(rrect(1.5, 1.5, 17.5, 17.5, 3.5), body)
        c.fill(polygon([(6.5, 4.8), (13.8, 9.5), (6.5, 14.2)]), ink)
    elif icon == 'all':
        # Two checks, the back one up and to the right, parted by a thin gap.
        c.fill(stroke([(7.0, 7.0), (10.5, 10.5), (16.5, 2.5)], 2.2), body)
        front = [(3.0, 10.0), (6.5, 13.5), (12.5, 5.5)]
        c.erase(stroke(front, 4.0))
        c.fill(stroke(front, 2.2), ink)
    else:
        raise ManifestError('%s: unknown kind glyph %r' % (res.name, icon))


def resolve_drawer(res, folders):
    name = res.draw
    if name in DRAWERS:
        return DRAWERS[name]
    if ':' in name:
        # A family's own drawers live in a module beside the manifest: draw = module:function.
        # It draws with the same Canvas and shapes (import draw).
        mod, fn = name.split(':', 1)
        saved = list(sys.path)
        sys.path[:0] = folders
        try:
            func = getattr(importlib.import_module(mod), fn, None)
        finally:
            sys.path[:] = saved
        if func:
            return func
    raise ManifestError('%s: no drawer %r' % (res.name, name))


# ----------------------------------------------------------------------------------------------
# Rendering a resource to final 8-bit pixels, and checking it.

def render(res, folders=(HERE,)):
    """Answers rows of (r, g, b, a) 8-bit tuples, top row first."""
    fn = resolve_drawer(res, list(folders))
    out = [[None] * res.width for _ in range(res.height)]
    for k in range(res.frames):
        c = Canvas(res.cell_w, res.cell_h)
        fn(c, res, k)
        matte = None
        if res.matte:
            matte = parse_colour(res.matte[k] if len(res.matte) == res.frames else res.matte[0])
        ox, oy = res.cell_origin(k)
        for y in range(res.cell_h):
            for x in range(res.cell_w):
                r, g, b, a = c.get(x, y)
                if res.kind == 'bmp':
                    under = matte or res.background or res.key
                    if a <= 0:
                        pix = res.background or res.key
                    else:
                        r, g, b = (r * a + under[0] * (1 - a), g * a + under[1] * (1 - a),
                                   b * a + under[2] * (1 - a))
                        pix = (r, g, b)
                    pix = tuple(int(round(v)) for v in pix) + (255,)
                else:
                    a8 = int(round(a * 255))
                    pix = (0, 0, 0, 0) if a8 == 0 else tuple(int(round(v)) for v in (r, g, b)) + (a8,)
                out[oy + y][ox + x] = pix
    return out


def check(res, rows, problems):
    """What the controls and the tests rely on, checked on the drawn pixels."""
    n = res.name
    if res.centre:
        l, t, r, b = res.centre_rect()
        for k in range(res.frames):
            ox, oy = res.cell_origin(k)
            want = res.centre[k] + (255,)
            bad = [(x, y) for y in range(t, b) for x in range(l, r) if rows[oy + y][ox + x] != want]
            if bad:
                x, y = bad[0]
                problems.append('%s frame %d (%s): centre pixel (%d, %d) is %r, not %r' % (
                    n, k, res.states[k], x, y, rows[oy + y][ox + x], want))
        if len(set(res.centre)) != len(res.centre):
            problems.append('%s: two frames share a centre colour' % n)
        if not res.exact:
            for col in res.centre:
                if rgb_int(col) in RESERVED:
                    problems.append('%s: centre colour #%06X is a background colour' % (n, rgb_int(col)))
    if res.key is not None:
        if res.key_at == 'bottom-left':
            kp = rows[res.height - 1][0]
        elif res.key_at == 'top-left':
            kp = rows[0][0]
        else:
            kp = None
        if kp is not None and kp[:3] != res.key:
            problems.append('%s: the %s pixel %r is not the key colour' % (n, res.key_at, kp))
        for col in (res.centre or []):
            if col == res.key:
                problems.append('%s: a centre colour is the key colour' % n)
    if res.depth == 8:
        count = len({p for row in rows for p in row})
        if count > 256:
            problems.append('%s: %d colours do not fit a colour table of 256' % (n, count))
    if res.background is not None and res.kind == 'bmp':
        for x, y in ((0, 0), (res.width - 1, 0), (0, res.height - 1), (res.width - 1, res.height - 1)):
            if rows[y][x][:3] != res.background and res.key is None and not res.centre:
                problems.append('%s: corner (%d, %d) is not the background colour' % (n, x, y))


def check_unique(resources, problems):
    seen = {}
    for res in resources:
        if res.exact or not res.centre:
            continue
        for k, col in enumerate(res.centre):
            other = seen.get(col)
            if other and other[0] != res.name:
                problems.append('centre colour #%06X of %s frame %d is also %s frame %d' % (
                    rgb_int(col), res.name, k, other[0], other[1]))
            seen.setdefault(col, (res.name, k))


# ----------------------------------------------------------------------------------------------
# File formats

def encode_img(res, rows):
    """Alpha image layout: zlib (best level, header 78 DA) of the byte count N, a 40-byte
    BITMAPINFOHEADER with a positive height, then the pixels bottom row first, 4 bytes each
    (blue, green, red, alpha), straight alpha."""
    w, h = res.width, res.height
    size = w * 4 * h
    header = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 32, 0, size, 0, 0, 0, 0)
    pix = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            pix += bytes((b, g, r, a))
    body = header + bytes(pix)
    data = zlib.compress(struct.pack('<I', len(body)) + body, 9)
    assert data[:2] == b'\x78\xda'
    return data


def encode_bmp(res, rows):
    """A 24-bit BMP file: BITMAPFILEHEADER, BITMAPINFOHEADER, rows bottom-up padded to 4 bytes."""
    if res.depth == 8:
        return encode_bmp_rle8(res, rows)
    w, h = res.width, res.height
    stride = (w * 3 + 3) & ~3
    pix = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b, a in row:
            line += bytes((b, g, r))
        line += b'\0' * (stride - len(line))
        pix += line
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(pix), 2835, 2835, 0, 0)
    head = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(pix), 0, 0, 14 + len(info))
    return head + info + bytes(pix)


def encode_bmp_rle8(res, rows):
    """An 8-bit BMP file: the picture's colours in order of first use (top row first) as its
    table, the rows bottom-up in runs of (count, index), each row ended by (0, 0) and the last
    by (0, 1)."""
    w, h = res.width, res.height
    table = {}
    for row in rows:
        for p in row:
            table.setdefault(p[:3], len(table))
    pix = bytearray()
    for i, row in enumerate(reversed(rows)):
        x = 0
        while x < w:
            idx = table[row[x][:3]]
            n = 1
            while x + n < w and n < 255 and table[row[x + n][:3]] == idx:
                n += 1
            pix += bytes((n, idx))
            x += n
        pix += b'\0\1' if i == h - 1 else b'\0\0'
    colours = b''.join(bytes((b, g, r, 0)) for (r, g, b) in table)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 8, 1, len(pix), 2835, 2835, len(table), 0)
    off = 14 + len(info) + len(colours)
    head = struct.pack('<2sIHHI', b'BM', off + len(pix), 0, 0, off)
    return head + info + colours + bytes(pix)


def encode_png(w, h, rgb_rows):
    def chunk(tag, data):
        return struct.pack('>I', len(data)) + tag + data + struct.pack('>I', zlib.crc32(tag + data) & 0xFFFFFFFF)
    raw = bytearray()
    for row in rgb_rows:
        raw.append(0)
        raw += row
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(bytes(raw), 6)) + chunk(b'IEND', b''))


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = 'wb' if isinstance(data, (bytes, bytearray)) else 'w'
    with open(path, mode, **({} if mode == 'wb' else {'encoding': 'utf-8', 'newline': '\n'})) as f:
        f.write(data)


def rc_script(group, resources, out_dir):
    lines = ['// Generated by art/draw.py from art/manifest: do not edit.',
             '// Alpha images are raw data (RCDATA); plain pictures are bitmaps.', '']
    for res in resources:
        path = os.path.join(out_dir, res.file_name).replace('\\', '/')
        lines.append('%-28s %-7s "%s"' % (res.resource, res.rc_type, path))
    return '\n'.join(lines) + '\n'


def camel(state):
    return ''.join(p[:1].upper() + p[1:] for p in state.replace('_', '-').split('-'))


def colour_header(resources):
    def colorref(c):
        return '0x00%02X%02X%02X' % (c[2], c[1], c[0])
    out = ['// Generated by art/draw.py from art/manifest: do not edit.',
           '// Every picture the libraries carry, with its cells and the colour at the centre of each',
           '// cell, so that a painting test can tell which state a control drew. Colours are COLORREF',
           '// values (0x00BBGGRR), as GetPixel answers them. For a nine-piece skin the centre colour',
           '// fills the whole centre rectangle (Corners: left, top, right, bottom in the cell) with',
           '// full alpha; otherwise it is the pixel (CellWidth / 2, CellHeight / 2) of the cell.',
           '#pragma once', '', '#include <cstdint>', '', 'namespace pw { namespace art {', '',
           'struct Resource {',
           '    const char* Name;',
           '    bool Alpha;          // RCDATA in the alpha image layout; else a BITMAP',
           '    int Width, Height;',
           '    int CellWidth, CellHeight;',
           '    int Columns, Rows;   // cells, counted row by row from the top-left one',
           '};', '']
    for res in resources:
        out.append('// %s' % res.about if res.about else '//')
        out.append('struct %s {' % res.name)
        out.append('    static constexpr const char* Name = "%s";' % res.resource)
        out.append('    static constexpr bool Alpha = %s;' % ('true' if res.kind == 'img' else 'false'))
        out.append('    static constexpr int Width = %d, Height = %d;' % (res.width, res.height))
        out.append('    static constexpr int CellWidth = %d, CellHeight = %d;' % (res.cell_w, res.cell_h))
        out.append('    static constexpr int Columns = %d, Rows = %d, Cells = %d;' % (res.cols, res.rows, res.frames))
        if res.states != ['picture']:
            out.append('    enum Cell { %s };' % ', '.join('%s = %d' % (camel(s), i) for i, s in enumerate(res.states)))
        if res.nine:
            out.append('    static constexpr int Corners[4] = { %d, %d, %d, %d };' % res.nine)
        if res.key is not None:
            out.append('    static constexpr std::uint32_t Key = %s;  // transparent colour' % colorref(res.key))
        if res.centre:
            out.append('    static constexpr std::uint32_t Centre[%d] = { %s };' % (
                res.frames, ', '.join(colorref(c) for c in res.centre)))
        out.append('};')
        out.append('')
    # AllResources: the skins every library carries (group controls); a family's pictures are
    # listed apart, <Group>Resources, since each goes only into its own library.
    for g in groups(resources):
        array = 'AllResources' if g == 'controls' else '%sResources' % g.capitalize()
        out.append('constexpr Resource %s[] = {' % array)
        for res in resources:
            if res.group != g:
                continue
            out.append('    { "%s", %s, %d, %d, %d, %d, %d, %d },' % (
                res.resource, 'true' if res.kind == 'img' else 'false', res.width, res.height,
                res.cell_w, res.cell_h, res.cols, res.rows))
        out.append('};')
        out.append('')
    out.append('} }  // namespace pw::art')
    return '\n'.join(out) + '\n'


# ----------------------------------------------------------------------------------------------
# Contact sheet

FONT = {
    'A': '01110 10001 10001 11111 10001 10001 10001', 'B': '11110 10001 10001 11110 10001 10001 11110',
    'C': '01110 10001 10000 10000 10000 10001 01110', 'D': '11100 10010 10001 10001 10001 10010 11100',
    'E': '11111 10000 10000 11110 10000 10000 11111', 'F': '11111 10000 10000 11110 10000 10000 10000',
    'G': '01110 10001 10000 10111 10001 10001 01111', 'H': '10001 10001 10001 11111 10001 10001 10001',
    'I': '01110 00100 00100 00100 00100 00100 01110', 'J': '00111 00010 00010 00010 00010 10010 01100',
    'K': '10001 10010 10100 11000 10100 10010 10001', 'L': '10000 10000 10000 10000 10000 10000 11111',
    'M': '10001 11011 10101 10101 10001 10001 10001', 'N': '10001 10001 11001 10101 10011 10001 10001',
    'O': '01110 10001 10001 10001 10001 10001 01110', 'P': '11110 10001 10001 11110 10000 10000 10000',
    'Q': '01110 10001 10001 10001 10101 10010 01101', 'R': '11110 10001 10001 11110 10100 10010 10001',
    'S': '01111 10000 10000 01110 00001 00001 11110', 'T': '11111 00100 00100 00100 00100 00100 00100',
    'U': '10001 10001 10001 10001 10001 10001 01110', 'V': '10001 10001 10001 10001 10001 01010 00100',
    'W': '10001 10001 10001 10101 10101 10101 01010', 'X': '10001 10001 01010 00100 01010 10001 10001',
    'Y': '10001 10001 10001 01010 00100 00100 00100', 'Z': '11111 00001 00010 00100 01000 10000 11111',
    '0': '01110 10001 10011 10101 11001 10001 01110', '1': '00100 01100 00100 00100 00100 00100 01110',
    '2': '01110 10001 00001 00010 00100 01000 11111', '3': '11111 00010 00100 00010 00001 10001 01110',
    '4': '00010 00110 01010 10010 11111 00010 00010', '5': '11111 10000 11110 00001 00001 10001 01110',
    '6': '00110 01000 10000 11110 10001 10001 01110', '7': '11111 00001 00010 00100 01000 01000 01000',
    '8': '01110 10001 10001 01110 10001 10001 01110', '9': '01110 10001 10001 01111 00001 00010 01100',
    ' ': '00000 00000 00000 00000 00000 00000 00000', '.': '00000 00000 00000 00000 00000 01100 01100',
    ',': '00000 00000 00000 00000 01100 00100 01000', ':': '00000 01100 01100 00000 01100 01100 00000',
    '-': '00000 00000 00000 11111 00000 00000 00000', '_': '00000 00000 00000 00000 00000 00000 11111',
    '(': '00010 00100 01000 01000 01000 00100 00010', ')': '01000 00100 00010 00010 00010 00100 01000',
    '/': '00000 00001 00010 00100 01000 10000 00000', '#': '01010 01010 11111 01010 11111 01010 01010',
    'x': '00000 00000 10001 01010 00100 01010 10001', '=': '00000 00000 11111 00000 11111 00000 00000',
    '+': '00000 00100 00100 11111 00100 00100 00000', '?': '01110 10001 00001 00010 00100 00000 00100',
}


class Sheet:
    def __init__(self, w, h, bg):
        self.w, self.h = w, h
        self.rows = [bytearray(bytes(bg) * w) for _ in range(h)]

    def put(self, x, y, rgb):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.rows[y][3 * x:3 * x + 3] = bytes(int(v) for v in rgb)

    def block(self, x, y, w, h, rgb):
        x0, x1 = max(0, x), min(self.w, x + w)
        if x1 <= x0:
            return
        run = bytes(rgb) * (x1 - x0)
        for yy in range(max(0, y), min(self.h, y + h)):
            self.rows[yy][3 * x0:3 * x1] = run

    def image(self, x, y, pix_rows, scale, back):
        """Pixels magnified by `scale`, blended over back(px, py) of the source pixel."""
        for py, line in enumerate(pix_rows):
            out = bytearray()
            for px, pix in enumerate(line):
                out += bytes(int(round(v)) for v in over(pix, back(px, py))) * scale
            X0 = max(0, x)
            X1 = min(self.w, x + len(out) // 3)
            if X1 <= X0:
                continue
            seg = out[3 * (X0 - x):3 * (X1 - x)]
            for sy in range(scale):
                Y = y + py * scale + sy
                if 0 <= Y < self.h:
                    self.rows[Y][3 * X0:3 * X1] = seg

    def text(self, x, y, s, rgb=(20, 20, 20), scale=1):
        for ch in s:
            glyph = FONT.get(ch) or FONT.get(ch.upper()) or FONT['?']
            for gy, bits in enumerate(glyph.split()):
                for gx, bit in enumerate(bits):
                    if bit == '1':
                        self.block(x + gx * scale, y + gy * scale, scale, scale, rgb)
            x += 6 * scale
        return x


def text_width(s, scale=1):
    return 6 * scale * len(s)


def checker(x, y):
    """Background of transparent pixels on the sheet: alternating per picture pixel."""
    return (255, 255, 255) if (x + y) % 2 == 0 else (204, 204, 204)


def over(pix, bg):
    r, g, b, a = pix
    f = a / 255.0
    return (r * f + bg[0] * (1 - f), g * f + bg[1] * (1 - f), b * f + bg[2] * (1 - f))


def cell_pixels(res, rows, k):
    ox, oy = res.cell_origin(k)
    return [row[ox:ox + res.cell_w] for row in rows[oy:oy + res.cell_h]]


def nine_stretch(res, cell, dw, dh):
    """The frame drawn in nine pieces into dw x dh (nearest pixel), as the controls draw it."""
    l, t, r, b = res.nine
    sw, sh = res.cell_w, res.cell_h
    rw, bh = sw - r, sh - b

    def src(d, dsize, lo, hi, ssize, end):
        if d < lo:
            return d
        if d >= dsize - end:
            return ssize - (dsize - d)
        span = dsize - lo - end
        return lo + min(hi - lo - 1, int((d - lo) * (hi - lo) / max(1, span)))
    return [[cell[src(y, dh, t, b, sh, bh)][src(x, dw, l, r, sw, rw)] for x in range(dw)] for y in range(dh)]


def scale_for(res):
    big = max(res.cell_w, res.cell_h)
    return max(1, min(6, 160 // big))


def tile_for(res, rows):
    """One labelled tile: the frames side by side, magnified, with their index; then previews."""
    s = scale_for(res)
    gap = 6
    frames = [cell_pixels(res, rows, k) for k in range(res.frames)]
    cw, ch = res.cell_w * s, res.cell_h * s
    previews = []
    if res.preview and res.nine:
        pw, ph = res.preview
        previews = [nine_stretch(res, f, pw, ph) for f in frames]
    ps = 2 if previews and max(res.preview) <= 120 else 1
    label = '%s  %dx%d %s  %d %s' % (res.name, res.width, res.height,
                                     'RCDATA' if res.kind == 'img' else 'BITMAP',
                                     res.frames, 'CELLS' if res.frames > 1 else 'CELL')
    states = ' '.join('%d=%s' % (i, st.upper()) for i, st in enumerate(res.states)) if res.frames > 1 else ''
    width = max(text_width(label, 2), text_width(states), res.frames * (cw + gap))
    height = 16 + (10 if states else 0) + ch + 12
    if previews:
        width = max(width, res.frames * (res.preview[0] * ps + gap))
        height += res.preview[1] * ps + 8
    return s, frames, previews, ps, label, states, width + 8, height + 8


def contact_sheet(resources, rendered, sheet_w=1500):
    tiles = []
    for res in resources:
        tiles.append((res, rendered[res.name]) + tile_for(res, rendered[res.name]))
    # Shelf packing, in manifest order.
    x = y = 8
    shelf = 0
    places = []
    for t in tiles:
        tw, th = t[-2], t[-1]
        if x + tw > sheet_w and x > 8:
            x, y = 8, y + shelf + 8
            shelf = 0
        places.append((x, y))
        x += tw + 8
        shelf = max(shelf, th)
    sheet = Sheet(sheet_w, y + shelf + 8, (176, 180, 186))
    for (res, rows, s, frames, previews, ps, label, states, tw, th), (x0, y0) in zip(tiles, places):
        sheet.block(x0, y0, tw, th, (236, 237, 239))
        sheet.text(x0 + 4, y0 + 4, label, scale=2)
        yy = y0 + 22
        if states:
            sheet.text(x0 + 4, yy, states, rgb=(70, 70, 90))
            yy += 10
        for k, f in enumerate(frames):
            fx = x0 + 4 + k * (res.cell_w * s + 6)
            back = None
            if res.backdrop:
                back = res.backdrop[k] if len(res.backdrop) > 1 else res.backdrop[0]
            if res.key is not None:         # keyed: shown as the control shows it
                f = [[(0, 0, 0, 0) if p[:3] == res.key else p for p in line] for line in f]
            sheet.image(fx, yy, f, s, (lambda px, py, b=back: b) if back else checker)
            if res.frames > 1:
                sheet.text(fx, yy + res.cell_h * s + 2, str(k), rgb=(90, 90, 90))
        yy += res.cell_h * s + 12
        for k, p in enumerate(previews):
            fx = x0 + 4 + k * (res.preview[0] * ps + 6)
            sheet.image(fx, yy, p, ps, lambda px, py: (255, 255, 255))
    return encode_png(sheet.w, sheet.h, sheet.rows)


# ----------------------------------------------------------------------------------------------

def outputs(resources):
    files = [r.file_name for r in resources]
    files += ['%s.rc' % g for g in groups(resources)]
    files += ['include/art_colours.h', 'contact-sheet.png']
    return files


def groups(resources):
    seen = []
    for r in resources:
        if r.group not in seen:
            seen.append(r.group)
    return seen


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--manifest', default=os.path.join(HERE, 'manifest'))
    ap.add_argument('--out', help='folder the pictures, scripts, header and sheet go to')
    ap.add_argument('--list-outputs', action='store_true')
    ap.add_argument('--list-groups', action='store_true')
    ap.add_argument('--no-sheet', action='store_true', help='skip the contact sheet')
    args = ap.parse_args(argv)
    try:
        resources = load_manifest(args.manifest)
        if args.list_outputs:
            print('\n'.join(outputs(resources)))
            return 0
        if args.list_groups:
            print('\n'.join(groups(resources)))
            return 0
        if not args.out:
            ap.error('--out is needed to draw')
        problems = []
        rendered = {}
        for res in resources:
            rows = render(res, (os.path.dirname(os.path.abspath(args.manifest)), HERE))
            check(res, rows, problems)
            rendered[res.name] = rows
        check_unique(resources, problems)
        if problems:
            raise ManifestError('the drawn artwork breaks its rules:\n  ' + '\n  '.join(problems))
        out = os.path.abspath(args.out)
        for res in resources:
            enc = encode_img if res.kind == 'img' else encode_bmp
            write(os.path.join(out, res.file_name), enc(res, rendered[res.name]))
        for g in groups(resources):
            write(os.path.join(out, '%s.rc' % g), rc_script(g, [r for r in resources if r.group == g], out))
        write(os.path.join(out, 'include', 'art_colours.h'), colour_header(resources))
        sheet = os.path.join(out, 'contact-sheet.png')
        if args.no_sheet:
            if not os.path.exists(sheet):
                write(sheet, encode_png(1, 1, [bytearray(3)]))
        else:
            write(sheet, contact_sheet(resources, rendered))
    except ManifestError as e:
        print('draw.py: %s' % e, file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
