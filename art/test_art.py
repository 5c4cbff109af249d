#!/usr/bin/env python3
"""Checks the drawn artwork against what the controls expect of it.

Run by CTest (label "art") with PW_ART_OUT, the folder draw.py wrote, and PW_ART_PROBE, a DLL
built with the artwork. Everything is decoded here independently of draw.py; the sizes, cells
and nine-piece corners below are written down from what the controls draw, not read from the
manifest.
"""

import os
import re
import struct
import unittest
import zlib

OUT = os.environ.get('PW_ART_OUT', '')
PROBE = os.environ.get('PW_ART_PROBE', '')

# name: (alpha image?, width, height, columns, rows, corners of the nine-piece centre or None).
# Columns/rows None: the controls fix only the whole size (the speed buttons and tabs, which no
# control draws). For a grid, frames are counted row by row.
EXPECTED = {
    'XPPUSHBUTTON':       (True, 20, 115, 1, 5, (8, 8, 11, 14)),
    'XPCHECKBOX':         (True, 13, 156, 1, 12, None),
    'XPRADIOBUTTON':      (True, 13, 104, 1, 8, None),
    'XPSPEEDBTN':         (True, 20, 138, None, None, None),
    'XPSPEEDDROPDOWN':    (True, 11, 138, None, None, None),
    'XPSPEEDSPLIT':       (True, 24, 138, None, None, None),
    'XPSPINBTNUP':        (True, 15, 64, 1, 4, (4, 4, 11, 12)),
    'XPSPINBTNDOWN':      (True, 15, 64, 1, 4, (4, 4, 11, 12)),
    'XPSPINBTNLEFT':      (True, 15, 64, 1, 4, (4, 4, 11, 12)),
    'XPSPINBTNRIGHT':     (True, 15, 64, 1, 4, (4, 4, 11, 12)),
    'XPSPINGLYPHUP':      (True, 7, 24, 1, 4, None),
    'XPSPINGLYPHDOWN':    (True, 7, 24, 1, 4, None),
    'XPSPINGLYPHLEFT':    (True, 6, 28, 1, 4, None),
    'XPSPINGLYPHRIGHT':   (True, 6, 28, 1, 4, None),
    'STDSCROLLPATTERN':   (True, 8, 8, 1, 1, None),
    'CAPTIONBUTTON':      (True, 21, 168, 1, 8, (4, 4, 17, 17)),
    'CLOSEBUTTON':        (True, 21, 168, 1, 8, (4, 4, 17, 17)),
    'CLOSEBUTTONGLYPH':   (True, 13, 104, 1, 8, None),
    'HELPBUTTONGLYPH':    (True, 13, 104, 1, 8, None),
    'MAXBUTTONGLYPH':     (True, 13, 104, 1, 8, None),
    'MINBUTTONGLYPH':     (True, 13, 104, 1, 8, None),
    'RESTOREBUTTONGLYPH': (True, 13, 104, 1, 8, None),
    'FRAMECAPTION':       (True, 66, 58, 1, 2, (27, 9, 31, 13)),
    'FRAMELEFT':          (True, 5, 62, 1, 2, (1, 0, 4, 31)),
    'FRAMERIGHT':         (True, 5, 62, 1, 2, (1, 0, 4, 31)),
    'FRAMEBOTTOM':        (True, 49, 10, 1, 2, (4, 1, 45, 4)),
    'TABBACKGROUND':      (True, 10, 600, None, None, None),
    'TABITEMTOP':         (True, 18, 90, None, None, None),
    'TABITEMTOPBOTH':     (True, 18, 90, None, None, None),
    'TABITEMTOPLEFT':     (True, 18, 90, None, None, None),
    'TABITEMTOPRIGHT':    (True, 18, 90, None, None, None),
    'TABPANEEDGE':        (True, 48, 48, None, None, None),
    'SCROLLARROWGLYPHS':  (False, 9, 144, 1, 16, None),
    'SCROLLARROWS':       (False, 17, 68, 1, 4, (5, 5, 12, 12)),
    'SCROLLSHAFTHORIZONTAL': (False, 17, 68, 1, 4, (0, 1, 17, 16)),
    'SCROLLSHAFTVERTICAL':   (False, 17, 68, 1, 4, (1, 0, 16, 17)),
    'SCROLLTHUMBGRIPPERHORIZONTAL': (False, 8, 32, 1, 4, None),
    'SCROLLTHUMBGRIPPERVERTICAL':   (False, 8, 32, 1, 4, None),
    'SCROLLTHUMBHORIZONTAL': (False, 22, 60, 1, 4, (5, 5, 17, 10)),
    'SCROLLTHUMBVERTICAL':   (False, 15, 88, 1, 4, (5, 5, 10, 17)),
    'XPCOMBOBUTTON':      (False, 15, 64, 1, 4, (3, 3, 12, 13)),
    'XPCOMBO':            (False, 20, 7, 2, 1, None),
    'STDCOMBO':           (False, 18, 5, 2, 1, None),
    'XPELLIPSIS':         (False, 20, 4, 2, 1, None),
    'XPDIR':              (False, 24, 11, 2, 1, None),
    'XPFILENAME':         (False, 24, 11, 2, 1, None),
    'STDARROWS':          (False, 16, 32, 2, 4, None),
    'BBOK':               (False, 36, 18, 2, 1, None),
    'BBCANCEL':           (False, 36, 18, 2, 1, None),
    'BBHELP':             (False, 36, 18, 2, 1, None),
    'BBYES':              (False, 36, 18, 2, 1, None),
    'BBNO':               (False, 36, 18, 2, 1, None),
    'BBCLOSE':            (False, 36, 18, 2, 1, None),
    'BBABORT':            (False, 36, 18, 2, 1, None),
    'BBRETRY':            (False, 36, 18, 2, 1, None),
    'BBIGNORE':           (False, 36, 18, 2, 1, None),
    'BBALL':              (False, 36, 19, 2, 1, None),
    'WIZARD_TOPBACK':     (False, 17, 74, 1, 1, None),
    'WIZARD_KEYLINE':     (False, 17, 1, 1, 1, None),
}

