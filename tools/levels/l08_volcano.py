"""Level 8, Volcano: narrow basalt over the lava. Thin causeways, sweepers that push toward the
lava and a climb to the crater's rim."""
from levels import looks
from levels.course import DEFAULT, LOW, Course, Crates, CrusherGate, Lane, Sweeper, Wall

NAME = "Volcano"


def build():
    c = Course(NAME, looks.VOLCANO)
    c.start(180)
    c.bridge(110, [Lane(0, 40)], [Sweeper(55, 40, -40, 3.0)])
    c.field(240, [Wall(120, 70, 0), Crates(180, rows=3)], camera=DEFAULT)
    c.islands(160, [30, -5, 25])
    c.field(260, [CrusherGate(110, lanes=[-35, 0, 35], gap=30, frequency=0.4, stagger=0.33), Crates(190, rows=3)],
            camera=DEFAULT)
    c.bridge(100, [Lane(-25, 36), Lane(35, 36)], camera=LOW)
    c.field(120, camera=DEFAULT)
    c.slope(100, 35)
    c.finish(200)
    return c.scene()
