"""Pictures of Padwright's first wizard dialog: the introduction picture and the caption band
image of the wizard panel. Plain shapes: a package with its pads, on the dialog's colours."""
from draw import rect, rrect, circle, mix


def intro(c, res, k):
    # A tall band fading from a deep blue to a paler one, with a chip and its pads on it.
    top, bottom = (24, 64, 140), (120, 164, 220)
    for y in range(c.h):
        c.fill(rect(0, y, c.w, y + 1), mix(top, bottom, y / float(c.h - 1)))
    body = (40, 40, 48)
    pad = (214, 180, 96)
    cx, cy = c.w // 2, c.h // 2 + 10
    c.fill(rrect(cx - 34, cy - 50, cx + 34, cy + 50, 4), body)
    for i in range(6):
        y = cy - 42 + i * 16
        c.fill(rect(cx - 50, y, cx - 34, y + 8), pad)
        c.fill(rect(cx + 34, y, cx + 50, y + 8), pad)
    c.fill(circle(cx - 22, cy - 38, 4), (90, 90, 100))
    # Outline of the board the part sits on.
    c.fill(rect(12, 20, c.w - 12, 22), (230, 236, 248))
    c.fill(rect(12, c.h - 22, c.w - 12, c.h - 20), (230, 236, 248))
    frame(c)


def caption(c, res, k):
    # The right end of the caption band: white fading into a light blue, with a row of pads.
    for x in range(c.w):
        c.fill(rect(x, 0, x + 1, c.h), mix((255, 255, 255), (200, 218, 244), x / float(c.w - 1)))
    pad = (196, 150, 60)
    for i in range(5):
        x = 110 + i * 26
        c.fill(rrect(x, 22, x + 16, 52, 3), pad)
        c.fill(circle(x + 8, 37, 4), (255, 255, 255))
    frame(c)


def frame(c):
    # A one-pixel white edge: the pictures' corners are their background colour.
    white = (255, 255, 255)
    for x in range(c.w):
        c.put(x, 0, white)
        c.put(x, c.h - 1, white)
    for y in range(c.h):
        c.put(0, y, white)
        c.put(c.w - 1, y, white)
