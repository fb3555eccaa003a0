"""Level 1, Meadow: learning to steer. Walls to walk round, one wide bridge, a gentle rise."""
from levels import looks
from levels.course import DEFAULT, Course, Crates, Lane, Wall

NAME = "Meadow"


def build():
    c = Course(NAME, looks.MEADOW)
    c.start(200)
    c.field(260, [Wall(50, 70, 10), Wall(130, -10, -70), Crates(200, rows=3)])
    c.bridge(70, [Lane(0, 64)])
    c.field(220, [Wall(60, 70, 0), Wall(130, -20, -70), Crates(175, rows=3)], camera=DEFAULT)
    c.slope(100, 30)
    c.finish(220)
    return c.scene()
