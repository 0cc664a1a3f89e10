#!/usr/bin/env python3
"""Writes jetrun's authored content (assets/) from the design tables below.

The game's content is JSON under assets/ (see docs/content-format.md). Twelve levels, their themes,
the character, the pick-ups, the finish area and the UI are laid out here as data so that a designer
can retune a level in one line and regenerate: `tools/make_content.py` (writes into assets/).
"""
import json
import math
import os
import re
import struct
import sys
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
TEST_ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data")


def read_tags():
    """The object names the game's code tests, read from their one home, src/game/tags.h: a name
    the code does not know is a KeyError here, not a hazard that silently never kills."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "game", "tags.h")
    with open(path) as f:
        tags = dict(re.findall(r'inline constexpr std::string_view (\w+) = "([^"]*)";', f.read()))
    if not tags:
        sys.exit("make_content.py: no tags found in " + path)
    return tags


TAG = read_tags()


# ----------------------------------------------------------------------------------------------
# Building blocks

def obj(name, pos=None, euler=None, scale=None, comps=(), children=(), active=True, layer=0):
    o = {"name": name}
    if not active:
        o["active"] = False
    if layer:
        o["layer"] = layer
    if pos is not None:
        o["position"] = [round(v, 4) for v in pos]
    if euler is not None:
        o["euler"] = [round(v, 4) for v in euler]
    if scale is not None:
        o["scale"] = [round(v, 4) for v in scale]
    if comps:
        o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def mesh(prim, mat, **extra):
    d = {"type": "MeshRenderer", "mesh": prim, "material": mat}
    d.update(extra)
    return d


def box(size=(1, 1, 1), center=None, trigger=False):
    d = {"type": "BoxCollider", "size": list(size)}
    if center is not None:
        d["center"] = list(center)
    if trigger:
        d["trigger"] = True
    return d


def sphere(radius, center=None, trigger=False):
    d = {"type": "SphereCollider", "radius": radius}
    if center is not None:
        d["center"] = list(center)
    if trigger:
        d["trigger"] = True
    return d


def capsule(radius, height, center=None, trigger=False):
    d = {"type": "CapsuleCollider", "radius": radius, "height": height, "direction": 1}
    if center is not None:
        d["center"] = list(center)
    if trigger:
        d["trigger"] = True
    return d


def body(mass=1.0, kinematic=False, gravity=True, freeze_rot=False, freeze_all=False, drag=0.0, friction=None):
    d = {"type": "Body", "mass": mass}
    if friction is not None:
        d["friction"] = friction
    if kinematic:
        d["kinematic"] = True
    if not gravity:
        d["use_gravity"] = False
    if drag:
        d["drag"] = drag
    if freeze_rot or freeze_all:
        for a in "xyz":
            d["freeze_rotation_" + a] = True
    if freeze_all:
        for a in "xyz":
            d["freeze_position_" + a] = True
    return d


def curve(keys, pre="clamp", post="clamp"):
    return {"keys": [list(k) for k in keys], "pre": pre, "post": post}


def tween(cur, speed=1.0, pos=None, ang=None, scl=None, loop=True, wait=0.0, wait_rnd=False, pause=False,
          destroy=False):
    d = {"type": "fx_Trn_Loop", "_cur": cur, "_speed": speed, "_b_loop": loop}
    if pos is not None:
        d["_b_pos"] = True
        d["_v_pos_e"] = list(pos)
    if ang is not None:
        d["_b_ang"] = True
        d["_v_ang_e"] = list(ang)
    if scl is not None:
        d["_b_scl"] = True
        d["_v_scl_e"] = list(scl)
    if wait:
        d["_wait"] = wait
    if wait_rnd:
        d["_b_wait_rnd"] = True
    if pause:
        d["_b_Pause"] = True
    if destroy:
        d["_b_Destroy"] = True
    return d


def embed(template, pos, name=None, euler=None, at=None):
    """A copy of a hand-authored template (assets/templates/<template>.json) placed inside a level.

    `at` is the path the copy will have in its scene: references inside the template, which start with
    the template's name, are rewritten to start there.
    """
    with open(os.path.join(ROOT, "templates", template + ".json")) as f:
        o = json.load(f)["object"]
    if at is not None:
        root = o["name"] + "/"

        def rewrite(node):
            for c in node.get("components", []):
                for k, v in c.items():
                    if isinstance(v, str) and v.startswith(root):
                        c[k] = at + "/" + v[len(root):]
            for ch in node.get("children", []):
                rewrite(ch)

        rewrite(o)
    o["position"] = [round(v, 4) for v in pos]
    if euler is not None:
        o["euler"] = list(euler)
    if name is not None:
        o["name"] = name
    return o


def rgb(hexstr, a=1.0):
    h = hexstr.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255.0, 4) for i in (0, 2, 4)] + [a]


# UI ---------------------------------------------------------------------------------------------

def rect(anchor=(0.5, 0.5), pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"type": "UIRect", "anchor_min": list(anchor), "anchor_max": list(anchor), "pivot": list(pivot),
            "position": list(pos), "size": list(size)}


def stretch(lo=(0, 0), hi=(1, 1), size=(0, 0), pos=(0, 0)):
    return {"type": "UIRect", "anchor_min": list(lo), "anchor_max": list(hi), "pivot": [0.5, 0.5],
            "position": list(pos), "size": list(size)}


def label(text, size=64, color=(1, 1, 1, 1), align="center", outline=None, shadow=None):
    d = {"type": "Label", "text": text, "font_size": size, "color": list(color), "align": align}
    if outline is not None:
        d["outline"] = list(outline)
    if shadow is not None:
        d["shadow"] = list(shadow)
    return d


def image(color, radius=0, shadow=None):
    d = {"type": "Image", "color": list(color), "corner_radius": radius}
    if shadow is not None:
        d["shadow"] = shadow
    return d


def button(op, arg=None):
    d = {"type": "Button", "on_click": op}
    if arg is not None:
        d["argument"] = arg
    return d


# ----------------------------------------------------------------------------------------------
# Materials

# Closer to the camera than this (units), pick-ups and hazards shrink away: the runner is farther.
NEAR_FADE = 9.0

THEME_MATERIALS = ["Theme_Track", "Theme_Rail", "Theme_Board", "Theme_Ladder", "Theme_Ground", "Theme_Hill"]

MATERIALS = {
    "Theme_Track": {"color": rgb("#7fc8f8")},
    "Theme_Rail": {"color": rgb("#ffffff")},
    "Theme_Board": {"color": rgb("#ffb347")},
    "Theme_Ladder": {"color": rgb("#a78bfa")},
    "Theme_Ground": {"color": rgb("#9be7a1")},
    # What pays is gold (coins) and violet (gems), the fuel green; what kills is red with black spikes.
    # Pick-ups and hazards shrink away as they pass the camera, so that none hides the runner.
    "Coin": {"color": rgb("#ffd23f"), "near_fade": NEAR_FADE},
    "CoinPlain": {"color": rgb("#e8b828"), "near_fade": NEAR_FADE},
    "Gem": {"color": rgb("#6a1fc9"), "near_fade": NEAR_FADE},
    "GemLight": {"color": rgb("#a45cff"), "near_fade": NEAR_FADE},
    "Fuel": {"color": rgb("#3ddc97"), "near_fade": NEAR_FADE},
    "FuelCap": {"color": rgb("#1b1b2f"), "near_fade": NEAR_FADE},
    "Hazard": {"color": rgb("#e63946"), "near_fade": NEAR_FADE},
    "HazardDark": {"color": rgb("#1b1b2f"), "near_fade": NEAR_FADE},
    "Suit": {"color": rgb("#3a86ff")},
    "SuitDark": {"color": rgb("#1d3557")},
    "Skin": {"color": rgb("#ffd6a5")},
    "Boots": {"color": rgb("#343a40")},
    "Rocket": {"color": rgb("#adb5bd")},
    "Flame": {"color": rgb("#ff9f1c"), "unlit": True},
    "Gauge": {"color": rgb("#3ddc97"), "unlit": True},
    "Cursor": {"color": rgb("#ffffff", 0.55), "unlit": True, "transparent": True},
    "Glider": {"color": rgb("#ff006e")},
    "Trampoline": {"color": rgb("#4361ee")},
    "TrampolineFrame": {"color": rgb("#f1faee")},
    "Highlight": {"color": rgb("#fff3b0"), "unlit": True},
    # Far above full brightness: the landing blink scales it by one half to one, and a runner that bounces
    # on the tread lands again mid-blink, whose blink starts from the dimmed colour (down to a quarter
    # of this). Each channel still clips to a pale yellow or white, never a khaki.
    "StepGlow": {"color": [4.0, 3.9, 3.0, 1.0], "unlit": True},
    "TrampolineWell": {"color": rgb("#1b1f3b"), "unlit": True},
    "Chest": {"color": rgb("#9c6644")},
    "ChestGold": {"color": rgb("#ffd23f")},
    "SafeLane": {"color": rgb("#ffffff", 0.35), "unlit": True, "transparent": True},
    "Piece": {"color": rgb("#ffb347")},
    # Clouds light themselves (a lit white turns grey on its shadow side), with a shade under them.
    "Cloud": {"color": rgb("#ffffff"), "unlit": True},
    "CloudShade": {"color": rgb("#e4edf7"), "unlit": True},
    "Theme_Hill": {"color": rgb("#52b788")},
    "Lava": {"color": rgb("#ff5400"), "unlit": True},
    "RayDash": {"color": rgb("#4cc9f0", 0.6), "unlit": True, "transparent": True},
    "LavaCrust": {"color": rgb("#ffd000"), "unlit": True},
    "PitWall": {"color": rgb("#3d2c2e")},
}

# Twelve themes: sky colour, then one colour per theme material (track, rail, board, ladder, ground).
THEMES = [
    # sky, then track, rail, board, ladder, ground, hills. Boards keep clear of the coins' gold, the
    # fuel's green, the gems' violet, the hazards' red and the figures' pink and sky blue, so that
    # what lies or falls on them reads in every theme.
    ("#8ecae6", ["#e9f5ff", "#ffffff", "#277da1", "#5e60ce", "#95d5b2", "#52b788"]),  # 0 morning
    ("#ffcad4", ["#fff0f3", "#ffffff", "#7f4f24", "#8ecae6", "#f6dbe4", "#ffb3c6"]),  # 1 candy
    ("#a9def9", ["#f0f7ff", "#ffffff", "#3d5a80", "#ffd166", "#dff6ff", "#a2c8f0"]),  # 2 glacier
    ("#f9c74f", ["#fbe7c6", "#fefae0", "#7f5539", "#577590", "#e9c46a", "#d4a373"]),  # 3 desert noon
    ("#90e0ef", ["#caf0f8", "#03045e", "#0077b6", "#ffd166", "#48cae4", "#2a9d8f"]),  # 4 lagoon
    ("#b8f2e6", ["#faf3dd", "#5e6472", "#ffa69e", "#aed9e0", "#c8e6c9", "#8fd694"]),  # 5 mint
    ("#ffb4a2", ["#ffe5d9", "#6d6875", "#5e8c61", "#b5838d", "#f1c0a8", "#b56576"]),  # 6 sunset
    ("#4a4e69", ["#c9ada7", "#f2e9e4", "#f2cc8f", "#9a8c98", "#22223b", "#3a3d5c"]),  # 7 dusk
    ("#bde0fe", ["#fefae0", "#1a759f", "#b08968", "#168aad", "#76c893", "#52b69a"]),  # 8 spring
    ("#4cc9f0", ["#f1faee", "#1d3557", "#457b9d", "#e9c46a", "#a8dadc", "#f4a261"]),  # 9 seaside
    ("#ffd6ff", ["#f8edff", "#ffffff", "#a0c4ff", "#ffafcc", "#bbd0ff", "#e7c6ff"]),  # 10 dream
    ("#ffe066", ["#f7f1e3", "#335c67", "#006d77", "#9e2a2b", "#b7e4c7", "#6a994e"]),  # 11 golden
]


# ----------------------------------------------------------------------------------------------
# The character. Bones as the animator expects them; the origin is at the feet.

def limb(name, pos, length, thick, mat, child=None, end=None):
    kids = [obj(name + "Mesh", pos=(0, -length / 2, 0), scale=(thick, length, thick), comps=[mesh("capsule", mat)])]
    if end is not None:
        kids.append(end)
    if child is not None:
        kids.append(child)
    return obj(name, pos=pos, children=kids)


def humanoid():
    hand = lambda: obj("Hand", pos=(0, -0.3, 0), scale=(0.11, 0.11, 0.11), comps=[mesh("sphere", "Skin")])
    foot = lambda: obj("Foot", pos=(0, -0.42, 0.05), scale=(0.15, 0.08, 0.24), comps=[mesh("box", "Boots")])
    head = obj("Head", pos=(0, 0.6, 0), children=[
        obj("Face", pos=(0, 0.17, 0), scale=(0.34, 0.36, 0.34), comps=[mesh("sphere", "Skin")]),
        obj("Helmet", pos=(0, 0.25, -0.02), scale=(0.37, 0.24, 0.37), comps=[mesh("sphere", "Suit")]),
        obj("Visor", pos=(0, 0.2, 0.13), scale=(0.26, 0.1, 0.1), comps=[mesh("box", "SuitDark")]),
    ])
    spine = obj("Spine", pos=(0, 0.1, 0), children=[
        obj("Torso", pos=(0, 0.27, 0), scale=(0.44, 0.5, 0.27),
            comps=[{"type": "SkinnedMeshRenderer", "mesh": "box", "material": "Suit", "inflate_amount": 0.12},
                   {"type": "FAT"}]),
        obj("Belt", pos=(0, 0.04, 0), scale=(0.46, 0.08, 0.29), comps=[mesh("box", "SuitDark")]),
        head,
        limb("ArmL", (-0.3, 0.48, 0), 0.3, 0.13, "Suit", child=limb("ForearmL", (0, -0.3, 0), 0.28, 0.11, "Suit",
                                                                     end=hand())),
        limb("ArmR", (0.3, 0.48, 0), 0.3, 0.13, "Suit", child=limb("ForearmR", (0, -0.3, 0), 0.28, 0.11, "Suit",
                                                                    end=hand())),
    ])
    hips = obj("Hips", pos=(0, 0.92, 0), children=[
        obj("Pelvis", pos=(0, 0, 0), scale=(0.4, 0.18, 0.25), comps=[mesh("box", "SuitDark")]),
        spine,
        limb("LegL", (-0.11, -0.05, 0), 0.42, 0.16, "SuitDark", child=limb("ShinL", (0, -0.42, 0), 0.42, 0.14,
                                                                           "SuitDark", end=foot())),
        limb("LegR", (0.11, -0.05, 0), 0.42, 0.16, "SuitDark", child=limb("ShinR", (0, -0.42, 0), 0.42, 0.14,
                                                                          "SuitDark", end=foot())),
    ])
    return hips


def player(root, cursor_path):
    rocket = obj("RocketPack", pos=(0, 1.25, -0.24), children=[
        obj("Tank", pos=(0, 0, 0), scale=(0.36, 0.42, 0.16), comps=[mesh("box", "Rocket")]),
        obj("NozzleL", pos=(-0.1, -0.26, 0), scale=(0.1, 0.12, 0.1), comps=[mesh("cylinder", "Boots")]),
        obj("NozzleR", pos=(0.1, -0.26, 0), scale=(0.1, 0.12, 0.1), comps=[mesh("cylinder", "Boots")]),
        # The rocket's roar sounds while the flame shows.
        obj("Flame", pos=(0, -0.42, 0), active=True, comps=[{"type": "fx_Snd_Loop", "_snd": "rocket"}], children=[
            obj("Smoke", pos=(0, -0.25, -0.1), comps=[{"type": "Emitor_Smoke", "_par_Smoke": "@SmokePuff"}]),
            obj("FlameL", pos=(-0.1, 0, 0), euler=(180, 0, 0), scale=(0.12, 0.3, 0.12), comps=[mesh("cone", "Flame")]),
            obj("FlameR", pos=(0.1, 0, 0), euler=(180, 0, 0), scale=(0.12, 0.3, 0.12), comps=[mesh("cone", "Flame")]),
        ]),
    ])
    gauge = obj("FuelGauge", pos=(0.24, 1.05, -0.33), children=[
        obj("Bar", pos=(0, 0.22, 0), scale=(0.06, 0.44, 0.04), comps=[mesh("box", "Gauge")]),
    ])
    glider = obj("Glider", pos=(0, 2.05, -0.05), active=False, children=[
        obj("Wing", scale=(1.6, 0.06, 0.6), comps=[mesh("box", "Glider")]),
        obj("Strut", pos=(0, -0.25, 0), scale=(0.04, 0.5, 0.04), comps=[mesh("cylinder", "Boots")]),
    ])
    return obj("Player", pos=(0, 0.02, 1), comps=[
        {"type": "GG", "_trn_Del_Plane": root + "/Glider", "_trn_Roket_Emitor": root + "/RocketPack/Flame",
         "_trn_Fuel": root + "/FuelGauge", "_trn_Curs": cursor_path},
        # Frictionless, so the runner slides off the edges of boards instead of hanging on them.
        body(mass=1.0, freeze_rot=True, friction=0.0),
        {"type": "Animator", "clips": "humanoid", "state": "Happy Idle", "apply_root_motion": True},
        # A hazard's end: the runner bursts into bits of its suit before the defeat card.
        {"type": "fx_Dest_Par", "_b_mat_Parent": False, "_pref_Par": ["@RunnerBitSuit", "@RunnerBitDark",
                                                                     "@RunnerBitSkin", "@RunnerBitSuit"],
         "_kol": 18, "_life": 1.4, "_mov_ot": 3, "_mov_do": 6.5, "_rot_ot": -12, "_rot_do": 12},
    ], children=[
        # NOTE: on the layer that ray casts skip, so that a press on the road just ahead of the runner
        # reaches the picking surface and not the runner's own shapes.
        obj(TAG["GG"], layer=2, comps=[capsule(0.3, 1.7, center=(0, 0.86, 0))]),
        obj(TAG["LF"], layer=2, comps=[box((0.5, 0.5, 0.4), center=(0, 0.35, 0.1))]),
        obj(TAG["GG_Trig"], layer=2, comps=[box((0.9, 1.4, 0.5), center=(0, 0.8, 0.55), trigger=True)]),
        obj(TAG["GG_Trig_Back"], layer=2, comps=[box((0.9, 1.4, 0.5), center=(0, 0.8, -0.55), trigger=True)]),
        humanoid(), rocket, gauge, glider,
    ])


def cursor():
    # NOTE: not under the character: it must stay where the steering puts it while the character moves.
    return obj("Cursor", pos=(0, 0.03, 3), scale=(0.45, 0.02, 0.45), comps=[mesh("cylinder", "Cursor")])


# ----------------------------------------------------------------------------------------------
# Pick-ups and pieces (templates)

def board_template():
    # NOTE: a static collider, with no body: as a dynamic body frozen on every axis (or a kinematic one)
    # the physics integrated, bounded and solved each of the level's hundred-odd boards every step for
    # nothing. Boards only ever move by code (lifted away) or go (broken).
    return obj("Board", comps=[
        box((1, 0.3, 1)),
    ], children=[obj("Plank", scale=(0.96, 0.3, 0.96), comps=[mesh("box", "Theme_Board")]), board_shade()])


# Seen from the follow camera, high over the runner's back, a board hides its lane beneath it and for
# some units beyond it: a hazard the scan puts there stays out of sight until the runner is on it. A
# clean-up volume under each board, reaching that far ahead, takes such hazards away (it hears only
# them: they are the only pieces in its reach with a body). From a board of either height it reaches
# from the ground (or below it) to under the lower board height.
BOARD_SHADE_AHEAD = 7.0
BOARD_SHADE_LOW, BOARD_SHADE_HIGH = -3.0, -0.6  # below the board's own centre


def board_shade():
    length = BOARD_SHADE_AHEAD + 0.5
    # NOTE: on the layer that rays skip, or the generator's scan would take its top for a board's.
    return obj("Shade", layer=2, comps=[
        box((0.9, BOARD_SHADE_HIGH - BOARD_SHADE_LOW, length),
            center=(0, (BOARD_SHADE_LOW + BOARD_SHADE_HIGH) / 2, length / 2 - 0.5), trigger=True),
        {"type": "DEST_CUBE"},
    ])


def runner_bit_template(name, mat, size):
    return obj(name, layer=2, scale=(size, size, size), comps=[body(mass=0.1), box(), mesh("box", mat)])


def piece_template():
    return obj("BoardPiece", scale=(0.45, 0.25, 0.45), comps=[
        body(mass=0.3),
        box((1, 1, 1)),
        mesh("box", "Piece"),
    ])


def coin_template():
    spin = tween(curve([(0, 0, 1, 1), (1, 1, 1, 1)], post="loop"), speed=0.8, ang=(0, 0, 360))
    return obj("Coin", comps=[sphere(0.4, trigger=True)], children=[
        obj("Disc", scale=(0.55, 0.08, 0.55), comps=[mesh("cylinder", "CoinPlain"), spin]),
    ])


def fuel_template():
    bob = tween(curve([(0, 0, 0, 0), (0.5, 1, 0, 0), (1, 0, 0, 0)], post="loop"), speed=0.7, pos=(0, 0.15, 0),
                wait_rnd=True)
    return obj(TAG["Fuel"], comps=[sphere(0.45, trigger=True)], children=[
        obj("Can", children=[
            obj("Body", pos=(0, 0, 0), scale=(0.38, 0.5, 0.38), comps=[mesh("cylinder", "Fuel")]),
            obj("Cap", pos=(0, 0.3, 0), scale=(0.18, 0.1, 0.18), comps=[mesh("cylinder", "FuelCap")]),
            obj("Band", pos=(0, 0, 0), scale=(0.4, 0.08, 0.4), comps=[mesh("cylinder", "FuelCap")]),
        ], comps=[bob]),
    ])


def hazard_template():
    spikes = []
    for i, (x, z) in enumerate([(0.25, 0), (-0.25, 0), (0, 0.25), (0, -0.25)]):
        spikes.append(obj("Spike%d" % i, pos=(x, 0.1, z), scale=(0.2, 0.45, 0.2), comps=[mesh("cone", "HazardDark")]))
    # NOTE: a kinematic body, so that the clean-up volumes of boards (static, like the hazard would be
    # without it) hear a hazard that the scan puts in a board's shade.
    return obj("Hazard", comps=[body(kinematic=True, gravity=False)], children=[
        obj(TAG["Kill"], comps=[box((0.7, 0.7, 0.7), center=(0, 0.05, 0), trigger=True)]),
        obj("Ball", pos=(0, 0, 0), scale=(0.6, 0.6, 0.6), comps=[mesh("sphere", "Hazard")]),
    ] + spikes)


def gem(name, pos):
    spin = tween(curve([(0, 0, 1, 1), (1, 1, 1, 1)], post="loop"), speed=0.5, ang=(0, 360, 0))
    # NOTE: on the layer that ray casts skip: the generator's scan would take a gem for a board and
    # stack a coin, fuel or a hazard on it.
    return obj(TAG["Rubin"], pos=pos, layer=2, comps=[sphere(GEM_RADIUS, trigger=True)], children=[
        # A cut stone: a short crown over a deep point, turning; nothing else on the track has its shape.
        obj("Stone", comps=[spin], children=[
            obj("Crown", pos=(0, 0.1, 0), scale=(0.56, 0.2, 0.56), comps=[mesh("cone", "GemLight")]),
            obj("Point", pos=(0, -0.22, 0), euler=(180, 0, 0), scale=(0.58, 0.44, 0.58), comps=[mesh("cone", "Gem")]),
        ]),
    ])


def popup_template():
    # Small, beside the runner's shoulder, rising away; coins' points in gold, gems' and bigger ones in
    # the gem's violet.
    pop = {"type": "fx_Score_Pop", "_f_Rise": 0.8, "_f_Merge": 0.9, "_f_Side": 0.85, "_f_Height": 1.7,
           "_f_Life": 0.9, "_f_Margin": 0.06, "_f_Top": 0.78, "_col_Small": rgb("#ffd23f"),
           "_col_Large": rgb("#c77dff")}
    return obj("ScorePopup", comps=[pop], children=[
        obj("Text", comps=[{"type": "TextMesh", "text": "+1", "color": rgb("#ffd23f"), "character_size": 0.42,
                            "outline": [0.12, 0.1, 0.25, 0.9]}]),
    ])


# ----------------------------------------------------------------------------------------------
# Finish area: the rocking trampoline (child 0), the ladder of "Lest" steps, the chest on top.

LADDER_STEPS = 66
STEP_DEPTH = 2.0
LADDER_START = 14.0  # beyond the launch curve's furthest reach (9 units)


def step_height(i):
    return 1.0 + i * 1.0


# Each step's origin lies this far below its tread. The landing test takes a step for landed on only
# when it lies more than 0.9 below the runner's origin (at its soles): so a runner whose soles come down
# on the tread, or up to 0.6 into it in one physics step, lands, and one that strikes the riser lower
# down does not, slides down it and lands on the step below, instead of being put inside this one.
STEP_ORIGIN_BELOW_TREAD = 1.5


def finish_template():
    rock = tween(curve([(0, -1, 0, 0), (0.5, 1, 0, 0), (1, -1, 0, 0)], post="loop"), speed=0.85, ang=(38, 0, 0))
    # The pad rocks about an axle at the runner's soles (its top flush with the road when level), wide
    # across the track and short along it, so that its ends dip into the well and not through the road.
    trampoline = obj("Trampoline", comps=[rock, {"type": "Finish_Tramp", "_trn_Well": "Finish/Well"}], children=[
        obj("Pad", pos=(0, PAD_TOP - 0.03, 0), scale=(2.4, 0.03, 1.1), comps=[mesh("cylinder", "Trampoline")]),
        obj("Border", pos=(0, PAD_TOP - 0.036, 0), scale=(2.56, 0.03, 1.26), comps=[mesh("cylinder", "TrampolineFrame")]),
    ])
    steps = []
    for i in range(LADDER_STEPS):
        h = step_height(i)
        z = LADDER_START + i * STEP_DEPTH
        y0 = h - STEP_ORIGIN_BELOW_TREAD
        steps.append(obj(TAG["Lest"], pos=(0, y0, z), comps=[box((4.4, h, STEP_DEPTH), center=(0, h / 2 - y0, 0))], children=[
            obj("Glow", pos=(0, h + 0.03 - y0, 0), scale=(4.2, 0.05, STEP_DEPTH * 0.9), active=False,
                comps=[mesh("box", "StepGlow")]),
            obj("Block", pos=(0, h / 2 - y0, 0), scale=(4.4, h, STEP_DEPTH), comps=[mesh("box", "Theme_Ladder")]),
            obj("Mark", pos=(2.25, h - 0.3 - y0, -0.4), scale=(0.1, 0.35, 0.35),
                comps=[mesh("box", "Theme_Rail")]) if i % 5 == 4 else obj("Edge", pos=(0, h - y0, -STEP_DEPTH / 2),
                                                                           scale=(4.45, 0.08, 0.08),
                                                                           comps=[mesh("box", "Theme_Rail")]),
        ]))
    top_h = step_height(LADDER_STEPS - 1)
    top_z = LADDER_START + (LADDER_STEPS - 1) * STEP_DEPTH
    lid_open = tween(curve([(0, 0, 0, 3), (1, 1, 0, 0)]), speed=1.5, ang=(-70, 0, 0), loop=False)
    # Turned to face the ladder, so that the lid lifts towards a runner (and the camera) below it.
    chest = obj("Chest", pos=(0, top_h, top_z), euler=(0, 180, 0),
                comps=[{"type": "SUNDUK", "_Trn": ["Finish/Chest/Lid", "Finish/Chest/Gold", "Finish/Chest/Sparkle"]}],
                children=[
                    obj("Base", pos=(0, 0.4, 0), scale=(1.4, 0.8, 0.9), comps=[mesh("box", "Chest")]),
                    obj("BandL", pos=(-0.45, 0.4, 0), scale=(0.14, 0.82, 0.92), comps=[mesh("box", "ChestGold")]),
                    obj("BandR", pos=(0.45, 0.4, 0), scale=(0.14, 0.82, 0.92), comps=[mesh("box", "ChestGold")]),
                    obj("Lock", pos=(0, 0.66, 0.46), scale=(0.22, 0.26, 0.06), comps=[mesh("box", "ChestGold")]),
                    obj("Lid", pos=(0, 0.8, -0.45), comps=[{"type": "Animator", "clips": "chest", "state": "Open",
                                                              "enabled": False}],
                        children=[obj("LidMesh", pos=(0, 0.12, 0.45), scale=(1.45, 0.25, 0.95),
                                      comps=[mesh("box", "Chest")]),
                                  obj("LidBandL", pos=(-0.45, 0.12, 0.45), scale=(0.15, 0.27, 0.97),
                                      comps=[mesh("box", "ChestGold")]),
                                  obj("LidBandR", pos=(0.45, 0.12, 0.45), scale=(0.15, 0.27, 0.97),
                                      comps=[mesh("box", "ChestGold")])]),
                    obj("Gold", pos=(0, 0.9, 0), active=False, scale=(1.2, 0.3, 0.7), comps=[mesh("box", "ChestGold")]),
                    obj("Sparkle", pos=(0, 2.0, 0), active=False, comps=[
                        tween(curve([(0, 0, 0, 0), (0.5, 1, 0, 0), (1, 0, 0, 0)], post="loop"), speed=1.2,
                              scl=(0.5, 0.5, 0.5))], children=[
                        obj("Star", scale=(0.5, 0.5, 0.5), euler=(45, 45, 0), comps=[mesh("box", "Highlight")])]),
                ])
    launch = curve([(0, 0, 0, 2.4), (0.45, 1.1, 0, 0), (1, 0.05, -2.2, 0)])
    emitter = embed("FigEmiter", (0, 3, 10))
    glass = embed("Glass", (0, 0, 1.4))
    return obj("Finish", comps=[{"type": "FINISH", "_cur_Gravity": launch, "_pref_Ter": "@BoardPiece"},
                                {"type": "Finish_Camera", "_f_Safe_Top": 6, "_f_Safe_Low": 22,
                                 "_v_Chest_View": [0, 3, -8], "_f_Chest_Glide": 0.7}],
               children=[trampoline] + steps + [chest, emitter, glass, finish_deck(), trampoline_well()])


# The pad's top, a hair above the road so that a runner standing on the road stands on it.
PAD_TOP = 0.012


def finish_deck():
    # The floor past the road's end, up to the glass and a little beyond, level with the road.
    return obj("Deck", pos=(0, -0.25, 1.6), scale=(4, 0.5, 3.2), comps=[mesh("box", "Theme_Track")])


def trampoline_well():
    # A dark opening with a light rim round the pad, and the axle's two bearings beside it; it slides
    # across with the pad. Drawn a hair above the floor; what of the rocking pad dips below it is in the well.
    return obj("Well", children=[
        obj("Rim", pos=(0, 0.004, 0), scale=(2.95, 0.002, 1.62), comps=[mesh("cylinder", "TrampolineFrame")]),
        obj("Hole", pos=(0, 0.007, 0), scale=(2.66, 0.002, 1.34), comps=[mesh("cylinder", "TrampolineWell")]),
        obj("BearingL", pos=(-1.38, 0.05, 0), scale=(0.12, 0.12, 0.22), comps=[mesh("box", "TrampolineFrame")]),
        obj("BearingR", pos=(1.38, 0.05, 0), scale=(0.12, 0.12, 0.22), comps=[mesh("box", "TrampolineFrame")]),
    ])


# ----------------------------------------------------------------------------------------------
# Levels: (length, gem lines, hazard barriers, safe lanes)
#   gem line: (lane x in -2..1, first z, count, height)    lanes are centred at x + 0.5
#   barrier: (z, lanes blocked)
#   safe lane: (lane, z from, z to): a clean-up volume that lifts loose pick-ups out of it

LEVELS = [
    (40, [(-1, 14, 3, 1.0)], [], []),
    (50, [(0, 16, 4, 2.0)], [(34, [-2, -1])], []),
    (60, [(-2, 18, 4, 2.5), (1, 40, 3, 1.0)], [(30, [0, 1])], []),
    (70, [(0, 20, 5, 2.5)], [(28, [-2, -1, 0]), (50, [-1, 0, 1])], [(1, 24, 34)]),
    (80, [(-1, 22, 4, 1.0), (1, 55, 4, 3.5)], [(36, [0, 1]), (62, [-2, -1])], []),
    (90, [(0, 18, 6, 2.5)], [(30, [-2, -1, 0]), (50, [0, 1]), (70, [-2, 1])], [(-2, 40, 56)]),
    (100, [(-2, 20, 4, 4.0), (1, 60, 5, 2.0)], [(35, [-1, 0, 1]), (55, [-2, -1, 0]), (80, [0, 1])], []),
    (110, [(0, 25, 6, 3.5), (-1, 70, 4, 1.0)], [(40, [-2, -1, 1]), (60, [-2, 0, 1]), (90, [-1, 0])],
     [(1, 44, 58)]),
    (120, [(-1, 20, 5, 2.0), (1, 75, 6, 4.5)], [(32, [0, 1]), (52, [-2, -1, 0]), (72, [-1, 0, 1]), (98, [-2, 1])],
     []),
    (130, [(0, 30, 6, 3.5), (-2, 80, 5, 2.0)], [(45, [-2, -1, 1]), (65, [-1, 0, 1]), (95, [-2, -1, 0])],
     [(-2, 100, 116)]),
    (140, [(1, 22, 5, 1.0), (-1, 60, 6, 4.0), (0, 110, 4, 2.5)],
     [(38, [-2, -1, 0]), (58, [0, 1]), (84, [-2, -1, 1]), (104, [-1, 0, 1])], []),
    (150, [(-2, 25, 6, 2.5), (0, 70, 6, 4.5), (1, 120, 5, 2.0)],
     [(40, [-1, 0, 1]), (62, [-2, -1, 0]), (90, [-2, 0, 1]), (112, [-1, 0]), (135, [-2, 1])],
     [(1, 74, 90)]),
]


# Per level: loose bodies to push (kind, lane, z) and whether figures and colour zones wait before the
# finish. Lanes are -2..1 as above.
EXTRAS = [
    ([], False),
    ([("FunBox", 0, 24)], False),
    ([("FunBall", -1, 22), ("FunBox", 1, 46)], True),
    ([("FunBox", -2, 16), ("FunBall", 1, 44)], False),
    ([("FunBall", 0, 14), ("FunBox", -2, 48), ("FunBox", 1, 66)], True),
    ([("FunBox", 1, 24), ("FunBall", -2, 60)], False),
    ([("FunBall", -2, 28), ("FunBox", 0, 64), ("FunBall", -1, 84)], True),
    ([("FunBox", -1, 32), ("FunBox", 1, 80)], False),
    ([("FunBall", 0, 26), ("FunBox", -2, 60), ("FunBall", 1, 104)], True),
    ([("FunBox", 1, 34), ("FunBall", -1, 74), ("FunBox", 0, 120)], False),
    ([("FunBall", -2, 30), ("FunBox", 1, 70), ("FunBall", 0, 126)], True),
    ([("FunBox", 0, 34), ("FunBall", -1, 82), ("FunBox", 1, 100), ("FunBall", -2, 140)], True),
]


# Markers that name loose bodies in the scene by their part in a level, by (level index, kind):
# "Fun_Dest" the box that stands in the way at the start of level 4 and is meant to be shoved out of it,
# "Fun_Null" the ball of level 6 that only rolls along with the runner. Nothing reacts to the names.
FUN_MARKERS = {(3, "FunBox"): "Fun_Dest", (5, "FunBall"): "Fun_Null"}


# Per level: obstacle boxes (template, lane, z). Crates pay when bumped, bombs go off (and set off
# their neighbours), spike blocks end the run, hoppers get kicked away, gifts and beach balls roll
# on locked axes, and a lift gate pushes the runner up. Kept off the hazard barriers' rows.
OBSTACLES = [
    [("box_GemCrate", 0, 20), ("box_GemCrate", -1, 30)],
    [("box_Crate", -1, 20), ("box_Hopper", 1, 40)],
    [("box_Bomb", 0, 16), ("box_Bomb", 1, 17), ("box_Crate", -2, 36)],
    [("box_Gift", -1, 18), ("box_Spike", 0, 40), ("box_Crate", 1, 56)],
    [("Gate_Lift", 0, 28), ("box_Hopper", -1, 45), ("box_Bomb", 0, 56), ("box_Bomb", 0, 57.2)],
    [("box_Ball", 1, 16), ("box_Spike", -1, 36), ("box_Crate", 0, 62), ("box_Crate", 0, 78)],
    [("box_Bomb", -2, 22), ("box_Bomb", -1, 22.6), ("box_Bomb", 0, 23.2), ("Gate_Lift", 0, 70), ("box_Gift", 1, 90)],
    [("box_Crate", 0, 20), ("box_Spike", -2, 50), ("box_Hopper", 1, 66), ("box_Ball", -1, 96)],
    [("box_Crate", 0, 44), ("box_Spike", 1, 62), ("box_Bomb", -1, 84), ("box_Bomb", -1, 85.2), ("box_Crate", 0, 110)],
    [("box_Gift", 0, 24), ("box_Hopper", -1, 56), ("box_Spike", 1, 86), ("box_Crate", -2, 110)],
    [("box_Bomb", 0, 18), ("box_Bomb", 1, 18.6), ("box_Spike", -1, 46), ("box_Ball", 1, 92)],
    [("box_Crate", 0, 20), ("box_Gift", 0, 52), ("box_Spike", 0, 78), ("box_Bomb", -2, 96), ("box_Bomb", -1, 96.6),
     ("box_Hopper", 1, 122), ("box_Spike", -1, 128)],
]

# Each obstacle template's root sits on the track surface; the box hangs or rests above it.


# Levels (by index) with a lava channel the player bridges with a drawn bounce pad: (z where the channel
# begins, z where it ends). The track before and after it, for PAD_LEAD and PAD_TAIL units, is the
# picking surface "Ray": a press there starts a pad, a drag to beyond the channel stretches it over.
# In those levels every press slows the game down. Stretches chosen clear of barriers, boxes and
# loose bodies.
PAD_ZONES = {6: (44, 47), 8: (91, 94)}
PAD_LEAD = 5
PAD_TAIL = 3
# The channel is sunk, so that a pad lying flush with the track top spans it like a bridge: the runner
# runs on and off it without a step. The lava's top stays far below a runner on the pad.
PIT_FLOOR = -0.7
LAVA_TOP = -0.3
PAD_GEM_HEIGHT = 0.7

# The track's full width: the four lanes (4 units) and a shoulder on each side, so that the whole width
# the runner reaches (its cursor stops at x = ±2.3) is track to stand on. NOTE: below 5, or the
# finish hazard's ray at x = 2.5 would find track and place a hazard beside the lanes. Nothing at the
# edge may be a surface of its own: raised rails there caught a runner coming down beside the
# track, and held it standing on a ledge above ground level.
TRACK_WIDTH = 4.8
# The painted edge lines, world width.
EDGE_LINE = 0.12


def track_segment(name, z0, z1, hint):
    kids = []
    if hint:
        # A hair above the track top, so it draws over it; the collider stays flush with the track.
        kids.append(obj("Hint", pos=(0, 0.502, 0), scale=(0.98, 1, 1), comps=[mesh("plane", "RayHint")]))
        for i in range(int(z1 - z0)):
            # Chevron-like dashes down the middle of every lane, pointing ahead.
            for lane in range(4):
                kids.append(obj("Dash", pos=((lane - 1.5) / TRACK_WIDTH, 0.503, (-0.5 + (i + 0.5) / (z1 - z0))),
                                scale=(0.24 / TRACK_WIDTH, 0.01, 0.35 / (z1 - z0)), comps=[mesh("box", "RayDash")]))
    return obj(name, pos=(0, -0.5, (z0 + z1) / 2), scale=(TRACK_WIDTH, 1, z1 - z0),
               comps=[box(), mesh("box", "Theme_Track")], children=kids)


def lava_pit(z0, z1):
    length = z1 - z0
    lava_h = LAVA_TOP - PIT_FLOOR
    return obj("LavaPit", pos=(0, 0, (z0 + z1) / 2), children=[
        obj("Floor", pos=(0, PIT_FLOOR - 0.5, 0), scale=(TRACK_WIDTH, 1, length), comps=[box(), mesh("box", "PitWall")]),
        obj("WallL", pos=(-TRACK_WIDTH / 2 - 0.05, -0.5, 0), scale=(0.1, 1, length),
            comps=[box(), mesh("box", "PitWall")]),
        obj("WallR", pos=(TRACK_WIDTH / 2 + 0.05, -0.5, 0), scale=(0.1, 1, length),
            comps=[box(), mesh("box", "PitWall")]),
        # The lethal strip: "Kill" is what the runner dies on.
        obj(TAG["Kill"], pos=(0, PIT_FLOOR + lava_h / 2, 0), comps=[box((TRACK_WIDTH, lava_h, length), trigger=True)], children=[
            obj("Glow", scale=(TRACK_WIDTH, lava_h, length), comps=[mesh("box", "Lava")]),
            obj("Crust", pos=(0, lava_h / 2 + 0.01, 0), scale=(3.6, 0.02, length * 0.25),
                comps=[mesh("box", "LavaCrust")]),
        ]),
        # Picking over the channel, just under the track top: the generator's downward rays end at the
        # top and so leave the channel empty.
        obj(TAG["Ray"], pos=(0, -0.012, 0), comps=[box((TRACK_WIDTH, 0.02, length), trigger=True)]),
    ])


def pad_track(length, z0, z1):
    r0, r1 = z0 - PAD_LEAD, z1 + PAD_TAIL
    # A gem over the middle of the channel in every lane: the pay for a crossing on the pad, low enough
    # for a runner on it to take (gems are on the layer that ray casts skip, so the pad's pick passes).
    gems = []
    for lane in range(-2, 2):
        gems.append(gem(TAG["Rubin"], (lane + 0.5, PAD_GEM_HEIGHT, (z0 + z1) / 2)))
    return [track_segment("Road", 0, r0, False), track_segment(TAG["Ray"], r0, z0, True), lava_pit(z0, z1),
            track_segment(TAG["Ray"], z1, r1, True), track_segment("Road", r1, length, False)] + gems


# A crate that holds a gem: when it breaks, it leaves (fx_Dest_On) a gem that waited out of play, a
# hundred units down, and a clean-up volume beside it that lifts it (by those hundred units) into the
# crate's place, right in front of the runner that broke it.
GEM_POP_DEPTH = -100.0


def gem_crate(pos):
    crate = embed("box_Crate", pos)
    for child in crate["children"]:
        if child["name"] == "Crate":
            child["components"].append({"type": "fx_Dest_On", "_pref_Dest": "@GemPop"})
    return crate


def gem_pop_template():
    return obj("GemPop", children=[
        gem("Rubin", (0, GEM_POP_DEPTH + 0.6, 0)),
        obj("Lift", pos=(0, GEM_POP_DEPTH + 0.6, 0), layer=2, comps=[
            body(kinematic=True, gravity=False),
            box((0.5, 0.5, 0.5), trigger=True),
            {"type": "DEST_CUBE"},
        ]),
    ])


# A level whose course fills with figures: a hatch beside the start opens as the level begins and, as its
# lid stands open (an event of its clip), calls the figure spawner, which scatters figures over a grid
# 21 units wide. The runner shoves those on the track aside or ahead; what falls off the edge lands on a
# solid colour zone under the course that takes no figure (its contact and stay rules destroy
# whatever touches it), so nothing falls for ever. A sweeper at the finish takes the figures pushed
# that far, before the finale's throw.
FIGURE_RAIN = {1}
# The hatch's centre beside the middle of the track: its near edge clear of the outer lane's sight line.
HATCH_SIDE = 3.6
SINK_DEPTH = -1.0


def figure_rain(length):
    # NOTE: beside the track, not over it: hung over the middle, the camera passed it with the hatch
    # between it and the runner, which it hid completely.
    hatch = obj("Hatch", pos=(HATCH_SIDE, 4.2, 9), comps=[
        {"type": "GEN_FIGUR", "_pref_Fig_A": "@Fig_A", "_pref_Fig_B": "@Fig_B"},
        {"type": "Animator", "clips": "hatch", "state": "Open"},
    ], children=[
        obj("Frame", scale=(3.2, 0.25, 1.6), comps=[mesh("box", "HazardDark")]),
        obj("Lid", pos=(0, 0.15, 0.8), children=[
            obj("LidMesh", pos=(0, 0, -0.8), scale=(3.0, 0.12, 1.5), comps=[mesh("box", "FigA")]),
        ]),
    ])
    sink = obj("ColourSink", pos=(0, SINK_DEPTH, length / 2), layer=2, comps=[
        box((26, 0.5, length + 8)),
        {"type": "Palitra", "_name_color": "Fig_None"},
    ])
    return [hatch, sink, embed("FinishSweeper", (0, 0, length - 0.5))]


def check_figure_area(index, length, bodies):
    """Refuses a lethal box inside a colour zone and a loose body standing on a figure: a player pushing
    figures into a zone would die there, and a body placed on figures pushes them in unearned."""
    zones = [(-1, length - 6), (1, length - 6)]  # centres of the two 2 x 2 zones
    for kind, lane, z in OBSTACLES[index]:
        x = lane + 0.5
        if kind in LETHAL_BOXES and any(abs(x - zx) < 1 + 0.45 and abs(z - zz) < 1 + 0.45 for zx, zz in zones):
            sys.exit("level %d: the lethal %s at lane %d, z %g stands in a colour zone" % (index + 1, kind, lane, z))
    for kind, lane, z in bodies:
        if any(abs(z - fz) < 0.6 for fz in FIGURE_ROWS(length)):
            sys.exit("level %d: the %s at lane %d, z %g stands on the figures" % (index + 1, kind, lane, z))


LETHAL_BOXES = {"box_Spike"}


def FIGURE_ROWS(length):
    return (length - 13, length - 12, length - 11)


def figures(length):
    parts = []
    for row, z in enumerate(FIGURE_ROWS(length)):
        for x in (-1.5, -0.5):
            parts.append(embed("Fig_A", (x, 0.23, z)))
        for x in (0.5, 1.5):
            parts.append(embed("Fig_B", (x, 0.25, z)))
    parts.append(embed("Palitra_A", (-1, 0, length - 6)))
    parts.append(embed("Palitra_B", (1, 0, length - 6)))
    parts.append(embed("FinishSweeper", (0, 0, length - 0.5)))
    return parts


# A post's lethal box is on the layer that ray casts skip, so that the generator's scan never lands on
# its top (a coin or hazard would be stacked on it), and it stands a little off the ground: under it a
# low clean-up volume takes away what the scan, finding open ground there, puts inside the post.
POST_FOOT = 0.3
POST_CLEAR = 0.25


# The boards the generator lays in a lethal piece's lane just before it would hide it from the camera
# while the runner comes near (see board_shade): they are lifted away over this stretch.
SIGHT_CLEAR = 8.0


def sight_lift(lane, z):
    return board_lift(lane, z - SIGHT_CLEAR / 2 + 0.25, SIGHT_CLEAR + 0.5)


def barrier(z, lanes):
    parts = []
    for lane in lanes:
        parts.append(sight_lift(lane, z))
        x = lane + 0.5
        parts.append(obj("Post", pos=(x, 0, z), children=[
            obj(TAG["Kill"], layer=2, comps=[box((0.8, 1.0 - POST_FOOT, 0.5), center=(0, (1.0 + POST_FOOT) / 2, 0),
                                            trigger=True)]),
            obj("Pole", pos=(0, 0.5, 0), scale=(0.14, 1.0, 0.14), comps=[mesh("cylinder", "HazardDark")]),
            obj("Sign", pos=(0, 0.8, 0), scale=(0.8, 0.35, 0.1), comps=[mesh("box", "Hazard")]),
            obj("Cone", pos=(0, 0.2, 0), scale=(0.45, 0.4, 0.45), comps=[mesh("cone", "Hazard")]),
        ]))
        parts.append(obj("PostClear", pos=(x, 0, z), layer=2, comps=[
            body(kinematic=True, gravity=False),
            box((0.8, POST_CLEAR, 0.9), center=(0, POST_CLEAR / 2, 0), trigger=True),
            {"type": "DEST_CUBE"},
        ]))
    return obj("Barrier", children=parts)


def barrier_gaps(z, lanes):
    # A low clean-up volume along each open lane of a barrier: a generated ground hazard (or fuel) within
    # three units of the gap would leave no way through for a runner without fuel, since the character
    # cannot leave the gap's lane before its front reaches the next cell. Boards and gems lie above it.
    # For the same reason the boards the generator lays across the gap are lifted away, and above the
    # boards' heights the gap's lane is cleared too (a hazard up there meets a runner that flies through).
    gaps = []
    for lane in range(-2, 2):
        if lane in lanes:
            continue
        # NOTE: on the layer that rays skip, or the generator's scan would take its top for a board's.
        high = [obj("High%d" % i, layer=2, comps=[box((0.9, hi - lo, 7.0), center=(0, (lo + hi) / 2, 0), trigger=True)])
                for i, (lo, hi) in enumerate(SAFE_LANE_SLABS[1:])]
        gaps.append(obj("BarrierGap", pos=(lane + 0.5, 0, z), layer=2, comps=[
            body(kinematic=True, gravity=False),
            box((0.9, 0.7, 7.0), center=(0, 0.35, 0), trigger=True),
            {"type": "DEST_CUBE"},
        ], children=high))
        gaps.append(board_lift(lane, z, 7.0))
    return gaps


# Along a gem line's lane the course is kept clear, so that a runner taking the gems meets nothing
# else there: the boards the generator lays in that lane are lifted away in the level's first physics
# step (a solid frozen body that touches them; it is gone a moment later, long before the runner can
# get there), and a low clean-up volume takes away what the scan puts on the ground beneath the line.
# Gem lines hang clear of the board heights (gem_height_clear) so that the lift leaves them be.
BOARD_HEIGHTS = (1.5, 3.0)
BOARD_LIFT_SLAB = 0.06
GEM_LINE_LOW = 0.5
GEM_RADIUS = 0.45


def board_lift(lane, z, length):
    # NOTE: a board has no body, and a clean-up volume hears a board only through a contact, which
    # needs a dynamic body on one side: hence a solid frozen one, on the layer ray casts skip.
    slabs = [obj("Slab%d" % i, layer=2, comps=[box((0.3, BOARD_LIFT_SLAB, length), center=(0, h, 0))])
             for i, h in enumerate(BOARD_HEIGHTS)]
    gone = tween(curve([(0, 0), (1, 1)]), speed=10.0, scl=(0, 0, 0), loop=False, destroy=True)
    return obj("BoardLift", pos=(lane + 0.5, 0, z), layer=2,
               comps=[body(gravity=False, freeze_all=True), {"type": "DEST_CUBE"}, gone], children=slabs)


def gem_lane(lane, z0, z1):
    length = z1 - z0 + 1.0
    z = (z0 + z1) / 2
    return [
        board_lift(lane, z, length),
        obj("GemLane", pos=(lane + 0.5, 0, z), layer=2, comps=[
            body(kinematic=True, gravity=False),
            box((0.9, GEM_LINE_LOW, length), center=(0, GEM_LINE_LOW / 2, 0), trigger=True),
            {"type": "DEST_CUBE"},
        ]),
    ]


def gem_height_clear(h):
    """A gem at height h meets neither a board's lift nor the clean-up under it."""
    return h - GEM_RADIUS >= GEM_LINE_LOW and all(abs(h - b) >= GEM_RADIUS + BOARD_LIFT_SLAB / 2
                                                  for b in BOARD_HEIGHTS)


