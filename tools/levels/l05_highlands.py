"""Level 5, Highlands: climbing. Stepping plates offset across the course, a narrow causeway,
two rises to the summit and its walls, then downhill to the finish."""
from levels import looks
from levels.course import DEFAULT, LOW, WIDE, Course, Crates, CrusherGate, Gust, Lane, Wall

NAME = "Highlands"


def build():
    c = Course(NAME, looks.HIGHLANDS)
    c.start(150)
    c.islands(170, [25, -15])
    c.field(130, [Crates(80, rows=3)], camera=DEFAULT)
    c.bridge(90, [Lane(0, 44)], camera=LOW)
    c.field(200, [CrusherGate(110, lanes=[-30, 30])], camera=DEFAULT)
    c.slope(75, 25)
    c.field(200, [Gust(120, on=2.0)])
    c.slope(75, 25)
    c.field(220, [Wall(50, -70, -5), Wall(50, 25, 70), Crates(150, rows=3)], camera=WIDE)
    c.slope(90, -50, camera=DEFAULT)
    c.finish(170)
    return c.scene()