# The grid libraries' explanatory pictures: the same five resource names in each library's group,
# as (header struct, group, resource, width, height). The staggered spacing picture is wider.
FAMILY = [('%s_%s' % (g.upper(), n), g, n, w, h)
          for g in ('pga', 'bga', 'stpga', 'stbga')
          for n, w, h in (('PADSTACK', 150, 150),
                          ('PADSPACING', 200 if g.startswith('st') else 170, 140 if g.startswith('st') else 130),
                          ('ALPHANUM', 150, 150), ('NUMERIC', 150, 150), ('OUTLINE', 120, 140))]

# Where each keyed plain bitmap's transparent colour is taken from by the control that draws it.
KEY_AT = {'bottom-left': ['XPCOMBO', 'STDCOMBO', 'XPELLIPSIS', 'XPDIR', 'XPFILENAME', 'BBOK', 'BBCANCEL',
                          'BBHELP', 'BBYES', 'BBNO', 'BBCLOSE', 'BBABORT', 'BBRETRY', 'BBIGNORE', 'BBALL'],
          'top-left': ['SCROLLARROWGLYPHS', 'SCROLLTHUMBGRIPPERHORIZONTAL', 'SCROLLTHUMBGRIPPERVERTICAL']}


# The two-pad families' explanatory bitmaps: resource name in its library's group -> size, the
# size of the image each is shown in (Capnb, Dionb and Resnb form sources).
BOARD, STACK, SPACING, OUTLINE, SM_OUTLINE, SYMBOL = (160, 120), (200, 150), (240, 120), (240, 130), (160, 100), (64, 40)
TWO_PAD = {
    'cap': {'SM_PAD': STACK, 'PADSTACK': STACK, 'SM_PADSPC': SPACING, 'TH_PADSPC': SPACING,
            'AXIAL': SYMBOL, 'RADIAL': SYMBOL, 'POLAR': SYMBOL, 'NONPOLAR': SYMBOL, 'OVAL': SYMBOL,
            'CIRCLE': SYMBOL, 'RECTANGLE': SYMBOL, 'THRUHOLEBOARD': BOARD, 'SMBOARD': BOARD,
            'SM_OUTLINE': OUTLINE, 'THO_AXIAL': OUTLINE, 'THO_CIRCLE': OUTLINE, 'THO_OVAL': OUTLINE,
            'THO_RECT': OUTLINE, 'POLARISEDSM': SM_OUTLINE, 'NONPOLARISEDSM': SM_OUTLINE},
    'diode': {'SM_PAD': STACK, 'PADSTACK': STACK, 'SM_PADSPC': SPACING, 'TH_PADSPC': SPACING,
              'THRUHOLEBOARD': BOARD, 'SMBOARD': BOARD, 'SM_OUTLINE': OUTLINE, 'TH_OUTLINE': OUTLINE},
    'res': {'PADSTACK': STACK, 'SM_PAD': STACK, 'TH_PADSPC': SPACING, 'SM_PADSPC': SPACING,
            'TH_OUTLINE': OUTLINE, 'SM_OUTLINE': OUTLINE},
}

