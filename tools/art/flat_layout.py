#!/usr/bin/env python3
"""The flat of vesk as data: every view, its hotspots, the scenery overlays,
the dial locks and the cut-scene objects.

This module is the single source of the flat's layout. The picture scripts
(views.py) draw each object inside the rectangle named here, and

    python3 tools/art/flat_layout.py

checks the layout (tap sizes, overlaps, a way out of every view, every view
reachable from the start) and writes content/flat/flat.yaml, which the room
scene is generated from.

All rectangles are [x, y, w, h] in view-area coordinates: 1080 x 1350,
origin top left of the view area (canvas y 150..1500).
"""

import os
import sys
from collections import OrderedDict

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import flatdata as D  # noqa: E402

# Navigation arrows are drawn into the view pictures at these rectangles.
NAV_RECTS = {
    "left": [0, 560, 150, 230],
    "right": [930, 560, 150, 230],
    "back": [415, 1200, 250, 150],
}

# The smallest tap target: 48 dp at the phone's 2.625 device scale on the
# 1080-wide canvas.
MIN_TAP = 126

# A tap on a room view where no hotspot lies (bare wall, floor, sky): a short
# line, so that a player can tell a spot that holds nothing from a missed one
# (with an item selected it says that nothing happens). Not on cut-scene views.
EMPTY_TAP = "RemarkVesk.Say nothing_there"

# The close button of every item close-up (ItemWakuVesk.ITEM_CLOSE), top right.
CLOSEUP_CLOSE_RECT = [900, 60, 130, 130]
# The white card every close-up picture is drawn on (tools/art/items.py CARD): a tap
# on the close-up outside it closes the close-up as its close button does. A
# tap on the card where none of its buttons lies answers as a tap on a bare
# wall does, so a near-miss beside the item is told apart from a lost tap.
CLOSEUP_CARD_RECT = [60, 70, 960, 1210]

# Lock answer buttons share one place on every lock view.
ANSWER_RECT = [400, 880, 280, 150]

M = "MovesVesk."
# A look at a prop that does nothing: a short line (content/texts/remarks.yaml).
R = "RemarkVesk.Say "


def V(n):
    return "STAGE%03d" % n


def mv(n):
    return M + V(n)


# ---------------------------------------------------------------------------
# Views. Each entry: number -> dict(picture, room, about, hotspots, nav)
# hotspots: list of (rect, call, note); call is a string or a list of strings
# (a list runs in the listed order within one tap).
# nav: dict side -> call (drawn as arrows at NAV_RECTS).

VIEWS = OrderedDict()


def view(n, room, about, hotspots=(), nav=None, picture=None, kind="view"):
    VIEWS[n] = dict(room=room, about=about, hotspots=list(hotspots),
                    nav=nav or {}, picture=picture or "art/views/stage%03d" % n,
                    kind=kind)


# --- Hall -------------------------------------------------------------------
view(1, "hall", "Hall, facing the front door (the first view of a play). "
     "Console table with the photo frame on the left, weather station on the "
     "right wall, coat hooks.",
     [([345, 240, 390, 860], mv(2), "front door: step closer"),
      ([160, 640, 180, 260], M + "Idou22vesk", "console table with the photo frame"),
      ([770, 380, 150, 160], mv(3), "weather station on the wall"),
      ([735, 630, 150, 330], R + "coat", "the coat on its hook"),
      ([380, 1100, 320, 130], R + "doormat", "the doormat")],
     nav={"left": mv(5), "right": mv(5)})
view(2, "hall", "Front door, close: brass lock and handle, Ilse's note "
     "pinned above the peephole.",
     [([600, 560, 260, 320], M + "Item1use1vesk", "door lock: use the front-door key"),
      ([320, 290, 320, 240], R + "door_note", "Ilse's note"),
      ([470, 150, 140, 135], R + "peephole", "the peephole"),
      ([360, 960, 360, 135], R + "letter_slot", "the letter slot")],
     nav={"back": mv(1)})
view(3, "hall", "Weather station close: its one dial turns through sun, "
     "cloud, rain, snow and moon. Harmless.",
     [([440, 470, 200, 200], "Veskbox_suuji3.PushBotton1", "weather dial")],
     nav={"back": mv(1)})
view(4, "hall", "Front door standing open: the stairwell, warm light, the "
     "way home.",
     [([345, 240, 390, 860], M + "GameEnding1", "walk out of the door")],
     nav={"back": mv(2)})
view(5, "hall", "Hall, facing inward: kitchen door (left), living-room "
     "arch (middle: an open way, the living room's bookshelf wall with the "
     "study door standing open seen through it, the wall a player faces on stepping through), bathroom door (right).",
     [([160, 280, 240, 800], mv(29), "kitchen door"),
      ([420, 280, 260, 800], mv(9), "into the living room"),
      ([700, 280, 220, 800], mv(21), "bathroom door")],
     nav={"left": mv(1), "right": mv(1)})
view(77, "hall", "Console table close: the small photo frame stands on it "
     "next to a bowl of keys-that-are-not-keys (buttons, a shell).",
     [([390, 420, 300, 380], M + "Item9get1vesk", "take the photo frame")],
     nav={"back": mv(1)})
view(78, "hall", "Console table close, the frame taken: only the bowl "
     "and a pale square in the dust where the frame stood.",
     nav={"back": mv(1)})

# --- Living room --------------------------------------------------------------
LR_BACK = mv(5)
# The magnifying glass's spot on the bookshelf wall: views.py draws the glass
# on its holder in the middle of it. The whole top shelf (the glass and the
# shape ornament beside it) steps to the shelf's close view, where each
# thing has its own spot.
SHELF_LENS = [405, 300, 190, 150]
view(9, "living", "Living room, bookshelf wall: bookshelf with a shape "
     "ornament and a magnifying glass on its holder (top shelf), a tin box with three "
     "weekday dials (third shelf); the study door standing wide open on the "
     "right, the study beyond it: its desk's end, the lamp and the chair.",
     [([185, 300, 220, 150], M + "Idou21vesk", "the shape ornament on the top shelf: the shelf's close view"),
      (SHELF_LENS, M + "Idou21vesk", "magnifying glass on its holder"),
      ([195, 650, 200, 160], M + "Idou05vesk", "tin box with weekday dials"),
      ([680, 270, 240, 820], M + "Idou16vesk", "study door")],
     nav={"left": mv(22), "right": mv(13), "back": LR_BACK})
view(13, "living", "Living room, window wall: the big window with the "
     "city roofs, an armchair and a tall plant.",
     [([230, 200, 620, 535], mv(53), "the window"),
      ([230, 880, 300, 210], R + "armchair", "the armchair"),
      ([620, 735, 310, 365], R + "tall_plant", "the tall plant")],
     nav={"left": mv(9), "right": mv(17), "back": LR_BACK})
view(17, "living", "Living room, sofa wall: the bedroom door (left), a "
     "flower painting above the sofa (dusty until wiped: scenery Kesi5).",
     [([170, 290, 200, 800], mv(41), "bedroom door"),
      ([430, 250, 380, 360], mv(52), "the painting")],
     nav={"left": mv(13), "right": mv(22), "back": LR_BACK})
# The blue cabinet's lock panel, drawn on its front; the cabinet's whole
# front (but for the sliver under the right arrow) steps to the lock.
CABINET_LOCK_PANEL = [630, 680, 260, 280]
view(22, "living", "Living room, TV wall: TV on a stand with a drawer, a "
     "sideboard with a small five-dial safe.",
     [([215, 760, 330, 140], M + "Idou13vesk", "TV-stand drawer"),
      ([600, 640, 330, 440], M + "Idou12vesk", "safe in the sideboard")],
     nav={"left": mv(17), "right": mv(9), "back": LR_BACK})
view(47, "living", "Shape ornament close: a wooden block whose one dial "
     "turns through circle, triangle, square, star, heart, diamond. Harmless.",
     [([440, 470, 200, 200], "Veskbox_suuji5.PushBotton1", "shape dial")],
     nav={"back": mv(9)})
view(52, "living", "Painting close: the sponge's five petals (blue stripes, "
     "yellow dots, orange zigzag, green checks, pink crosses) in the lock's order; "
     "the blue one wears a mustard star, a curved arrow runs clockwise around the "
     "flower. A grey film of dust (scenery Kesi6) hides it all until the "
     "cloth wipes it.",
     [([150, 190, 780, 800], M + "Item5use1vesk", "wipe the painting with the cloth"),
      ([400, 1005, 280, 135], "RemarkVesk.Plaque", "the plaque under the painting: the cloth polishes it")],
     nav={"back": mv(17)})
view(53, "living", "Window close: bright sky, roofs; the light is strong "
     "enough to see through paper.",
     [([200, 150, 680, 820], M + "Item9use1vesk", "hold the opened frame up to the light")],
     nav={"back": mv(13)})
view(93, "living", "The opened photo frame held against the window: light "
     "shines through its 3 x 3 card; lit squares: . X X / . X X / X . . "
     "(0 1 1 / 0 1 1 / 1 0 0), an arrow marks the top.",
     nav={"back": mv(53)})
view(14, "living", "Tin box close, shut: three weekday dials and a round "
     "OPEN button.",
     [([260, 520, 160, 200], "Veskbox3Answer.PushBotton1", "dial 1"),
      ([460, 520, 160, 200], "Veskbox3Answer.PushBotton2", "dial 2"),
      ([660, 520, 160, 200], "Veskbox3Answer.PushBotton3", "dial 3"),
      (ANSWER_RECT, "Veskbox3Answer.AnswerButton", "open")],
     nav={"back": mv(9)})
view(15, "living", "Tin box open: a light bulb lies in tissue paper.",
     [([380, 420, 320, 380], M + "Item2get1vesk", "take the light bulb")],
     nav={"back": mv(9)})
view(16, "living", "Tin box open and empty: only the tissue paper.",
     nav={"back": mv(9)})
view(60, "living", "Top shelf close: a magnifying glass lying on its felt-lined "
     "holder next to the shape ornament, which faces the room with its shapes.",
     [([380, 420, 320, 380], M + "Item7get1vesk", "take the magnifying glass"),
      ([50, 440, 250, 340], mv(47), "shape ornament")],
     nav={"back": mv(9)})
view(61, "living", "Top shelf close: the empty holder, the glass's print in its felt, beside the shape ornament.",
     [([50, 440, 250, 340], mv(47), "shape ornament")],
     nav={"back": mv(9)})
view(65, "living", "TV-stand drawer pulled open: remote controls, cables, "
     "and one AA battery.",
     [([400, 560, 280, 200], M + "Item4get1vesk", "take the battery")],
     nav={"back": mv(22)})
view(66, "living", "TV-stand drawer open: remotes and cables, no battery.",
     nav={"back": mv(22)})
view(54, "living", "Safe close, shut: five digit dials under a flower "
     "emblem, a brass OPEN handle.",
     [([100, 480, 160, 200], "Veskbox6Answer.PushBotton1", "dial 1"),
      ([280, 480, 160, 200], "Veskbox6Answer.PushBotton2", "dial 2"),
      ([460, 480, 160, 200], "Veskbox6Answer.PushBotton3", "dial 3"),
      ([640, 480, 160, 200], "Veskbox6Answer.PushBotton4", "dial 4"),
      ([820, 480, 160, 200], "Veskbox6Answer.PushBotton5", "dial 5"),
      (ANSWER_RECT, "Veskbox6Answer.AnswerButton", "open")],
     nav={"back": mv(22)})
view(55, "living", "Safe open: the front-door key (teal head with a little "
     "house) on a velvet cushion.",
     [([380, 480, 320, 320], M + "Item1get2vesk", "take the front-door key")],
     nav={"back": mv(22)})
view(56, "living", "Safe open and empty: the velvet cushion.",
     nav={"back": mv(22)})

# --- Kitchen ------------------------------------------------------------------
view(29, "kitchen", "Kitchen, counter wall: sink and tap (left), hob and "
     "oven (right); the oven clock blinks 8:53; extractor hood above the hob.",
     [([188, 396, 282, 204], mv(36), "sink and tap"),
      ([560, 494, 340, 126], M + "Idou08vesk", "the hob"),
      ([600, 746, 260, 294], R + "oven_door", "the oven door")],
     nav={"left": mv(30), "right": mv(30), "back": mv(5)})
view(30, "kitchen", "Kitchen, cupboard wall: fridge with a calendar "
     "(left), a wall cupboard with a three-digit lock, a fruit timer on the "
     "counter, a drawer under it.",
     [([185, 330, 210, 270], mv(31), "calendar on the fridge"),
      ([520, 230, 380, 300], M + "Idou04vesk", "wall cupboard"),
      ([600, 560, 160, 130], mv(33), "fruit timer"),
      ([540, 760, 340, 140], M + "Idou14vesk", "counter drawer")],
     nav={"left": mv(29), "right": mv(29), "back": mv(5)})
