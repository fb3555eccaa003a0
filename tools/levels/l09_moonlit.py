"""Level 9, Moonlit: stepping through the marsh by lantern light. Plates over dark water,
bridges and walls that hide the way."""
from levels import looks
from levels.course import DEFAULT, Course, Crates, Gust, Lane, Pickup, Sweeper, Wall

NAME = "Moonlit"


def build():
    c = Course(NAME, looks.MOONLIT)
    c.start(180)
    c.islands(170, [-30, 5, -25])
    c.field(240, [Wall(60, 70, -20), Wall(110, 20, -70), Crates(180, rows=3)], camera=DEFAULT)
    c.bridge(120, [Lane(0, 40)], [Sweeper(60, 30, -30, 3.6)])
    c.field(400, [Gust(130, on=2.0), Gust(290, side=1.0, on=2.0, delay=1.2), Crates(350, rows=3)],
            camera=DEFAULT)
    c.slope(90, 25)
    c.field(140, [Pickup(50, 0, ["LONG_LEGS"], across=7, spread=110)])
    c.finish(200)
    return c.scene()