# Obstacle boxes sit on the layer that ray casts skip, so the scan takes the ground under them for
# open ground: a low clean-up volume round each box takes away what it puts there.
def box_clear(x, z):
    return obj("BoxClear", pos=(x, 0, z), layer=2, comps=[
        body(kinematic=True, gravity=False),
        box((0.9, 0.7, 1.8), center=(0, 0.35, 0), trigger=True),
        {"type": "DEST_CUBE"},
    ])


# The heights a safe lane clears: the ground's pick-ups, and those on boards of either height step. The
# gaps between them hold the boards (1.35-1.65 and 2.85-3.15 high).
SAFE_LANE_SLABS = [(0.0, 1.25), (1.72, 2.78), (3.2, 6.0)]


def safe_lane(lane, z0, z1):
    length = z1 - z0
    # NOTE: slabs around the boards, not one volume through them: a trigger overlapping a dozen boards
    # had the physics test each pair every step, and the clean-up volume has nothing to do with boards.
    slabs = [obj("Slab%d" % i, comps=[box((0.9, hi - lo, length), center=(0, (lo + hi) / 2, 0), trigger=True)])
             for i, (lo, hi) in enumerate(SAFE_LANE_SLABS)]
    return obj("SafeLane", pos=(lane + 0.5, 0, (z0 + z1) / 2), comps=[
        body(kinematic=True, gravity=False),
        {"type": "DEST_CUBE"},
    ], children=slabs + [obj("Stripe", pos=(0, 0.01, 0), scale=(0.9, 0.02, length),
                             comps=[mesh("box", "SafeLane")])])