view(31, "kitchen", "Calendar close: one week, SUN to SAT; stickers 1, 2, "
     "3 sit on SAT, MON and FRI.",
     nav={"back": mv(30)})
view(33, "kitchen", "Fruit timer close: its one dial turns through apple, "
     "pear, lemon, cherries, leaf, mushroom. Harmless.",
     [([440, 470, 200, 200], "Veskbox_suuji8.PushBotton1", "fruit dial")],
     nav={"back": mv(30)})
view(36, "kitchen", "Tap close, turned off: a dry chrome tap over the sink.",
     [([420, 250, 340, 620], [mv(37), M + "MizuPlay"], "turn the tap on"),
      ([140, 870, 800, 330], "RemarkVesk.DrySink", "the dry sink: the water is off")],
     nav={"back": mv(29)})
view(37, "kitchen", "Tap close, running: a stream of water into the sink.",
     [([420, 250, 340, 620], M + "Item3use1vesk",
       "the tap: hold the kettle under the water / without it: turn the tap off"),
      ([140, 870, 525, 330], "RemarkVesk.RunningSink", "the sink left of the stream: the water runs away"),
      ([791, 870, 149, 330], "RemarkVesk.RunningSink", "the sink right of the stream: the water runs away")],
     nav={"back": [M + "MizuStop", mv(29), "RemarkVesk.TapTurnedOff"]})
view(38, "kitchen", "Hob close, off: two rings, oven clock 8:53 below; the "
     "ring glow and the hot-plate 'H' (scenery Kesi2) show once the kettle "
     "has been put on.",
     [([150, 330, 480, 380], M + "Item3use2vesk", "put the filled kettle on the hob"),
      ([135, 795, 130, 130], "RemarkVesk.OvenKnob", "the left oven knob"),
      ([815, 795, 130, 130], "RemarkVesk.OvenKnob", "the right oven knob"),
      ([120, 960, 840, 230], R + "oven_door", "the oven door")],
     nav={"back": mv(29)})
view(39, "kitchen", "The filled kettle just put on the glowing ring. "
     "After 4 seconds the game turns to STAGE040 by itself; its hotspots "
     "only look.")
view(40, "kitchen", "The kettle boiling on the ring, steam from the spout. "
     "The only hotspot takes it off the heat (you don't walk away from a "
     "boiling kettle).",
     [([180, 220, 420, 560], M + "Item3get2vesk", "take the hot kettle")])
view(10, "kitchen", "Wall cupboard close, shut: a lock plate with a small "
     "clock symbol and three digit dials, OPEN button.",
     [([260, 540, 160, 200], "Veskbox2Answer.PushBotton1", "dial 1"),
      ([460, 540, 160, 200], "Veskbox2Answer.PushBotton2", "dial 2"),
      ([660, 540, 160, 200], "Veskbox2Answer.PushBotton3", "dial 3"),
      (ANSWER_RECT, "Veskbox2Answer.AnswerButton", "open")],
     nav={"back": mv(30)})
view(11, "kitchen", "Wall cupboard open: mugs, tea tins, and the kettle.",
     [([340, 560, 400, 250], M + "Item3get1vesk", "take the kettle")],
     nav={"back": mv(30)})
view(12, "kitchen", "Wall cupboard open: mugs and tea tins, a gap where the "
     "kettle stood.",
     nav={"back": mv(30)})
view(75, "kitchen", "Counter drawer pulled open: string, tape, a birthday "
     "candle, and one AA battery.",
     [([400, 560, 280, 200], M + "Item4get2vesk", "take the battery")],
     nav={"back": mv(30)})
view(76, "kitchen", "Counter drawer open: string, tape, candle, no battery.",
     nav={"back": mv(30)})

# --- Bathroom -----------------------------------------------------------------
view(21, "bathroom", "Bathroom: mirror over the washbasin, a mirror "
     "cabinet with a three-digit lock on the right, an under-basin cupboard, "
     "the bath with a duck on the left. The mirror is clear (scenery Kesi1) "
     "until the steam; then it stays fogged with 3 6 7.",
     [([300, 190, 380, 690], M + "Idou07vesk", "mirror and washbasin"),
      ([710, 250, 210, 360], M + "Idou03vesk", "mirror cabinet"),
      ([330, 900, 330, 230], M + "Idou10vesk", "under-basin cupboard")],
     nav={"back": mv(5)})
view(23, "bathroom", "Washbasin close: a clear mirror, an empty dry basin "
     "with the plug in.",
     [([200, 716, 680, 414], "VeskAmime1.Anime1", "pour the hot water into the basin")],
     nav={"back": mv(21)})
view(24, "bathroom", "First cut-scene: the kettle pours (PANEL1), steam "
     "rises (YUGE), the mirror's clear layer (PANEL2) gives way to fog with "
     "3 6 7 written in it. No hotspot; STAGE025 after 4 s.",
     kind="cutscene")
view(25, "bathroom", "Washbasin close after the steam: hot water in the "
     "basin, the fogged mirror shows 3 6 7.",
     [([200, 720, 680, 420], "VeskAmime2.Anime1", "drop the capsule into the hot water")],
     nav={"back": mv(21)})
view(26, "bathroom", "Second cut-scene: the capsule floats (PANEL1), "
     "swells (PANEL2), opens into a flower sponge as the steam (YUGE2) clears. "
     "No hotspot; STAGE027 after 5 s.",
     kind="cutscene")
view(27, "bathroom", "Washbasin close: the flower sponge floats in the "
     "water, its digits turned away under the water (readable once it is "
     "taken out); mirror still shows 3 6 7.",
     [([330, 760, 420, 360], M + "Item8get2vesk", "take the flower sponge")],
     nav={"back": mv(21)})
view(28, "bathroom", "Washbasin close: water in the basin, mirror with "
     "3 6 7; the sponge taken.",
     nav={"back": mv(21)})
view(6, "bathroom", "Mirror cabinet close, shut: lock plate with a small "
     "mirror-and-steam symbol, three digit dials, OPEN button.",
     [([260, 540, 160, 200], "Veskbox1Answer.PushBotton1", "dial 1"),
      ([460, 540, 160, 200], "Veskbox1Answer.PushBotton2", "dial 2"),
      ([660, 540, 160, 200], "Veskbox1Answer.PushBotton3", "dial 3"),
      (ANSWER_RECT, "Veskbox1Answer.AnswerButton", "open")],
     nav={"back": mv(21)})
view(7, "bathroom", "Mirror cabinet open: toothbrush mug, plasters, and a "
     "small screwdriver.",
     [([330, 480, 420, 400], M + "Item6get1vesk", "take the screwdriver")],
     nav={"back": mv(21)})
view(8, "bathroom", "Mirror cabinet open: toothbrush mug and plasters.",
     nav={"back": mv(21)})
view(50, "bathroom", "Under-basin cupboard open: bottles, a sponge, and a "
     "folded yellow cleaning cloth.",
     [([380, 645, 320, 175], M + "Item5get1vesk", "take the cloth")],
     nav={"back": mv(21)})
view(51, "bathroom", "Under-basin cupboard open: bottles and sponge.",
     nav={"back": mv(21)})

# --- Bedroom ------------------------------------------------------------------
BR_BACK = mv(17)
view(41, "bedroom", "Bedroom, bed wall: a paper sky poster pinned above the bed, a "
     "pinboard, a music box on the bedside table.",
     [([330, 220, 300, 380], mv(100), "the sky poster"),
      ([740, 240, 170, 250], M + "Idou11vesk", "pinboard"),
      ([745, 620, 170, 170], mv(102), "music box")],
     nav={"left": mv(91), "right": mv(46), "back": BR_BACK})
view(46, "bedroom", "Bedroom, wardrobe wall: wardrobe with a locked "
     "drawer at the bottom, a panel of nine square switches on the wall.",
     [([200, 900, 330, 160], mv(32), "wardrobe drawer"),
      ([190, 220, 350, 650], R + "wardrobe_doors", "the wardrobe doors"),
      ([650, 360, 250, 320], M + "Idou09vesk", "switch panel")],
     nav={"left": mv(41), "right": mv(91), "back": BR_BACK})
view(91, "bedroom", "Bedroom, balcony wall: a glazed balcony door, a "
     "chair and a fern.",
     [([330, 200, 420, 900], M + "Idou18vesk", "balcony door"),
      ([60, 800, 260, 300], "RemarkVesk.Fern", "Ilse's fern")],
     nav={"left": mv(46), "right": mv(41), "back": BR_BACK})
view(32, "bedroom", "Wardrobe drawer close: a small brass keyhole.",
     [([200, 480, 680, 400], M + "Item1use2vesk",
       "unlock with the small brass key / open the drawer")],
     nav={"back": mv(46)})
view(34, "bedroom", "Wardrobe drawer open: folded scarves and a dry coral "
     "capsule.",
     [([400, 540, 280, 240], M + "Item8get1vesk", "take the capsule")],
     nav={"back": mv(32)})
view(35, "bedroom", "Wardrobe drawer open, the capsule taken: one "
     "bottom board sits loose.",
     [([250, 620, 580, 300], M + "LRbox1zuvo", "lift the loose board")],
     nav={"back": mv(32)})
view(62, "bedroom", "Under the drawer's loose board: an old photo of two "
     "friends on a rooftop at night and a ticket stub. Story only.",
     nav={"back": mv(35)})
view(43, "bedroom", "Switch panel close: nine square switches in a 3 x 3 "
     "grid, OPEN button.",
     [([270 + c * 190, 290 + r * 190, 160, 160], "Veskbox5Answer.PushBotton%d" % (r * 3 + c + 1),
       "switch row %d column %d" % (r + 1, c + 1)) for r in range(3) for c in range(3)]
     + [([400, 900, 280, 150], "Veskbox5Answer.AnswerButton", "open")],
     nav={"back": mv(46)})
# The torch's spot holds the whole torch, lens to cap, and a fingertip's
# margin round it: a tap just past the lens still picks it up.
UV_TORCH_IN_NICHE = [376, 674, 348, 126]
view(44, "bedroom", "Switch panel swung open: a UV torch in a recess.",
     [([296, 594, 508, 286], M + "Item10get1vesk", "take the UV torch")],
     nav={"back": mv(46)})
view(45, "bedroom", "Switch panel swung open: the empty recess.",
     nav={"back": mv(46)})
view(48, "bedroom", "Pinboard close: postcards, a ticket, and a tiny note "
     "whose writing is far too small to read.",
     [([420, 500, 240, 220], M + "Item7use1vesk", "look at the tiny note through the magnifying glass")],
     nav={"back": mv(41)})
view(49, "bedroom", "The tiny note through the magnifying glass: a "
     "music-box sketch and 7 1 1.",
     nav={"back": mv(41)})
view(100, "bedroom", "Sky poster close: a paper poster pinned and taped to "
     "the wall, one corner curling, a white border and a printed caption "
     "round a pale sky with one paper plane.",
     [([150, 150, 780, 900], M + "Item10use2vesk", "shine the UV torch on the poster")],
     nav={"back": mv(41)})
# As with the lit whiteboard, one back from the lit poster leaves it, the
# torch switched off, to the wall it hangs on.
view(101, "bedroom", "Sky poster under UV light: glowing _ _ 4 _ with the "
     "cash-box sign.",
     nav={"back": mv(41)})
view(102, "bedroom", "Music box close, shut: three digit dials and a "
     "crank-shaped OPEN button; a note symbol on the lid.",
     [([260, 540, 160, 200], "Veskbox7Answer.PushBotton1", "dial 1"),
      ([460, 540, 160, 200], "Veskbox7Answer.PushBotton2", "dial 2"),
      ([660, 540, 160, 200], "Veskbox7Answer.PushBotton3", "dial 3"),
      (ANSWER_RECT, "Veskbox7Answer.AnswerButton", "open")],
     nav={"back": mv(41)})
view(103, "bedroom", "Music box open: a tiny dancer and Ilse's folded "
     "letter; a tap on the letter opens it large, to be read, in the letter "
     "window (content/texts/endings.yaml). "
     "Stepping back closes the lid and steps straight back to the bed wall "
     "(one back leaves the box, as from every opened box): the flat keeps no "
     "flag for an opened music box, so the bed wall draws it shut, and a "
     "short line says the lid is closed, so the shut box reads as intended.",
     [([320, 740, 440, 260], "MovesWindowVesk.LetterOpen", "Ilse's letter: read it")],
     nav={"back": [mv(41), "RemarkVesk.LidClosed"]})
view(94, "bedroom", "Balcony door close: the glass shows the balcony, "
     "a brass lock on the right.",
     [([210, 200, 440, 820], M + "Idou19vesk", "look through the glass"),
      ([690, 520, 220, 300], M + "Item1use3vesk", "lock: use the front-door key")],
     nav={"back": mv(91)})
view(92, "balcony", "Through the glass: the balcony, plant pots, and "
     "boards nailed across a ladder in the corner (scenery Kesi8).",
     nav={"back": mv(94)})
