"""The race scene's user interface: the start screen, the race HUD (placement, course progress,
race time, pause button, the drawn joypad and the opponents' name tags), the countdown, the
level-complete display, the tutorial hint, the pause and settings panels, the level-up screen,
and the few sprites they show (written as PNG files).

Layouts are in canvas units of the 1080 x 1920 reference resolution. Imported by
make_race_content.py, which writes the files.
"""
import math
import os
import struct
import zlib

# The racers' colours by player number (the racer template's Player* materials, in order).
RACER_COLOURS = [(250, 196, 40), (52, 110, 232), (226, 56, 52), (60, 182, 84), (150, 76, 210),
                 (250, 128, 32)]

BAND = (0.13, 0.2, 0.42, 1.0)        # the screens' deep blue
PANEL = (0.11, 0.16, 0.34, 1.0)
DIM = (0.02, 0.03, 0.08, 0.6)         # behind a panel: the race shows through, presses do not
GOLD = (1, 0.86, 0.25, 1)
WHITE = (1, 1, 1, 1)
ORANGE = (1, 0.55, 0.15, 1)
GREEN = (0.25, 0.75, 0.35, 1)
GREY = (0.42, 0.46, 0.56, 1)
SHADOW = (0.1, 0.15, 0.3, 0.55)

# ---- sprites -----------------------------------------------------------------------------------


def _png(path, size, alpha_at, colour=(255, 255, 255)):
    """A white (or coloured) image whose coverage per pixel is alpha_at(x, y) in 0..1, sampled
    4x4 per pixel for smooth edges; x and y run from -1 to 1 (y up). size is the side of a
    square, or (width, height)."""
    width, height = size if isinstance(size, tuple) else (size, size)
    rows = []
    for py in range(height):
        row = bytearray([0])
        for px in range(width):
            a = 0.0
            for sy in range(4):
                for sx in range(4):
                    x = ((px + (sx + 0.5) / 4) / width) * 2 - 1
                    y = 1 - ((py + (sy + 0.5) / 4) / height) * 2
                    a += alpha_at(x, y)
            a = max(0.0, min(1.0, a / 16))
            row += bytes([colour[0], colour[1], colour[2], int(round(a * 255))])
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def _disc(r):
    return lambda x, y: 1.0 if x * x + y * y <= r * r else 0.0


def _ring(outer, inner):
    return lambda x, y: 1.0 if inner * inner <= x * x + y * y <= outer * outer else 0.0


def _round_box(x, y, cx, cy, hw, hh, radius):
    dx = max(abs(x - cx) - (hw - radius), 0.0)
    dy = max(abs(y - cy) - (hh - radius), 0.0)
    return dx * dx + dy * dy <= radius * radius and abs(x - cx) <= hw and abs(y - cy) <= hh


def _hand(x, y):
    """A pointing hand seen from the back: the index finger up, three curled fingers, the thumb
    to the left, a cuff below."""
    parts = [
        _round_box(x, y, 0.02, 0.42, 0.13, 0.42, 0.13),    # index finger
        _round_box(x, y, 0.15, -0.18, 0.42, 0.36, 0.2),    # palm and curled fingers
        _round_box(x, y, 0.3, 0.12, 0.12, 0.2, 0.12),      # middle knuckle
        _round_box(x, y, 0.5, 0.04, 0.1, 0.16, 0.1),       # ring knuckle
        _round_box(x, y, -0.3, -0.06, 0.1, 0.26, 0.1),     # thumb
        _round_box(x, y, 0.15, -0.7, 0.36, 0.16, 0.04),    # cuff
    ]
    return 1.0 if any(parts) else 0.0


def _gear(x, y):
    r = math.hypot(x, y)
    a = math.atan2(y, x)
    teeth = 0.78 + 0.16 * (1 if math.cos(8 * a) > 0.2 else 0)
    return 1.0 if 0.32 <= r <= teeth else 0.0


def _pause(x, y):
    return 1.0 if (_round_box(x, y, -0.32, 0, 0.17, 0.62, 0.06) or
                   _round_box(x, y, 0.32, 0, 0.17, 0.62, 0.06)) else 0.0


def _flag(x, y):
    """A chequered finish flag on its pole."""
    if _round_box(x, y, -0.62, -0.05, 0.06, 0.9, 0.03):
        return 1.0
    if -0.56 <= x <= 0.8 and 0.05 <= y <= 0.85:
        cx, cy = int((x + 0.56) / 0.34), int((y - 0.05) / 0.2)
        return 1.0 if (cx + cy) % 2 == 0 else 0.35
    return 0.0


def _coin(x, y):
    """A coin: a full disc with a thinner ring inside its rim."""
    r2 = x * x + y * y
    if r2 > 0.97 * 0.97:
        return 0.0
    return 0.55 if 0.66 * 0.66 <= r2 <= 0.78 * 0.78 else 1.0


def _chevron(direction):
    """A thick chevron pointing right (direction 1) or left (-1)."""
    def shape(x, y):
        x *= direction
        return 1.0 if abs(abs(y) * 0.9 - (0.45 - x)) <= 0.2 and -0.5 <= x <= 0.65 and abs(y) <= 0.8 else 0.0
    return shape


def _arrow(x, y):
    """A fat arrow pointing down: a short shaft over a wide head."""
    if -0.3 <= x <= 0.3 and 0.05 <= y <= 0.95:
        return 1.0
    return 1.0 if -0.95 <= y <= 0.15 and abs(x) <= 0.95 * (y + 0.95) / 1.1 else 0.0


def _arrow_inner(x, y):
    """The arrow's fill, inset from its outline."""
    return _arrow(x / 0.8, (y + 0.12) / 0.8)


