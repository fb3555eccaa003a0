"""Level 7, Snowfield: slopes and ice. Sheet ice that slides racers sideways, snowballs rolling
across, narrow ice bridges, a spinner on the frozen lake and snowdrifts that shorten the legs."""
from levels import looks
from levels.course import (DEFAULT, HIGH, Course, Crates, CrusherGate, Drift, Gust, Lane, Pickup, Roller, Slider,
                           Spinner)

NAME = "Snowfield"


def build():
    c = Course(NAME, looks.SNOWFIELD)
    c.start(150)
    c.field(240, [Drift(20, 90, 64, -64, (0.0, -30.0), sheet="ice"), Roller(150, period=4.0, count=2, radius=9.0),
                  Crates(200, rows=3)])
    c.slope(80, 30)
    c.field(80, [Pickup(40, 0, ["SHORT_LEGS"], 6.0, across=5, spread=100)])
    c.bridge(100, [Lane(0, 36)], [Slider(50, reach=30, frequency=0.3, pause=True, lane=36)], camera=HIGH)
    c.field(260, [Drift(10, 60, 64, -64, (0.0, 30.0), sheet="ice"), Spinner(120, 0, length=90, speed=50),
                  Crates(200, rows=3)], camera=DEFAULT)
    c.slope(80, -30)
    c.field(150, [Gust(110, side=1.0, on=2.0)])
    c.bridge(90, [Lane(35, 36), Lane(-35, 36)])
    c.field(170, [CrusherGate(100, lanes=[-30, 30])], camera=DEFAULT)
    c.finish(170)
    return c.scene()