def level_template(index, spec, tiles=1):
    # NOTE: `tiles` lays the course that many times end to end, one finish at the far end: test
    # content for how the costs of a frame and of a build grow with a level's length.
    unit, gems, barriers, safes = spec
    length = unit * tiles
    shifts = [t * unit for t in range(tiles)]
    pad = PAD_ZONES.get(index)
    if pad and tiles > 1:
        sys.exit("level %d: a level with a lava channel is not laid tiled" % (index + 1))
    # With a lava channel the road is laid in pieces around it. NOTE: the track keeps its renderer, off,
    # so that the level's first child still carries the track's themed look for whatever reads it.
    edge = 0.5 - EDGE_LINE / TRACK_WIDTH / 2
    track = obj("Track", pos=(0, -0.5, length / 2), scale=(TRACK_WIDTH, 1, length),
                comps=[mesh("box", "Theme_Track", enabled=False)] if pad else [box(), mesh("box", "Theme_Track")],
                children=[
                    obj("Start", pos=(0, 0.501, -0.5 + 1.5 / length), scale=(1, 0.01, 1.0 / length),
                        comps=[mesh("box", "Theme_Rail")]),
                    # The edges are painted on the track's top, with no collider of their own.
                    obj("RailL", pos=(-edge, 0.501, 0), scale=(EDGE_LINE / TRACK_WIDTH, 0.01, 1),
                        comps=[mesh("box", "Theme_Rail")]),
                    obj("RailR", pos=(edge, 0.501, 0), scale=(EDGE_LINE / TRACK_WIDTH, 0.01, 1),
                        comps=[mesh("box", "Theme_Rail")]),
                    obj("FinishLine", pos=(0, 0.502, 0.5 - 0.5 / length), scale=(1, 0.01, 0.6 / length),
                        comps=[mesh("box", "Highlight")]),
                ])
    kids = [track] + (pad_track(length, *pad) if pad else [])
    for g, (lane, z0, count, h) in enumerate(gems):
        if not gem_height_clear(h):
            sys.exit("level %d: a gem line at height %g meets the boards' lift or the clean-up under it"
                     % (index + 1, h))
    for dz in shifts:
        for g, (lane, z0, count, h) in enumerate(gems):
            for i in range(count):
                kids.append(gem(TAG["Rubin"], (lane + 0.5, h, dz + z0 + i * 1.5)))
            kids += gem_lane(lane, dz + z0, dz + z0 + (count - 1) * 1.5)
        for z, lanes in barriers:
            kids.append(barrier(dz + z, lanes))
            kids += barrier_gaps(dz + z, lanes)
        for lane, z0, z1 in safes:
            kids.append(safe_lane(lane, dz + z0, dz + z1))
        for kind, lane, z in OBSTACLES[index]:
            x = 0.0 if kind == "Gate_Lift" else lane + 0.5
            kids.append(gem_crate((x, 0, dz + z)) if kind == "box_GemCrate" else embed(kind, (x, 0, dz + z)))
            if kind != "Gate_Lift":
                kids.append(box_clear(x, dz + z))
            if kind in LETHAL_BOXES:
                kids.append(sight_lift(lane, dz + z))
    bodies, with_figures = EXTRAS[index]
    for dz in shifts:
        for kind, lane, z in bodies:
            body_ = embed(kind, (lane + 0.5, 0.3 if kind == "FunBox" else 0.35, dz + z))
            if (index, kind) in FUN_MARKERS:
                body_["components"].append({"type": FUN_MARKERS[(index, kind)]})
            kids.append(body_)
    if with_figures:
        kids += figures(length)
        check_figure_area(index, length, bodies)
    if index in FIGURE_RAIN:
        kids += figure_rain(length)
    if pad:
        kids.append(embed("Batut", (0, 0, pad[0]), at="Levels/Level %d/Batut" % (index + 1)))
    # Light beams beside the track. NOTE: here and not in the background: they draw from the shared
    # random source before their first frame, which must come before the generator seeds it.
    for i in range(length // 25):
        x = (-1 if i % 2 else 1) * (7.5 + (i % 3) * 0.5)
        kids.append(embed("LightBeam", (x, 3, 25 + i * 25), name="LightBeam%d" % i))
    sky, cols = THEMES[index]
    return obj("Level %d" % (index + 1), active=False, comps=[
        {"type": "Level", "_f_Finish": length, "_col_Cam": rgb(sky), "_col_Gamm": [rgb(c) for c in cols]},
    ], children=kids)


# ----------------------------------------------------------------------------------------------
# Shared content, background, confetti

def shared_template():
    return obj("Shared", children=[
        obj("Generator", comps=[{"type": "GEN", "_pref_Ter": "@Board", "_pref_Kill": "@Hazard", "_pref_Mani": "@Coin",
                                  "_pref_mat_Mani": "Coin", "_pref_Fuel": "@Fuel"}]),
        player("Shared/Player", "Shared/Cursor"),
        cursor(),
    ])


def background_template():
    kids = [obj("Ground", pos=(0, -1.2, 150), scale=(400, 1, 700), comps=[mesh("box", "Theme_Ground")])]
    for i in range(14):
        side = -1 if i % 2 == 0 else 1
        x = side * (22 + (i * 7) % 15)
        z = -10 + i * 26
        s = 10 + (i * 5) % 9
        kids.append(obj("Hill%d" % i, pos=(x, -1.5, z), scale=(s * 1.6, s, s * 1.6),
                        comps=[mesh("sphere", "Theme_Hill")]))
    for i in range(10):
        x = (-1 if i % 2 else 1) * (12 + (i * 11) % 25)
        drift = tween(curve([(0, 0, 0, 0), (0.5, 1, 0, 0), (1, 0, 0, 0)], post="loop"), speed=0.05, pos=(3, 0, 0),
                      wait_rnd=True)
        # A flat-bottomed heap of puffs: a big one in the middle, smaller ones at its sides, a shade below.
        k = 0.8 + (i % 3) * 0.2
        puffs = [("Base", (0, -0.5, 0), (9, 1.4, 3.6), "CloudShade"), ("Puff", (0, 0.6, 0), (4.6, 3.6, 3.4), "Cloud"),
                 ("PuffL", (-2.6, 0.1, 0.2), (3.4, 2.5, 2.8), "Cloud"), ("PuffR", (2.6, 0.2, -0.2), (4.2, 2.8, 3), "Cloud")]
        kids.append(obj("Cloud%d" % i, pos=(x, 18 + (i * 3) % 10, 20 + i * 30), scale=(k, k, k), comps=[drift],
                        children=[obj(n, pos=p, scale=sc, comps=[mesh("sphere", m)]) for n, p, sc, m in puffs]))
    return obj("Background", children=kids)


CONFETTI_COLOURS = ["#ff006e", "#ffbe0b", "#3a86ff", "#8338ec", "#06d6a0", "#fb5607"]


def confetti():
    # A UI layer over the result and defeat cards, so that the burst shows in front of them; the
    # pieces let presses through to the card's buttons.
    pieces = []
    for i in range(48):
        w, h = (46, 24) if i % 3 else (30, 30)
        pieces.append(obj("Bit%d" % i, comps=[rect(pos=(0, -1200), size=(w, h)),
                                              dict(image(rgb(CONFETTI_COLOURS[i % len(CONFETTI_COLOURS)]),
                                                         6 if i % 3 else 15), takes_pointer=False)]))
    return obj("Confetti", comps=[stretch(), {"type": "UIGroup"}, {"type": "CONFET"},
                                  {"type": "fx_Confetti", "_f_Wait": 0.45, "_f_Life": 2.4, "_f_Speed_Min": 2900,
                                   "_f_Speed_Max": 4300, "_f_Gravity": 2600, "_v_Cannon": [-430, -760],
                                   "_list_Panels": ["Canvas/Result", "Canvas/Again"], "_cg_Lose": "Canvas/Again"}],
               children=pieces)


# ----------------------------------------------------------------------------------------------
# UI

WHITE = (1, 1, 1, 1)
INK = rgb("#1d3557")
PANEL = rgb("#ffffff")  # NOTE: opaque: a card over another card or the ladder shows no ghost of it
ACCENT = rgb("#ff006e")
GOOD = rgb("#06d6a0")


def big_button(name, text, op, arg, pos, color=ACCENT, width=560):
    return obj(name, comps=[rect((0.5, 0.5), (0.5, 0.5), pos, (width, 150)), image(color, 75), button(op, arg)],
               children=[obj("Text", comps=[stretch(), label(text, 72, WHITE)])])


def canvas():
    score = obj("Score", comps=[rect((1, 1), (1, 1), (-40, -150), (250, 110)),
                                label("", 84, WHITE, "left", outline=(0.1, 0.15, 0.3, 0.55)),
                                {"type": "SCORE", "_par_Score": "@ScorePopup",
                                 "_txt_Score_delta_do": "Canvas/Result/Points",
                                 "_txt_Score_delta": "Canvas/Result/Multiplied",
                                 "_txt_Bonus": "Canvas/Result/Bonus", "_txt_Tally": "Canvas/Result/Tally"}],
                children=[obj("Coin", comps=[rect((0, 0.5), (1, 0.5), (-18, 0), (72, 72)),
                                             image(rgb("#ffd23f"), 36)],
                              children=[obj("Rim", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (44, 44)),
                                                          image(rgb("#f4a100"), 22)])])])
    road = obj("Progress", comps=[rect((0.5, 1), (0.5, 1), (0, -70), (760, 90)),
                                  {"type": "ROAD", "_trn_Line": "Canvas/Progress/Bar/Fill",
                                   "_txt_lvl_A": "Canvas/Progress/A/Text", "_txt_lvl_B": "Canvas/Progress/B/Text"}],
               children=[
                   obj("Bar", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (560, 34)), image(rgb("#ffffff", 0.55), 17)],
                       children=[obj("Fill", scale=(0, 1, 1), comps=[
                           {"type": "UIRect", "anchor_min": [0, 0], "anchor_max": [1, 1], "pivot": [0, 0.5],
                            "position": [0, 0], "size": [0, 0]}, image(GOOD, 17)])]),
                   obj("A", comps=[rect((0, 0.5), (0.5, 0.5), (60, 0), (90, 90)), image(GOOD, 45)],
                       children=[obj("Text", comps=[stretch(), label("1", 52, WHITE)])]),
                   obj("B", comps=[rect((1, 0.5), (0.5, 0.5), (-60, 0), (90, 90)), image(rgb("#adb5bd"), 45)],
                       children=[obj("Text", comps=[stretch(), label("2", 52, WHITE)])]),
               ])
    # Over the help panel's shade like the switches: a tap on it opens the level panel, not just closes help.
    menu = obj("MenuButton", comps=[rect((0, 1), (0, 1), (36, -36), (110, 110)), image(rgb("#ffffff", 0.6), 55),
                                    button("Scene.show", "Canvas/Select")],
               children=[obj("Bar%d" % i, comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 24 - 24 * i), (56, 10)),
                                                  image(INK, 5)]) for i in range(3)])
    # Drawn over the help panel's shade (a tap on it must not close the panel) but under the other panels.
    vib = obj("VibSwitch", comps=[rect((0, 0), (0, 0), (36, 36), (250, 100)), image(GOOD, 50),
                                  button("VibrationController.fn_Switch")],
              children=[obj("Text", comps=[stretch(), label("VIB ON", 46, WHITE)])])
    # High on the screen and on a light shade, so that the runner stays in sight below it.
    help_panel = obj("Help", comps=[stretch(), image(rgb("#1d3557", 0.18)), button("Scene.hide", "Canvas/Help"),
                                    {"type": "Panel_Cover"}],
                     children=[
                         obj("Card", comps=[rect((0.5, 0.69), (0.5, 0.5), (0, 0), (880, 620)), image(PANEL, 60)],
                             children=[
                                 obj("Title", comps=[rect((0.5, 1), (0.5, 1), (0, -40), (800, 100)),
                                                     label("HOW TO PLAY", 70, INK, shadow=(0, 0, 0, 0))]),
                                 obj("DragPicture", comps=[rect((0.5, 0.5), (0.5, 0.5), (-205, 30), (250, 250)),
                                                           {"type": "RawImage", "texture": "HelpDrag",
                                                            "color": list(ACCENT)}]),
                                 obj("HoldPicture", comps=[rect((0.5, 0.5), (0.5, 0.5), (205, 30), (250, 250)),
                                                           {"type": "RawImage", "texture": "HelpHold",
                                                            "color": list(rgb("#3a86ff"))}]),
                                 obj("Line1", comps=[rect((0.5, 0.5), (0.5, 0.5), (-205, -140), (400, 80)),
                                                     label("Drag to steer", 54, ACCENT, shadow=(0, 0, 0, 0))]),
                                 obj("Line2", comps=[rect((0.5, 0.5), (0.5, 0.5), (205, -140), (400, 80)),
                                                     label("Hold to fly", 54, rgb("#3a86ff"), shadow=(0, 0, 0, 0))]),
                                 obj("Tap", comps=[rect((0.5, 0), (0.5, 0), (0, 40), (800, 70)),
                                                   label("Tap to close", 44, rgb("#6c757d"), shadow=(0, 0, 0, 0))]),
                             ]),
                     ])
    # A beat after the landing before the card: the landed step's blink and the chest show first.
    result = obj("Result", active=False, comps=[stretch(), image(rgb("#1d3557", 0.5)), {"type": "UIGroup"}, {"type": "fx_Cg_Alpha"},
                                                {"type": "fx_Cg_Beat", "_f_Wait": 0.45}],
                 children=[
                     obj("Title", comps=[rect((0.5, 0.72), (0.5, 0.5), (0, 0), (900, 140)),
                                         label("LEVEL COMPLETE!", 92, WHITE, outline=(0.1, 0.1, 0.3, 0.6))]),
                     obj("Card", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (860, 640)), image(PANEL, 60)],
                         # Bars across the band, so that its scroll along it shows.
                         children=[obj("Band", comps=[rect((0.5, 1), (0.5, 1), (0, -30), (760, 44)),
                                                      {"type": "RawImage", "texture": "Marquee", "color": [1, 1, 1, 1]},
                                                      {"type": "fx_Raw_Move", "_v_speed": [0.5, 0]}])]),
                     obj("LevelText", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 230), (800, 100)),
                                             label("Level 1", 72, INK, shadow=(0, 0, 0, 0))]),
                     obj("Bonus", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 70), (800, 180)),
                                         label("+0", 150, ACCENT, shadow=(0, 0, 0, 0.15))]),
                     obj("Tally", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, -110), (800, 150)),
                                         label("", 46, rgb("#495057"), shadow=(0, 0, 0, 0))]),
                     obj("Points", active=False, comps=[rect((0.5, 0.5), (0.5, 0.5), (-200, -200), (300, 60)),
                                                        label("0", 40, INK)]),
                     obj("Multiplied", active=False, comps=[rect((0.5, 0.5), (0.5, 0.5), (200, -200), (300, 60)),
                                                            label("+0", 40, INK)]),
                     big_button("Next", "NEXT", "Scene.hide", "Canvas/Result", (0, -460), GOOD),
                 ])
    # The runner's end shows before "OOPS!".
    again = obj("Again", active=False, comps=[stretch(), image(rgb("#1d3557", 0.5)), {"type": "UIGroup"}, {"type": "fx_Cg_Alpha"},
                                              {"type": "fx_Cg_Beat", "_f_Wait": 0.7}],
                children=[
                    obj("Card", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 60), (820, 460)), image(PANEL, 60)],
                        children=[
                            obj("Title", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 90), (760, 140)),
                                                label("OOPS!", 110, ACCENT, shadow=(0, 0, 0, 0))]),
                            obj("Sub", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, -50), (760, 90)),
                                              label("Mind the red spikes", 52, rgb("#495057"), shadow=(0, 0, 0, 0))]),
                        ]),
                    big_button("Retry", "TRY AGAIN", "Scene.hide", "Canvas/Again", (0, -320)),
                ])
    # The finale's cue: a tap throws the runner off the rocking trampoline. NOTE: text only, which
    # takes no press: a tap on the cue itself must throw too.
    pulse = tween(curve([(0, 0, 0, 0), (0.5, 1, 0, 0), (1, 0, 0, 0)], post="loop"), speed=1.6, scl=(0.18, 0.18, 0))
    tap_cue = obj("Tap", active=False, comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 90), (700, 300))], children=[
        obj("Pulse", comps=[stretch(), pulse], children=[
            obj("Text", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 40), (600, 200)),
                               label("TAP!", 150, WHITE, outline=rgb("#ff006e"), shadow=(0, 0, 0, 0.3))]),
            obj("Hint", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, -100), (700, 80)),
                               label("when the trampoline stands up", 46, rgb("#1d3557"), outline=(1, 1, 1, 0.9))]),
        ]),
    ])
    level_buttons = []
    for n in range(12):
        col, row = n % 4, n // 4
        level_buttons.append(obj("L%d" % (n + 1), comps=[
            rect((0.5, 0.5), (0.5, 0.5), (-270 + col * 180, 170 - row * 170), (150, 150)),
            image(rgb("#3a86ff"), 40), button("ALL.fn_but_Load_N", n + 1)],
            children=[obj("Text", comps=[stretch(), label(str(n + 1), 60, WHITE)])]))
    # START OVER erases every level won: it asks first, over the whole panel.
    confirm = obj("Confirm", active=False, comps=[stretch(), image(rgb("#1d3557", 0.55))], children=[
        obj("Card", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, -20), (820, 720)), image(PANEL, 60)], children=[
            obj("Title", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 240), (760, 110)),
                                label("START OVER?", 80, ACCENT, shadow=(0, 0, 0, 0))]),
            obj("Sub", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 110), (760, 110)),
                              label("Every level won is lost:\nyou go back to level 1.", 46, rgb("#495057"),
                                    shadow=(0, 0, 0, 0))]),
        ]),
        big_button("Yes", "YES, ERASE", "Level_Select.fn_Start_Over", None, (0, -90), ACCENT, 560),
        big_button("No", "NO", "Scene.hide", "Canvas/Select/Confirm", (0, -270), GOOD, 560),
    ])
    notice = obj("Notice", active=False, comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 310), (800, 70)),
                                                label("Progress erased: level 1 is next", 44, rgb("#087f62"),
                                                      shadow=(0, 0, 0, 0))])
    select = obj("Select", active=False, comps=[stretch(), image(rgb("#1d3557", 0.6)), {"type": "UIGroup"}, {"type": "fx_Cg_Alpha"},
                                                {"type": "Panel_Cover", "_b_Pause": True},
                                                {"type": "Level_Select", "_trn_Confirm": "Canvas/Select/Confirm",
                                                 "_txt_Notice": "Canvas/Select/Notice", "_col_Open": rgb("#3a86ff"),
                                                 "_col_Locked": rgb("#adb5bd")}],
                 children=[
                     obj("Card", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 20), (900, 1340)), image(PANEL, 60)]),
                     obj("Title", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 580), (800, 110)),
                                         label("CHOOSE A LEVEL", 72, INK, shadow=(0, 0, 0, 0))]),
                     obj("Field", comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 430), (600, 110)),
                                         image(rgb("#e9ecef"), 30), {"type": "InputField"}],
                         children=[obj("Placeholder", comps=[stretch(), label("1 - 12", 56, rgb("#868e96"),
                                                                                 shadow=(0, 0, 0, 0))])]),
                 ] + level_buttons + [
                     notice,
                     big_button("Reset", "START OVER", "Scene.show", "Canvas/Select/Confirm", (0, -350), ACCENT, 520),
                     big_button("Close", "CLOSE", "Scene.hide", "Canvas/Select", (0, -530), rgb("#6c757d"), 520),
                     confirm,
                 ])
    # The sound switch beside it, drawn like it.
    snd = obj("SndSwitch", comps=[rect((0, 0), (0, 0), (306, 36), (250, 100)), image(GOOD, 50),
                                  button("SoundController.fn_Switch")],
              children=[obj("Text", comps=[stretch(), label("SND ON", 46, WHITE)])])
    return obj("Canvas", comps=[{"type": "Canvas"}],
               children=[score, road, tap_cue, help_panel, menu, vib, snd, result, again, confetti(), select])


