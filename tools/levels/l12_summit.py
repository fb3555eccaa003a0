"""Level 12, Summit: the finale above the clouds. Narrow marble ledges, golden bells swinging
over them, icicles falling at the pass, every trick once more, and very long legs for the
last climb to a golden finish."""
from levels import looks
from levels.course import (DEFAULT, HIGH, WIDE, Course, Crates, CrusherGate, Dropper, Glider, Gust, Lane, Pickup,
                           Spinner, Sweeper, SwingWeight, Wall)

NAME = "Summit"


def build():
    c = Course(NAME, looks.SUMMIT)
    c.start(150)
    c.bridge(110, [Lane(0, 40)], [SwingWeight(55, 0, frequency=0.4, role="bell", shape="Sphere", size=14.0)])
    c.field(250, [Glider([(100, 50), (180, -50), (180, 50), (100, -50)], 5.5), Crates(220, rows=3)], camera=DEFAULT)
    c.slope(80, 30)
    c.field(170, [Gust(110, on=2.0)])
    c.field(370, [Spinner(140, 0, length=90, speed=60), CrusherGate(290, lanes=[-30, 30], frequency=0.4),
                  Crates(345, rows=3)], camera=WIDE)
    c.bridge(100, [Lane(0, 34)], [Dropper(35, 0, frequency=0.34), Dropper(75, 0, frequency=0.34, phase=180)],
             camera=HIGH)
    c.field(140, [Pickup(25, 0, ["VERY_LONG_LEGS", "LONG_NECK"], 6.0, across=7, spread=110),
                  Wall(80, 30, -30, height=12)], camera=DEFAULT)
    c.finish(170)
    return c.scene()
