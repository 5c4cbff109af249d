#!/usr/bin/env python3
"""Checks the explanatory pictures of the LCC, quad, DIP, SO and edge-connector forms.

Run by CTest with PW_ART_OUT (the folder draw.py wrote) and PW_FORMS, the wizards folder holding the
family form sources: every picture a form shows has the size of the image control that shows it,
is drawn on pure white, and the ring pictures mark each first-pad choice right under its radio
button as the form places it.
"""

import os
import re
import struct
import unittest

import test_art

OUT = os.environ.get('PW_ART_OUT', '')
FORMS = os.environ.get('PW_FORMS', '')

# (group, resource name): the library's pictures, named as the forms load them.
PICTURES = {
    'lcc': ['LCCPAD', 'LCCRND', 'LCCREC', 'LCCOutline', 'LCCSPAC', 'LCC', 'LCCCounterClockWise', 'LCCClockWise'],
    'quad': ['QUADPAD', 'QUADRND', 'QUADREC', 'QUADOutline', 'QUADSPAC', 'QUAD', 'QUADCounterClockWise',
             'QUADClockWise'],
    'dip': ['PADSTACK', 'PADSPACING', 'OUTLINE', 'DIP'],
    'so': ['PADSTACK', 'PADSPACING', 'OUTLINE', 'SO'],
    'econn': ['PAD', 'PADSPACING', 'EDGECONNECTORLR', 'EDGECONNECTORRL', 'LEFTRIGHT', 'RIGHTLEFT'],
}

# Which image control shows which picture (the first one the form loads into it).
SHOWN_IN = {
    'lcc': ('lcc/LCCNB.dfm', {'LCCPadImage': 'LCCPAD', 'PadOneShapeImage': 'LCCRND', 'CommonPadsShapeImage': 'LCCREC',
                          'LCCOutlineImage': 'LCCOutline', 'PadSpacingImage': 'LCCSPAC', 'LCCImage': 'LCC',
                          'LCCImage2': 'LCC', 'NamingOrderImage': 'LCCCounterClockWise'}),
    'quad': ('quad/Quadnb.dfm', {'QuadPadImage': 'QUADPAD', 'PadOneShapeImage': 'QUADRND',
                            'CommonPadsShapeImage': 'QUADREC', 'QuadOutlineImage': 'QUADOutline',
                            'PadSpacingImage': 'QUADSPAC', 'QuadImage': 'QUAD', 'QuadImage2': 'QUAD',
                            'NamingOrderImage': 'QUADCounterClockWise'}),
    'dip': ('dip/Dipnb.dfm', {'PadStackImage': 'PADSTACK', 'PadSpacingImage': 'PADSPACING', 'OutlineImage': 'OUTLINE',
                          'DIPImage': 'DIP'}),
    'so': ('so/Sonb.dfm', {'PadStackImage': 'PADSTACK', 'PadSpacingImage': 'PADSPACING', 'OutlineImage': 'OUTLINE',
                        'SOImage': 'SO'}),
    'econn': ('econn/Econnnb.dfm', {'PadImage': 'PAD', 'PadSpacingImage': 'PADSPACING',
                              'EdgeConnectorImage': 'EDGECONNECTORLR', 'NamingDirectionImage': 'LEFTRIGHT'}),
}

# Where the radio buttons of the first pad lie on their page (left, top; 16 x 17 each).
RADIO_BUTTONS = {
    'PadOneTopLeftRadioButton': (280, 128), 'PadOneTopMidRadioButton': (348, 128),
    'PadOneTopRightRadioButton': (416, 128), 'PadOneRightMidRadioButton': (416, 156),
    'PadOneLeftMidRadioButton': (280, 156), 'PadOneBotLeftRadioButton': (280, 184),
    'PadOneBotMidRadioButton': (348, 184), 'PadOneBotRightRadioButton': (416, 184),
}
MARK = (222, 52, 40)
WHITE = (255, 255, 255)


def read_bmp(path):
    """(width, height, rows top first of (r, g, b)) of a picture stored as the forms take it: with
    a table of its colours, run-length encoded (test_art.py decodes it)."""
    data, _, _, _, info, rows = test_art.read_bmp(path)
    assert info[4] == 8, path
    return info[1], info[2], [[p[:3] for p in row] for row in rows]


def form_objects(path):
    """{name: {property: text}} of every object in a form source, nesting ignored."""
    objs, stack = {}, []
    with open(path, encoding='latin-1') as f:
        lines = f.readlines()
    for line in lines:
        m = re.match(r'\s*(?:object|inherited) (\w+): (\w+)', line)
        if m:
            stack.append(m.group(1))
            objs[m.group(1)] = {'class': m.group(2)}
            continue
        if re.match(r'\s*end\s*$', line):
            stack.pop()
            continue
        m = re.match(r'\s*([\w.]+) = (.*)$', line)
        if m and stack:
            objs[stack[-1]].setdefault(m.group(1), m.group(2).strip())
    return objs