view(68, "bedroom", "Balcony door standing open, the front-door key left "
     "in its lock; the morning air comes in.",
     [([330, 200, 420, 900], M + "Idou17vesk", "step out onto the balcony"),
      ([60, 800, 260, 300], "RemarkVesk.Fern", "Ilse's fern")],
     nav={"back": mv(91)})

# --- Balcony ------------------------------------------------------------------
view(95, "balcony", "Balcony: plant pots, string lights, a ladder up to "
     "the roof, boarded over (scenery Kesi7) until the boards fall.",
     [([380, 140, 320, 880], [M + "Idou20vesk", "VeskAmime3.Anime1"],
       "pull at the boards / climb the ladder")],
     nav={"back": mv(68)})
view(98, "balcony", "Third cut-scene: the ladder close; three boards "
     "(PANEL1..3) fall away one by one. No hotspot; STAGE095 after 7.5 s.",
     kind="cutscene")
view(99, "roof", "Roof garden: string lights, a table laid for two with a "
     "cake, the city in the morning sun.",
     [([300, 640, 480, 380], M + "GameEnding2", "sit down at the table")],
     nav={"back": mv(95)})

# --- Study --------------------------------------------------------------------
for n, lit in ((89, False), (90, True)):
    view(n, "study", "Study, desk wall: desk lamp (%s) on the left, a small "
         "four-dial cash box on the right, shelves above." %
         ("no bulb, dark" if not lit else "lit, its shade glowing"),
         [([190, 360, 280, 400], M + "Idou15vesk", "desk lamp"),
          ([620, 600, 270, 190], M + "Idou06vesk", "cash box")],
         nav={"left": mv(86), "right": mv(86), "back": mv(9)})
view(86, "study", "Study, whiteboard wall: a wiped whiteboard, a pin "
     "board of sketches, a plant (the study's one chair is at the desk).",
     [([240, 240, 600, 440], mv(88), "whiteboard")],
     nav={"left": M + "Idou16vesk", "right": M + "Idou16vesk", "back": mv(9)})
# The board in its close view (views.py draws it here); the marker pens on
# its tray answer for themselves, so the board's hotspot stops above them
# and goes on to the right of them (MORE_OF).
WHITEBOARD_CLOSE = [140, 190, 800, 640]
view(88, "study", "Whiteboard close: wiped clean, faint smudges only; two marker pens on its tray.",
     [([140, 190, 800, 560], M + "Item10use1vesk", "shine the UV torch on the whiteboard")],
     nav={"back": mv(86)})
# Stepping back from the lit board leaves it at once, the torch switched
# off, as one back leaves every other close-up: going to the unlit board
# first looked to players like a back that did nothing.
view(87, "study", "Whiteboard under UV light: glowing _ 5 _ _ with the "
     "cash-box sign.",
     nav={"back": mv(86)})
view(84, "study", "Desk lamp close: the lamp has no bulb; its paper shade "
     "is plain.",
     [([300, 220, 480, 640], M + "Item2use1vesk", "screw the bulb into the lamp")],
     nav={"back": M + "Idou16vesk"})
view(85, "study", "Desk lamp close, lit: holes pricked in the shade glow "
     "as 6 _ _ 3 with the cash-box sign.",
     nav={"back": M + "Idou16vesk"})
view(18, "study", "Cash box close, shut: four digit dials, OPEN button, "
     "a cash-box sign on the lid.",
     [([190, 540, 160, 200], "Veskbox4Answer.PushBotton1", "dial 1"),
      ([370, 540, 160, 200], "Veskbox4Answer.PushBotton2", "dial 2"),
      ([550, 540, 160, 200], "Veskbox4Answer.PushBotton3", "dial 3"),
      ([730, 540, 160, 200], "Veskbox4Answer.PushBotton4", "dial 4"),
      (ANSWER_RECT, "Veskbox4Answer.AnswerButton", "open")],
     nav={"back": M + "Idou16vesk"})
view(19, "study", "Cash box open: a small brass key.",
     [([400, 540, 280, 240], M + "Item1get1vesk", "take the small brass key")],
     nav={"back": M + "Idou16vesk"})
view(20, "study", "Cash box open and empty.",
     nav={"back": M + "Idou16vesk"})


# ---------------------------------------------------------------------------
# Looks at the props a player taps that do nothing: each answers with its
# short line (content/texts/remarks.yaml), so that a tap on a thing that
# plays no part says so instead of passing in silence. Each rect holds the
# thing as views.py draws it. The views a pickup empties say so where the
# item lay.

# The washbasin's tap (drawn from y 626 to 714 under the mirror): stiff, it
# answers that nothing comes out, and the basin's hotspot starts below it.
BASIN_TAP = ([500, 590, 190, 126], "basin_tap", "the basin's stiff tap")

# The oven's front below the hob, the same on both hob close-ups (heating and
# boiling) but for the knobs, whose line speaks of what the hob is doing.
def oven_front(knob):
    return [
        ([380, 795, 320, 130], "oven_clock", "the oven clock"),
        ([135, 795, 130, 130], knob, "the left oven knob"),
        ([815, 795, 130, 130], knob, "the right oven knob"),
        ([120, 960, 840, 230], "oven_door", "the oven door"),
    ]

LOOKS = {
    77: [([90, 660, 270, 180], "bowl", "the bowl of odds and ends"),
         ([730, 500, 300, 330], "small_plant", "the small plant")],
    78: [([90, 660, 270, 180], "bowl", "the bowl of odds and ends"),
         ([730, 500, 300, 330], "small_plant", "the small plant")],
    3: [([330, 290, 420, 150], "weather_station", "the weather station's display"),
        ([330, 690, 420, 200], "weather_station", "the weather station's lower half")],
    5: [([265, 95, 130, 130], "ceiling_lamp", "the ceiling light on the left"),
        ([685, 95, 130, 130], "ceiling_lamp", "the ceiling light on the right")],
    9: [([190, 460, 410, 175], "books", "the books on the second shelf"),
        ([405, 650, 190, 160], "books", "the books beside the tin box"),
        ([190, 830, 410, 190], "books", "the books on the bottom shelf")],
    47: [([360, 720, 360, 150], "shape_toy", "the shapes on the toy's front"),
         ([766, 540, 294, 340], "books", "the books beside the toy")],
    # the sofa round its two cushions, each cushion with a line of its own
    17: [([390, 664, 540, 126], "sofa", "the sofa's back, above the cushions"),
         ([390, 790, 126, 300], "sofa", "the sofa's left arm"),
         ([840, 790, 126, 300], "sofa", "the sofa's right arm"),
         ([516, 916, 324, 174], "sofa", "the sofa's seat, below the cushions"),
         ([516, 790, 162, 126], "sofa_cushion_mustard", "the mustard cushion"),
         ([678, 790, 162, 126], "sofa_cushion_coral", "the pink cushion")],
    22: [([220, 400, 340, 280], "tv", "the TV"),
         ([660, 240, 220, 160], "meadow_picture", "the little picture on the wall"),
         ([650, 440, 220, 200], "potted_plant", "the plant on the sideboard"),
         ([215, 925, 330, 130], "tv_stand_shelf", "the TV stand's lower shelf")],
    29: [([170, 120, 300, 240], "kitchen_window", "the kitchen window"),
         ([600, 80, 260, 270], "hood", "the extractor hood"),
         ([920, 340, 150, 150], "spoons", "the cooking spoons"),
         ([160, 600, 400, 460], "pots_cupboard", "the cupboards under the sink"),
         ([0, 790, 160, 270], "pots_cupboard", "the left cupboard door, below the arrow"),
         ([600, 620, 260, 126], "oven_clock", "the oven's clock and knobs, above its door")],
    30: [([160, 650, 270, 420], "fridge", "the fridge"),
         ([780, 560, 140, 135], "tea_tin", "the tea tin on the counter"),
         ([540, 910, 340, 160], "plates_cupboard", "the cupboard under the drawer"),
         ([160, 200, 270, 126], "fridge", "the top of the fridge")],
    33: [([220, 250, 640, 190], "fruit_timer", "the fruit timer's rim"),
         ([220, 690, 640, 190], "fruit_timer", "the fruit timer's lower rim")],
    38: [([380, 795, 320, 130], "oven_clock", "the oven clock")],
    # the kettle stands where view 40 takes it off the heat
    39: [(VIEWS[40]["hotspots"][0][0], "kettle_heating", "the kettle heating up"),
         *oven_front("oven_knob_heating"),
         ([630, 400, 300, 240], "kettle_heating", "the small right ring")],
    40: [([630, 400, 300, 240], "kettle_boiling", "the small right ring"),
         *oven_front("oven_knob_boiling")],
    # the spice jars and the tea tin on the top shelf, the mugs on the bottom one
    11: [([200, 400, 260, 155], "spice_jars", "the spice jars"),
         ([690, 370, 190, 185], "tea_tins", "the tea tin"),
         ([200, 900, 680, 190], "mugs", "the mugs")],
    12: [([200, 400, 260, 155], "spice_jars", "the spice jars"),
         ([690, 370, 190, 185], "tea_tins", "the tea tin"),
         ([200, 900, 680, 190], "mugs", "the mugs")],
    7: [([200, 360, 130, 190], "toothbrush", "the toothbrush mug"),
        ([750, 400, 130, 160], "plasters", "the box of plasters"),
        ([200, 900, 680, 180], "lotion", "the things on the bottom shelf")],
    8: [([200, 360, 130, 190], "toothbrush", "the toothbrush mug"),
        ([750, 400, 130, 160], "plasters", "the box of plasters"),
        ([200, 900, 680, 180], "lotion", "the things on the bottom shelf")],
    50: [([200, 830, 170, 250], "cleaning_things", "the cleaning bottle"),
         ([590, 850, 290, 230], "cleaning_things", "the sponge and the bottle")],
    51: [([200, 830, 170, 250], "cleaning_things", "the cleaning bottle"),
         ([590, 850, 290, 230], "cleaning_things", "the sponge and the bottle")],
    65: [([180, 580, 200, 250], "remote_tv", "the black TV remote"),
         ([740, 620, 200, 260], "remote_grey", "the grey remote"),
         ([200, 900, 700, 200], "cables", "the cables")],
    66: [([180, 580, 200, 250], "remote_tv", "the black TV remote"),
         ([740, 620, 200, 260], "remote_grey", "the grey remote"),
         ([200, 900, 700, 200], "cables", "the cables")],
    75: [([170, 620, 200, 160], "string", "the ball of string"),
         ([740, 600, 180, 160], "tape", "the roll of tape"),
         ([640, 900, 150, 220], "candle", "the birthday candle"),
         ([190, 960, 430, 140], "cord", "the white cord")],
    76: [([170, 620, 200, 160], "string", "the ball of string"),
         ([740, 600, 180, 160], "tape", "the roll of tape"),
         ([640, 900, 150, 220], "candle", "the birthday candle"),
         ([190, 960, 430, 140], "cord", "the white cord")],
    34: [([200, 500, 195, 200], "scarves", "the teal scarf"),
         ([685, 470, 195, 200], "scarves", "the coral scarf"),
         ([200, 900, 300, 170], "scarves", "the yellow scarf")],
    35: [([200, 470, 260, 145], "scarves", "the teal scarf"),
         ([620, 460, 260, 150], "scarves", "the coral scarf")],
    32: [([120, 200, 840, 240], "other_drawers", "the drawer above"),
         ([120, 960, 840, 235], "other_drawers", "the drawer below")],
    62: [([280, 360, 520, 400], "old_photo", "the old photo"),
         ([490, 890, 300, 140], "ticket_stub", "the ticket stub")],
    # four different postcards, each in its own words
    48: [([160, 230, 280, 210], "postcard_coral", "the coral postcard"),
         ([665, 220, 225, 320], "postcard_letter", "the white card with a stamp"),
         ([170, 830, 300, 140], "postcard_mustard", "the yellow postcard"),
         ([670, 810, 220, 220], "postcard_moon", "the postcard with the moon")],
    21: [([0, 740, 290, 380], "bath_duck", "the bath and its duck"),
         ([20, 130, 240, 560], "shower", "the shower"),
         ([720, 690, 200, 280], "towel", "the towel")],
    41: [([160, 640, 580, 434], "bed", "the bed"),
         ([750, 800, 170, 280], "bedside", "the bedside table"),
         ([160, 1074, 580, 126], "rug", "the rug")],
    46: [([700, 740, 220, 340], "chair", "the chair")],
    91: [([760, 800, 170, 280], "chair", "the chair")],
    68: [([760, 800, 170, 280], "chair", "the chair"),
         ([200, 640, 130, 155], "key_in_lock", "the front-door key in the balcony door's lock")],
    89: [([520, 170, 400, 320], "study_books", "the books on the shelves"),
         ([390, 800, 165, 320], "office_chair", "the office chair"),
         ([560, 820, 330, 180], "desk_drawer", "the desk's drawer")],
    90: [([520, 170, 400, 320], "study_books", "the books on the shelves"),
         ([390, 800, 165, 320], "office_chair", "the office chair"),
         ([560, 820, 330, 180], "desk_drawer", "the desk's drawer")],
    86: [([620, 720, 220, 200], "sketches", "the pinboard of sketches"),
         ([845, 800, 220, 300], "potted_plant", "the plant")],
    95: [([0, 800, 370, 360], "balcony_plants", "the plant on the left"),
         ([710, 800, 370, 360], "balcony_plants", "the plant on the right"),
         ([0, 100, 375, 160], "string_lights", "the string lights on the left"),
         ([705, 100, 375, 160], "string_lights", "the string lights on the right")],
    10: [([440, 270, 200, 150], "sign_clock", "the sign above the dials")],
    6: [([440, 270, 200, 150], "sign_mirror", "the sign above the dials")],
    54: [([440, 270, 200, 150], "sign_flower", "the emblem above the dials")],
    18: [([440, 270, 200, 150], "sign_cashbox", "the sign above the dials")],
    14: [([300, 290, 480, 140], "sign_week", "the weekdays on the lid")],
    31: [([130, 232, 820, 868], "calendar", "the calendar"),
         ([477, 104, 126, 126], "fridge_magnet", "the red magnet")],
    85: [([240, 250, 600, 700], "lamp_lit", "the lit lamp")],
    87: [([140, 190, 800, 640], "uv_writing", "the glowing writing")],
    88: [([164, 750, 276, 130], "markers", "the marker pens on the tray")],
    101: [([150, 150, 780, 900], "uv_writing", "the glowing writing")],
    49: [([200, 200, 680, 800], "note_read", "the magnified note")],
    93: [([180, 180, 720, 860], "card_light", "the card against the light")],
    92: [([580, 180, 300, 920], "boards_seen", "the boarded ladder outside"),
         ([0, 760, 410, 480], "balcony_plants", "the big plant outside the glass")],
    102: [([940, 560, 140, 140], "crank", "the music box's crank"),
          ([440, 290, 200, 140], "sign_note", "the note on the lid")],
    # the letter itself opens large in the letter window (view 103's hotspot)
    103: [([440, 340, 200, 300], "dancer", "the tiny dancer")],
    # the basin's tap, between the mirror and the basin on every basin close-up
    23: [BASIN_TAP],
    25: [([220, 100, 640, 490], "mirror_fogged", "the fogged mirror"), BASIN_TAP],
    27: [([220, 100, 640, 490], "mirror_fogged", "the fogged mirror"), BASIN_TAP],
    28: [([220, 100, 640, 490], "mirror_fogged", "the fogged mirror"), BASIN_TAP],
    99: [([782, 460, 160, 400], "ilse", "Ilse, waving"),
         ([0, 850, 290, 350], "balcony_plants", "the plant on the left"),
         ([800, 880, 280, 320], "balcony_plants", "the plant on the right"),
         ([0, 100, 1080, 330], "roof_lights", "the strings of lights over the roof garden")],
}

