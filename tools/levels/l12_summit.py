"""Level 12, Summit: the finale above the clouds. Every trick once more, on the way up to a
golden finish."""
from levels import looks
from levels.course import DEFAULT, HIGH, WIDE, Course, Crates, CrusherGate, Glider, Gust, Lane, Pickup, Spinner, Sweeper, Wall

NAME = "Summit"


def build():
    c = Course(NAME, looks.SUMMIT)
    c.start(180)
    c.bridge(110, [Lane(40, 38), Lane(-40, 38)], [Sweeper(55, 70, 12, 2.8), Sweeper(55, -70, -12, 2.8, offset=1.4)])
    c.field(300, [Glider([(120, 50), (210, -50), (210, 50), (120, -50)], 5.5), Crates(260, rows=3)], camera=DEFAULT)
    c.slope(100, 30)
    c.field(170, [Gust(110, on=2.0, off=2.0)])
    c.islands(160, [30, -5, 25])
    c.field(420, [Spinner(180, 0, length=90, speed=60), CrusherGate(330, lanes=[-30, 30], frequency=0.55),
                  Crates(390, rows=2)], camera=WIDE)
    c.bridge(120, [Lane(0, 34)], [Sweeper(60, 30, -30, 2.4)], camera=HIGH)
    c.field(120, [Pickup(60, 0, ["LONG_LEGS"])], camera=DEFAULT)
    c.slope(90, 30)
    c.finish(200)
    return c.scene()
