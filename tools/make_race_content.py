#!/usr/bin/env python3
"""Writes the race content: the race scene, the level scenarios, the finish bubble and level-up
screen templates, their materials and the race's animation clips and controllers.

The files are data the engine loads. The shared numbers (course heights, the opponents' grid,
bubble spacing, camera offsets) live in levels/kit.py, the levels themselves in levels/ (one
short description each, in play order in levels/__init__.py), so the pieces fit together.
Run from the repository root:  python3 tools/make_race_content.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import course_pieces as cp  # noqa: E402  (the hazards, breakables and pickups levels place)

from content_ui import LEVEL_UP_MATERIALS, canvas_children, level_up_screen, write_sprites  # noqa: E402
from feedback_content import feedback_test_bed, race_feedback  # noqa: E402
from levels import LEVELS, looks
from levels.kit import (BUBBLE_HEIGHT, BUBBLE_RADIUS, CAMERA_OFFSET, CENTRE_Z, MATERIALS, RACER_TEMPLATE, ROOT,
                        START_SCREEN_OFFSET, material, mesh, obj, r, write)

# ---- the finish bubble ----------------------------------------------------------------------

# World units above a finish bubble's centre that its trigger column reaches: over the body of a
# racer on the longest legs.
BUBBLE_TRIGGER_TOP = 240.0


def finish_bubble():
    sx, sy = BUBBLE_RADIUS * 2, BUBBLE_HEIGHT
    inv = (1 / sx, 1 / sy, 1 / sx)

    def unscaled(name, position, components=None, children=None, active=True, **extra):
        o = obj(name, position=position, scale=inv, components=components, children=children, **extra)
        if not active:
            o["active"] = False
        return o

    burst = {"type": "ParticleSystem", "m_duration": 1.0, "m_looping": False, "m_playOnAwake": True,
             "m_startLifetime": [0.6, 1.2], "m_startSpeed": [40, 80], "m_startSize": [3, 6],
             "m_startColor": [0.75, 0.92, 1.0, 0.9], "m_gravityModifier": 4, "m_drag": 0.8,
             "m_rateOverTime": 0, "m_bursts": [{"m_time": 0, "m_count": 60}], "m_shape": "Sphere",
             "m_shapeRadius": 10, "m_simulationSpace": "World",
             "m_sizeOverLifetime": [[0, 1, 0, 0], [1, 0.2, 0, 0]]}
    confetti = {"type": "ParticleSystem", "m_duration": 2.0, "m_looping": False, "m_playOnAwake": True,
                "m_startLifetime": [1.5, 2.5], "m_startSpeed": [60, 110], "m_startSize": [2, 4],
                "m_startRotation": [0, 360], "m_angularVelocity": [-360, 360],
                "m_startColors": [[1, 0.3, 0.3, 1], [1, 0.85, 0.2, 1], [0.3, 0.8, 1, 1],
                                  [0.5, 1, 0.4, 1], [1, 0.5, 0.9, 1]],
                "m_gravityModifier": 6, "m_drag": 1.2, "m_rateOverTime": 0,
                "m_bursts": [{"m_time": 0, "m_count": 120}, {"m_time": 0.4, "m_count": 80}],
                "m_shape": "Cone", "m_shapeAngle": 35, "m_shapeRadius": 4, "m_simulationSpace": "World",
                "m_renderShape": "Square"}
    return {"objects": [obj("FinishBubble", id="bubble", scale=(sx, sy, sx), components=[
        {"type": "BubbleAtEnd", "m_burstEffects": "@burst", "m_playerFinishedEffect": "@confetti",
         "m_groundPoint": "@ground"},
        {"type": "MeshFilter", "m_mesh": "Sphere"},
        {"type": "MeshRenderer", "m_material": material("race/Bubble"), "m_castShadows": False},
        # The volume a racer walks into rises far above the bubble: a racer on long legs steps
        # over a bubble at ground height and carries its body above it, so the column catches
        # the body as it passes over, not only a foot that happens to land inside.
        {"type": "CapsuleCollider", "m_isTrigger": True, "m_radius": 0.5,
         "m_height": r(BUBBLE_TRIGGER_TOP / sy + 0.5),
         "m_center": [0, r((BUBBLE_TRIGGER_TOP / sy - 0.5) / 2), 0]}],
        children=[
            unscaled("GroundPoint", (0, -0.5, 0), children=[
                obj("Base", position=(0, 0.6, 0), scale=(BUBBLE_RADIUS * 1.7, 0.6, BUBBLE_RADIUS * 1.7),
                    components=mesh("Cylinder", "race/BubbleBase"))], id="ground"),
            unscaled("BurstEffects", (0, 0, 0), components=[burst], active=False, id="burst"),
            unscaled("PlayerFinishedEffect", (0, -0.3, 0), components=[confetti], active=False,
                     id="confetti"),
        ])]}


# ---- animation --------------------------------------------------------------------------------

def key(t, v, tin=0.0, tout=None):
    return [r(t), r(v), r(tin), r(tin if tout is None else tout)]


def step(t, v):
    return [r(t), r(v), "inf", "inf"]


def field_curve(component, prop, keys, path=""):
    return {"path": path, "component": component, "property": prop, "curve": keys}


def transform_curve(prop, keys, path=""):
    return {"path": path, "property": prop, "curve": keys}


def camera_clips():
    ox, oy, oz = START_SCREEN_OFFSET
    idle = {"length": 4, "wrapMode": "Loop", "curves": [
        field_curve("CameraController", "m_animatorOffset.x", [key(0, ox), key(4, ox)]),
        field_curve("CameraController", "m_animatorOffset.y", [key(0, oy), key(2, oy + 3), key(4, oy)]),
        field_curve("CameraController", "m_animatorOffset.z", [key(0, oz), key(2, oz - 6), key(4, oz)]),
        field_curve("CameraController", "m_cameraEulerAngles.z", [key(0, 0), key(4, 0)])]}
    pull = {"length": 2.2, "wrapMode": "Once", "curves": [
        field_curve("CameraController", "m_animatorOffset.x", [key(0, ox), key(2.2, 0)]),
        field_curve("CameraController", "m_animatorOffset.y", [key(0, oy), key(1.2, oy * 0.2), key(2.2, 0)]),
        field_curve("CameraController", "m_animatorOffset.z", [key(0, oz), key(1.0, oz * 1.4), key(2.2, 0)]),
        field_curve("CameraController", "m_cameraEulerAngles.z", [key(0, 0), key(1.1, -4), key(2.2, 0)])]}
    # Orbit about the racer: the camera's offset turned by the angle, less the offset itself.
    period = 12.0
    w = 2 * math.pi / period
    cx, cz = CAMERA_OFFSET[0], CAMERA_OFFSET[2]
    xs, zs, ys = [], [], []
    for i in range(9):
        t = period * i / 8
        a = w * t
        c, s = math.cos(a), math.sin(a)
        xs.append(key(t, cx * c - cz * s - cx, (-cx * s - cz * c) * w))
        zs.append(key(t, cx * s + cz * c - cz, (cx * c - cz * s) * w))
    ys = [key(0, 0), key(1.5, 20), key(period, 20)]
    orbit = {"length": period, "wrapMode": "Loop", "curves": [
        field_curve("CameraController", "m_animatorOffset.x", xs),
        field_curve("CameraController", "m_animatorOffset.y", ys),
        field_curve("CameraController", "m_animatorOffset.z", zs),
        field_curve("CameraController", "m_cameraEulerAngles.z", [key(0, 0), key(period, 0)])]}
    race = {"length": 1, "wrapMode": "Once", "curves": [
        field_curve("CameraController", "m_animatorOffset." + a, [key(0, 0), key(1, 0)]) for a in "xyz"]}
    write("anim/race/CameraStartScreenIdle.clip.json", idle)
    write("anim/race/CameraPullOut.clip.json", pull)
    write("anim/race/CameraOrbitAtFinish.clip.json", orbit)
    write("anim/race/CameraRace.clip.json", race)
    write("anim/race/Camera.controller.json", {"defaultState": "start screen idle", "states": [
        {"name": "start screen idle", "clip": "anim/race/CameraStartScreenIdle.clip.json", "loop": True},
        {"name": "pull out from start", "clip": "anim/race/CameraPullOut.clip.json",
         "exit": {"to": "race", "exitTime": 1.0}},
        {"name": "race", "clip": "anim/race/CameraRace.clip.json"},
        {"name": "orbit at finish", "clip": "anim/race/CameraOrbitAtFinish.clip.json", "loop": True}]})


def countdown_clips():
    digits = ["3", "2", "1", "GO"]
    curves = []
    for i, d in enumerate(digits):
        start, end = float(i), float(i) + (0.7 if d == "GO" else 1.0)
        curves.append(transform_curve("active", [step(0, 0), step(start, 1), step(end, 0)], path=d))
        for axis in "xy":
            curves.append(transform_curve("localScale." + axis,
                                          [key(start, 1.8), key(start + 0.25, 1.0), key(end, 0.9)], path=d))
    write("anim/race/Countdown.clip.json", {"length": 3.7, "wrapMode": "Once", "curves": curves, "events": [
        {"time": 0, "function": "CountDown"}, {"time": 1, "function": "CountDown"},
        {"time": 2, "function": "CountDown"}, {"time": 3, "function": "StartCarDriving"}]})
    hidden = {"length": 0, "curves": [transform_curve("active", [step(0, 0)], path=d) for d in digits]}
    write("anim/race/CountdownHidden.clip.json", hidden)
    write("anim/race/Countdown.controller.json", {"defaultState": "hidden", "states": [
        {"name": "hidden", "clip": "anim/race/CountdownHidden.clip.json"},
        {"name": "countdown", "clip": "anim/race/Countdown.clip.json", "exit": {"to": "hidden", "exitTime": 1.0}}]})


def screen_clips():
    # The start screen drops in from above, idles with a pulsing play button, flies up on play.
    write("anim/race/StartScreenIntro.clip.json", {"length": 0.6, "curves": [
        transform_curve("localPosition.y", [key(0, 900), key(0.45, -30), key(0.6, 0)]),
        transform_curve("localScale.x", [key(0, 1), key(0.6, 1)], path="PlayButton"),
        transform_curve("localScale.y", [key(0, 1), key(0.6, 1)], path="PlayButton")]})
    write("anim/race/StartScreenIdle.clip.json", {"length": 1.2, "wrapMode": "Loop", "curves": [
        transform_curve("localPosition.y", [key(0, 0), key(1.2, 0)]),
        transform_curve("localScale.x", [key(0, 1), key(0.6, 1.07), key(1.2, 1)], path="PlayButton"),
        transform_curve("localScale.y", [key(0, 1), key(0.6, 1.07), key(1.2, 1)], path="PlayButton")]})
    write("anim/race/StartScreenOutro.clip.json", {"length": 0.6, "curves": [
        transform_curve("localPosition.y", [key(0, 0), key(0.15, -40), key(0.6, 2400)]),
        transform_curve("localScale.x", [key(0, 1), key(0.15, 0.9), key(0.6, 0.9)], path="PlayButton"),
        transform_curve("localScale.y", [key(0, 1), key(0.15, 0.9), key(0.6, 0.9)], path="PlayButton")]})
    write("anim/race/StartScreen.controller.json", {"defaultState": "intro", "states": [
        {"name": "intro", "clip": "anim/race/StartScreenIntro.clip.json", "exit": {"to": "idle", "exitTime": 1.0}},
        {"name": "idle", "clip": "anim/race/StartScreenIdle.clip.json", "loop": True},
        {"name": "outro", "clip": "anim/race/StartScreenOutro.clip.json"}]})

    # The level-complete banner pops in and sways.
    write("anim/race/LevelCompletePop.clip.json", {"length": 6, "curves": [
        transform_curve("localScale.x", [key(0, 0.2), key(0.35, 1.15), key(0.55, 1), key(6, 1)], path="Banner"),
        transform_curve("localScale.y", [key(0, 0.2), key(0.35, 1.15), key(0.55, 1), key(6, 1)], path="Banner"),
        transform_curve("localRotation.z", [key(0, -8), key(0.55, 0), key(3, 3), key(6, -2)], path="Banner")]})
    write("anim/race/LevelComplete.controller.json", {"defaultState": "pop", "states": [
        {"name": "pop", "clip": "anim/race/LevelCompletePop.clip.json"}]})

    # The tutorial hand sweeps left and right.
    write("anim/race/TutorialSweep.clip.json", {"length": 2.4, "wrapMode": "Loop", "curves": [
        transform_curve("localPosition.x", [key(0, -170), key(1.2, 170), key(2.4, -170)], path="Hand"),
        transform_curve("localPosition.y", [key(0, -420), key(0.6, -380), key(1.2, -420), key(1.8, -380),
                                            key(2.4, -420)], path="Hand")]})
    write("anim/race/Tutorial.controller.json", {"defaultState": "sweep", "states": [
        {"name": "sweep", "clip": "anim/race/TutorialSweep.clip.json", "loop": True}]})

    # The level-up screen slides in from the right, idles, and leaves to the left.
    # No overshoot either way: the screen never bares a strip of the race at its edges, and it
    # travels far enough to clear a wide window's canvas.
    write("anim/race/ChampComplete.clip.json", {"length": 0.7, "curves": [
        transform_curve("localPosition.x", [key(0, 2400, -6000), key(0.5, 0, 0), key(0.7, 0)]),
        transform_curve("localScale.x", [key(0, 1), key(0.7, 1)], path="Layout/UnlockButton"),
        transform_curve("localScale.y", [key(0, 1), key(0.7, 1)], path="Layout/UnlockButton")]})
    write("anim/race/ChampDefault.clip.json", {"length": 1.4, "wrapMode": "Loop", "curves": [
        transform_curve("localPosition.x", [key(0, 0), key(1.4, 0)]),
        transform_curve("localScale.x", [key(0, 1), key(0.7, 1.08), key(1.4, 1)], path="Layout/UnlockButton"),
        transform_curve("localScale.y", [key(0, 1), key(0.7, 1.08), key(1.4, 1)], path="Layout/UnlockButton")]})
    write("anim/race/ChampCompleteOutro.clip.json", {"length": 0.5, "curves": [
        transform_curve("localPosition.x", [key(0, 0, 0), key(0.5, -2400, -6000)])]})
    write("anim/race/LevelUpScreen.controller.json", {"defaultState": "ChampComplete", "states": [
        {"name": "ChampComplete", "clip": "anim/race/ChampComplete.clip.json",
         "exit": {"to": "Default", "exitTime": 1.0}},
        {"name": "Default", "clip": "anim/race/ChampDefault.clip.json", "loop": True},
        {"name": "ChampCompleteOutro", "clip": "anim/race/ChampCompleteOutro.clip.json"}]})


# ---- the race scene ---------------------------------------------------------------------------

LIVERIES = [("Classic Giraffe", 0), ("Moo Cow", 1), ("Big Elephant", 2), ("Fluffy Llama", 3),
            ("Stripy Zebra", 4), ("Speedy Ostrich", 5)]
# Coins each body costs in the wardrobe, bought before the level-ups unlock it (livery order).
BODY_PRICES = [0, 150, 300, 450, 600, 800]
# The wardrobe's hats: name, coins, crown material (the first is the player's own gold).
HATS = [("Gold Top Hat", 0, "PlayerGold"), ("Silver Top Hat", 60, "HatSilver"), ("Candy Top Hat", 120, "HatCandy"),
        ("Tiger Top Hat", 180, "HatTiger"), ("Mint Top Hat", 240, "HatMint"), ("Royal Top Hat", 320, "HatRoyal")]
# What a race pays: coins by placing, per crate smashed and per pickup taken; experience.
RACE_REWARDS = {"m_coinsByPlace": [50, 35, 25, 18, 12], "m_coinsPerCrate": 2, "m_coinsPerPickup": 3,
                "m_xpForFinishing": 40, "m_xpPerRacerBeaten": 15}


def player_experience():
    """The player's experience table: running totals, each level a little longer than the last;
    reaching a level pays its reward in coins."""
    levels, total = [], 0
    for i in range(30):
        total += 100 + 40 * i
        levels.append({"nextLevelXP": total, "reward": 50 + 25 * i})
    return {"levelData": levels}


def race_scene():
    camera_rig = [
        obj("Sun", rotation=(50, 60, 0), components=[{"type": "Light", "m_intensity": 1.15, "m_shadows": True,
                                                       "m_shadowStrength": 0.6}]),
        obj("CameraRig", id="cameraRig", components=[{"type": "CameraBrain"}], children=[
            obj("Main Camera", id="mainCamera", tag="MainCamera", components=[
                {"type": "Camera", "id": "camera", "m_fieldOfView": 62, "m_nearClipPlane": 2,
                 "m_farClipPlane": 3000, "m_clearFlags": "Skybox"},
                {"type": "CameraShake"},
                {"type": "CameraAutoFit"}])]),
        # In a race the camera stays above the course, even when the racer it follows falls.
        obj("CameraConfiner", id="confiner", active=False, position=(600, 360, CENTRE_Z), components=[
            {"type": "CameraConfiner", "id": "confinerBox", "m_size": [2400, 600, 800]}]),
        obj("VirtualCamera", id="vcam", components=[
            {"type": "VirtualCamera", "id": "vcamComponent", "m_followOffset": CAMERA_OFFSET,
             "m_damping": [0.35, 0.5, 0.35], "m_lookAtDamping": 0.15, "m_confiner": "@confinerBox"}]),
        obj("CameraController", id="cameraController", components=[
            {"type": "Animator", "m_controller": "anim/race/Camera.controller.json"},
            {"type": "CameraController", "m_camera": "@camera", "m_virtualCamera": "@vcamComponent"},
            {"type": "OccluderFader"}]),
    ]
    managers = obj("Managers", children=[
        # The progress store and, beside it, the player's rewards: experience (restored from the
        # rewards' bucket by RaceRewards), the bank, the best times and the wardrobe.
        obj("GameManager", components=[
            {"type": "GameManager", "m_xpTable": [100, 250, 500, 900, 1500]},
            {"type": "Experience", "m_xpData": "data/PlayerExp.json", "m_accumulativeXP": True},
            {"type": "ExperienceManager", "m_saveBetweenBoots": False},
            {"type": "SimpleBank"},
            {"type": "ScoreManager"},
            dict({"type": "RaceRewards"}, **RACE_REWARDS),
            {"type": "Wardrobe", "m_bodyPrices": BODY_PRICES, "m_hatNames": [n for n, _, _ in HATS],
             "m_hatPrices": [p for _, p, _ in HATS],
             "m_hatMaterials": ["templates/materials/%s.json" % m for _, _, m in HATS]}]),
        obj("LiveryManager", components=[{"type": "LiveryManager",
                                          "m_liveryNames": [n for n, _ in LIVERIES],
                                          "m_liveryTypes": [t for _, t in LIVERIES]}]),
        obj("AGScenarioManager", components=[{"type": "AGScenarioManager",
                                              "m_scenarios": [level.NAME for level in LEVELS]}]),
        obj("PowerUpManager", components=[{"type": "PowerUpManager"}]),
        obj("RandomAINameManager", components=[{"type": "RandomAINameManager"}]),
        # Starts the analytics and social-network SDKs (and reports app activations).
        obj("Analytics", components=[{"type": "Analytics"}]),
        # One click sound for every pressed control (tag a control "DontTriggerAutoButtonSound"
        # to keep it silent).
        obj("AudioAutoButton", components=[{"type": "AudioAutoButton"}]),
    ])
    canvas = obj("Canvas", id="canvas", components=[
        {"type": "Canvas", "id": "canvasComponent", "m_referenceResolution": [1080, 1920],
         "m_matchWidthOrHeight": 0.5}], children=canvas_children())
    controller = obj("GameController", components=[{
        "type": "GameController", "id": "controller", "m_camera": "@camera", "m_321Sequence": "@countdown",
        "m_levelCompleteSequence": "@levelComplete", "m_tutorialSequence": "@tutorial",
        "m_giraffeTemplate": RACER_TEMPLATE, "m_gameScreen": "@gameScreen", "m_startScreen": "@startScreen",
        "m_playerAnimal": "NONE", "m_canvas": "@canvasComponent",
        "m_levelUpScreen": "templates/race/LevelUpScreen.json", "m_controlMode": "VIRTUAL_JOYPAD",
        "m_cameraConfiner": "@confiner", "m_numOpponentsInEachLevel": [2, 4], "m_loadLevels": True,
        "m_pausePanel": "@pausePanel", "m_settingsPanel": "@settingsPanel"}])
    waiting = camera_rig + [managers, race_feedback(), canvas, controller]
    # The race scene is the game's first scene: the bootstrap brings the services up, then
    # switches the race's objects on in this order (the confiner stays off for the race flow).
    order = []
    for o in waiting:
        if o.get("id") == "confiner":
            continue
        o.setdefault("id", "root" + o["name"])
        o["active"] = False
        order.append("@" + o["id"])
    bootstrap = obj("Bootstrap", id="boot", components=[
        {"type": "AudioInterface", "id": "audio", "m_audioMixer": "audio/GameMixer.json",
         "m_allSnapshot": "audio/GameMixer.json#All", "m_noneSnapshot": "audio/GameMixer.json#None",
         "m_musicSnapshot": "audio/GameMixer.json#Music", "m_sfxSnapshot": "audio/GameMixer.json#SFX",
         "m_audioSoundList": "data/SoundList.json"},
        {"type": "Bootstrap", "m_audioInterface": "@audio", "m_sceneExecutionOrder": order}])
    return {"objects": [bootstrap] + waiting}


SOUNDS = {"ButtonPositive": ("audio/button_positive.wav", 0.8), "ButtonNegative": ("audio/button_negative.wav", 0.8),
          "AutoButton": ("audio/click.wav", 0.7), "Talk": ("audio/talk.wav", 0.6),
          "NewRecord": ("audio/new_record.wav", 0.9), "MusicMain": ("audio/music_main.wav", 0.5),
          "MusicMenu": ("audio/music_menu.wav", 0.5)}


def main():
    for name, m in MATERIALS.items():
        write("materials/" + name + ".json", m)
    for look in looks.ALL:
        for name, m in look.material_files().items():
            write("materials/" + name + ".json", m)
    write("templates/race/FinishBubble.json", finish_bubble())
    for name, m in LEVEL_UP_MATERIALS.items():
        write("materials/" + name + ".json", m)
    write("templates/race/LevelUpScreen.json", level_up_screen())
    write_sprites(ROOT)
    camera_clips()
    countdown_clips()
    screen_clips()
    levels = [(level.NAME, level.build()) for level in LEVELS]
    # Scenarios of earlier versions of the list go, so the build list names only what exists.
    folder = os.path.join(ROOT, "scenes", "levels")
    if os.path.isdir(folder):
        for f in os.listdir(folder):
            if f.endswith(".json") and f[:-5] not in dict(levels):
                os.remove(os.path.join(folder, f))
    for name, scene in levels:
        write("scenes/levels/%s.json" % name, scene)
    write("scenes/Race.json", race_scene())
    cp.write_content(write)
    write("scenes/HazardTestBed.json", cp.hazard_test_bed())
    write("scenes/FeedbackTestBed.json", feedback_test_bed())
    write("data/PlayerExp.json", player_experience())
    write("data/SoundList.json", {k: {"audioClip": v[0], "volume": v[1]} for k, v in SOUNDS.items()})
    build = os.path.join(ROOT, "data", "build.json")
    scenes = []
    if os.path.exists(build):
        with open(build, encoding="utf-8") as f:
            # Scenes other tools added stay; the race and every level are written afresh.
            scenes = [s for s in json.load(f)["scenes"]
                      if s["name"] != "Race" and not s["path"].startswith("scenes/levels/")]
    scenes += [{"name": "Race", "path": "scenes/Race.json"}]
    scenes += [{"name": name, "path": "scenes/levels/%s.json" % name} for name, _ in levels]
    write("data/build.json", {"scenes": scenes})


if __name__ == "__main__":
    main()