# Where a pickup's item lay, on the view it leaves behind.
EMPTIED = {78: (77, "frame_gone"), 12: (11, "empty_now"), 8: (7, "empty_now"), 16: (15, "empty_now"),
           61: (60, "empty_now"), 66: (65, "empty_now"), 76: (75, "empty_now"), 56: (55, "empty_now"),
           20: (19, "empty_now"), 45: (44, "empty_now"), 51: (50, "empty_now"), 28: (27, "basin_hot")}
for _n, (_full, _key) in EMPTIED.items():
    _r, _call, _note = [h for h in VIEWS[_full]["hotspots"] if "get" in str(h[1])][0]
    LOOKS.setdefault(_n, []).append((_r, _key, "where the item lay (%s)" % _note.replace("take ", "")))

# Views seen through an item that stays selected (the tiny note through the
# magnifying glass): their looks answer with their line whatever is selected,
# not with "Nothing happens." for the item in hand.
SEEN_THROUGH = {49}
for _n, _looks in LOOKS.items():
    _say = "RemarkVesk.Tell " if _n in SEEN_THROUGH else R
    VIEWS[_n]["hotspots"] += [(r, _say + key, note) for r, key, note in _looks]

# Quiet decorations on walls that were bare, each with its look (plain
# pictures: no writing, no figures, nothing like a lock or a dial).
DECOR = {
    46: [([640, 100, 270, 220], "sea_print", "the framed print of a calm sea")],
    89: [([140, 110, 290, 210], "hills_print", "the framed print of green hills")],
    90: [([140, 110, 290, 210], "hills_print", "the framed print of green hills")],
    1: [([920, 800, 140, 280], "umbrella_stand", "the umbrella in its stand by the front door")],
    13: [([20, 190, 160, 270], "dried_grasses", "the vase of dried grasses on its shelf")],
    29: [([20, 80, 140, 280], "garlic", "the braid of garlic on the wall")],
}
for _n, _looks in DECOR.items():
    VIEWS[_n]["hotspots"] += [(r, R + key, note) for r, key, note in _looks]

# More of a thing that a use acts on, drawn beyond its first hotspot: the
# same operation answers there (listed last, so the buttons named before
# keep their numbers).
MORE_OF = {
    23: [([200, 150, 680, 440], "VeskAmime1.Anime1", "the clear mirror over the basin: the hot water goes in too")],
    38: [([630, 400, 300, 240], M + "Item3use2vesk", "the small right ring: the kettle goes on the hob too")],
    84: [([330, 862, 420, 130], M + "Item2use1vesk", "the lamp's stem and foot")],
    88: [([440, 750, 500, 130], M + "Item10use1vesk", "the lower right of the whiteboard")],
    # the running water below the tap, down into the sink: the kettle goes under it there too
    37: [([665, 870, 126, 330], M + "Item3use1vesk", "the stream of water below the tap")],
}
for _n, _more in MORE_OF.items():
    VIEWS[_n]["hotspots"] += _more

# The rest of the props drawn in the views, each answering with its own line
# where a tap on it used to fall through to the bare wall's line: the parts
# of a thing that no spot of it held yet (the music box's sides round its
# dials, the curtains beside the balcony door, the chair's back above its
# seat). Listed last, so the buttons named before keep their numbers; each
# one's drawn box is in DRAWN below.
_MUSIC_BOX = [([100, 290, 340, 250], "the music box's lid and side, left of the note"),
              ([640, 290, 340, 250], "the music box's lid and side, right of the note"),
              ([120, 540, 140, 520], "the music box's left side"),
              ([820, 700, 140, 360], "the music box's right side, under the crank"),
              ([260, 740, 560, 140], "the music box's front under the dials"),
              ([260, 880, 140, 180], "the music box's front, left of the button"),
              ([680, 880, 140, 180], "the music box's front, right of the button")]
_MUSIC_BOX_OPEN = [([100, 180, 340, 440], "the open lid, left of the dancer"),
                   ([640, 180, 340, 440], "the open lid, right of the dancer"),
                   ([440, 180, 200, 160], "the open lid, above the dancer"),
                   ([120, 620, 200, 440], "the open box's left side"),
                   ([760, 620, 200, 440], "the open box's right side")]
_BEDROOM_RIGHT = [([780, 180, 150, 494], "balcony_curtains", "the curtain right of the door"),
                  ([780, 674, 150, 126], "chair", "the chair's back")]
_DESK = [([150, 760, 240, 126], "desk", "the desk, left of the chair"),
         ([150, 886, 126, 204], "desk", "the desk's left leg"),
         ([890, 790, 126, 300], "desk", "the desk's right leg")]
PROP_LOOKS = {
    17: [([289, 1090, 126, 144], "sofa_rug", "the rug, left of the arrow"),
         ([665, 1090, 375, 144], "sofa_rug", "the rug, right of the arrow")],
    29: [([900, 790, 180, 260], "corner_cupboard", "the cupboard right of the oven, below the arrow")],
    30: [([880, 790, 200, 290], "counter_cupboard", "the counter's right cupboard, below the arrow")],
    33: [([220, 440, 220, 250], "fruit_timer", "the fruit timer, left of its dial"),
         ([640, 440, 220, 250], "fruit_timer", "the fruit timer, right of its dial"),
         ([530, 124, 170, 126], "fruit_timer", "the fruit timer's leaf")],
    40: [([600, 10, 190, 310], "steam", "the steam from the spout")],
    47: [([330, 330, 420, 140], "shape_toy", "the toy's top, above its dial"),
         ([314, 470, 126, 250], "shape_toy", "the toy, left of its dial"),
         ([640, 470, 126, 250], "shape_toy", "the toy, right of its dial")],
    50: [([460, 270, 150, 375], "drain_pipe", "the drainpipe")],
    51: [([460, 270, 150, 375], "drain_pipe", "the drainpipe")],
    53: [([74, 80, 126, 1000], "living_curtains", "the left curtain"),
         ([880, 80, 126, 1000], "living_curtains", "the right curtain"),
         ([200, 970, 680, 126], "window_sill", "the windowsill")],
    68: [([78, 180, 126, 380], "balcony_curtains", "the curtain left of the door"),
         ([204, 160, 126, 480], "balcony_door_open", "the open door's leaf")] + _BEDROOM_RIGHT,
    89: _DESK, 90: _DESK,
    91: [([150, 180, 126, 620], "balcony_curtains", "the curtain left of the door")] + _BEDROOM_RIGHT,
    92: [([0, 80, 200, 140], "string_lights", "the string lights on the left"),
         ([880, 60, 200, 160], "string_lights", "the string lights on the right"),
         ([410, 940, 170, 260], "balcony_plants", "the small teal pot")],
    102: [(r, "music_box", note) for r, note in _MUSIC_BOX],
    103: [(r, "music_box_open", note) for r, note in _MUSIC_BOX_OPEN],
}
for _n, _looks in PROP_LOOKS.items():
    VIEWS[_n]["hotspots"] += [(r, R + key, note) for r, key, note in _looks]

# More of a thing a tap steps into, drawn beyond its first spot: the same
# step answers there.
PROP_MORE_OF = {
    # the console table's legs, below its top with the frame
    1: [([160, 900, 180, 170], M + "Idou22vesk", "the console table's legs")],
    # the open doorway's stairs and landing either side of the middle
    4: [([140, 100, 205, 1080], M + "GameEnding1", "the stairwell, left of the middle"),
        ([735, 100, 245, 1080], M + "GameEnding1", "the stairwell, right of the middle"),
        ([345, 100, 390, 140], M + "GameEnding1", "the stairwell's lamp, above the middle")],
    # the kettle standing on the hob, above the hob's own spot
    29: [([560, 368, 253, 126], M + "Idou08vesk", "the kettle on the hob")],
}
for _n, _more in PROP_MORE_OF.items():
    VIEWS[_n]["hotspots"] += _more


START_VIEW = 1

# ---------------------------------------------------------------------------
# Scenery overlays switched by flags (ImageDelVesk). Pictures are the same
# size as their rect.

# Which flag switches each overlay is the game's rule (content/flat/inventory.yaml).
SCENERY = OrderedDict([
    ("Kesi1", dict(view=21, rect=[340, 200, 300, 330], picture="art/scenery/kesi1",
                   visible_at_start=True,
                   about="the clear mirror over the bathroom basin; hides the "
                         "fog with 3 6 7 drawn under it in STAGE021")),
    ("Kesi2", dict(view=38, rect=[150, 330, 480, 380], picture="art/scenery/kesi2",
                   visible_at_start=False,
                   about="the hob ring glowing and the hot-plate 'H' lit, "
                         "on the hob close-up")),
    ("Kesi3", dict(view=29, rect=[560, 500, 340, 130], picture="art/scenery/kesi3",
                   visible_at_start=False,
                   about="the hob ring glowing, seen from the counter wall")),
    ("Kesi4", dict(view=29, rect=[560, 330, 340, 230], picture="art/scenery/kesi4",
                   visible_at_start=False,
                   about="the extractor-hood light switched on: a warm cone over the hob")),
    ("Kesi5", dict(view=17, rect=[450, 270, 340, 320], picture="art/scenery/kesi5",
                   visible_at_start=True,
                   about="dust on the painting, seen from the sofa wall")),
    ("Kesi6", dict(view=52, rect=[190, 230, 700, 720], picture="art/scenery/kesi6",
                   visible_at_start=True,
                   about="dust on the painting close-up: hides the flower, its star and arrow")),
    ("Kesi7", dict(view=95, rect=[380, 300, 320, 560], picture="art/scenery/kesi7",
                   visible_at_start=True,
                   about="boards across the roof ladder on the balcony")),
    ("Kesi8", dict(view=92, rect=[620, 330, 220, 420], picture="art/scenery/kesi8",
                   visible_at_start=True,
                   about="the same boards, seen through the balcony-door glass")),
])