# The pictures of an outline page: each marks the outline's clearance and its line width.
OUTLINES = {'cap': ['SM_OUTLINE', 'THO_AXIAL', 'THO_CIRCLE', 'THO_OVAL', 'THO_RECT', 'POLARISEDSM', 'NONPOLARISEDSM'],
            'diode': ['SM_OUTLINE', 'TH_OUTLINE'], 'res': ['SM_OUTLINE', 'TH_OUTLINE']}


def group_script(group):
    """{resource name: (type, path)} of a group's resource script."""
    entries = {}
    for line in open(os.path.join(OUT, '%s.rc' % group), encoding='utf-8'):
        m = re.match(r'^(\w+)\s+(RCDATA|BITMAP)\s+"([^"]+)"\s*$', line)
        if m:
            entries[m.group(1)] = (m.group(2), m.group(3))
    return entries


def path_of(name):
    return os.path.join(OUT, 'controls', '%s.%s' % (name, 'img' if EXPECTED[name][0] else 'bmp'))


def read_img(path):
    """Decodes the alpha image layout: answers (header fields, rows top first of (r, g, b, a))."""
    data = open(path, 'rb').read()
    z = zlib.decompressobj()
    raw = z.decompress(data) + z.flush()
    assert z.eof and not z.unused_data, 'trailing bytes after the zlib stream'
    n, = struct.unpack_from('<I', raw, 0)
    hdr = struct.unpack_from('<IiiHHIIiiII', raw, 4)
    w, h = hdr[1], hdr[2]
    pix = raw[4 + hdr[0]:]
    rows = []
    for r in range(h):                       # bottom-up: the first stored row is the lowest
        line = pix[r * w * 4:(r + 1) * w * 4]
        rows.append([(line[4 * x + 2], line[4 * x + 1], line[4 * x], line[4 * x + 3]) for x in range(w)])
    rows.reverse()
    return data[:2], n, len(raw) - 4, hdr, rows


def read_bmp(path):
    data = open(path, 'rb').read()
    magic, size, _, _, off = struct.unpack_from('<2sIHHI', data, 0)
    info = struct.unpack_from('<IiiHHIIiiII', data, 14)
    w, h = info[1], info[2]
    if info[4] == 8:
        return data, magic, size, off, info, read_rle8(data, off, info)
    stride = (w * 3 + 3) & ~3
    rows = []
    for r in range(abs(h)):
        line = data[off + r * stride: off + r * stride + w * 3]
        rows.append([(line[3 * x + 2], line[3 * x + 1], line[3 * x], 255) for x in range(w)])
    if h > 0:
        rows.reverse()
    return data, magic, size, off, info, rows


def read_rle8(data, off, info):
    """Rows of a BI_RLE8 picture (runs and literal stretches), top row first; every row must be
    filled exactly and the data must end with the end-of-picture mark."""
    w, h, compression, size_image, used = info[1], info[2], info[5], info[6], info[9]
    assert compression == 1 and h > 0, 'an 8-bit picture is stored run-length encoded, bottom-up'
    table = [(data[54 + 4 * i + 2], data[54 + 4 * i + 1], data[54 + 4 * i], 255) for i in range(used)]
    assert off == 54 + 4 * used and len(data) == off + size_image
    rows, row, i = [], [], off
    while True:
        n, v = data[i], data[i + 1]
        i += 2
        if n:
            row += [table[v]] * n
        elif v in (0, 1):
            assert len(row) == w, 'row %d holds %d pixels' % (len(rows), len(row))
            rows.append(row)
            row = []
            if v == 1:
                break
        else:
            assert v >= 3, 'no deltas in these pictures'
            row += [table[k] for k in data[i:i + v]]
            i += v + (v & 1)
    assert len(rows) == h and i == len(data)
    rows.reverse()
    return rows


