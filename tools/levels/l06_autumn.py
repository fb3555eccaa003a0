"""Level 6, Autumn: narrow woodland paths. The course narrows between the trees, sweepers cross
the paths and a ridge climbs to the finish."""
from levels import looks
from levels.course import DEFAULT, LOW, Course, Lane, Sweeper, Wall

NAME = "Autumn"


def build():
    c = Course(NAME, looks.AUTUMN)
    c.start(180)
    c.field(220, [Wall(50, 70, 20), Wall(110, -20, -70)])
    c.field(230, [Sweeper(40, 40, -40, 3.6), Sweeper(110, -40, 40, 3.6, offset=1.0)], width=100, camera=LOW)
    c.bridge(90, [Lane(-30, 40), Lane(30, 40)])
    c.field(140, camera=DEFAULT)
    c.slope(90, 30)
    c.field(220, [Wall(50, 70, -10), Wall(110, 10, -70)])
    c.finish(200)
    return c.scene()