for _k, (_flag, _shown) in D.scenery_rules().items():
    SCENERY[_k].update(flag=_flag, rule="%s once flag %d is set" % ("shown" if _shown else "hidden", _flag))

# ---------------------------------------------------------------------------
# Dial locks and picture dials.


def lock_dials(n):
    return [h for h in VIEWS[n]["hotspots"] if ".PushBotton" in str(h[1])]


# What each lock is (its digits, answer, needs and the view it opens) is the
# game's data, content/flat/locks.yaml; here only where its buttons sit.
LOCKS = OrderedDict()
for cls, row in D.locks().items():
    n = row["view"]
    LOCKS[cls] = dict(view=n, dials=[h[0] for h in lock_dials(n)], values=row["values"],
                      digit_pictures=row["pictures"],
                      answer_button=[h[0] for h in VIEWS[n]["hotspots"] if h[1].endswith("AnswerButton")][0])

# Where the picture dials' buttons sit and what they show; their positions,
# view and pictures are the game's data (content/flat/locks.yaml).
# echoes: where the dial's picture also shows, small, on the walls the thing
# is seen from (view, rect): it turns with the dial there too.
_PICTURE_DIAL_LAYOUT = OrderedDict([
    ("Veskbox_suuji3", dict(rect=[440, 470, 200, 200], about="weather station: sun, cloud, rain, snow, moon",
                            echoes=[(1, [805, 405, 80, 80])])),
    ("Veskbox_suuji5", dict(rect=[440, 470, 200, 200], about="shape ornament: circle, triangle, square, star, heart, diamond",
                            echoes=[(9, [262, 353, 46, 46]), (60, [115, 523, 118, 118]),
                                    (61, [115, 523, 118, 118])])),
    ("Veskbox_suuji8", dict(rect=[440, 470, 200, 200], about="fruit timer: apple, pear, lemon, cherries, leaf, mushroom",
                            echoes=[(30, [650, 600, 60, 60])])),
])
PICTURE_DIALS = OrderedDict(
    (cls, dict(view=row["view"], positions=row["values"], pictures=row["pictures"], **_PICTURE_DIAL_LAYOUT[cls]))
    for cls, row in D.picture_dials().items())

# ---------------------------------------------------------------------------
# Cut-scene objects, laid over their view; listed bottom to top.

CUTSCENES = OrderedDict([
    ("VeskAmime1", dict(hotspot_view=23, objects=[
        ("PANEL2", 24, [240, 120, 600, 520], "art/cutscene/anime1_panel2", True,
         "the clear layer of the mirror; hidden at 3 s, showing the fog with 3 6 7"),
        ("YUGE", 24, [180, 160, 720, 900], "art/cutscene/anime1_yuge", False,
         "steam rising from the basin; starts hidden, shown at 1 s"),
        ("PANEL1", 24, [520, 420, 460, 460], "art/cutscene/anime1_panel1", True,
         "the kettle tilted over the basin, pouring; hidden at 1 s"),
    ])),
    ("VeskAmime2", dict(hotspot_view=25, objects=[
        ("PANEL2", 26, [320, 740, 440, 390], "art/cutscene/anime2_panel2", True,
         "the sponge half unfolded in the water; hidden at 4 s"),
        ("PANEL1", 26, [320, 740, 440, 390], "art/cutscene/anime2_panel1", True,
         "the dry capsule floating on the water; hidden at 2 s"),
        ("YUGE2", 26, [180, 160, 720, 900], "art/cutscene/anime2_yuge2", True,
         "steam over the basin; hidden at 4 s"),
    ])),
    ("VeskAmime3", dict(hotspot_view=95, objects=[
        ("PANEL1", 98, [250, 330, 580, 170], "art/cutscene/anime3_panel1", True,
         "the top board across the ladder; hidden at 2 s"),
        ("PANEL2", 98, [250, 600, 580, 170], "art/cutscene/anime3_panel2", True,
         "the middle board; hidden at 4 s"),
        ("PANEL3", 98, [250, 870, 580, 170], "art/cutscene/anime3_panel3", True,
         "the bottom board; hidden at 6 s"),
    ])),
])

# The views each cut-scene shows, in order: from its rules (content/flat/cutscenes.yaml).
for _cls, _c in CUTSCENES.items():
    _c["views"] = D.move_outcomes()[_cls + ".Anime1"]

# ---------------------------------------------------------------------------
# Close-ups (pictures by tools/art/items.py) and the buttons on them. The top
# right corner (x 900..1020, y 70..200) is kept for the close button.

CLOSEUPS = OrderedDict()


def closeup(name, picture, about, hotspots=()):
    CLOSEUPS[name] = dict(picture=picture, about=about, hotspots=list(hotspots))


closeup("ITEM1_1", "art/closeups/item1_1", "the small brass key")
closeup("ITEM1_2", "art/closeups/item1_2", "the front-door key")
closeup("ITEM2_1", "art/closeups/item2_1", "the light bulb")
# The kettle, spout to handle: a tap on it also says how it is (empty,
# filled, hot from the hob), as the pictures show it with its lid on.
closeup("ITEM3_1", "art/closeups/item3_1", "the kettle, lid on",
        [([180, 260, 820, 700], [M + "Idou01vesk", "RemarkVesk.KettleLook"], "lift the lid and look inside")])
closeup("ITEM3_2", "art/closeups/item3_2", "the kettle, lid off, empty",
        [([180, 260, 820, 700], ["MoveAboutItemsVesk.ITEM3_1", "RemarkVesk.KettleLook"], "put the lid back")])
closeup("ITEM3_3", "art/closeups/item3_3", "the kettle, lid off, full of water",
        [([180, 260, 820, 700], ["MoveAboutItemsVesk.ITEM3_1", "RemarkVesk.KettleLook"], "put the lid back")])
closeup("ITEM4_1", "art/closeups/item4_1", "one AA battery")
closeup("ITEM4_2", "art/closeups/item4_2", "both AA batteries")
closeup("ITEM5_1", "art/closeups/item5_1", "the folded cloth",
        [([200, 300, 680, 640], "MoveAboutItemsVesk.ITEM5_2", "unfold it")])
closeup("ITEM5_2", "art/closeups/item5_2", "the cloth unfolded",
        [([140, 200, 800, 800], "MoveAboutItemsVesk.ITEM5_1", "fold it again")])
closeup("ITEM6_1", "art/closeups/item6_1", "the screwdriver")
closeup("ITEM7_1", "art/closeups/item7_1", "the magnifying glass")
closeup("ITEM8_1", "art/closeups/item8_1", "the dry capsule")
closeup("ITEM8_2", "art/closeups/item8_2", "the flower sponge: a digit on each coloured petal, no start mark",
        [([200, 240, 680, 740], "MoveAboutItemsVesk.ITEM8_3", "turn it over")])
closeup("ITEM8_3", "art/closeups/item8_3", "the flower sponge, back",
        [([200, 240, 680, 740], "MoveAboutItemsVesk.ITEM8_4", "turn it over again")])
closeup("ITEM8_4", "art/closeups/item8_4", "the flower sponge turned: the blue petal (1) at the top",
        [([200, 240, 680, 740], "MoveAboutItemsVesk.ITEM8_2", "turn it")])
closeup("ITEM9_1", "art/closeups/item9_1", "the photo frame, four corner screws",
        [([180, 140, 720, 900], M + "Item6use1vesk", "undo the screws with the screwdriver")])
closeup("ITEM9_3", "art/closeups/item9_3", "the frame opened: the 3 x 3 card",
        [([180, 140, 720, 900], ["MoveAboutItemsVesk.ITEM9_4", "RemarkVesk.Tell photo_look"], "take out the photo")])
closeup("ITEM9_4", "art/closeups/item9_4", "the photo: the family in a balcony garden",
        [([200, 200, 680, 860], "MoveAboutItemsVesk.ITEM9_3", "put the photo back")])
closeup("ITEM10_1", "art/closeups/item10_1", "the UV torch, battery cover closed",
        [([130, 700, 400, 280], [M + "Idou02vesk", "RemarkVesk.TorchCover"], "slide the battery cover off"),
         ([540, 380, 480, 640], "RemarkVesk.TorchLook", "the torch")])
closeup("ITEM10_2", "art/closeups/item10_2", "the UV torch, empty battery bay",
        [([90, 630, 840, 380], M + "Item4use1vesk", "put the batteries in")])
closeup("ITEM10_3", "art/closeups/item10_3", "the working UV torch")
CLOSEUP_PLAIN = "art/closeups/plain"

# Looks at the items' own close-ups: the item is in hand there, so the line
# is told whatever is selected (RemarkVesk.Tell).
for _name, _key in (("ITEM1_1", "small_key_look"), ("ITEM1_2", "door_key_look"), ("ITEM2_1", "bulb_look"),
                    ("ITEM4_1", "battery_look"), ("ITEM4_2", "batteries_look"), ("ITEM6_1", "screwdriver_look"),
                    ("ITEM7_1", "magnifier_look"), ("ITEM8_1", "capsule_look"), ("ITEM10_3", "torch_look")):
    CLOSEUPS[_name]["hotspots"].append(([200, 250, 680, 700], "RemarkVesk.Tell " + _key, "look at it"))

# The things lying beside an item on its close-up's table: the frame's four
# screws once undone, the torch's battery cover once slid off.
CLOSEUP_PROP_LOOKS = {
    "ITEM9_3": [([100, 1060, 200, 170], "loose_screws", "the two screws on the left"),
                ([800, 1050, 200, 170], "loose_screws", "the two screws on the right")],
    "ITEM10_2": [([520, 1010, 320, 200], "torch_cover_off", "the battery cover beside the torch")],
}
for _name, _looks in CLOSEUP_PROP_LOOKS.items():
    CLOSEUPS[_name]["hotspots"] += [(r, "RemarkVesk.Tell " + key, note) for r, key, note in _looks]

# ---------------------------------------------------------------------------
# Checks


def calls_of(call):
    return call if isinstance(call, list) else [call]


# Where each operation a hotspot calls can lead (all outcomes), for the
# reachability check: read from the game's own rules (content/flat/).
MOVE_OUTCOMES = D.move_outcomes()
# Views with no way out by design: they move on by themselves (cut-scenes and
# the kettle's 4 seconds) or have one hotspot that leads on.
SELF_MOVING = {24: 25, 26: 27, 98: 95, 39: 40}


def targets(call):
    out = []
    for c in calls_of(call):
        op = c.split(".", 1)[1] if c.startswith(M) else c
        if op.startswith("STAGE"):
            out.append(int(op[5:]))
        elif op in MOVE_OUTCOMES:
            out += MOVE_OUTCOMES[op]
    return out


def overlap(a, b):
    return (a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and
            a[1] < b[1] + b[3] and b[1] < a[1] + a[3])


def all_hotspots(n):
    v = VIEWS[n]
    hs = [(h[0], h[1], h[2]) for h in v["hotspots"]]
    for side, call in v["nav"].items():
        hs.append((NAV_RECTS[side], call, "arrow " + side))
    return hs


def inside(a, b):
    """Rect a lies within rect b."""
    return a[0] >= b[0] and a[1] >= b[1] and a[0] + a[2] <= b[0] + b[2] and a[1] + a[3] <= b[1] + b[3]


# Things drawn on a wall that a player taps by their picture: the box each is
# drawn in (tools/art/views.py draws from it) and a part of the call of the
# hotspot that must hold the whole box.
_CUPBOARD = [("the spice jars", [220, 440, 230, 100], "Say spice_jars"),
             ("the tea tin", [700, 380, 150, 160], "Say tea_tins"),
             ("the mugs", [240, 930, 600, 140], "Say mugs")]
