"""Level 6, Autumn: narrow woodland paths. The course narrows between the trees, sweepers cross
the paths and a ridge climbs to the finish."""
from levels import looks
from levels.course import DEFAULT, LOW, Course, Crates, Lane, Pickup, Sweeper, SwingWeight, Wall

NAME = "Autumn"


def build():
    c = Course(NAME, looks.AUTUMN)
    c.start(180)
    c.field(220, [Wall(50, 70, 20), Wall(110, -20, -70), Crates(170, rows=3)])
    c.field(230, [SwingWeight(40, 0, frequency=0.35), SwingWeight(120, 0, frequency=0.35, phase=90)],
            width=100, camera=LOW)
    c.bridge(90, [Lane(0, 60)], [Sweeper(45, 42, -42, 3.6)])
    c.field(160, [Crates(90, rows=3)], camera=DEFAULT)
    c.slope(90, 30)
    c.field(220, [Wall(50, 70, -10), Wall(110, 10, -70), Pickup(160, 0, ["VERY_LONG_LEGS"], 5.0, across=5, spread=80)])
    c.finish(200)
    return c.scene()
