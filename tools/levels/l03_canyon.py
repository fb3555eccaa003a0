"""Level 3, Canyon: sweepers on the bridges. Two bridges over the canyon, each swept by a
block, boulders rolling across the mesa, stilts for the climb, a zig-zag of walls and a long
slope down."""
from levels import looks
from levels.course import DEFAULT, WIDE, Course, Crates, CrusherGate, Lane, Pickup, Roller, Sweeper, Wall

NAME = "Canyon"


def build():
    c = Course(NAME, looks.CANYON)
    c.start(190)
    c.bridge(110, [Lane(45, 40), Lane(-45, 40)],
             [Sweeper(55, 76, 14, 3.2), Sweeper(55, -76, -14, 3.2, offset=0.8)])
    c.field(220, [Crates(40, rows=3), Roller(130, period=4.5, count=2, radius=10.0),
                  Pickup(180, 0, ["STIFF_LEGS"], 6.0, across=5, spread=100)], camera=DEFAULT)
    c.slope(90, 40)
    c.field(320, [Wall(50, -70, 30), Wall(160, 70, -30), Crates(210, rows=3), Wall(270, -70, 30)], camera=WIDE)
    c.field(150, [CrusherGate(60, lanes=[-30, 30], frequency=0.4)])
    c.slope(120, -40, [Roller(60, period=5.0, count=1, radius=10.0, side=-1.0)], camera=DEFAULT)
    c.finish(200)
    return c.scene()