SPRITES = {
    "ui/Disc.png": (128, _disc(0.97)),
    "ui/Ring.png": (256, _ring(0.98, 0.9)),
    "ui/Hand.png": (128, _hand),
    "ui/Gear.png": (128, _gear),
    "ui/Pause.png": (96, _pause),
    "ui/Flag.png": (96, _flag),
    "ui/Coin.png": (96, _coin),
    "ui/ArrowLeft.png": (96, _chevron(-1)),
    "ui/ArrowRight.png": (96, _chevron(1)),
    "ui/Arrow.png": (128, _arrow),
    "ui/ArrowFill.png": (128, _arrow_inner),
    # A stadium twice as wide as high, filling its image: the ends stay round on 2:1 elements.
    "ui/Pill.png": ((192, 96), lambda x, y: 1.0 if (abs(x) <= 0.5 or (abs(x) - 0.5) ** 2 * 4 + y * y <= 1) else 0.0),
}


def write_sprites(assets_root):
    for path, (size, shape) in SPRITES.items():
        _png(os.path.join(assets_root, path), size, shape)


# ---- UI helpers -------------------------------------------------------------------------------

def rect(anchor_min, anchor_max, size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "m_anchorMin": list(anchor_min), "m_anchorMax": list(anchor_max),
            "m_pivot": list(pivot), "m_sizeDelta": list(size)}


def full():
    return rect((0, 0), (1, 1))


def centred(size):
    return rect((0.5, 0.5), (0.5, 0.5), size)


def ui(name, anchors, position=(0, 0), components=(), children=None, active=True, **extra):
    o = {"name": name, "position": [position[0], position[1], 0]}
    o.update(extra)
    if not active:
        o["active"] = False
    o["components"] = [anchors] + list(components)
    if children:
        o["children"] = children
    return o


def text(value, size, color=WHITE, style="BOLD", align="MIDDLE_CENTER", raycast=False, fit=None, **extra):
    """A text; with fit=(min, max) it shrinks to stay inside its rectangle."""
    t = {"type": "Text", "m_text": value, "m_fontSize": size, "m_fontStyle": style, "m_alignment": align,
         "m_color": list(color), "m_raycastTarget": raycast, "m_horizontalOverflow": "OVERFLOW"}
    if fit:
        t.update({"m_bestFit": True, "m_minSize": fit[0], "m_maxSize": fit[1],
                  "m_horizontalOverflow": "WRAP", "m_verticalOverflow": "TRUNCATE"})
    t.update(extra)
    return t


def image(color, raycast=True, sprite=None, **extra):
    i = {"type": "Image", "m_color": list(color), "m_raycastTarget": raycast}
    if sprite:
        i["m_sprite"] = sprite
    i.update(extra)
    return i


def rgb(c, a=1.0):
    return (round(c[0] / 255, 4), round(c[1] / 255, 4), round(c[2] / 255, 4), a)


def shadowed(name, anchors, position, value, size, color, shadow=SHADOW, label_id=None, fit=None, **extra):
    """A caption with a soft drop shadow behind it (children draw in order: the shadow first)."""
    label = ui("Label", full(), (0, 0), [text(value, size, color, fit=fit)])
    if label_id:
        label["components"][1]["id"] = label_id
    return ui(name, anchors, position, children=[ui("Shadow", full(), (6, -6), [text(value, size, shadow, fit=fit)]),
                                                 label], **extra)


def button(name, anchors, position, label, target, method, color=ORANGE, size=96, label_id=None, **extra):
    label_text = text(label, size, WHITE, fit=(24, size))
    if label_id:
        label_text["id"] = label_id
    return ui(name, anchors, position, [image(color), {"type": "Button", "m_onClick": {
        "calls": [{"target": target, "method": method}]}}], children=[
        ui("Label", rect((0, 0), (1, 1), (-40, -20)), (0, 0), [label_text])], **extra)


def catcher(color=DIM):
    """A full-screen image that catches every press, so nothing under an overlay is touched."""
    return ui("PressCatcher", full(), (0, 0), [image(color, raycast=True)])


# ---- start screen -----------------------------------------------------------------------------

def start_screen():
    start = ui("StartScreen", full(), id="startScreen", active=False, components=[
        {"type": "Animator", "m_controller": "anim/race/StartScreen.controller.json"},
        {"type": "StartScreen", "m_levelNumberText": "@levelCaption", "m_bestPlaceText": "@bestPlace",
         "m_bestPlaceBox": "@bestPlaceBox"}],
        children=[
            shadowed("Title", rect((0.5, 1), (0.5, 1), (1000, 200)), (0, -300), "STILTSTRIDE", 130, (1, 0.93, 0.45, 1)),
            ui("LevelCaption", rect((0.5, 1), (0.5, 1), (560, 150)), (0, -500), [image((0.1, 0.15, 0.3, 0.45), False)],
               children=[ui("Label", full(), (0, 0), [dict(text("Level 1", 92), id="levelCaption")])]),
            ui("BestPlace", rect((0.5, 1), (0.5, 1), (560, 80)), (0, -615), id="bestPlaceBox",
               components=[image((0.1, 0.15, 0.3, 0.3), False)],
               children=[ui("Label", full(), (0, 0), [dict(text("", 52, GOLD, style="NORMAL"), id="bestPlace")])]),
            ui("PlayButton", rect((0.5, 0), (0.5, 0), (520, 180)), (0, 250), id="playButton",
               components=[image(ORANGE),
                           # The racer puts the worn looks back on before it races.
                           {"type": "Button", "m_onClick": {"calls": [{"target": "@wardrobe", "method": "WearChosen"},
                                                                      {"target": "@startScreen", "method": "PressedPlay"}]}}],
               children=[ui("Label", full(), (0, 0), [text("PLAY", 110)])]),
            coin_counter("CoinCounter", rect((0, 1), (0, 1), (380, 120), (0, 1)), (40, -40), "startCoins"),
            player_level("PlayerLevel", rect((0, 1), (0, 1), (330, 120), (0, 1)), (450, -40), "start"),
            wardrobe(),
            ui("SettingsButton", rect((1, 1), (1, 1), (150, 150), (1, 1)), (-40, -40), id="startSettingsButton",
               components=[image((0.1, 0.15, 0.3, 0.55)),
                           {"type": "Button", "m_onClick": {"calls": [{"target": "@settings", "method": "Open"}]}}],
               children=[ui("Icon", centred((104, 104)), (0, 0), [image(WHITE, False, "ui/Gear.png")])]),
        ])
    return start