_OVEN_CLOCK = ("the oven clock", [380, 800, 320, 120], "Say oven_clock")
_SHAPE_BOX = ("the shape toy's box", [50, 440, 250, 340], "STAGE047")
_FERN = ("Ilse's dry fern", [63, 815, 257, 285], "RemarkVesk.Fern")
_TAP_CLOSE = ("the tap: spout, lever and base", [440, 290, 300, 580])
DRAWN = {
    29: [("the hob's two rings", [590, 540, 280, 26], "Idou08vesk"),
         ("the tall tap over the sink", [270, 399, 121, 161], "STAGE036"),
         ("the sink under the tall tap", [190, 560, 260, 40], "STAGE036"),
         ("the left cupboard door's lower part", [20, 800, 130, 240], "Say pots_cupboard"),
         ("the doors under the sink", [160, 620, 370, 430], "Say pots_cupboard"),
         ("the oven's clock and knobs", [611, 640, 238, 60], "Say oven_clock"),
         ("the oven's door", [600, 746, 260, 294], "Say oven_door")],
    # the fruit timer on the counter, its leaf on top
    30: [("the fruit timer", [624, 560, 112, 126], "STAGE033")],
    # the bookshelf's top shelf: the shape ornament and the glass on its
    # holder, both stepping to the shelf's close view
    9: [("the shape ornament on the top shelf", [237, 321, 96, 129], "Idou21vesk"),
        ("the magnifying glass on its holder", [437, 300, 126, 140], "Idou21vesk")],
    # the window behind the armchair and the tall plant's leaves
    13: [("the window above the plant", [230, 200, 620, 535], "STAGE053"),
         ("the tall plant", [635, 740, 295, 360], "Say tall_plant"),
         ("the armchair", [230, 880, 300, 210], "Say armchair")],
    # the sofa and its two cushions
    17: [("the sofa's back", [420, 720, 510, 70], "Say sofa"),
         ("the sofa's left arm", [400, 790, 116, 300], "Say sofa"),
         ("the sofa's right arm", [840, 790, 120, 300], "Say sofa"),
         ("the sofa's seat", [516, 916, 324, 174], "Say sofa"),
         ("the mustard cushion", [520, 790, 140, 110], "Say sofa_cushion_mustard"),
         ("the pink cushion", [690, 790, 140, 110], "Say sofa_cushion_coral")],
    # the tap close-ups: the tap, and the sink it runs into
    36: [(_TAP_CLOSE[0], _TAP_CLOSE[1], "STAGE037"),
         ("the dry sink", [140, 900, 800, 300], "DrySink")],
    37: [(_TAP_CLOSE[0], _TAP_CLOSE[1], "Item3use1vesk"),
         ("the stream of water below the tap", [688, 870, 44, 330], "Item3use1vesk"),
         ("the sink, left of the stream", [140, 900, 525, 300], "RunningSink"),
         ("the sink, right of the stream", [791, 900, 149, 300], "RunningSink")],
    88: [("the marker pens", [246, 811, 121, 19], "Say markers")],
    11: _CUPBOARD, 12: _CUPBOARD,
    38: [_OVEN_CLOCK, ("the small right ring", [630, 439, 270, 162], "Item3use2vesk"),
         ("the large left ring", [195, 403, 390, 234], "Item3use2vesk")],
    39: [_OVEN_CLOCK],
    40: [_OVEN_CLOCK, ("the small right ring", [630, 439, 270, 162], "Say kettle_boiling")],
    # the magnet holds the calendar to the fridge at its top edge
    31: [("the red magnet", [500, 150, 80, 80], "Say fridge_magnet")],
    52: [("the plaque", [440, 1040, 200, 60], "RemarkVesk.Plaque")],
    60: [_SHAPE_BOX], 61: [_SHAPE_BOX],
    # Ilse's fern on the balcony wall, door shut or open (views.dry_fern)
    91: [_FERN], 68: [_FERN],
}


# The props that answer in their own words (PROP_LOOKS, PROP_MORE_OF and
# CLOSEUP_PROP_LOOKS above), each part of them as views.py and items.py draw
# it. A box may be held by several spots of the same thing together.
_MUSIC_BOX_DRAWN = [("the music box's lid, left of the note", [100, 300, 340, 120]),
                    ("the music box's lid, right of the note", [640, 300, 340, 120]),
                    ("the music box's left side", [120, 420, 140, 640]),
                    ("the music box's right side, under the crank", [820, 700, 140, 360]),
                    ("the music box's right side, above the crank", [820, 420, 120, 120]),
                    ("the music box's front under the dials", [260, 790, 560, 90]),
                    ("the music box's front, left above the dials", [260, 430, 180, 110]),
                    ("the music box's front, right above the dials", [640, 430, 180, 110]),
                    ("the music box's front, left of the button", [260, 880, 140, 180]),
                    ("the music box's front, right of the button", [680, 880, 140, 180])]
_OPEN_BOX_DRAWN = [("the open lid, left of the dancer", [110, 200, 330, 420]),
                   ("the open lid, right of the dancer", [640, 200, 330, 420]),
                   ("the open lid, above the dancer", [440, 180, 200, 160]),
                   ("the open box's left side", [120, 620, 200, 440]),
                   ("the open box's right side", [760, 620, 200, 440])]
_BEDROOM_RIGHT_DRAWN = [("the curtain right of the door", [850, 180, 80, 494], "Say balcony_curtains"),
                        ("the chair's back", [810, 700, 120, 100], "Say chair"),
                        ("the chair's seat and legs", [800, 850, 130, 230], "Say chair")]
_DESK_DRAWN = [("the desk's top, left of the chair", [150, 780, 240, 40], "Say desk"),
               ("the desk's left leg", [180, 820, 30, 260], "Say desk"),
               ("the desk's right leg", [890, 820, 30, 260], "Say desk")]
_PIPE = [("the drainpipe and its bend above the shelf", [465, 270, 95, 375], "Say drain_pipe")]
PROPS_DRAWN = {
    1: [("the console table's legs", [180, 900, 140, 170], "Idou22vesk"),
        ("the console table's top", [165, 890, 170, 24], "Idou22vesk"),
        ("the photo frame on the console table", [170, 700, 160, 190], "Idou22vesk")],
    4: [("the open doorway: the stairs, the landing, the lamp", [140, 100, 840, 1000], "GameEnding1")],
    17: [("the rug, left of the arrow", [320, 1090, 95, 144], "Say sofa_rug"),
         ("the rug, right of the arrow", [665, 1090, 375, 144], "Say sofa_rug")],
    22: [("the blue cabinet's front, left of the arrow", [600, 640, 330, 440], "Idou12vesk")],
    29: [("the cupboard door right of the oven, below the arrow", [900, 790, 170, 260], "Say corner_cupboard"),
         ("the kettle on the hob", [625, 465, 90, 70], "Idou08vesk")],
    30: [("the counter's right cupboard, below the arrow", [880, 790, 200, 290], "Say counter_cupboard")],
    33: [("the fruit timer's rim, above its dial", [230, 260, 620, 180], "Say fruit_timer"),
         ("the fruit timer's rim, below its dial", [230, 690, 620, 190], "Say fruit_timer"),
         ("the fruit timer, left of its dial", [230, 450, 200, 230], "Say fruit_timer"),
         ("the fruit timer, right of its dial", [650, 450, 200, 230], "Say fruit_timer"),
         ("the fruit timer's leaf", [540, 170, 150, 80], "Say fruit_timer")],
    40: [("the steam over the kettle", [602, 16, 172, 294], "Say steam")],
    47: [("the toy's top, above its dial", [340, 340, 400, 130], "Say shape_toy"),
         ("the shapes on the toy's front", [392, 750, 294, 60], "Say shape_toy"),
         ("the toy, left of its dial", [330, 470, 110, 250], "Say shape_toy"),
         ("the toy, right of its dial", [640, 470, 110, 250], "Say shape_toy")],
    50: _PIPE, 51: _PIPE,
    53: [("the left curtain", [120, 80, 80, 1000], "Say living_curtains"),
         ("the right curtain", [880, 80, 80, 1000], "Say living_curtains"),
         ("the windowsill", [200, 1010, 680, 40], "Say window_sill")],
    68: [("the curtain left of the door", [150, 180, 54, 380], "Say balcony_curtains"),
         ("the open door's leaf", [220, 170, 110, 470], "Say balcony_door_open")] + _BEDROOM_RIGHT_DRAWN,
    89: _DESK_DRAWN, 90: _DESK_DRAWN,
    91: [("the curtain left of the door", [150, 180, 80, 620], "Say balcony_curtains")] + _BEDROOM_RIGHT_DRAWN,
    92: [("the string lights on the left", [0, 110, 200, 100], "Say string_lights"),
         ("the string lights on the right", [880, 80, 200, 120], "Say string_lights"),
         ("the small teal pot", [366, 950, 184, 250], "Say balcony_plants"),
         ("the big plant", [0, 768, 410, 432], "Say balcony_plants"),
         ("the boarded ladder", [620, 200, 220, 900], "Say boards_seen")],
    102: [(w, b, "Say music_box") for w, b in _MUSIC_BOX_DRAWN],
    103: [(w, b, "Say music_box_open") for w, b in _OPEN_BOX_DRAWN],
    "ITEM9_3": [("the two screws on the left", [118, 1078, 164, 140], "Tell loose_screws"),
                ("the two screws on the right", [818, 1068, 164, 140], "Tell loose_screws")],
    "ITEM10_2": [("the battery cover", [530, 1030, 300, 160], "Tell torch_cover_off"),
                 ("the torch, its battery bay open", [146, 710, 711, 260], "Item4use1vesk")],
    44: [("the UV torch in its niche", UV_TORCH_IN_NICHE, "Item10get1vesk")],
}
for _n, _things in PROPS_DRAWN.items():
    DRAWN[_n] = DRAWN.get(_n, []) + _things

# The everyday things that make the flat lived in (tools/art/homely.py draws
# them): each a look of its own with a line of its own, and the box it is
# drawn in, so that the checks above keep its spot on it and off the things
# that matter. Listed last, so the buttons named before keep their numbers.
LIVED_IN = {
    1: [([470, 40, 140, 180], "hall_pendant", "the hall's pendant lamp", [482, 40, 116, 150]),
        ([217, 470, 126, 130], "light_switch", "the light switch left of the front door", [256, 500, 48, 68]),
        ([170, 1080, 170, 126], "hall_shoes", "Ilse's shoes on the floor", [188, 1090, 150, 64]),
        ([760, 965, 126, 126], "socket", "the socket under the coat", [790, 990, 64, 64])],
    5: [([290, 1110, 500, 140], "hall_runner", "the runner before the arch", [298, 1128, 484, 102]),
        ([120, 1130, 160, 126], "slippers", "the slippers by the kitchen door", [138, 1172, 124, 48]),
        ([925, 1000, 150, 175], "laundry_basket", "the laundry basket by the bathroom door", [932, 1016, 136, 150]),
        ([935, 410, 130, 140], "light_switch", "the light switch right of the bathroom door", [965, 450, 48, 68])],
    9: [([185, 110, 410, 190], "bookshelf_top", "the plant and books on top of the bookshelf", [200, 170, 380, 126]),
        ([22, 300, 126, 150], "wall_light", "the wall light left of the bookshelf", [59, 326, 68, 90]),
        ([20, 920, 140, 170], "lr_pot_plant", "the pot plant left of the bookshelf", [40, 938, 92, 146]),
        ([195, 1075, 200, 126], "magazines", "the magazines before the bookshelf", [214, 1084, 166, 50]),
        ([925, 990, 150, 170], "blanket_basket", "the basket of blankets by the study door", [936, 1008, 128, 146])],
    13: [([20, 870, 205, 215], "side_table", "the side table by the armchair", [40, 888, 162, 194]),
         ([935, 880, 140, 210], "library_books", "the pile of books on the stool", [945, 905, 117, 177])],
    17: [([550, 40, 140, 180], "lr_pendant", "the living room's pendant lamp", [560, 40, 120, 150]),
         ([160, 135, 220, 150], "travel_books", "the shelf of books over the bedroom door", [170, 150, 200, 130]),
         ([10, 800, 150, 290], "reading_lamp", "the standing lamp left of the bedroom door", [32, 820, 96, 266])],
    22: [([22, 300, 126, 150], "wall_light", "the wall light left of the TV", [59, 326, 68, 90]),
         ([10, 1010, 170, 126], "magazines", "the magazines by the TV stand", [22, 1054, 146, 50]),
         ([945, 920, 130, 175], "lr_pot_plant", "the pot plant right of the sideboard", [962, 948, 86, 136])],
    29: [([470, 230, 130, 138], "jar_shelf", "the shelf of jars left of the hood", [476, 262, 124, 102]),
         ([160, 1062, 390, 130], "kitchen_mat", "the mat before the sink", [170, 1092, 360, 92]),
         ([905, 1085, 160, 190], "kitchen_bin", "the bin by the corner cupboard", [926, 1092, 118, 160])],
    30: [([555, 95, 130, 135], "kitchen_plant", "the plant on top of the wall cupboard", [585, 118, 72, 110]),
         ([440, 574, 155, 126], "bread_bin", "the bread bin on the counter", [468, 606, 124, 86]),
         ([540, 1072, 340, 126], "counter_mat", "the mat before the counter", [550, 1098, 320, 88]),
         ([10, 1070, 150, 150], "step_stool", "the step stool by the fridge", [19, 1080, 130, 134])],
    21: [([435, 50, 126, 140], "wall_light", "the wall light over the mirror", [472, 66, 68, 94]),
         ([928, 300, 145, 160], "towel_shelf", "the rolled towels on their shelf", [935, 320, 132, 125]),
         ([930, 960, 140, 180], "bathroom_plant", "the plant in the corner", [955, 982, 92, 146]),
         ([30, 1130, 280, 126], "bath_mat", "the bath mat", [40, 1150, 254, 86])],
    41: [([385, 40, 130, 170], "bedroom_pendant", "the bedroom's pendant lamp", [395, 40, 110, 130]),
         ([750, 1085, 170, 126], "bed_slippers", "Ilse's slippers by the bedside table", [768, 1118, 124, 52]),
         ([935, 930, 140, 160], "bedside_books", "the pile of books right of the bedside table", [938, 988, 125, 96])],
    46: [([190, 80, 350, 140], "suitcase", "the suitcase on top of the wardrobe", [258, 86, 218, 120]),
         ([10, 940, 150, 150], "winter_boots", "the boots left of the wardrobe", [18, 972, 128, 112]),
         ([925, 930, 150, 160], "clean_washing", "the basket of washing by the chair", [932, 940, 136, 140])],
    91: [([22, 270, 126, 150], "wall_light", "the wall light left of the curtains", [59, 296, 68, 94])],
    86: [([475, 40, 130, 190], "study_pendant", "the study's pendant lamp", [480, 40, 120, 160]),
         ([31, 410, 126, 140], "light_switch", "the study's light switch", [70, 440, 48, 68]),
         ([10, 800, 150, 290], "standing_lamp", "the standing lamp under the left arrow", [32, 820, 96, 266]),
         ([240, 950, 180, 190], "knitting_basket", "the basket of yarn", [261, 966, 140, 168])],
}
# the desk wall is seen in two pictures (the lamp dark and lit)
LIVED_IN[89] = LIVED_IN[90] = [
    ([200, 1090, 190, 126], "paper_basket", "the wastepaper basket before the desk", [234, 1094, 124, 110]),
    ([665, 1100, 310, 126], "study_rug", "the rug by the desk", [680, 1124, 280, 90]),
    ([932, 240, 140, 160], "study_plant", "the plant on the shelf right of the books", [938, 250, 124, 128])]
