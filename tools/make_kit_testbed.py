#!/usr/bin/env python3
"""Writes the gameplay kit's test bed: scenes/KitTestBed.json and its XP table data/KitExp.json.

Every kit widget is wired from data here, as a designer would place it, so the scene checks that
the widgets' fields load and shows each one working (./play --scene KitTestBed). The KitShowcase
component earns money, XP and gems and shuffles the ranking every round.
Run from the repository root:  python3 tools/make_kit_testbed.py
"""
import os

import content_json

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

PANEL = (0.1, 0.15, 0.3, 0.85)
GOLD = (1, 0.86, 0.25, 1)
WHITE = (1, 1, 1, 1)
PLAYERS = [("You", True), ("Kiko", False), ("Marla", False), ("Otto", False), ("Zed", False),
           ("Bea", False), ("Anouk", False)]
ROWS = 5


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    content_json.write(full, data)


def rect(anchor_min, anchor_max, size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "m_anchorMin": list(anchor_min), "m_anchorMax": list(anchor_max),
            "m_pivot": list(pivot), "m_sizeDelta": list(size)}


def at(x, y, w, h):
    """An element centred at (x, y) canvas units from the top-left corner of the 1080x1920 column,
    which hangs from the top centre of the screen (so a wider screen shows it centred)."""
    return rect((0.5, 1), (0.5, 1), (w, h)), (x - 540, -y)


def ui(name, placement, components=(), children=None, ident=None, active=True, **extra):
    anchors, position = placement
    o = {"name": name, "position": [position[0], position[1], 0], "components": [anchors] + list(components)}
    if ident:
        o["id"] = ident
    if not active:
        o["active"] = False
    o.update(extra)
    if children:
        o["children"] = children
    return o


def fill():
    return rect((0, 0), (1, 1)), (0, 0)


def text(value, size, color=WHITE, align="MIDDLE_CENTER", ident=None, style="BOLD"):
    t = {"type": "Text", "m_text": value, "m_fontSize": size, "m_fontStyle": style, "m_alignment": align,
         "m_color": list(color), "m_raycastTarget": False, "m_horizontalOverflow": "OVERFLOW"}
    if ident:
        t["id"] = ident
    return t


def image(color, raycast=False, ident=None, **extra):
    i = {"type": "Image", "m_color": list(color), "m_raycastTarget": raycast}
    if ident:
        i["id"] = ident
    i.update(extra)
    return i


def label(name, placement, value, size, color=WHITE, align="MIDDLE_CENTER", ident=None):
    return ui(name, placement, [text(value, size, color, align, ident)])


def call(method, string=None):
    c = {"target": "@showcase", "method": method}
    if string is not None:
        c.update({"argument": "STRING", "stringArgument": string})
    return c


def button(name, placement, caption, calls, color=(1, 0.55, 0.15, 1), tag=None):
    extra = {"tag": tag} if tag else {}
    return ui(name, placement, [image(color, True), {"type": "Button", "m_onClick": {"calls": calls}}],
              children=[label("Label", fill(), caption, 56)], **extra)


def counters():
    return [
        ui("CoinPanel", at(290, 330, 480, 130), [image(PANEL)], children=[
            label("Caption", (rect((0, 0), (0, 1), (150, 0), (0, 0.5)), (20, 0)), "COINS", 40, GOLD, "MIDDLE_LEFT"),
            ui("Amount", (rect((0, 0), (1, 1), (-190, 0), (1, 0.5)), (-20, 0)),
               [text("", 64, WHITE, "MIDDLE_RIGHT", "coinText"),
                {"type": "CoinWidget", "m_currentMoney": "@coinText", "m_currencyPrefix": "$"}])]),
        ui("GemPanel", at(790, 330, 480, 130), [image(PANEL)], children=[
            label("Caption", (rect((0, 0), (0, 1), (150, 0), (0, 0.5)), (20, 0)), "GEMS", 40, GOLD, "MIDDLE_LEFT"),
            ui("Amount", (rect((0, 0), (1, 1), (-190, 0), (1, 0.5)), (-20, 0)),
               [text("", 64, WHITE, "MIDDLE_RIGHT", "gemText"),
                {"type": "ResourcesWidget", "m_currentValue": "@gemText", "m_resource": "gems"}])]),
    ]


def experience():
    return [ui("XpPanel", at(540, 500, 980, 140), [image(PANEL),
                                                   {"type": "ExperienceWidget", "m_levelText": "@lv",
                                                    "m_nextLevelText": "@nextLv", "m_progressImage": "@bar",
                                                    "m_prefix": "LV"}], children=[
        label("Level", (rect((0, 0.5), (0, 0.5), (160, 100)), (100, 0)), "", 56, GOLD, ident="lv"),
        ui("BarBack", (rect((0.5, 0.5), (0.5, 0.5), (600, 44)), (0, 0)), [image((0.05, 0.07, 0.15, 1))], children=[
            ui("Bar", fill(), [image((0.35, 0.85, 0.4, 1), ident="bar", m_type="FILLED", m_fillAmount=0)])]),
        label("NextLevel", (rect((1, 0.5), (1, 0.5), (160, 100)), (-100, 0)), "", 56, GOLD, ident="nextLv")])]