# ----------------------------------------------------------------------------------------------
# Scenes

def game_scene():
    levels = obj("Levels", comps=[{"type": "Level_S", "_mat_Gamma": THEME_MATERIALS}],
                 children=[level_template(i, spec) for i, spec in enumerate(LEVELS)])
    rig = obj("CameraRig", children=[
        # NOTE: far and wide enough that a runner at the edge of its reach, on the ground or flying (when
        # the rig rises with it), is drawn whole on a portrait screen.
        obj("Main Camera", pos=(0, 7.2, -8.2), euler=(27, 0, 0),
            comps=[{"type": "Camera", "fov": 62, "far": 420, "background": rgb(THEMES[0][0])}]),
    ])
    sun = obj("Sun", euler=(50, -35, 0), comps=[{"type": "Light", "color": [1, 0.97, 0.92, 1], "intensity": 1.0,
                                                 "ambient": [0.52, 0.56, 0.64, 1]}])
    manager = obj("Game", comps=[
        {"type": "ALL", "_Canvas": "Canvas", "_ui_Help": "Canvas/Help", "_cg_Finish": "Canvas/Result",
         "_cg_Again": "Canvas/Again", "_cg_Select": "Canvas/Select", "_trn_Joy": "Canvas/MenuButton",
         "_trn_ALL_S": "@Shared", "_trn_Finish_S": "@Finish", "_trn_BG_S": "@Background",
         "_trn_Level_S": "Levels", "_in_Load_lvl": "Canvas/Select/Field", "_Level": "Levels/Level 1",
         "_ui_Tap": "Canvas/Tap"},
        {"type": "SocialManager"},
    ])
    joy = obj("Joystick", comps=[{"type": "JOY"}])
    haptics = obj("Haptics", comps=[{"type": "VibrationController", "_txt_Switch": "Canvas/VibSwitch/Text",
                                     "_img_Switch": "Canvas/VibSwitch", "_col_On": GOOD,
                                     "_col_Off": rgb("#6c757d", 0.85)}])
    colours = obj("ScoreColor", comps=[{"type": "SCORE_COLOR"}])
    sound = obj("Sound", comps=[{"type": "SoundController", "_txt_Switch": "Canvas/SndSwitch/Text",
                                 "_img_Switch": "Canvas/SndSwitch", "_col_On": GOOD,
                                 "_col_Off": rgb("#6c757d", 0.85)}])
    return {"objects": [manager, levels, rig, sun, joy, haptics, sound, colours, canvas()]}


