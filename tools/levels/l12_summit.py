"""Level 12, Summit: the finale above the clouds. Every trick once more, on the way up to a
golden finish."""
from levels import looks
from levels.course import DEFAULT, HIGH, WIDE, Course, Glider, Lane, Sweeper, Wall

NAME = "Summit"


def build():
    c = Course(NAME, looks.SUMMIT)
    c.start(180)
    c.bridge(110, [Lane(40, 38), Lane(-40, 38)], [Sweeper(55, 70, 12, 2.8), Sweeper(55, -70, -12, 2.8, offset=1.4)])
    c.field(300, [Glider([(120, 50), (210, -50), (210, 50), (120, -50)], 5.5)], camera=DEFAULT)
    c.slope(100, 30)
    c.field(100)
    c.islands(160, [30, -5, 25])
    c.field(320, [Wall(60, 70, 0), Wall(120, 0, -70), Sweeper(210, 62, -62, 2.8)], camera=WIDE)
    c.bridge(120, [Lane(0, 34)], [Sweeper(60, 30, -30, 2.4)], camera=HIGH)
    c.field(120, camera=DEFAULT)
    c.slope(90, 30)
    c.finish(200)
    return c.scene()
