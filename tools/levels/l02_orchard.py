"""Level 2, Orchard: gaps. Two narrower bridges side by side, apples to smash, stepping plates,
apples rolling off the cart across the rows and a first slow sweeper in the open."""
from levels import looks
from levels.course import DEFAULT, Course, Crates, Lane, Pickup, Roller, Slider, Wall

NAME = "Orchard"


def build():
    c = Course(NAME, looks.ORCHARD)
    c.start(180)
    c.field(200, [Wall(60, 30, -30), Crates(120, rows=3)])
    c.bridge(90, [Lane(40, 44), Lane(-40, 44)])
    c.field(260, [Slider(130, reach=50, frequency=0.25, pause=True, lane=140), Pickup(80, 0, ["MEDIUM_NECK"], across=5, spread=100),
                  Crates(190, rows=3)], camera=DEFAULT)
    c.islands(140, [20, -20])
    c.field(260, [Pickup(30, 0, ["LONG_LEGS"], across=7, spread=110), Roller(110, period=5.0, count=2, radius=7.0),
                  Wall(170, 70, 5), Wall(220, -5, -70)], camera=DEFAULT)
    c.finish(200)
    return c.scene()
