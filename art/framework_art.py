"""Pictures of the framework's own forms: the warning sign of the PDF reader's old-version
warning, on a white ground that the picture shows transparent."""
from draw import rect, polygon, stroke, circle


def warning(c, res, k):
    # A yellow warning triangle with a dark rim and an exclamation mark.
    top, left, right = (20, 4), (3, 35), (37, 35)
    c.fill(polygon([top, right, left]), (250, 204, 40))
    c.fill(stroke([top, right, left, top], 2), (96, 72, 0))
    c.fill(rect(18, 13, 22, 26), (32, 32, 32))
    c.fill(circle(20, 30, 2.2), (32, 32, 32))