# What the rewards add to the screens is looks only: tagged so, the race's state hash leaves it out.
PRESENTATION = "Presentation"
COIN_GOLD = (1, 0.8, 0.2, 1)


def wide_place(anchor, position, scale):
    """Where an element goes on a screen wider than tall: beside the race's portrait view, at
    anchor (also its pivot), shrunk by scale."""
    return {"type": "WideScreenPlacement", "m_wideAnchorMin": list(anchor), "m_wideAnchorMax": list(anchor),
            "m_widePivot": list(anchor), "m_widePosition": list(position), "m_wideScale": scale}


def coin_counter(name, anchors, position, prefix, size=(380, 120)):
    """The bank's balance in a dark pill with a coin before it; it counts changes up visibly."""
    return ui(name, anchors, position, [image((0.08, 0.12, 0.25, 0.6), False, "ui/Pill.png"),
                                        {"type": "CoinWidget", "id": prefix + "Widget",
                                         "m_currentMoney": "@" + prefix + "Text"}],
              tag=PRESENTATION, children=[
                  ui("Coin", rect((0, 0.5), (0, 0.5), (size[1] - 24, size[1] - 24), (0, 0.5)), (14, 0),
                     [image(COIN_GOLD, False, "ui/Coin.png")]),
                  ui("Amount", rect((0, 0), (1, 1), (-size[1] - 20, -16), (0, 0.5)), (size[1] - 4, 0),
                     [dict(text("0", int(size[1] * 0.62), GOLD, align="MIDDLE_LEFT", fit=(24, int(size[1] * 0.62))),
                           id=prefix + "Text")])])


def player_level(name, anchors, position, prefix):
    """The player's level ("LV 3") over a thin bar of the experience toward the next."""
    return ui(name, anchors, position, [image((0.08, 0.12, 0.25, 0.6), False, "ui/Pill.png"),
                                        {"type": "ExperienceWidget", "m_levelText": "@" + prefix + "Level",
                                         "m_progressImage": "@" + prefix + "XpFill", "m_prefix": "LV"}],
              tag=PRESENTATION, children=[
                  ui("Level", rect((0, 0.45), (1, 1), (-60, 0)), (0, 0),
                     [dict(text("LV 1", 52, WHITE, fit=(24, 52)), id=prefix + "Level")]),
                  ui("Bar", rect((0, 0.2), (1, 0.2), (-80, 20)), (0, 8), [image((0.05, 0.08, 0.18, 0.8), False, "ui/Pill.png")],
                     children=[ui("Fill", full(), (0, 0), [dict(image((0.45, 0.85, 1, 1), False, "ui/Pill.png"),
                                                                id=prefix + "XpFill", m_type="FILLED",
                                                                m_fillMethod="HORIZONTAL", m_fillAmount=0)])])])


def arrow_button(name, anchors, position, size, direction, method):
    sprite = "ui/ArrowRight.png" if direction > 0 else "ui/ArrowLeft.png"
    return ui(name, anchors, position, [image((0.08, 0.12, 0.25, 0.55), True, "ui/Disc.png"),
                                        {"type": "Button", "m_onClick": {"calls": [{"target": "@wardrobe",
                                                                                    "method": method}]}}],
              children=[ui("Icon", centred((size[0] * 0.55, size[1] * 0.55)), (8 * direction, 0),
                           [image(WHITE, False, sprite)])])


def wardrobe_row(name, y, prefix, method):
    """One rail's line on the wardrobe card: the look's name, what it costs or that it is worn,
    and the button that wears or buys it."""
    return ui(name, rect((0, 0.5), (1, 0.5), (-50, 112)), (0, y), children=[
        ui("Name", rect((0, 0.5), (0.66, 1), (0, 0), (0, 0.5)), (0, 0),
           [dict(text("", 50, WHITE, align="LOWER_LEFT", fit=(24, 50)), id=prefix + "Name")]),
        ui("Status", rect((0, 0), (0.66, 0.5), (0, 0), (0, 0.5)), (0, 0),
           [dict(text("", 36, GOLD, style="NORMAL", align="UPPER_LEFT", fit=(18, 36)), id=prefix + "Status")]),
        ui("Action", rect((1, 0.5), (1, 0.5), (300, 100), (1, 0.5)), (0, 0),
           [dict(image(GREEN), id=prefix + "Button"),
            {"type": "Button", "m_onClick": {"calls": [{"target": "@wardrobe", "method": method}]}}],
           children=[ui("Label", rect((0, 0), (1, 1), (-24, -12)), (0, 0),
                        [dict(text("WEAR", 50, WHITE, fit=(22, 50)), id=prefix + "ButtonText")])])])


