"""Level 5, Highlands: climbing the moor. Stepping plates offset across the heather, a narrow
causeway, a stone gate, logs rolling down the brae, two rises to the standing stones, then
downhill to the finish."""
from levels import looks
from levels.course import DEFAULT, LOW, WIDE, Course, Crates, CrusherGate, Gust, Lane, Pickup, Roller, Wall

NAME = "Highlands"


def build():
    c = Course(NAME, looks.HIGHLANDS)
    c.start(150)
    c.islands(170, [25, -15])
    c.field(130, [Crates(80, rows=3)], camera=DEFAULT)
    c.bridge(90, [Lane(0, 44)], camera=LOW)
    c.field(200, [CrusherGate(110, lanes=[-30, 30])], camera=DEFAULT)
    c.slope(75, 25)
    c.field(230, [Pickup(30, 0, ["SHORT_NECK"], across=5, spread=100),
                  Roller(110, period=5.0, count=1, radius=6.0, shape="Cylinder", length=26.0), Gust(185, on=2.0)])
    c.slope(75, 25)
    c.field(220, [Wall(50, -70, -52, height=34, depth=12), Wall(50, -18, -2, height=34, depth=12),
                  Wall(50, 30, 46, height=34, depth=12), Crates(150, rows=3)], camera=WIDE)
    c.slope(90, -50, camera=DEFAULT)
    c.finish(170)
    return c.scene()
