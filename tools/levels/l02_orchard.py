"""Level 2, Orchard: gaps. Two narrower bridges side by side, stepping plates, a first slow
sweeper in the open."""
from levels import looks
from levels.course import DEFAULT, Course, Crates, Lane, Pickup, Sweeper, Wall

NAME = "Orchard"


def build():
    c = Course(NAME, looks.ORCHARD)
    c.start(180)
    c.field(200, [Wall(60, 30, -30), Crates(120, rows=3)])
    c.bridge(90, [Lane(40, 44), Lane(-40, 44)])
    c.field(260, [Sweeper(130, 62, -62, 5.0), Crates(190, rows=3)], camera=DEFAULT)
    c.islands(140, [20, -20])
    c.field(240, [Wall(110, 70, 5), Wall(170, -5, -70), Pickup(60, 0, ["LONG_LEGS"], across=7, spread=110)],
            camera=DEFAULT)
    c.finish(200)
    return c.scene()