class FamilyPictures(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not OUT:
            raise unittest.SkipTest('PW_ART_OUT is not set')

    def picture(self, group, name):
        return read_bmp(os.path.join(OUT, group, name + '.bmp'))

    def test_each_library_has_its_pictures_on_white(self):
        for group, names in PICTURES.items():
            with open(os.path.join(OUT, group + '.rc'), encoding='utf-8') as f:
                script = f.read()
            listed = re.findall(r'^(\w+)\s+BITMAP\s', script, re.M)
            self.assertEqual(sorted(n.upper() for n in listed), sorted(n.upper() for n in names), group)
            for name in names:
                with self.subTest(group=group, picture=name):
                    w, h, rows = self.picture(group, name)
                    for x, y in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
                        self.assertEqual(rows[y][x], WHITE)
                    colours = {p for row in rows for p in row}
                    self.assertGreater(len(colours - {WHITE}), 1, 'nothing drawn')

    def test_mirror_pictures_are_each_others_mirror(self):
        for group, a, b in (('lcc', 'LCCClockWise', 'LCCCounterClockWise'),
                            ('quad', 'QUADClockWise', 'QUADCounterClockWise'),
                            ('econn', 'LEFTRIGHT', 'RIGHTLEFT'),
                            ('econn', 'EDGECONNECTORLR', 'EDGECONNECTORRL')):
            with self.subTest(a):
                _, _, ra = self.picture(group, a)
                _, _, rb = self.picture(group, b)
                self.assertNotEqual(ra, rb)
                self.assertEqual([list(reversed(r)) for r in ra], rb)

    def test_numbering_arrows_point_their_way(self):
        # The head of a straight arrow is its widest part: find which end holds more ink.
        for name, right in (('LEFTRIGHT', True), ('RIGHTLEFT', False)):
            w, h, rows = self.picture('econn', name)
            ink = [sum(rows[y][x] != WHITE for y in range(h)) for x in range(w)]
            head_at = max(range(w), key=lambda x: ink[x])
            self.assertEqual(head_at > w // 2, right, name)
        # The clockwise arrow starts at the left end, runs over the top and down the right side
        # and ends with its head at the bottom: the lower left quarter stays empty.
        w, h, rows = self.picture('lcc', 'LCCClockWise')
        def ink(x0, x1, y0, y1):
            return sum(rows[y][x] != WHITE for y in range(y0, y1) for x in range(x0, x1))
        self.assertEqual(ink(0, w // 4, h // 2 + 2, h), 0)
        self.assertGreater(ink(3 * w // 4, w, h // 2 + 2, h), 0)
        self.assertGreater(ink(w // 3, 2 * w // 3, 3 * h // 4, h), 0)      # the head

class PicturesOnTheForms(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not (OUT and FORMS):
            raise unittest.SkipTest('PW_ART_OUT and PW_FORMS are not set')

    def test_every_picture_has_the_size_of_its_image_control(self):
        for group, (source, shown) in SHOWN_IN.items():
            objs = form_objects(os.path.join(FORMS, source))
            for image, name in shown.items():
                with self.subTest(form=source, image=image):
                    self.assertEqual(objs[image]['class'], 'TImage')
                    w, h, _ = read_bmp(os.path.join(OUT, group, name + '.bmp'))
                    self.assertEqual((int(objs[image]['Width']), int(objs[image]['Height'])), (w, h))

    def test_first_pad_choices_lie_under_their_radio_buttons(self):
        for group, source, image in (('lcc', 'lcc/LCCNB.dfm', 'LCCImage'), ('quad', 'quad/Quadnb.dfm', 'QuadImage')):
            objs = form_objects(os.path.join(FORMS, source))
            il, it = int(objs[image]['Left']), int(objs[image]['Top'])
            w, h, rows = read_bmp(os.path.join(OUT, group, group.upper() + '.bmp'))
            for button, (left, top) in RADIO_BUTTONS.items():
                with self.subTest(form=source, button=button):
                    b = objs[button]
                    self.assertEqual((int(b['Left']), int(b['Top']), int(b['Width']), int(b['Height'])),
                                     (left, top, 16, 17))
                    # The mark shows round the button: just outside each of its four edges.
                    cx, cy = left + 8 - il, top + 8 - it
                    for x, y in ((cx - 9, cy), (cx + 9, cy), (cx, cy - 9), (cx, cy + 10)):
                        self.assertEqual(rows[y][x], MARK, (x, y))
            # Nowhere else: the middle of the body is not a choice.
            self.assertNotEqual(rows[h // 2][w // 2], MARK)


# What each form source must hold: (class, name) of its controls, the handlers bound, the texts.
RING_CONTROLS = {
    'CommonPadsSizeXEditCoord': 'TEditCoord', 'CommonPadsSizeYEditCoord': 'TEditCoord',
    'PadOneEditShape': 'TEditShape', 'CommonPadsEditShape': 'TEditShape', 'WidthEditCoord': 'TEditCoord',
    'PadSpacingXEditCoord': 'TEditCoord', 'PadSpacingYEditCoord': 'TEditCoord',
    'RowOffsetXEditCoord': 'TEditCoord', 'RowOffsetYEditCoord': 'TEditCoord',
    'NumberOfColumnsSpinEdit': 'TXPSpinEdit', 'NumberOfRowsSpinEdit': 'TXPSpinEdit',
    'ComponentNameEdit': 'TXPEdit', 'NamingOrderImage': 'TImage',
    **{b: 'TXPRadioButton' for b in RADIO_BUTTONS},
}
TYPE_HINT = "'Click here to type in the desired value.'"
AND_HINT = "'Click here and type in the desired value.'"

FORM_SOURCES = {
    'lcc/LCCNB.dfm': dict(
        root=('LCCForm', 'TLCCForm'), title='Leadless Chip Carriers (LCC)', size=('ClientWidth', 502, 'ClientHeight', 412),
        pages=9, controls=RING_CONTROLS,
        handlers={'PadOneEditShape': ('OnChange', 'PadOneEditShapeChange'),
                  'CommonPadsEditShape': ('OnChange', 'CommonPadsEditShapeChange'),
                  'NamingOrderImage': ('OnClick', 'NamingOrderImageClick')},
        texts=['How many pads in the X and Y directions should this LCC have?', 'What name should this LCC have?',
               'Set the Component name', 'Choose the first pad location, and the naming direction by clicking on it:']),
    'quad/Quadnb.dfm': dict(
        root=('QuadForm', 'TQuadForm'), title='Quad Packs (QUAD)', size=('Width', 510, 'Height', 450),
        pages=9, controls=RING_CONTROLS,
        handlers={'PadOneEditShape': ('OnChange', 'PadOneEditShapeChange'),
                  'CommonPadsEditShape': ('OnChange', 'CommonPadsEditShapeChange'),
                  'NamingOrderImage': ('OnClick', 'NamingOrderImageClick')},
        texts=['How many pads in the X and Y directions should this Quad have?', 'What name should this Quad have?',
               'Set the component name']),
    'dip/Dipnb.dfm': dict(
        root=('DIPForm', 'TDIPForm'), title='Dual In-line Packages (DIP)', size=('ClientWidth', 502, 'ClientHeight', 412),
        pages=7,
        controls={**{n: 'TEditCoord' for n in ('ExternalSizeXEditCoord1', 'ExternalSizeXEditCoord2',
                  'InternalSizeXEditCoord', 'ExternalSizeYEditCoord1', 'ExternalSizeYEditCoord2',
                  'InternalSizeYEditCoord', 'HoleSizeEditCoord', 'PadSpacingXEditCoord', 'PadSpacingYEditCoord',
                  'WidthEditCoord')}, 'NumberOfPinsSpinEdit': 'TXPSpinEdit', 'Label3': 'TLabel', 'Label5': 'TLabel',
                  'ComponentNameEdit': 'TXPEdit'},
        handlers={'NumberOfPinsSpinEdit': ('OnChange', 'NumberOfPinsSpinEditChange'),
                  **{n: ('OnExit', n + 'Exit') for n in ('ExternalSizeXEditCoord1', 'ExternalSizeXEditCoord2',
                                                         'ExternalSizeYEditCoord1', 'ExternalSizeYEditCoord2')}},
        hints={'ExternalSizeXEditCoord1': TYPE_HINT, 'HoleSizeEditCoord': TYPE_HINT, 'InternalSizeYEditCoord': TYPE_HINT,
               'PadSpacingXEditCoord': AND_HINT, 'PadSpacingYEditCoord': AND_HINT, 'WidthEditCoord': AND_HINT},
        texts=['How many pads should this DIP have?', 'Select a value for the total numer of pads:',
               'What name should this DIP have?']),
    'so/Sonb.dfm': dict(
        root=('SOForm', 'TSOForm'), title='Small Outline Packages (SOP)', size=('ClientWidth', 502, 'ClientHeight', 412),
        pages=7,
        controls={**{n: 'TEditCoord' for n in ('SizeXEditCoord', 'SizeYEditCoord', 'PadSpacingXEditCoord',
                                              'PadSpacingYEditCoord', 'WidthEditCoord')},
                  'NumberOfPinsSpinEdit': 'TXPSpinEdit', 'Label3': 'TLabel', 'Label5': 'TLabel',
                  'ComponentNameEdit': 'TXPEdit'},
        handlers={'NumberOfPinsSpinEdit': ('OnChange', 'NumberOfPinsSpinEditChange')},
        texts=['How many pads should this SOP have?', 'What name should this SOP have?']),
    'econn/Econnnb.dfm': dict(
        root=('EdgeConnectorForm', 'TEdgeConnectorForm'), title='Edge Connectors', size=('Width', 510, 'Height', 450),
        pages=6,
        controls={'CommonPadsSizeXEditCoord': 'TEditCoord', 'CommonPadsSizeYEditCoord': 'TEditCoord',
                  'PadSpacingEditCoord': 'TEditCoord', 'NumberOfColumnsSpinEdit': 'TXPSpinEdit',
                  'ComponentNameEdit': 'TXPEdit', 'NamingDirectionImage': 'TImage'},
        handlers={'NamingDirectionImage': ('OnClick', 'NamingDirectionImageClick')},
        texts=['Select the number of pads and the naming order.', 'Click on the arrow to change the naming order.',
               'What name should this edge connector have?', 'Set number of the pads and the naming style']),
}


class FormSources(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not FORMS:
            raise unittest.SkipTest('PW_FORMS is not set')

    def test_each_form_holds_its_controls_handlers_and_texts(self):
        for source, want in FORM_SOURCES.items():
            with self.subTest(form=source):
                path = os.path.join(FORMS, source)
                objs = form_objects(path)
                with open(path, encoding='latin-1') as f:
                    text = f.read()
                # The common frame (caption, styles, the wizard panel's handlers, the finishing
                # page) comes from the common form source this one inherits.
                first = re.match(r'inherited (\w+): (\w+)', text)
                self.assertEqual((first.group(1), first.group(2)), want['root'])
                root = objs[want['root'][0]]
                k1, v1, k2, v2 = want['size']
                self.assertEqual((int(root[k1]), int(root[k2])), (v1, v2))
                self.assertEqual(objs['CompWizard']['class'], 'TXPWizard')
                self.assertIn("PageCaptions.Strings = (\n      '%s')" % want['title'], text)
                pages = objs['XPPageControl1']
                self.assertEqual((pages['Left'], pages['Top'], pages['Width'], pages['Height']),
                                 ('0', '88', '502', '289'))
                # Question pages 1 .. n - 2 between the common first and finishing pages.
                sheets = [n for n, o in objs.items() if o['class'] == 'TXPTabSheet' and n != 'DummySheet']
                self.assertEqual([int(objs[n]['PageIndex']) for n in sheets], list(range(1, want['pages'] - 1)))
                instructions = re.search(r'PageInstructions.Strings = \((.*?)\)\n', text, re.S).group(1)
                self.assertEqual(len(re.findall(r"^\s*'", instructions, re.M)), want['pages'])
                for name, cls in want['controls'].items():
                    self.assertEqual(objs[name]['class'], cls, name)
                for name, (event, handler) in want['handlers'].items():
                    self.assertEqual(objs[name].get(event), handler, name)
                for name, o in objs.items():
                    if o['class'] == 'TEditCoord':
                        self.assertEqual(o.get('Hint'), want.get('hints', {}).get(name, TYPE_HINT), name)
                for t in want['texts']:
                    self.assertIn("'%s'" % t, text)

    def test_ring_forms_name_the_naming_picture_and_the_buttons_hint(self):
        for source in ('lcc/LCCNB.dfm', 'quad/Quadnb.dfm'):
            objs = form_objects(os.path.join(FORMS, source))
            self.assertEqual(objs['NamingOrderImage']['Hint'], "'Clik here to select the naming order.'")
            checked = [b for b in RADIO_BUTTONS if objs[b].get('Checked') == 'True']
            self.assertEqual(checked, ['PadOneTopLeftRadioButton'], source)
            for b in RADIO_BUTTONS:
                self.assertEqual(objs[b]['Hint'], "'Click here to choose the first pad position.'", b)
            for spin in ('NumberOfColumnsSpinEdit', 'NumberOfRowsSpinEdit'):
                self.assertEqual((objs[spin]['MinValue'], objs[spin]['MaxValue'], objs[spin]['Increment']),
                                 ('0', '0', '1'))
            self.assertEqual(objs['ComponentNameEdit']['Width'], '250')


if __name__ == '__main__':
    unittest.main()
