"""Level 7, Snowfield: slopes and ice. A long descent, narrow ice bridges, a climb with blocks
gliding across it."""
from levels import looks
from levels.course import DEFAULT, HIGH, Course, Glider, Lane, Sweeper

NAME = "Snowfield"


def build():
    c = Course(NAME, looks.SNOWFIELD)
    c.start(180)
    c.slope(120, 30)
    c.field(240, [Sweeper(130, 62, -62, 4.0)])
    c.bridge(120, [Lane(0, 36)], camera=HIGH)
    c.field(300, [Glider([(120, 45), (210, 45), (210, -45), (120, -45)], 6.0)], camera=DEFAULT)
    c.slope(100, -30)
    c.field(100)
    c.bridge(90, [Lane(35, 36), Lane(-35, 36)])
    c.field(140, camera=DEFAULT)
    c.finish(200)
    return c.scene()