def wardrobe():
    """The start screen's wardrobe: arrows beside the racer for its body (level with the body)
    and its hat (level with the hat), a swipe across the racer doing the same, and a card above
    the play button naming the looks browsed with a button for each."""
    swipes = {d: {"calls": [{"target": "@wardrobe", "method": "Swipe" + d}]} for d in ("Left", "Right", "Up", "Down")}
    return ui("Wardrobe", full(), (0, 0), tag=PRESENTATION, components=[
        {"type": "WardrobePanel", "id": "wardrobe", "m_bodyName": "@bodyName", "m_bodyStatus": "@bodyStatus",
         "m_bodyButtonText": "@bodyButtonText", "m_bodyButton": "@bodyButton", "m_hatName": "@hatName",
         "m_hatStatus": "@hatStatus", "m_hatButtonText": "@hatButtonText", "m_hatButton": "@hatButton",
         "m_wearColor": list(GREEN), "m_buyColor": list(ORANGE), "m_idleColor": list(GREY)}], children=[
        # Across the racer, between the level caption and the card: a swipe there browses.
        ui("SwipeArea", rect((0, 0.33), (1, 0.64)), (0, 0), [
            image((1, 1, 1, 0), True), {"type": "TouchArea"},
            {"type": "SwipeDetector", "m_minDist": 60, "m_minSpeed": 600, "m_onSwipeLeft": swipes["Left"],
             "m_onSwipeRight": swipes["Right"], "m_onSwipeUp": swipes["Up"], "m_onSwipeDown": swipes["Down"]}]),
        arrow_button("HatPrevious", rect((0, 0.5), (0, 0.5), (110, 110), (0, 0.5)), (30, 190), (110, 110), -1,
                     "PreviousHat"),
        arrow_button("HatNext", rect((1, 0.5), (1, 0.5), (110, 110), (1, 0.5)), (-30, 190), (110, 110), 1, "NextHat"),
        arrow_button("BodyPrevious", rect((0, 0.5), (0, 0.5), (140, 140), (0, 0.5)), (24, -110), (140, 140), -1,
                     "PreviousBody"),
        arrow_button("BodyNext", rect((1, 0.5), (1, 0.5), (140, 140), (1, 0.5)), (-24, -110), (140, 140), 1,
                     "NextBody"),
        ui("Card", rect((0.5, 0), (0.5, 0), (1000, 250)), (0, 478),
           [image((0.08, 0.12, 0.25, 0.72), False), wide_place((1, 0.5), (-30, 45), 0.62)],
           children=[wardrobe_row("Body", 60, "body", "BodyAction"), wardrobe_row("Hat", -62, "hat", "HatAction")]),
    ])


# ---- the race HUD -----------------------------------------------------------------------------

HUD_BAR_HEIGHT = 200
PROGRESS_WIDTH = 860
MARKERS = 5
TOP_BAND = HUD_BAR_HEIGHT + 60 + 38  # the top bar and the course bar with its markers


