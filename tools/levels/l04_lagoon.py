"""Level 4, Lagoon: movers on splines and rafts on the water. Blocks glide round loops on the
beach, rafts rise and sink across the open water, boardwalks cross it, barrels to smash."""
from levels import looks
from levels.course import DEFAULT, WIDE, Course, Crates, Glider, Lane, Pickup, Wall

NAME = "Lagoon"


def build():
    c = Course(NAME, looks.LAGOON)
    c.start(180)
    c.field(300, [Glider([(40, 40), (110, 55), (180, 40), (110, -50)], 7.0),
                  Glider([(40, -40), (110, -55), (180, -40), (110, 50)], 7.0, offset=3.5), Crates(240, rows=3)],
            camera=WIDE)
    c.islands(150, [0, 15, 0], width=90, bob=(3.0, 3.0))
    c.field(330, [Pickup(40, 0, ["LONG_LEGS"], across=7, spread=110),
                  Glider([(110, 0), (155, 55), (200, 0), (155, -55)], 6.0), Crates(250, rows=3)], camera=DEFAULT)
    c.bridge(80, [Lane(40, 40), Lane(-40, 40)])
    c.field(180, [Pickup(40, 0, ["LONG_LEGS"], across=7, spread=110), Wall(110, 40, -40, height=12)], camera=DEFAULT)
    c.finish(200)
    return c.scene()