def pixels(name):
    return read_img(path_of(name))[4] if EXPECTED[name][0] else read_bmp(path_of(name))[5]


def parse_header():
    """The generated header, as {name: {field: value}}."""
    text = open(os.path.join(OUT, 'include', 'art_colours.h'), encoding='utf-8').read()
    out = {}
    for m in re.finditer(r'^struct (\w+) \{\n(.*?)^\};', text, re.M | re.S):
        name, body = m.group(1), m.group(2)
        if name == 'Resource':
            continue
        f = {'Alpha': 'Alpha = true' in body}
        for key in ('Width', 'Height', 'CellWidth', 'CellHeight', 'Columns', 'Rows', 'Cells'):
            f[key] = int(re.search(r'\b%s = (\d+)' % key, body).group(1))
        c = re.search(r'Centre\[\d+\] = \{ ([^}]*) \}', body)
        f['Centre'] = [int(v, 16) for v in c.group(1).split(',')] if c else None
        c = re.search(r'Corners\[4\] = \{ ([^}]*) \}', body)
        f['Corners'] = tuple(int(v) for v in c.group(1).split(',')) if c else None
        c = re.search(r'Key = (0x[0-9A-F]+)', body)
        f['Key'] = int(c.group(1), 16) if c else None
        out[name] = f
    return out


def colorref(p):
    r, g, b = p[:3]
    return (b << 16) | (g << 8) | r