def race_hud():
    """The in-race screen: a bar at the top with the placement, the race time and the pause
    button, the course progress below it with a marker per racer, the joypad and the name tags."""
    markers = []
    for i in range(MARKERS):
        size = 64 if i == 0 else 46
        outline = ui("Marker%d" % i, rect((0, 0.5), (0, 0.5), (size + 12, size + 12)), (0, 0), id="marker%d" % i,
                     components=[image((1, 1, 1, 1) if i == 0 else (0.1, 0.12, 0.2, 0.9), False, "ui/Disc.png")],
                     children=[ui("Fill", centred((size, size)), (0, 0),
                                  [image(rgb(RACER_COLOURS[i]), False, "ui/Disc.png")])])
        markers.append(outline)
    # The player's marker is drawn last, over the others.
    markers = markers[1:] + markers[:1]
    progress = ui("Progress", rect((0.5, 1), (0.5, 1), (PROGRESS_WIDTH, 26)), (0, -HUD_BAR_HEIGHT - 60),
                  id="progress", components=[image((0.05, 0.08, 0.18, 0.45), False, "ui/Pill.png")], children=[
                      ui("Fill", full(), (0, 0), [dict(image((1, 0.86, 0.25, 0.9), False, "ui/Pill.png"),
                                                       id="progressFill", m_type="FILLED",
                                                       m_fillMethod="HORIZONTAL", m_fillAmount=0)]),
                      ui("Flag", rect((1, 0.5), (1, 0.5), (80, 80)), (34, 30), [image(WHITE, False, "ui/Flag.png")]),
                      ui("Markers", full(), (0, 0), children=markers)])
    bar = ui("TopBar", rect((0, 1), (1, 1), (0, HUD_BAR_HEIGHT), (0.5, 1)), (0, 0),
             [image((0.08, 0.12, 0.25, 0.55), False)], children=[
                 ui("Place", rect((0, 0.5), (0, 0.5), (400, 150), (0, 0.5)), (40, 0), children=[
                     ui("Caption", rect((0, 1), (1, 1), (0, 50), (0.5, 1)), (0, 0),
                        [text("PLACE", 40, (1, 1, 1, 0.7), align="UPPER_LEFT")]),
                     ui("Value", rect((0, 0), (1, 1), (0, -50), (0.5, 0)), (0, 0),
                        [dict(text("1st / 1", 84, GOLD, align="LOWER_LEFT", fit=(30, 84)), id="placeText")])]),
                 ui("Time", centred((280, 150)), (40, 0), children=[
                     ui("Caption", rect((0, 1), (1, 1), (0, 50), (0.5, 1)), (0, 0),
                        [text("TIME", 40, (1, 1, 1, 0.7))]),
                     ui("Value", rect((0, 0), (1, 1), (0, -50), (0.5, 0)), (0, 0),
                        [dict(text("00:00", 84, WHITE, align="LOWER_CENTER"), id="timeText")])],
                    components=[{"type": "TimerWidget", "id": "raceTimer", "m_display": "@timeText",
                                 "m_displayFormat": "MINUTES_SECONDS"}]),
                 # A light frame round a mid blue: the button shows on a dark night sky as on a
                 # bright one.
                 ui("PauseButton", rect((1, 0.5), (1, 0.5), (150, 150), (1, 0.5)), (-30, 0), id="pauseButton",
                    components=[image((1, 1, 1, 0.9)),
                                {"type": "Button", "m_onClick": {"calls": [{"target": "@controller",
                                                                            "method": "PauseRace"}]}}],
                    children=[ui("Face", centred((134, 134)), (0, 0), [image((0.2, 0.34, 0.72, 1), False)]),
                              ui("Icon", centred((80, 80)), (0, 0), [image(WHITE, False, "ui/Pause.png")])])])
    # The joypad: a ring of the full-speed radius where the press began, a knob under the finger.
    joypad = ui("Joypad", full(), (0, 0), id="joypad", components=[
        {"type": "JoypadView", "m_ring": "@joypadRing", "m_deadZone": "@joypadDeadZone", "m_knob": "@joypadKnob"}],
        children=[
            ui("Ring", centred((300, 300)), (0, 0), id="joypadRing", active=False,
               components=[image((1, 1, 1, 0.75), False, "ui/Ring.png")], children=[
                   ui("Fill", full(), (0, 0), [image((1, 1, 1, 0.12), False, "ui/Disc.png")])]),
            ui("DeadZone", centred((120, 120)), (0, 0), id="joypadDeadZone", active=False,
               components=[image((1, 1, 1, 0.35), False, "ui/Ring.png")]),
            ui("Knob", centred((130, 130)), (0, 0), id="joypadKnob", active=False,
               components=[image((1, 1, 1, 0.9), False, "ui/Disc.png")], children=[
                   ui("Core", centred((90, 90)), (0, 0), [image(rgb(RACER_COLOURS[0]), False, "ui/Disc.png")])]),
        ])
    tags = []
    for i in range(4):
        tags.append(ui("Tag%d" % i, centred((420, 70)), (0, 0), id="tag%d" % i, active=False, children=[
            ui("Back", centred((300, 64)), (0, 0), [dict(image(rgb(RACER_COLOURS[i + 1], 0.85), False, "ui/Pill.png"),
                                                         id="tagBack%d" % i)]),
            ui("Label", full(), (0, 0), [dict(text("", 44, WHITE), id="tagText%d" % i)])]))
    # The placings of the racers that have finished, over their heads (racer i uses tag i).
    for i in range(MARKERS):
        tags.append(ui("PlaceTag%d" % i, centred((200, 96)), (0, 0), id="placeTag%d" % i, active=False, children=[
            ui("Back", full(), (0, 0), [image((0.08, 0.12, 0.25, 0.8), False, "ui/Pill.png")]),
            ui("Label", full(), (0, 0), [dict(text("", 64, GOLD), id="placeTagText%d" % i)])]))
    # The player's racer wears an arrow over its head, in its colour with a white outline.
    tags.append(ui("PlayerMarker", centred((110, 110)), (0, 0), id="playerMarker", active=False, children=[
        ui("Outline", full(), (0, 0), [image(WHITE, False, "ui/Arrow.png")]),
        ui("Fill", full(), (0, 0), [image(rgb(RACER_COLOURS[0]), False, "ui/ArrowFill.png")])]))
    name_tags = ui("NameTags", full(), (0, 0), id="nameTags", components=[
        {"type": "NameTags", "m_tags": ["@tag%d" % i for i in range(4)],
         "m_labels": ["@tagText%d" % i for i in range(4)],
         "m_backs": ["@tagBack%d" % i for i in range(4)],
         "m_placeTags": ["@placeTag%d" % i for i in range(MARKERS)],
         "m_placeLabels": ["@placeTagText%d" % i for i in range(MARKERS)],
         "m_playerMarker": "@playerMarker",
         # the steering hint and the tips: no tag covers them while they show
         "m_keepOut": ["@hint", "@tipBox"],
         # the top bar and the course bar with its markers
         "m_topBand": TOP_BAND}], children=tags)
    # Low on the screen, over the near ground: the course ahead stays in view while a tip shows.
    tip = ui("Tip", rect((0.5, 0), (0.5, 0), (960, 140), (0.5, 0)), (0, 70), id="tipBox", active=False,
             components=[image((0.08, 0.12, 0.25, 0.8), False)],
             children=[ui("Label", rect((0, 0), (1, 1), (-60, -20)), (0, 0), id="tipLabel",
                          components=[text("", 56, WHITE, fit=(28, 56)),
                                      {"type": "TextWriter", "id": "tipWriter"}])])
    hud = {"type": "RaceHud", "m_placeText": "@placeText", "m_timer": "@raceTimer", "m_progressFill": "@progressFill",
           "m_progress": "@progress", "m_markers": ["@marker%d" % i for i in range(MARKERS)]}
    tips = ui("Tips", full(), (0, 0), components=[
        {"type": "RaceTips", "m_box": "@tipBox", "m_writer": "@tipWriter"}], children=[tip])
    hud["m_group"] = "@gameScreenGroup"
    return ui("GameScreen", full(), id="gameScreen", active=False,
              components=[hud, {"type": "CanvasGroup", "id": "gameScreenGroup"}],
              children=[name_tags, joypad, bar, progress, tips])


# ---- countdown, level complete, tutorial --------------------------------------------------------

def countdown():
    digit_colors = {"3": (1, 0.4, 0.35, 1), "2": (1, 0.75, 0.2, 1), "1": (0.45, 0.85, 1, 1),
                    "GO": (0.45, 1, 0.45, 1)}
    return ui("Countdown", full(), id="countdown", active=False, components=[
        {"type": "Animator", "m_controller": "anim/race/Countdown.controller.json"},
        {"type": "PlayAnimationOnEnable", "m_stateName": "countdown"},
        {"type": "AnimEvents"}],
        children=[shadowed(d, centred((900, 420)), (0, 180), d, 300 if d != "GO" else 260, digit_colors[d],
                           active=False) for d in digit_colors])