for _n, _things in LIVED_IN.items():
    VIEWS[_n]["hotspots"] += [(r, R + key, note) for r, key, note, box in _things]
    DRAWN[_n] = DRAWN.get(_n, []) + [(note, box, "Say " + key) for r, key, note, box in _things]

# The handles on the lock close-ups of the wall cupboard and the mirror
# cabinet (views.py draws them in these boxes): a pull on them answers that
# the dials hold the door. Listed last, so the buttons named before keep
# their numbers.
LOCKED_HANDLES = {
    10: [([420, 1032, 240, 126], "locked_handle", "the cupboard doors' handles", [450, 1078, 180, 16])],
    6: [([840, 892, 126, 126], "locked_handle", "the cabinet door's knob", [882, 935, 40, 40])],
}
for _n, _things in LOCKED_HANDLES.items():
    VIEWS[_n]["hotspots"] += [(r, R + key, note) for r, key, note, box in _things]
    DRAWN[_n] = DRAWN.get(_n, []) + [(note, box, "Say " + key) for r, key, note, box in _things]


def minus(a, b):
    """The parts of rect a outside rect b, as up to four rects."""
    if not overlap(a, b):
        return [a]
    ax1, ay1, ax2, ay2 = a[0], a[1], a[0] + a[2], a[1] + a[3]
    bx1, by1, bx2, by2 = max(ax1, b[0]), max(ay1, b[1]), min(ax2, b[0] + b[2]), min(ay2, b[1] + b[3])
    parts = [[ax1, ay1, a[2], by1 - ay1], [ax1, by2, a[2], ay2 - by2],
             [ax1, by1, bx1 - ax1, by2 - by1], [bx2, by1, ax2 - bx2, by2 - by1]]
    return [p for p in parts if p[2] > 0 and p[3] > 0]


def uncovered(box, rects):
    """The parts of box that none of rects covers."""
    left = [list(box)]
    for r in rects:
        left = [p for q in left for p in minus(q, r)]
    return left


def _label(n):
    return "STAGE%03d" % n if isinstance(n, int) else n


def drawn_errors(drawn=None, views=None):
    """Every drawn thing lies inside the hotspots that answer a tap on it,
    so that no part of it falls to the bare wall's line (the empty tap), and
    no hotspot of another thing covers any of it (a tap there would answer
    for the wrong thing: the mugs' line on the spice jars). Views are keyed
    by number, close-ups by name."""
    errors = []
    if views is None:
        views = dict(VIEWS)
        views.update(CLOSEUPS)
    for n, things in (DRAWN if drawn is None else drawn).items():
        v = views[n]
        arrows = [NAV_RECTS[side] for side in v.get("nav", {})]
        if not isinstance(n, int):
            arrows.append(CLOSEUP_CLOSE_RECT)
        for what, box, call_part in things:
            own = [h for h in v["hotspots"] if any(call_part in c for c in calls_of(h[1]))]
            if not own:
                errors.append("%s: no hotspot %s for %s" % (_label(n), call_part, what))
            else:
                rest = uncovered(box, [h[0] for h in own])
                if rest:
                    bare = uncovered(rest[0], [h[0] for h in v["hotspots"]] + arrows)
                    errors.append("%s: %s at %s is not all inside its hotspot '%s'%s"
                                  % (_label(n), what, box, own[0][2],
                                     "; a tap at %s there falls to the empty tap" % bare[0] if bare else ""))
            for h in v["hotspots"]:
                if h not in own and overlap(box, h[0]):
                    errors.append("%s: %s at %s lies under '%s', which answers for another thing"
                                  % (_label(n), what, box, h[2]))
    return errors


# How far a spot may reach past the thing it answers for (past the tap
# size, for a thing smaller than a fingertip): about 30 dp on the phone.
FIT_SLACK = 80


def answers(call, call_part):
    """The bound call is the one named: the whole operation with its line
    ("Say desk", not "Say desk_drawer"), with or without its type."""
    return call == call_part or call.endswith("." + call_part)


def reach(box):
    """The most a spot of a thing drawn in box may cover: the box, grown on
    each side by the slack (and by what a small thing needs to make up the
    tap size)."""
    padx = FIT_SLACK + max(0, (MIN_TAP - box[2]) / 2.0)
    pady = FIT_SLACK + max(0, (MIN_TAP - box[3]) / 2.0)
    return [box[0] - padx, box[1] - pady, box[2] + 2 * padx, box[3] + 2 * pady]


def fit_errors(drawn=None, views=None):
    """Every spot that answers for a drawn thing stays on it: no part of the
    spot reaches well beyond the things it answers for, onto the wall, the
    counter or another thing around them (a tap on the cupboard below the
    sink that opened the sink, the water's spot reaching over the sink's
    bowl). Spots with no drawn thing listed are not looked at."""
    errors = []
    if views is None:
        views = dict(VIEWS)
        views.update(CLOSEUPS)
    for n, things in (DRAWN if drawn is None else drawn).items():
        for r, call, note in views[n]["hotspots"]:
            boxes = [box for what, box, call_part in things if any(answers(c, call_part) for c in calls_of(call))]
            if not boxes:
                continue
            beyond = uncovered(r, [reach(b) for b in boxes])
            if beyond:
                worst = max(beyond, key=lambda p: p[2] * p[3])
                errors.append("%s: '%s' at %s reaches well beyond what it answers for: a tap at %s, off the "
                              "thing, answers for it" % (_label(n), note, r, [int(round(x)) for x in worst]))
    return errors


ROOM_PUZZLES = os.path.join(ROOT, "content", "scenes", "room", "puzzles.yaml")


def echo_wiring(path=ROOM_PUZZLES):
    """Dial class -> the echo objects its component turns (boxEcho), as the
    room scene's puzzle objects wire them."""
    import yaml
    wired = {}
    with open(path) as f:
        doc = yaml.safe_load(f) or {}

    def walk(obj):
        for c in obj.get("components") or []:
            if c.get("type") in PICTURE_DIALS:
                wired[c["type"]] = list(c.get("boxEcho") or [])
        for ch in obj.get("children") or []:
            walk(ch)
    for o in doc.get("objects") or []:
        walk(o)
    return wired


def echo_errors(dials=None, wired=None):
    """A picture dial's echo sits on the thing it shows: inside a hotspot of
    its view that steps to the dial's own close view (or to a nearer view
    that has the echo on such a hotspot); and the dial turns
    every one of its echoes (a picture left out of boxEcho keeps the first
    face while the wall beside it turns)."""
    errors = []
    wired = echo_wiring() if wired is None else wired
    for cls, d in (dials or PICTURE_DIALS).items():
        want = ["%s_Echo%d" % (cls, i) for i in range(1, len(d.get("echoes", ())) + 1)]
        have = wired.get(cls, [])
        for i, name in enumerate(want):
            if name not in have:
                errors.append("%s: the echo on STAGE%03d (%s) is not turned by the dial (not in its boxEcho)"
                              % (cls, d["echoes"][i][0], name))
        for name in have:
            if name not in want:
                errors.append("%s: boxEcho names %s, which the layout does not lay out" % (cls, name))
        # the views a tap on the thing steps to: the dial's own view, or a
        # nearer view of the thing whose echo sits on a spot stepping to it
        # (the top shelf's close view, where the shape ornament stands)
        nearer = {d["view"]} | {ev for ev, er in d.get("echoes", ()) if ev in VIEWS and any(
            d["view"] in targets(h[1]) and inside(er, h[0]) for h in VIEWS[ev]["hotspots"])}
        for v, r in d.get("echoes", ()):
            if v not in VIEWS:
                errors.append("%s: echo on STAGE%03d, which has no design" % (cls, v))
                continue
            on = [h for h in VIEWS[v]["hotspots"] if nearer & set(targets(h[1])) and inside(r, h[0])]
            if not on:
                errors.append("%s: the echo at %s on STAGE%03d is not on the thing that steps to STAGE%03d"
                              % (cls, r, v, d["view"]))
        # and every wall the dial is seen from shows its picture: a view with a
        # hotspot stepping to the dial's view carries an echo inside it
        for v, view_ in VIEWS.items():
            if v == d["view"]:
                continue
            for h in view_["hotspots"]:
                if d["view"] in targets(h[1]) and not any(ev == v and inside(er, h[0])
                                                          for ev, er in d.get("echoes", ())):
                    errors.append("%s: STAGE%03d shows the dial's thing ('%s') without its picture (no echo)"
                                  % (cls, v, h[2]))
    return errors


def box_groups(locks=None, views=None):
    """Each box of the flat with its lock view and the views of it opened or
    emptied: the view a dial lock opens, the view its pickup leaves behind,
    and every other view the movement into the lock's place shows; and each
    pickup spot's emptied view with the view that still shows its item.
    Yields (lock or full view, [box views])."""
    views = VIEWS if views is None else views
    for cls, row in (D.locks() if locks is None else locks).items():
        lock, opened = row["view"], row["opens"]
        box = [opened]
        for r, call, note in views.get(opened, {}).get("hotspots", []):
            if any("get" in c.split(".", 1)[-1] for c in calls_of(call)):
                box += [t for t in targets(call) if t not in box]
        for op, outs in MOVE_OUTCOMES.items():
            if lock in outs:
                box += [t for t in outs if t != lock and t not in box]
        yield lock, box
    for emptied, (full, _key) in EMPTIED.items():
        yield full, [emptied]


def box_back_errors(locks=None, views=None):
    """One back leaves an opened or emptied box: its back arrow leads to the
    wall the box was reached from, never to the box's own lock view (which
    shows the shut lock again, so that a player backs out twice) nor to
    another picture of the same box."""
    views = VIEWS if views is None else views
    errors = []
    for lock, box in box_groups(locks, views):
        for n in box:
            back = views.get(n, {}).get("nav", {}).get("back")
            if back is None:
                continue
            for t in targets(back):
                if t == lock or t in box:
                    errors.append("STAGE%03d: its back arrow leads to STAGE%03d, %s, so it takes two backs to leave"
                                  % (n, t, "the box's own lock" if t == lock else "the same box again"))
    return errors


