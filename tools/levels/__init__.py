"""The game's levels in play order. Each module holds one level: its NAME (the scenario's scene
name) and build(), which returns the scenario scene written from a short list of segments."""
from levels import (l01_meadow, l02_orchard, l03_canyon, l04_lagoon, l05_highlands, l06_autumn, l07_snowfield,
                    l08_volcano, l09_moonlit, l10_crystal, l11_stormcliffs, l12_summit)

LEVELS = [l01_meadow, l02_orchard, l03_canyon, l04_lagoon, l05_highlands, l06_autumn, l07_snowfield,
          l08_volcano, l09_moonlit, l10_crystal, l11_stormcliffs, l12_summit]
