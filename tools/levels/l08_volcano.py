"""Level 8, Volcano: narrow basalt over the lava. Causeways and stepping stones over lava
channels that take any racer who slips, rocks rolling down from the crater, basalt crushers
and a climb to the rim."""
from levels import looks
from levels.course import DEFAULT, LOW, Course, Crates, CrusherGate, Lane, Pickup, Roller, Sweeper, Wall

NAME = "Volcano"


def build():
    c = Course(NAME, looks.VOLCANO)
    c.start(180)
    c.bridge(110, [Lane(0, 40)], [Sweeper(55, 40, -40, 3.2)])
    c.field(250, [Crates(30, rows=3), Wall(75, 70, 0), Roller(130, period=3.5, count=3, radius=10.0)],
            camera=DEFAULT)
    c.islands(160, [30, -5, 25])
    c.field(260, [Pickup(40, 0, ["LONG_LEGS"], across=7, spread=110),
                  CrusherGate(120, lanes=[-35, 0, 35], gap=34, frequency=0.4, stagger=0.33), Crates(190, rows=3)],
            camera=DEFAULT)
    c.bridge(100, [Lane(-25, 40), Lane(35, 40)], camera=LOW)
    c.field(170, [Roller(115, period=5.0, count=1, radius=10.0, side=-1.0)], camera=DEFAULT)
    c.slope(100, 35)
    c.finish(200)
    return c.scene()
