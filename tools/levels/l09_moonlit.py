"""Level 9, Moonlit: stepping through the marsh by lantern light. Plates over dark water,
bridges and walls that hide the way."""
from levels import looks
from levels.course import DEFAULT, Course, Glider, Lane, Sweeper, Wall

NAME = "Moonlit"


def build():
    c = Course(NAME, looks.MOONLIT)
    c.start(180)
    c.islands(170, [-30, 5, -25])
    c.field(240, [Wall(60, 70, -20), Wall(110, 20, -70)], camera=DEFAULT)
    c.bridge(120, [Lane(0, 40)], [Sweeper(60, 30, -30, 2.8)])
    c.field(320, [Glider([(110, 50), (220, 50), (220, -50), (110, -50)], 7.0),
                  Glider([(220, -50), (110, -50), (110, 50), (220, 50)], 7.0)], camera=DEFAULT)
    c.slope(90, 25)
    c.finish(200)
    return c.scene()