def clocks():
    return [
        ui("ClockPanel", at(290, 670, 480, 150), [image(PANEL)], children=[
            label("Caption", (rect((0, 1), (1, 1), (0, 50), (0.5, 1)), (0, -8)), "RACE TIME", 36, GOLD),
            ui("Time", (rect((0, 0), (1, 1), (0, -50), (0.5, 0)), (0, 8)),
               [text("00:00", 76, WHITE, ident="clockText"),
                {"type": "TimerWidget", "id": "clock", "m_display": "@clockText",
                 "m_displayFormat": "MINUTES_SECONDS"}])]),
        ui("CountDownPanel", at(790, 670, 480, 150), [image(PANEL)], children=[
            label("Caption", (rect((0, 1), (1, 1), (0, 50), (0.5, 1)), (0, -8)), "NEXT ROUND IN", 36, GOLD),
            ui("Time", (rect((0, 0), (1, 1), (0, -50), (0.5, 0)), (0, 8)),
               [text("", 76, WHITE, ident="countText"),
                {"type": "TimerWidget", "id": "countDown", "m_display": "@countText",
                 "m_displayFormat": "SECONDS_PLUS_1"}])]),
    ]


RANKING_TOP = 820
ROW_PITCH = 84


def ranking_row(ident, y, color, place_id=None, name_id=None, points_id=None, image_id=None, place=""):
    return ui(ident[0].upper() + ident[1:], at(540, y, 980, 76), [image(color, ident=image_id)], ident=ident,
              children=[
                  label("Place", (rect((0, 0.5), (0, 0.5), (80, 70)), (60, 0)), place, 48, GOLD, ident=place_id),
                  label("Name", (rect((0, 0.5), (0, 0.5), (500, 70), (0, 0.5)), (120, 0)), "", 48, WHITE,
                        "MIDDLE_LEFT", name_id),
                  label("Points", (rect((1, 0.5), (1, 0.5), (260, 70), (1, 0.5)), (-30, 0)), "", 48, WHITE,
                        "MIDDLE_RIGHT", points_id)])


def ranking_panel():
    """Five live rows and, under them, the local player's own row when it is ranked lower."""
    rows = [ranking_row("row%d" % i, RANKING_TOP + 40 + i * ROW_PITCH, PANEL, name_id="rowName%d" % i,
                        points_id="rowPts%d" % i, image_id="rowImg%d" % i, place=str(i + 1)) for i in range(ROWS)]
    extra = ranking_row("extraRow", RANKING_TOP + 50 + ROWS * ROW_PITCH, (0.45, 0.25, 0.05, 0.9),
                        place_id="extraRank", name_id="extraName", points_id="extraPts")
    widget = {"type": "RealTimeRankingWidget", "m_elements": ["@row%d" % i for i in range(ROWS)],
              "m_rankingNames": ["@rowName%d" % i for i in range(ROWS)],
              "m_rankingPoints": ["@rowPts%d" % i for i in range(ROWS)],
              "m_rankingRenderers": ["@rowImg%d" % i for i in range(ROWS)], "m_extraElement": "@extraRow",
              "m_rankingExtraName": "@extraName", "m_rankingExtraPoints": "@extraPts", "m_extraRank": "@extraRank",
              "m_pointsSuffix": " pts", "m_playerColor": [0.85, 0.5, 0.1, 0.95], "m_otherColor": list(PANEL),
              "m_playerTextColour": list(WHITE), "m_otherPlayerTextColour": [0.8, 0.85, 1, 1]}
    return ui("Ranking", fill(), [widget], children=rows + [extra])


def dialogue():
    return ui("Dialogue", at(540, 1420, 980, 150), [image((0.98, 0.95, 0.85, 1))], children=[
        ui("Line", (rect((0, 0), (1, 1), (-60, -30)), (0, 0)),
           [text("", 48, (0.15, 0.12, 0.1, 1), "MIDDLE_LEFT", "lineText", "NORMAL"),
            {"type": "TextWriter", "id": "writer", "m_textComp": "@lineText", "m_letterPause": 0.04}])])


def controls():
    return [
        button("EarnButton", at(200, 1570, 300, 110), "+500", [call("AddCoins")]),
        button("BuyButton", at(540, 1570, 300, 110), "BUY 250", [call("Buy")], (0.25, 0.7, 0.35, 1)),
        button("XpButton", at(880, 1570, 300, 110), "+XP", [call("EarnXP")], (0.3, 0.5, 0.95, 1),
               tag="DontTriggerAutoButtonSound"),
        ui("SoundToggle", at(200, 1700, 300, 100), [image(PANEL, True),
                                                    {"type": "Button", "m_onClick": {"calls": [
                                                        {"target": "@soundToggle", "method": "OnMusicTooglePressed"}]}},
                                                    {"type": "SoundToggleWidget", "id": "soundToggle",
                                                     "m_on": "@soundOn", "m_off": "@soundOff"}],
           children=[ui("On", fill(), [text("SOUND ON", 44, (0.5, 1, 0.5, 1))], ident="soundOn"),
                     ui("Off", fill(), [text("SOUND OFF", 44, (1, 0.5, 0.45, 1))], ident="soundOff")]),
    ] + [switch_toggle(name, which, 467 + i * 225) for i, (name, which) in
         enumerate([("MUSIC", "MUSIC"), ("SFX", "SFX"), ("BUZZ", "HAPTICS")])]