RESULT_ROWS = 5
PODIUM = [(1, 0.84, 0.2, 1), (0.82, 0.86, 0.92, 1), (0.9, 0.6, 0.32, 1), WHITE]


def result_row(i):
    """One racer's line of the race's ranking: place, name and time on a pill tinted for the player."""
    return ui("Row%d" % i, rect((0, 1), (1, 1), (-40, 78), (0.5, 1)), (0, -24 - 86 * i), id="resultRow%d" % i,
              components=[dict(image((0.05, 0.08, 0.18, 0.5), False, "ui/Pill.png"), id="resultBack%d" % i),
                          {"type": "RankingCell", "id": "resultCell%d" % i, "m_renderer": "@resultBack%d" % i,
                           "m_name": "@resultName%d" % i, "m_points": None, "m_position": "@resultPlace%d" % i,
                           "m_colorLocalPlayerDifferent": True, "m_playerColor": [1, 0.78, 0.2, 0.55],
                           "m_otherColor": [0.05, 0.08, 0.18, 0.5], "m_colorWinningPositions": True,
                           "m_firstColor": list(PODIUM[0]), "m_secondColor": list(PODIUM[1]),
                           "m_thirdColor": list(PODIUM[2]), "m_normalColor": list(PODIUM[3])}],
              children=[
                  ui("Place", rect((0, 0), (0, 1), (110, 0), (0, 0.5)), (20, 0),
                     [dict(text("1", 56, WHITE), id="resultPlace%d" % i)]),
                  ui("Name", rect((0, 0), (1, 1), (-420, 0), (0, 0.5)), (140, 0),
                     [dict(text("", 48, WHITE, align="MIDDLE_LEFT", fit=(22, 48)), id="resultName%d" % i)]),
                  ui("Time", rect((1, 0), (1, 1), (250, 0), (1, 0.5)), (-30, 0),
                     [dict(text("", 48, WHITE, style="NORMAL", align="MIDDLE_RIGHT", fit=(22, 48)),
                           id="resultTime%d" % i)])])


def race_results():
    """Above the level-complete banner: every racer's place and time, what the race paid (the
    coins counting up, the experience bar filling) and the best on this level."""
    top = 24 + 86 * RESULT_ROWS
    height = 840
    # Below the rows, everything hangs from the panel's bottom: with fewer racers the panel
    # loses the empty rows' height from its top and nothing leaves a gap.
    below = height - top
    xp = ui("Experience", rect((0, 0), (1, 0), (-60, 70), (0.5, 1)), (0, below - 190), components=[
        {"type": "ExperienceWidget", "id": "resultXp", "m_levelText": "@resultLevel",
         "m_nextLevelText": "@resultNextLevel", "m_progressImage": "@resultXpFill", "m_prefix": "LV"}], children=[
        ui("Level", rect((0, 0), (0, 1), (150, 0), (0, 0.5)), (0, 0),
           [dict(text("LV 1", 46, WHITE, align="MIDDLE_LEFT", fit=(22, 46)), id="resultLevel")]),
        ui("Bar", rect((0, 0.5), (1, 0.5), (-320, 40)), (0, 0), [image((0.05, 0.08, 0.18, 0.6), False, "ui/Pill.png")],
           children=[ui("Fill", full(), (0, 0), [dict(image((0.45, 0.85, 1, 1), False, "ui/Pill.png"), id="resultXpFill",
                                                      m_type="FILLED", m_fillMethod="HORIZONTAL", m_fillAmount=0)])]),
        ui("Next", rect((1, 0), (1, 1), (150, 0), (1, 0.5)), (0, 0),
           [dict(text("LV 2", 46, (1, 1, 1, 0.75), align="MIDDLE_RIGHT", fit=(22, 46)), id="resultNextLevel")])])
    return ui("Results", rect((0.5, 0.28125), (0.5, 0.28125), (960, height), (0.5, 0)), (0, 226), tag=PRESENTATION,
              # Nearly opaque: the finish labels of the course behind must not read through.
              components=[image((0.13, 0.2, 0.42, 0.95), False), wide_place((0, 0.5), (10, 90), 0.48),
                          {"type": "RaceResultsDisplay",
                           "m_rowObjects": ["@resultRow%d" % i for i in range(RESULT_ROWS)],
                           "m_rows": ["@resultCell%d" % i for i in range(RESULT_ROWS)],
                           "m_rowTimes": ["@resultTime%d" % i for i in range(RESULT_ROWS)],
                           "m_coins": "@resultCoinsWidget", "m_payoutText": "@payoutText", "m_payoutDetail": "@payoutDetail",
                           "m_experience": "@resultXp", "m_levelUpText": "@levelUpText", "m_bestText": "@bestText",
                           "m_rowHeight": 86}],
              children=[result_row(i) for i in range(RESULT_ROWS)] + [
                  ui("Payout", rect((0, 0), (0.5, 0), (-30, 100), (0, 1)), (30, below - 6),
                     [dict(text("", 72, GOLD, align="MIDDLE_LEFT", fit=(30, 72)), id="payoutText")]),
                  coin_counter("Coins", rect((1, 0), (1, 0), (360, 100), (1, 1)), (-30, below - 6), "resultCoins",
                               (360, 100)),
                  ui("Detail", rect((0, 0), (1, 0), (-60, 60), (0.5, 1)), (0, below - 112),
                     [dict(text("", 36, (1, 1, 1, 0.85), style="NORMAL", fit=(18, 36)), id="payoutDetail")]),
                  xp,
                  ui("LevelUp", rect((0, 0), (1, 0), (-60, 56), (0.5, 1)), (0, below - 266),
                     [dict(text("", 44, (0.45, 1, 0.45, 1), fit=(20, 44)), id="levelUpText")]),
                  ui("Best", rect((0, 0), (1, 0), (-60, 56), (0.5, 1)), (0, below - 326),
                     [dict(text("", 40, WHITE, style="NORMAL", fit=(20, 40)), id="bestText")]),
              ])


