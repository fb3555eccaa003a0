"""Level 1, Meadow: learning to steer. Hay bales to smash, fences to walk round, one wide bridge
over the brook, long-neck daisies and a gentle rise."""
from levels import looks
from levels.course import DEFAULT, Course, Crates, Lane, Pickup, Wall

NAME = "Meadow"


def build():
    c = Course(NAME, looks.MEADOW)
    c.start(200)
    c.field(260, [Wall(50, 70, 10, height=14), Wall(130, -10, -70, height=14), Crates(200, rows=3)])
    c.bridge(70, [Lane(0, 64)])
    c.field(220, [Wall(60, 70, 0, height=14), Pickup(110, -35, ["LONG_NECK"], across=4, spread=60),
                  Wall(130, -20, -70, height=14), Crates(175, rows=3)], camera=DEFAULT)
    c.slope(100, 30)
    c.finish(220)
    return c.scene()
