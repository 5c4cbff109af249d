"""Pictures of the common wizard form: the caption image of every family wizard and the
picture of the finishing page. Both stand on pure white (recoloured to the button face)."""
from draw import rect, rrect, circle, stroke


def caption(c, res, k):
    """253 x 74: a footprint seen from above, pads on two sides of a package outline."""
    c.fill(rect(0, 0, c.w, c.h), (255, 255, 255))
    x0, x1 = c.w - 150, c.w - 20
    c.fill(rect(x0 + 10, 18, x1 - 10, 56), (200, 204, 210), ss=1)
    c.fill(rect(x0 + 12, 20, x1 - 12, 54), (237, 239, 243), ss=1)
    c.fill(circle(x0 + 20, 28, 3), (120, 126, 134), ss=2)
    for i in range(6):
        px = x0 + 16 + i * 18
        c.fill(rect(px, 6, px + 10, 16), (196, 150, 60), ss=1)
        c.fill(rect(px, 58, px + 10, 68), (196, 150, 60), ss=1)
    c.fill(stroke([(20, 60), (60, 20)], 3), (60, 110, 180), ss=2)
    c.fill(stroke([(60, 20), (90, 20)], 3), (60, 110, 180), ss=2)


def finish(c, res, k):
    """The finishing page: a finished footprint with a tick over it."""
    c.fill(rect(0, 0, c.w, c.h), (255, 255, 255))
    cx = c.w // 2
    c.fill(rect(cx - 40, 60, cx + 40, 200), (210, 214, 220), ss=1)
    c.fill(rect(cx - 38, 62, cx + 38, 198), (241, 243, 246), ss=1)
    for i in range(6):
        py = 70 + i * 22
        c.fill(rect(cx - 58, py, cx - 44, py + 10), (196, 150, 60), ss=1)
        c.fill(rect(cx + 44, py, cx + 58, py + 10), (196, 150, 60), ss=1)
    c.fill(stroke([(cx - 30, 240), (cx - 8, 262), (cx + 34, 220)], 8), (46, 150, 70), ss=2)