def check():
    errors = []
    for n, v in VIEWS.items():
        hs = all_hotspots(n)
        for r, call, note in hs:
            if r[2] < MIN_TAP or r[3] < MIN_TAP:
                errors.append("STAGE%03d: hotspot '%s' is smaller than %d x %d" % (n, note, MIN_TAP, MIN_TAP))
            if r[0] < 0 or r[1] < 0 or r[0] + r[2] > 1080 or r[1] + r[3] > 1350:
                errors.append("STAGE%03d: hotspot '%s' leaves the view" % (n, note))
        for i in range(len(hs)):
            for j in range(i + 1, len(hs)):
                if overlap(hs[i][0], hs[j][0]):
                    errors.append("STAGE%03d: '%s' overlaps '%s'" % (n, hs[i][2], hs[j][2]))
        outs = set()
        for r, call, note in hs:
            outs.update(t for t in targets(call) if t != n)
        if not outs and n not in SELF_MOVING:
            errors.append("STAGE%03d: no way out" % n)
        for t in outs:
            if t not in VIEWS:
                errors.append("STAGE%03d leads to STAGE%03d, which has no design" % (n, t))
    # reachability from the start, counting every outcome
    seen, todo = set(), [START_VIEW]
    while todo:
        n = todo.pop()
        if n in seen:
            continue
        seen.add(n)
        nxt = [SELF_MOVING[n]] if n in SELF_MOVING else []
        for r, call, note in all_hotspots(n):
            nxt += targets(call)
        todo += [t for t in nxt if t in VIEWS]
    for n in VIEWS:
        if n not in seen:
            errors.append("STAGE%03d is never reached" % n)
    # every view can get back to the start
    back = {}
    for n in VIEWS:
        nxt = [SELF_MOVING[n]] if n in SELF_MOVING else []
        for r, call, note in all_hotspots(n):
            nxt += targets(call)
        back[n] = nxt
    for n in VIEWS:
        seen, todo = set(), [n]
        while todo:
            m = todo.pop()
            if m in seen:
                continue
            seen.add(m)
            todo += [t for t in back.get(m, []) if t in VIEWS]
        if START_VIEW not in seen and 99 not in seen and 4 not in seen:
            errors.append("STAGE%03d cannot get back to the hall" % n)
    # the second cut-scene and the sponge belong only after the first
    for n, v in VIEWS.items():
        for r, call, note in v["hotspots"]:
            for c in calls_of(call):
                if c in ("VeskAmime2.Anime1", M + "Item8use1vesk") and n != 25:
                    errors.append("STAGE%03d: %s belongs only on STAGE025" % (n, c))
    for k, s in SCENERY.items():
        if s["view"] not in VIEWS:
            errors.append("%s sits on a view without design" % k)
    errors += echo_errors()
    errors += drawn_errors()
    errors += fit_errors()
    errors += box_back_errors()
    # the bare wall's line is the empty tap's alone: a spot on a thing
    # answers with a line of its own
    bare_line = EMPTY_TAP.split(" ", 1)[1]
    for where, spots in ([("STAGE%03d" % n, v["hotspots"]) for n, v in VIEWS.items()] +
                         [(name, c["hotspots"]) for name, c in CLOSEUPS.items()]):
        for r, call, note in spots:
            if any(c.startswith("RemarkVesk.") and c.split(" ", 1)[1:] == [bare_line] for c in calls_of(call)):
                errors.append("%s: '%s' answers with the bare wall's line" % (where, note))
    for name, c in CLOSEUPS.items():
        for r, call, note in c["hotspots"] + [(CLOSEUP_CLOSE_RECT, "ItemWakuVesk.ITEM_CLOSE", "close")]:
            if r[2] < MIN_TAP or r[3] < MIN_TAP:
                errors.append("%s: button '%s' is smaller than %d x %d" % (name, note, MIN_TAP, MIN_TAP))
            if note != "close" and overlap(r, CLOSEUP_CLOSE_RECT):
                errors.append("%s: button '%s' lies under the close button" % (name, note))
    return errors


# ---------------------------------------------------------------------------
# YAML output


def q(s):
    return '"' + str(s).replace("\\", "\\\\").replace('"', '\\"') + '"'


def rect_s(r):
    return "[%d, %d, %d, %d]" % tuple(r)


def call_s(call):
    if isinstance(call, list):
        return "[" + ", ".join(q(c) for c in call) + "]"
    return q(call)


HEADER = """\
# The flat of vesk: every room view, its hotspots, scenery, locks, cut-scenes
# and close-up buttons. Generated by tools/art/flat_layout.py (edit that file,
# then run it); the pictures are drawn by tools/art/views.py from the same data.
#
# Coordinates: every rect is [x, y, w, h] in VIEW-AREA units, 1080 x 1350,
# origin at the top left of the view area (canvas y 150..1500). Pictures are
# paths under content/ without extension ("art/views/stage001" is
# content/art/views/stage001.svg, rasterised to .png by the build).
#
# views:
#   STAGEnnn:
#     picture:  the picture shown at that view position of PanelRooms
#     room:     hall / living / kitchen / bathroom / bedroom / study / balcony / roof
#     about:    what the picture shows
#     kind:     view (default) or cutscene (a view only a cut-scene shows)
#     hotspots: invisible buttons over the picture
#       - rect:  [x, y, w, h]
#         call:  "TYPE.OP" - the public operation the button is bound to, on the
#                first live component of TYPE; or a LIST of such strings, all
#                bound to the one button and run in the listed order within the
#                same tap (used where two operations complement each other:
#                exactly one of them acts in any state)
#         nav:   left / right / back for the navigation arrows; their arrows
#                are DRAWN INTO THE VIEW PICTURE at the fixed rects below, so
#                the generator only places the button
#         note:  what the player taps
#     lock / picture_dial: the dial lock or picture dial whose buttons sit on
#                this view; those buttons are listed once, under locks: and
#                picture_dials:, not again under hotspots
#   Views not listed are never shown by any hotspot or operation; give them
#   the shared picture `plain_picture`.
#
# state_overlays: the furniture in its later states (the frame taken, a box
#           opened, the kettle on the hob): a picture laid over the view or
#           close-up `over` at rect, shown exactly while `shown_while` holds
#           (flags by name, content/flat/flags.yaml: "photo_frame_taken";
#           "kettle_on_hob !kettle_in_hand": the first set, the second clear), by the
#           SceneryStateVesk component; written from tools/art/flat_states.py,
#           which also checks that every picture follows the flags.
# scenery:  Kesi1..Kesi8 of ImageDelVesk: an image object laid over the named
#           view at rect (picture drawn at exactly the rect's size), with its
#           visibility at scene start; the flag rule is the component's.
# locks:    per dial-lock class: the view that holds its dials, one button per
#           dial (rect; bound to PushBotton1..N in dial order; its image starts
#           as the picture of digit 0), the picture set (replace {d} by the
#           digit value) and the answer button. What the lock is (answer,
#           needs, the view it opens) is content/flat/locks.yaml.
# picture_dials: Veskbox_suuji3/5/8, one button each, 200 x 200 pictures;
#           echoes: images on other views (the walls the thing hangs on) that
#           show the dial's current picture too, named <dial>_Echo1.. in order.
# cutscenes: per VeskAmime class: the scene objects of its fields, each an
#           image laid over `view` at rect, listed bottom to top, with its
#           visibility at scene start.
# closeups: ITEMk_p close-up pictures of PanelItems and the buttons on them
#           (same hotspot schema); close-ups not listed use `closeup_plain`.
#           The close button (ItemWakuVesk.ITEM_CLOSE) is UI and sits in the
#           top right corner at closeup_close_rect, kept free here; a tap
#           outside the card (closeup_card_rect) closes the close-up too. A tap on
#           the card off its buttons calls empty_tap.
#
# Audio: the water source MIZU1 must not play when the scene starts; it is
# started by the tap (STAGE036) and stopped by Item3use1vesk or by leaving
# the running tap (STAGE037's back arrow).
"""


def is_dial(call):
    return isinstance(call, str) and (".PushBotton" in call or call.endswith(".AnswerButton"))


def to_yaml():
    out = [HEADER]
    out.append("start_view: %s" % V(START_VIEW))
    out.append("plain_picture: art/views/plain")
    out.append("closeup_plain: %s" % CLOSEUP_PLAIN)
    out.append("closeup_close_rect: %s" % rect_s(CLOSEUP_CLOSE_RECT))
    out.append("closeup_card_rect: %s" % rect_s(CLOSEUP_CARD_RECT))
    out.append("empty_tap: %s" % q(EMPTY_TAP))
    out.append("nav_rects:")
    for side, r in NAV_RECTS.items():
        out.append("  %s: %s" % (side, rect_s(r)))
    out.append("")
    out.append("views:")
    for n in sorted(VIEWS):
        v = VIEWS[n]
        out.append("  %s:" % V(n))
        out.append("    picture: %s" % v["picture"])
        out.append("    room: %s" % v["room"])
        if v["kind"] != "view":
            out.append("    kind: %s" % v["kind"])
        out.append("    about: %s" % q(v["about"]))
        for cls, l in list(LOCKS.items()) + list(PICTURE_DIALS.items()):
            if l["view"] == n:
                out.append("    %s: %s" % ("lock" if cls in LOCKS else "picture_dial", cls))
        # Looks come after the arrows, so that the scene's hotspot names
        # (Hot001_1 ...) of the doing hotspots and the arrows keep their numbers.
        looks = [h for h in v["hotspots"] if str(h[1]).startswith("RemarkVesk.") or h in MORE_OF.get(n, [])
                 or h in PROP_MORE_OF.get(n, [])]
        plain = [h for h in v["hotspots"] if not is_dial(h[1]) and h not in looks]
        if not plain and not v["nav"] and not looks:
            out.append("    hotspots: []")
            continue
        out.append("    hotspots:")
        for r, call, note in plain:
            out.append("      - {rect: %s, call: %s, note: %s}" % (rect_s(r), call_s(call), q(note)))
        for side in ("left", "right", "back"):
            if side in v["nav"]:
                out.append("      - {rect: %s, call: %s, nav: %s, note: %s}" % (
                    rect_s(NAV_RECTS[side]), call_s(v["nav"][side]), side,
                    q({"left": "turn left", "right": "turn right", "back": "step back"}[side])))
        for r, call, note in looks:
            out.append("      - {rect: %s, call: %s, note: %s}" % (rect_s(r), call_s(call), q(note)))
    out.append("")
    out.append("scenery:")
    for k, s in SCENERY.items():
        out.append("  %s:" % k)
        out.append("    view: %s" % V(s["view"]))
        out.append("    rect: %s" % rect_s(s["rect"]))
        out.append("    picture: %s" % s["picture"])
        out.append("    visible_at_start: %s" % ("true" if s["visible_at_start"] else "false"))
        out.append("    rule: %s" % q(s["rule"]))
        out.append("    about: %s" % q(s["about"]))
    out.append("")
    out.append("state_overlays:")
    import flat_states as FS
    pics = FS.overlay_pictures()
    for name, where, r, cond, states in FS.STATE_OVERLAYS:
        out.append("  %s:" % name)
        out.append("    over: %s" % (V(where) if isinstance(where, int) else where))
        out.append("    rect: %s" % rect_s(r))
        out.append("    picture: %s" % pics[name])
        out.append("    shown_while: %s" % q(cond))
        out.append("    shows: %s" % q(", ".join("%s %s" % (t.replace("_", " "), v) for t, v in states.items())))
    out.append("")
    out.append("locks:")
    for cls, l in LOCKS.items():
        out.append("  %s:" % cls)
        out.append("    view: %s" % V(l["view"]))
        out.append("    dials:")
        for i, r in enumerate(l["dials"]):
            out.append("      - {rect: %s, call: %s}" % (rect_s(r), q("%s.PushBotton%d" % (cls, i + 1))))
        out.append("    digit_values: %d" % l["values"])
        out.append("    digit_pictures: %s" % q(l["digit_pictures"]))
        out.append("    answer_button: {rect: %s, call: %s}" % (rect_s(l["answer_button"]), q(cls + ".AnswerButton")))
    out.append("")
    out.append("picture_dials:")
    for cls, d in PICTURE_DIALS.items():
        out.append("  %s:" % cls)
        out.append("    view: %s" % V(d["view"]))
        out.append("    button: {rect: %s, call: %s}" % (rect_s(d["rect"]), q(cls + ".PushBotton1")))
        out.append("    positions: %d" % d["positions"])
        out.append("    pictures: %s" % q(d["pictures"]))
        out.append("    about: %s" % q(d["about"]))
        if d.get("echoes"):
            out.append("    echoes: [%s]" % ", ".join("{view: %s, rect: %s}" % (V(v), rect_s(r))
                                                     for v, r in d["echoes"]))
    out.append("")
    out.append("cutscenes:")
    for cls, c in CUTSCENES.items():
        out.append("  %s:" % cls)
        out.append("    started_on: %s" % V(c["hotspot_view"]))
        out.append("    views: [%s]" % ", ".join(V(x) for x in c["views"]))
        out.append("    objects:")
        for (field, n, r, pic, vis, about) in c["objects"]:
            out.append("      - {field: %s, view: %s, rect: %s, picture: %s, visible_at_start: %s, about: %s}" % (
                field, V(n), rect_s(r), pic, "true" if vis else "false", q(about)))
    out.append("")
    out.append("closeups:")
    for name, c in CLOSEUPS.items():
        out.append("  %s:" % name)
        out.append("    picture: %s" % c["picture"])
        out.append("    about: %s" % q(c["about"]))
        if c["hotspots"]:
            out.append("    hotspots:")
            for r, call, note in c["hotspots"]:
                out.append("      - {rect: %s, call: %s, note: %s}" % (rect_s(r), call_s(call), q(note)))
        else:
            out.append("    hotspots: []")
    return "\n".join(out) + "\n"


def main():
    import flat_states
    errors = check() + flat_states.check()
    for e in errors:
        print(e, file=sys.stderr)
    path = os.path.join(ROOT, "content", "flat", "flat.yaml")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as fh:
        fh.write(to_yaml())
    print("wrote %s (%d views, %d problems)" % (path, len(VIEWS), len(errors)))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