def boot_scene():
    return {"objects": [obj("Boot", comps=[{"type": "Boot", "_n_Scene": 1}])]}


def write_png(path, w, h, pixel):
    """An RGBA image from pixel(x, y) -> (r, g, b, a) in 0..1, y down."""
    rows = []
    for y in range(h):
        row = bytearray([0])
        for x in range(w):
            row += bytes(max(0, min(255, int(round(c * 255)))) for c in pixel(x, y))
        rows.append(bytes(row))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)

    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def marquee(x, _y):
    # Three soft bars a tile, pink and gold by turns, on nothing.
    u = (x + 0.5) / 96.0 * 3
    k = int(u)
    d = abs((u - k) - 0.5) * 2  # 0 at a bar's middle, 1 between bars
    a = max(0.0, min(1.0, (0.62 - d) * 8))
    r, g, b = ((1.0, 0.0, 0.43), (1.0, 0.75, 0.04))[k % 2]
    return r, g, b, a


def _segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def _triangle(px, py, a, b, c):
    # Negative inside: the largest of the signed distances to the three edges (corners a, b, c anticlockwise).
    d = -1e9
    for (x0, y0), (x1, y1) in ((a, b), (b, c), (c, a)):
        ex, ey = x1 - x0, y1 - y0
        n = math.hypot(ex, ey)
        d = max(d, ((px - x0) * ey - (py - y0) * ex) / n)
    return d


