"""Level 9, Moonlit: stepping through the marsh by lantern light. Plates over dark water,
lanterns swinging over the bridge, will-o'-the-wisps drifting over the bog, gusts and walls
that hide the way, and a long-necked look over them."""
from levels import looks
from levels.course import DEFAULT, Course, Crates, Glider, Gust, Lane, Pickup, SwingWeight, Wall

NAME = "Moonlit"


def build():
    c = Course(NAME, looks.MOONLIT)
    c.start(180)
    c.islands(170, [-30, 5, -25])
    c.field(240, [Wall(60, 70, -20), Wall(110, 20, -70), Pickup(150, 0, ["LONG_NECK"], across=5, spread=100),
                  Crates(190, rows=3)], camera=DEFAULT)
    c.bridge(120, [Lane(0, 44)], [SwingWeight(60, 0, frequency=0.25, role="lamp", shape="Sphere", size=14.0)])
    c.field(460, [Glider([(110, 40), (160, -40), (210, 40), (160, 10)], 6.0, size=(12.0, 12.0, 12.0)),
                  Gust(335, on=2.0, delay=1.2), Crates(400, rows=3)], camera=DEFAULT)
    c.slope(90, 25)
    c.field(140, [Pickup(50, 0, ["LONG_LEGS"], across=7, spread=110)])
    c.finish(200)
    return c.scene()