def level_complete():
    return ui("LevelComplete", full(), id="levelComplete", active=False, components=[
        {"type": "Animator", "m_controller": "anim/race/LevelComplete.controller.json"},
        {"type": "PlayAnimationOnEnable", "m_stateName": "pop"},
        {"type": "LevelCompleteDisplay", "m_placeText": "@finishPlace"}],
        # In the lower third of any screen, a wide window's short one too.
        children=[race_results(), ui("Banner", rect((0.5, 0.28125), (0.5, 0.28125), (960, 420)), (0, 0),
                     [image((0.13, 0.2, 0.42, 0.85), False)], children=[
            ui("Caption", rect((0, 1), (1, 1), (-60, 130), (0.5, 1)), (0, -30),
               [text("LEVEL COMPLETE!", 88, GOLD, fit=(40, 88))]),
            ui("Place", rect((0, 0.5), (1, 0.5), (-60, 120)), (0, -10),
               [dict(text("", 100, WHITE, fit=(40, 100)), id="finishPlace")]),
            ui("Sub", rect((0, 0), (1, 0), (-60, 80), (0.5, 0)), (0, 30),
               [text("Next level coming up", 52, (1, 1, 1, 0.9), style="NORMAL", fit=(24, 52))])])])


def tutorial():
    hint = shadowed("Hint", centred((1000, 160)), (0, -250), "DRAG TO STEER", 88, WHITE, fit=(40, 88), id="hint")
    hint["children"][0]["components"][1]["id"] = "hintShadow"
    hint["children"][1]["components"][1]["id"] = "hintText"
    return ui("Tutorial", full(), id="tutorial", active=False, components=[
        {"type": "Animator", "m_controller": "anim/race/Tutorial.controller.json"},
        {"type": "CanvasGroup", "id": "tutorialGroup", "m_blocksRaycasts": False},
        {"type": "TutorialHint", "m_texts": ["@hintShadow", "@hintText"], "m_group": "@tutorialGroup"}],
        children=[
            hint,
            ui("Hand", centred((170, 170)), (0, -420), children=[
                ui("Shadow", full(), (8, -8), [image((0.05, 0.08, 0.18, 0.4), False, "ui/Hand.png")]),
                ui("Glove", full(), (0, 0), [image(WHITE, False, "ui/Hand.png")]),
                ui("Tip", centred((48, 48)), (2, 76), [image(ORANGE, False, "ui/Disc.png")])])])


# ---- pause and settings ------------------------------------------------------------------------

def pause_panel():
    return ui("PausePanel", full(), id="pausePanel", active=False, components=[
        {"type": "PausePanel", "id": "pause"}], children=[
        catcher(),
        ui("Panel", centred((820, 980)), (0, 40), [image(PANEL, True)], children=[
            shadowed("Title", rect((0, 1), (1, 1), (0, 200), (0.5, 1)), (0, -30), "PAUSED", 120, GOLD),
            button("Resume", centred((620, 170)), (0, 150), "RESUME", "@pause", "Resume", GREEN),
            button("Restart", centred((620, 170)), (0, -60), "RESTART LEVEL", "@pause", "Restart", ORANGE, 80),
            button("Settings", centred((620, 170)), (0, -270), "SETTINGS", "@pause", "OpenSettings", GREY, 80)])])


def switch_row(name, y, caption, switch, on_id):
    """A settings row: its caption and an on/off switch over one of the services' switches (a
    track with a knob at its right end while on, at its left end while off)."""
    def state(label, on):
        colour = GREEN if on else GREY
        return ui(label, full(), (0, 0), id=on_id + label, active=on, components=[image(colour, False, "ui/Pill.png")],
                  children=[ui("Knob", centred((100, 100)), (57 if on else -57, 0), [image(WHITE, False, "ui/Disc.png")]),
                            ui("State", full(), (-48 if on else 48, 0), [text("ON" if on else "OFF", 40, WHITE)])])
    return ui(name, centred((760, 150)), (0, y), children=[
        ui("Caption", rect((0, 0), (0.68, 1), (0, 0), (0, 0.5)), (0, 0),
           [text(caption, 58, WHITE, align="MIDDLE_LEFT", fit=(30, 58))]),
        ui("Switch", rect((1, 0.5), (1, 0.5), (230, 116), (1, 0.5)), (0, 0),
           components=[image((1, 1, 1, 0.01), True),
                       {"type": "SwitchToggleWidget", "id": on_id + "Toggle", "m_switch": switch,
                        "m_on": "@" + on_id + "On", "m_off": "@" + on_id + "Off"},
                       {"type": "Button", "m_onClick": {"calls": [{"target": "@" + on_id + "Toggle",
                                                                   "method": "OnTogglePressed"}]}}],
           children=[state("On", True), state("Off", False)])])