def _finger(x, y, tip_x, tip_y):
    # A fingertip pressing down from above: a rounded bar ending in a round tip at (tip_x, tip_y).
    return _segment(x, y, tip_x, tip_y, tip_x + 0.08, tip_y + 0.55) - 0.12


def help_icon(kind):
    # White shapes on nothing (the UI tints them), in unit coordinates with y up, sampled 4 × 4 a pixel.
    size = 128

    def shape(x, y):
        if kind == "drag":
            ds = [_finger(x, y, 0.5, 0.42) - 0.0,
                  _segment(x, y, 0.16, 0.2, 0.38, 0.2) - 0.035, _segment(x, y, 0.62, 0.2, 0.84, 0.2) - 0.035,
                  _triangle(x, y, (0.04, 0.2), (0.17, 0.1), (0.17, 0.3)),
                  _triangle(x, y, (0.96, 0.2), (0.83, 0.3), (0.83, 0.1)),
                  abs(math.hypot(x - 0.5, y - 0.42) - 0.2) - 0.02]
        else:
            r = math.hypot(x - 0.42, y - 0.3)
            ds = [_finger(x, y, 0.42, 0.3),
                  abs(r - 0.2) - 0.025, abs(r - 0.3) - 0.02,
                  _segment(x, y, 0.82, 0.3, 0.82, 0.72) - 0.04,
                  _triangle(x, y, (0.82, 0.95), (0.68, 0.72), (0.96, 0.72))]
        return min(ds)

    cache = {}

    def pixel(px, py):
        if (px, py) not in cache:
            n = 0
            for sy in range(4):
                for sx in range(4):
                    x = (px + (sx + 0.5) / 4) / size
                    y = 1 - (py + (sy + 0.5) / 4) / size
                    n += shape(x, y) <= 0
            cache[(px, py)] = n / 16.0
        return 1.0, 1.0, 1.0, cache[(px, py)]

    return size, size, pixel


