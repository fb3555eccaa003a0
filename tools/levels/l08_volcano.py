"""Level 8, Volcano: narrow basalt over the lava. Thin causeways, sweepers that push toward the
lava and a climb to the crater's rim."""
from levels import looks
from levels.course import DEFAULT, HIGH, LOW, Course, Lane, Sweeper, Wall

NAME = "Volcano"


def build():
    c = Course(NAME, looks.VOLCANO)
    c.start(180)
    c.bridge(110, [Lane(0, 40)], [Sweeper(55, 40, -40, 3.0)])
    c.field(200, [Wall(120, 70, 0)], camera=DEFAULT)
    c.islands(160, [30, -5, 25])
    c.field(260, [Sweeper(110, 62, -62, 3.4)], camera=DEFAULT)
    c.bridge(100, [Lane(-25, 36), Lane(35, 36)], camera=LOW)
    c.field(120, camera=DEFAULT)
    c.slope(100, 35)
    c.finish(200)
    return c.scene()
