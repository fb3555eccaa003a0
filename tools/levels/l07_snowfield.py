"""Level 7, Snowfield: slopes and ice. A long descent, narrow ice bridges, a climb with blocks
gliding across it."""
from levels import looks
from levels.course import DEFAULT, HIGH, Course, Crates, CrusherGate, Gust, Lane, Spinner, Sweeper

NAME = "Snowfield"


def build():
    c = Course(NAME, looks.SNOWFIELD)
    c.start(150)
    c.field(240, [Sweeper(130, 62, -62, 4.0), Crates(200, rows=3)])
    c.slope(80, 30)
    c.field(80)
    c.bridge(100, [Lane(0, 36)], camera=HIGH)
    c.field(260, [Spinner(130, 0, length=90, speed=50), Crates(220, rows=3)], camera=DEFAULT)
    c.slope(80, -30)
    c.field(150, [Gust(110, side=1.0, on=2.0)])
    c.bridge(90, [Lane(35, 36), Lane(-35, 36)])
    c.field(170, [CrusherGate(100, lanes=[-30, 30])], camera=DEFAULT)
    c.finish(170)
    return c.scene()