def settings_panel():
    rows = [switch_row("Music", 250, "Music", "MUSIC", "music"),
            switch_row("Sound", 90, "Sound effects", "SFX", "sound"),
            switch_row("Haptics", -70, "Haptics", "HAPTICS", "haptics")]
    controls = ui("Controls", centred((760, 230)), (0, -275), children=[
        ui("Caption", rect((0, 1), (1, 1), (0, 70), (0.5, 1)), (0, 0),
           [text("Controls", 56, WHITE, align="MIDDLE_LEFT")]),
        ui("Joypad", rect((0, 0), (0.5, 0), (-12, 140), (0, 0)), (0, 0), id="modeJoypad",
           components=[dict(image(GREY), id="modeJoypadBack"),
                       {"type": "Button", "m_onClick": {"calls": [{"target": "@settings", "method": "UseJoypad"}]}}],
           children=[ui("Label", rect((0, 0), (1, 1), (-24, -10)), (0, 0), [text("DRAG JOYPAD", 50, fit=(24, 50))])]),
        ui("Press", rect((0.5, 0), (1, 0), (-12, 140), (1, 0)), (0, 0), id="modePress",
           components=[dict(image(GREY), id="modePressBack"),
                       {"type": "Button", "m_onClick": {"calls": [{"target": "@settings", "method": "UsePressToMove"}]}}],
           children=[ui("Label", rect((0, 0), (1, 1), (-24, -10)), (0, 0), [text("PRESS TO MOVE", 50, fit=(24, 50))])])])
    panel = {"type": "SettingsPanel", "id": "settings", "m_joypadButton": "@modeJoypadBack", "m_pressButton": "@modePressBack"}
    return ui("SettingsPanel", full(), id="settingsPanel", active=False, components=[panel], children=[
        catcher(),
        ui("Panel", centred((900, 1200)), (0, 40), [image(PANEL, True)], children=[
            shadowed("Title", rect((0, 1), (1, 1), (0, 200), (0.5, 1)), (0, -20), "SETTINGS", 110, GOLD)] + rows + [
            controls,
            button("Close", centred((520, 150)), (0, -500), "DONE", "@settings", "Close", GREEN, 80)])])


# A pressed control darkens to this, so every press shows at once under the finger (the
# engine's default of 0.78 hardly shows on the small grey buttons).
PRESSED_TINT = [0.6, 0.6, 0.6, 1]


def with_press_tint(tree):
    """Every button and toggle below tree darkens clearly while pressed."""
    if isinstance(tree, dict):
        if tree.get("type") in ("Button", "Toggle"):
            tree.setdefault("m_pressedColor", PRESSED_TINT)
        for value in tree.values():
            with_press_tint(value)
    elif isinstance(tree, list):
        for value in tree:
            with_press_tint(value)
    return tree


def canvas_children():
    return with_press_tint([start_screen(), race_hud(), countdown(), level_complete(), tutorial(), pause_panel(),
                            settings_panel()])


# ---- level-up screen -----------------------------------------------------------------------------

# The 3D showroom of the level-up screen: a backdrop that hides the course, and a stage.
LEVEL_UP_MATERIALS = {
    "race/LevelUpBackdrop": {"color": [74, 112, 196], "unlit": True, "castShadows": False},
    "race/LevelUpStage": {"color": [255, 206, 84], "smoothness": 0.4},
}
LEVEL_UP_TOP, LEVEL_UP_BOTTOM = 640, 420  # the bands' heights; the racer is framed between them
LEVEL_UP_HEIGHT = 1920  # the shortest canvas the layout fits as it stands


def showpiece(name, shape, mat, shadows):
    renderer = {"type": "MeshRenderer", "m_material": "materials/" + mat + ".json"}
    if not shadows:
        renderer["m_castShadows"] = False
        renderer["m_receiveShadows"] = False
    return {"name": name, "id": name.lower(), "components": [{"type": "MeshFilter", "m_mesh": shape}, renderer]}


def level_up_screen():
    return with_press_tint(_level_up_screen())


def _level_up_screen():
    # Opaque bands above and below hide the start screen; the racer shown stands in the open
    # window between them, in front of the camera on a stage before a backdrop, and the
    # full-screen catcher takes every press that misses the unlock button.
    return {"objects": [ui("LevelUpScreen", full(), id="screen", components=[
        {"type": "Animator", "m_controller": "anim/race/LevelUpScreen.controller.json"},
        {"type": "UIAnimator", "m_animStates": [
            {"animationName": "ChampComplete"}, {"animationName": "Default"},
            {"animationName": "ChampCompleteOutro"}]},
        {"type": "LevelUpScreen", "carContainer": "@car", "m_title": "@title", "m_window": "@window",
         "m_layout": "@layout", "m_layoutHeight": LEVEL_UP_HEIGHT,
         "m_stage": "@stage", "m_backdrop": "@backdrop", "m_displayDistance": 9, "m_fill": 0.85}],
        children=[
            catcher((0.13, 0.2, 0.42, 0.25)),
            # Laid out for a portrait screen; on a shorter one (a wide window) the screen shrinks
            # the whole layout to fit its height.
            ui("Layout", full(), (0, 0), id="layout", children=[
                ui("Window", rect((0, 0), (1, 1), (0, -(LEVEL_UP_TOP + LEVEL_UP_BOTTOM))),
                   (0, (LEVEL_UP_BOTTOM - LEVEL_UP_TOP) / 2), id="window"),
                ui("TopBand", rect((0, 1), (1, 1), (0, LEVEL_UP_TOP), (0.5, 1)), (0, 0),
                   [image(BAND, raycast=False)], children=[
                       ui("Caption", full(), (0, 130), [text("NEW LOOK", 120, GOLD)]),
                       ui("Caption2", full(), (0, -10), [text("UNLOCKED!", 120, GOLD)]),
                       ui("Title", full(), (0, -180), [dict(text("", 80, WHITE, fit=(40, 80)), id="title")])]),
                ui("BottomBand", rect((0, 0), (1, 0), (0, LEVEL_UP_BOTTOM), (0.5, 0)), (0, 0),
                   [image(BAND, raycast=False)]),
                ui("UnlockButton", rect((0.5, 0), (0.5, 0), (560, 190)), (0, 210),
                   [image(GREEN),
                    {"type": "Button", "m_onClick": {"calls": [{"target": "@screen", "method": "PressedUnlockAnim"}]}}],
                   children=[ui("Label", full(), (0, 0), [text("UNLOCK", 96)])])]),
            {"name": "CarContainer", "id": "car", "components": []},
            showpiece("Stage", "Cylinder", "race/LevelUpStage", True),
            showpiece("Backdrop", "Quad", "race/LevelUpBackdrop", False),
        ])]}