# Textures: name -> (width, height, pixel).
TEXTURES = {
    "Marquee": (96, 2, marquee),
    "HelpDrag": help_icon("drag"),
    "HelpHold": help_icon("hold"),
}


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    write("scenes.json", ["boot", "game"])
    write("scenes/boot.json", boot_scene())
    write("scenes/game.json", game_scene())
    for name, t in [("Shared", shared_template()), ("Board", board_template()), ("BoardPiece", piece_template()),
                    ("Coin", coin_template()), ("Fuel", fuel_template()), ("Hazard", hazard_template()),
                    ("GemPop", gem_pop_template()),
                    ("ScorePopup", popup_template()), ("Finish", finish_template()),
                    ("Background", background_template())]:
        write("templates/%s.json" % name, {"object": t})
    for name, t in [("RunnerBitSuit", runner_bit_template("RunnerBitSuit", "Suit", 0.2)),
                    ("RunnerBitDark", runner_bit_template("RunnerBitDark", "SuitDark", 0.16)),
                    ("RunnerBitSkin", runner_bit_template("RunnerBitSkin", "Skin", 0.13))]:
        write("templates/%s.json" % name, {"object": t})
    for name, m in MATERIALS.items():
        write("materials/%s.json" % name, m)
    for name, (w, h, pixel) in TEXTURES.items():
        write_png("textures/%s.png" % name, w, h, pixel)
    # Test content, not shipped: the longest level laid two and four times end to end.
    longest = len(LEVELS) - 1
    for tiles in (2, 4):
        path = os.path.join(TEST_ROOT, "tiled", "Level%dx%d.json" % (longest + 1, tiles))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            json.dump({"object": level_template(longest, LEVELS[longest], tiles)}, f, separators=(",", ":"),
                      ensure_ascii=False)
            f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