def switch_toggle(caption, which, x):
    key = which.lower()
    return ui(caption + "Toggle", at(x, 1700, 206, 100), [
        image(PANEL, True),
        {"type": "Toggle", "id": key + "Toggle", "m_graphic": "@" + key + "Check",
         "m_onValueChanged": {"calls": [{"target": "@" + key + "Switch", "method": "SetSwitchOn",
                                         "argument": "DYNAMIC"}]}},
        {"type": "SwitchToggleWidget", "id": key + "Switch", "m_switch": which, "m_toggle": "@" + key + "Toggle"}],
        children=[ui("Check", (rect((0, 0), (1, 0), (-20, 8), (0.5, 0)), (0, 8)),
                     [image((0.5, 1, 0.5, 1), ident=key + "Check")]),
                  label("Label", fill(), caption, 40)])


def swipe_pad():
    wired = {d: {"calls": [call("Swiped", "swiped " + d)]} for d in ("up", "down", "left", "right")}
    return ui("SwipePad", at(540, 1840, 980, 110), [
        image((0.2, 0.3, 0.5, 0.6), True), {"type": "TouchArea"},
        {"type": "SwipeDetector", "m_onSwipeUp": wired["up"], "m_onSwipeDown": wired["down"],
         "m_onSwipeLeft": wired["left"], "m_onSwipeRight": wired["right"]}],
        children=[label("Status", fill(), "SWIPE OR TAP HERE", 44, WHITE, ident="status")])


def scene():
    waiting = [
        {"name": "Camera", "id": "rootCamera", "tag": "MainCamera", "components": [
            {"type": "Camera", "m_clearFlags": "SolidColor", "m_backgroundColor": [0.36, 0.62, 0.86, 1]}]},
        {"name": "Experience", "id": "rootExperience", "components": [
            {"type": "Experience", "m_xpData": "data/KitExp.json"},
            {"type": "ExperienceManager", "m_saveBetweenBoots": False}]},
        {"name": "AudioAutoButton", "id": "rootAutoButton", "components": [{"type": "AudioAutoButton"}]},
        {"name": "Showcase", "id": "rootShowcase", "components": [
            {"type": "KitShowcase", "id": "showcase", "m_raceClock": "@clock", "m_countDown": "@countDown",
             "m_writer": "@writer", "m_status": "@status", "m_canvas": "@canvas",
             "m_players": ["@player%d" % i for i in range(len(PLAYERS))],
             "m_lines": ["Welcome to the <b>gameplay kit</b>!", "Coins count up, the bar eases in.",
                         "Swipe on the pad below.", "你好! Names in any script type cleanly."]}]},
        {"name": "Players", "id": "rootPlayers", "children": [
            {"name": name, "components": [{"type": "RankedPlayer", "id": "player%d" % i, "m_name": name,
                                           "m_isLocalPlayer": local, "m_points": 0}]}
            for i, (name, local) in enumerate(PLAYERS)], "components": []},
        {"name": "Canvas", "id": "rootCanvas", "components": [
            {"type": "Canvas", "id": "canvas", "m_referenceResolution": [1080, 1920], "m_matchWidthOrHeight": 0.5}],
         "children": [label("Title", at(540, 150, 1000, 160), "GAMEPLAY KIT", 110, GOLD)] + counters() +
                     experience() + clocks() + [ranking_panel(), dialogue()] + controls() + [swipe_pad()]},
    ]
    order = []
    for o in waiting:
        o["active"] = False
        order.append("@" + o["id"])
    bootstrap = {"name": "Bootstrap", "id": "boot", "components": [
        {"type": "AudioInterface", "id": "audio", "m_audioMixer": "audio/GameMixer.json",
         "m_allSnapshot": "audio/GameMixer.json#All", "m_noneSnapshot": "audio/GameMixer.json#None",
         "m_musicSnapshot": "audio/GameMixer.json#Music", "m_sfxSnapshot": "audio/GameMixer.json#SFX",
         "m_audioSoundList": "data/SoundList.json"},
        {"type": "Bootstrap", "m_audioInterface": "@audio", "m_sceneExecutionOrder": order}]}
    return {"objects": [bootstrap] + waiting}


def main():
    write("data/KitExp.json", {"levelData": [{"nextLevelXP": 100, "reward": 10}, {"nextLevelXP": 250, "reward": 20},
                                             {"nextLevelXP": 500, "reward": 40}, {"nextLevelXP": 900, "reward": 80},
                                             {"nextLevelXP": 1500, "reward": 150}]})
    write("scenes/KitTestBed.json", scene())


if __name__ == "__main__":
    main()