class Pictures(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not OUT:
            raise unittest.SkipTest('PW_ART_OUT is not set')
        cls.header = parse_header()

    def test_alpha_images_are_the_layout_the_loader_reads(self):
        for name, (alpha, w, h, _, _, _) in EXPECTED.items():
            if not alpha:
                continue
            with self.subTest(name):
                zhead, n, following, hdr, rows = read_img(path_of(name))
                self.assertEqual(zhead, b'\x78\xda')                        # best compression
                self.assertEqual(n, following)                              # N counts what follows
                self.assertEqual(n, 40 + w * 4 * h)
                self.assertEqual(hdr, (40, w, h, 1, 32, 0, w * 4 * h, 0, 0, 0, 0))

    def test_alpha_is_straight_not_premultiplied(self):
        # A soft edge of a grey border holds colour bytes above its alpha, which premultiplied
        # data cannot.
        rows = pixels('XPPUSHBUTTON')
        soft = [p for row in rows for p in row if 0 < p[3] < 255]
        self.assertTrue(soft)
        self.assertTrue(any(max(p[:3]) > p[3] for p in soft))
        self.assertTrue(all(p == (0, 0, 0, 0) for row in rows for p in row if p[3] == 0))

    def test_plain_bitmaps_are_24_bit_files(self):
        for name, (alpha, w, h, _, _, _) in EXPECTED.items():
            if alpha:
                continue
            with self.subTest(name):
                data, magic, size, off, info, _ = read_bmp(path_of(name))
                stride = (w * 3 + 3) & ~3
                self.assertEqual(magic, b'BM')
                self.assertEqual(size, len(data))
                self.assertEqual(off, 54)
                self.assertEqual(info[:6], (40, w, h, 1, 24, 0))
                self.assertEqual(len(data), 54 + stride * h)

    def test_header_describes_every_picture_with_its_cells(self):
        # The family pictures are described too; they are checked by test_families.py.
        # The group's script, not its folder: a tree drawn before a picture left the group keeps
        # the old file there.
        controls = set(self.header) & set(group_script('controls'))
        self.assertEqual(controls, set(EXPECTED))
        # The grid libraries' pictures are described under their own header names.
        self.assertEqual({f[0] for f in FAMILY} - set(self.header), set())
        # The two-pad libraries' pictures are described under their own header names.
        self.assertLessEqual({'%s_%s' % (g.upper(), n) for g, names in TWO_PAD.items() for n in names}, set(self.header))
        for name, (alpha, w, h, cols, rows, corners) in EXPECTED.items():
            with self.subTest(name):
                f = self.header[name]
                self.assertEqual((f['Alpha'], f['Width'], f['Height']), (alpha, w, h))
                self.assertEqual(f['Columns'] * f['CellWidth'], w)
                self.assertEqual(f['Rows'] * f['CellHeight'], h)
                self.assertEqual(f['Cells'], f['Columns'] * f['Rows'])
                if cols is not None:
                    self.assertEqual((f['Columns'], f['Rows']), (cols, rows))
                if corners is not None:
                    self.assertEqual(f['Corners'], corners)

    def test_grid_family_pictures(self):
        for ident, group, name, w, h in FAMILY:
            with self.subTest(ident):
                f = self.header[ident]
                self.assertEqual((f['Alpha'], f['Width'], f['Height']), (False, w, h))
                data, magic, size, off, info, rows = read_bmp(os.path.join(OUT, group, name + '.bmp'))
                # With a table of its colours, run-length encoded: the form widens it as it loads it.
                self.assertEqual(info[:6], (40, w, h, 1, 8, 1))
                self.assertLess(len(data), w * h)
                # Pure white round the edge: the form recolours it to the button face.
                for x, y in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
                    self.assertEqual(rows[y][x][:3], (255, 255, 255))
                if name == 'PADSTACK':
                    # The pad stack's centre: a hole (background) in the pin grids, the land in
                    # the ball grids.
                    centre = rows[58][75][:3]  # inside the hole, clear of its dimension line
                    if 'bga' in group:
                        self.assertNotEqual(centre, (255, 255, 255))
                    else:
                        self.assertEqual(centre, (255, 255, 255))
        for group in ('pga', 'bga', 'stpga', 'stbga'):
            with self.subTest(group):
                names = [line.split()[0] for line in open(os.path.join(OUT, group + '.rc'), encoding='utf-8')
                         if line.strip() and not line.startswith('//')]
                self.assertEqual(sorted(names), ['ALPHANUM', 'NUMERIC', 'OUTLINE', 'PADSPACING', 'PADSTACK'])

    def test_every_frame_has_its_own_centre_colour(self):
        for name in EXPECTED:
            f = self.header[name]
            with self.subTest(name):
                self.assertIsNotNone(f['Centre'])
                self.assertEqual(len(f['Centre']), f['Cells'])
                self.assertEqual(len(set(f['Centre'])), f['Cells'])
                rows = pixels(name)
                cw, ch = f['CellWidth'], f['CellHeight']
                # A stretched centre must be one opaque colour throughout, or a painted control's
                # middle would not show it; a cell copied 1:1 shows its centre pixel.
                l, t, r, b = f['Corners'] or (cw // 2, ch // 2, cw // 2 + 1, ch // 2 + 1)
                for k in range(f['Cells']):
                    ox, oy = (k % f['Columns']) * cw, (k // f['Columns']) * ch
                    seen = {rows[oy + y][ox + x] for y in range(t, b) for x in range(l, r)}
                    self.assertEqual(len(seen), 1, 'frame %d centre is not one colour' % k)
                    pix = seen.pop()
                    self.assertEqual(pix[3], 255, 'frame %d centre is not opaque' % k)
                    self.assertEqual(colorref(pix), f['Centre'][k], 'frame %d' % k)

    def test_keyed_glyphs_have_the_key_where_the_control_takes_it(self):
        for where, names in KEY_AT.items():
            for name in names:
                with self.subTest(name):
                    rows = pixels(name)
                    key = rows[-1][0] if where == 'bottom-left' else rows[0][0]
                    self.assertEqual(colorref(key), self.header[name]['Key'])
                    f = self.header[name]
                    for k in range(f['Cells']):
                        ox, oy = (k % f['Columns']) * f['CellWidth'], (k // f['Columns']) * f['CellHeight']
                        cell = [rows[oy + y][ox + x] for y in range(f['CellHeight']) for x in range(f['CellWidth'])]
                        self.assertIn(key, cell, 'frame %d has no transparent pixel' % k)
                        self.assertNotEqual(colorref(key), f['Centre'][k])
        # The classic up-down arrows are keyed on fuchsia by the control itself.
        rows = pixels('STDARROWS')
        for cy in range(0, 32, 8):
            for cx in range(0, 16, 8):
                self.assertEqual(rows[cy][cx][:3], (255, 0, 255))

    def test_wizard_band_is_exactly_its_grey_rows(self):
        greys = [255] * 61 + [254, 254, 253, 252, 252, 251, 250, 249, 248, 247, 246, 245, 223]
        data, _, _, off, _, rows = read_bmp(path_of('WIZARD_TOPBACK'))
        self.assertEqual(len(rows), 74)
        for y, g in enumerate(greys):
            self.assertEqual(set(rows[y]), {(g, g, g, 255)}, 'row %d' % y)
        self.assertEqual(data[off:off + 3], b'\xdf\xdf\xdf')    # the first stored row is the bottom one
        self.assertEqual(pixels('WIZARD_KEYLINE'), [[(0xDF, 0xDF, 0xDF, 255)] * 17])

    def test_scroll_pattern_holds_only_the_recoloured_colours(self):
        rows = pixels('STDSCROLLPATTERN')
        for y in range(8):
            for x in range(8):
                want = (255, 255, 255, 255) if (x + y) % 2 == 0 else (192, 192, 192, 255)
                self.assertEqual(rows[y][x], want)

    def test_resource_script_names_every_picture_with_its_type(self):
        entries = {}
        for line in open(os.path.join(OUT, 'controls.rc'), encoding='utf-8'):
            m = re.match(r'^(\w+)\s+(RCDATA|BITMAP)\s+"([^"]+)"\s*$', line)
            if m:
                entries[m.group(1)] = (m.group(2), m.group(3))
        self.assertEqual(set(entries), set(EXPECTED))
        for name, (alpha, *_rest) in EXPECTED.items():
            kind, path = entries[name]
            self.assertEqual(kind, 'RCDATA' if alpha else 'BITMAP', name)
            self.assertTrue(os.path.samefile(path, path_of(name)), name)


class TwoPadPictures(unittest.TestCase):
    """The capacitor's and diode's forms map #C0C0C0 and #BFBFBF to the button face, #808080 to
    its shadow and white to its highlight; the resistor's maps white to the face. Each picture is
    crisp: a blended edge would leave colours no pass maps."""

    @classmethod
    def setUpClass(cls):
        if not OUT:
            raise unittest.SkipTest('PW_ART_OUT is not set')

    def test_each_library_carries_its_bitmaps_at_their_images_sizes(self):
        for group, names in TWO_PAD.items():
            script = group_script(group)
            self.assertEqual(set(script), set(names), group)
            for name, (w, h) in names.items():
                with self.subTest(group=group, name=name):
                    kind, path = script[name]
                    self.assertEqual(kind, 'BITMAP')
                    data, magic, _, _, info, rows = read_bmp(path)
                    # The forms widen their pictures as they load them, so they are stored with a
                    # colour table, run-length encoded: smaller than one byte a pixel.
                    self.assertEqual((magic, info[1], info[2], info[4]), (b'BM', w, h, 8))
                    self.assertLess(len(data), w * h)

    def test_drawn_in_the_colours_the_forms_recolour(self):
        grey, shadow, white = (192, 192, 192, 255), (128, 128, 128, 255), (255, 255, 255, 255)
        for group, names in TWO_PAD.items():
            script = group_script(group)
            for name, (w, h) in names.items():
                with self.subTest(group=group, name=name):
                    rows = read_bmp(script[name][1])[5]
                    colours = {p for row in rows for p in row}
                    corners = {rows[0][0], rows[0][w - 1], rows[h - 1][0], rows[h - 1][w - 1]}
                    if group == 'res':
                        self.assertEqual(corners, {white})
                        self.assertNotIn(grey, colours)
                    else:
                        self.assertEqual(corners, {grey})
                        # The sunken edge: shadow along the top, highlight along the bottom.
                        self.assertEqual(rows[1][w // 2], shadow)
                        self.assertEqual(rows[h - 2][w // 2], white)
                    self.assertLessEqual(len(colours), 12, 'blended edges')

    def test_line_width_is_marked_on_the_outline(self):
        # The outline is drawn in silkscreen yellow, its dimensions in black. The line width's two
        # arrows meet the outline's stroke from its two sides, so the straight way from one
        # arrow's tip to the other's crosses nothing but the stroke; and no dimension floats
        # apart from the outline it explains.
        ink, silk = (0, 0, 0, 255), (248, 232, 0, 255)
        for group, names in OUTLINES.items():
            script = group_script(group)
            for name in names:
                with self.subTest(group=group, name=name):
                    rows = read_bmp(script[name][1])[5]
                    h, w = len(rows), len(rows[0])

                    def at(x, y):
                        return rows[y][x] if 0 <= x < w and 0 <= y < h else None

                    def near_silk(x, y):
                        return any(at(x + dx, y + dy) == silk for dx in (-1, 0, 1) for dy in (-1, 0, 1))

                    part = {}
                    for y in range(h):
                        for x in range(w):
                            if rows[y][x] != ink or (x, y) in part:
                                continue
                            todo, part[(x, y)] = [(x, y)], len(set(part.values()))
                            while todo:
                                px, py = todo.pop()
                                for dx in (-1, 0, 1):
                                    for dy in (-1, 0, 1):
                                        q = (px + dx, py + dy)
                                        if at(*q) == ink and q not in part:
                                            part[q] = part[(x, y)]
                                            todo.append(q)
                    tips = [p for p in part if near_silk(*p)]
                    self.assertEqual({part[p] for p in tips}, set(part.values()), 'a dimension touches no outline')

                    def across(p, q):
                        n = max(abs(q[0] - p[0]), abs(q[1] - p[1]))
                        way = {(round(p[0] + (q[0] - p[0]) * i / n), round(p[1] + (q[1] - p[1]) * i / n))
                               for i in range(1, n)} - {p, q}
                        return bool(way) and all(at(*c) == silk for c in way)

                    marked = any(part[p] != part[q] and abs(p[0] - q[0]) <= 8 and abs(p[1] - q[1]) <= 8
                                 and across(p, q) for p in tips for q in tips)
                    self.assertTrue(marked, 'no arrows on both sides of the outline\'s stroke')


def pe_resources(path):
    """{(type, name): bytes} from a PE file's resource section (any language)."""
    d = open(path, 'rb').read()
    u16 = lambda o: struct.unpack_from('<H', d, o)[0]
    u32 = lambda o: struct.unpack_from('<I', d, o)[0]
    pe = u32(0x3C)
    assert d[pe:pe + 4] == b'PE\0\0'
    coff = pe + 4
    nsec, opt_size = u16(coff + 2), u16(coff + 16)
    opt = coff + 20
    dirs = opt + (96 if u16(opt) == 0x10B else 112)
    res_rva = u32(dirs + 2 * 8)
    secs = [(u32(s + 12), max(u32(s + 8), u32(s + 16)), u32(s + 20))
            for s in (opt + opt_size + 40 * i for i in range(nsec))]

    def off(rva):
        for va, size, raw in secs:
            if va <= rva < va + size:
                return raw + rva - va
        raise ValueError('RVA %#x outside every section' % rva)
    base = off(res_rva)

    def entries(o):
        for i in range(u16(o + 12) + u16(o + 14)):
            e = o + 16 + 8 * i
            name, data = u32(e), u32(e + 4)
            if name & 0x80000000:
                so = base + (name & 0x7FFFFFFF)
                name = d[so + 2:so + 2 + 2 * u16(so)].decode('utf-16-le')
            yield name, data

    out = {}
    for rtype, tdir in entries(base):
        for rname, ndir in entries(base + (tdir & 0x7FFFFFFF)):
            for _, leaf in entries(base + (ndir & 0x7FFFFFFF)):
                rva, size = u32(base + leaf), u32(base + leaf + 4)
                out[(rtype, rname)] = d[off(rva):off(rva) + size]
    return out


class BuiltLibrary(unittest.TestCase):
    def test_dll_carries_every_picture_beside_its_own_resources(self):
        if not (OUT and PROBE):
            self.skipTest('PW_ART_OUT and PW_ART_PROBE are not set')
        res = pe_resources(PROBE)
        RT_BITMAP, RT_RCDATA = 2, 10
        self.assertEqual(res[(RT_RCDATA, 'ARTPROBE')], b'probe\0')
        for name, (alpha, *_rest) in EXPECTED.items():
            with self.subTest(name):
                data = open(path_of(name), 'rb').read()
                if alpha:
                    self.assertEqual(res[(RT_RCDATA, name)], data)
                else:
                    self.assertEqual(res[(RT_BITMAP, name)], data[14:])   # stored without the file header


if __name__ == '__main__':
    unittest.main()
