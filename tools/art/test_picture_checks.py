#!/usr/bin/env python3
"""The checks on the drawn pictures find the faults a player saw: each case
draws a picture the way it was drawn before it was mended (or breaks it the
way a careless edit would) and the check must name it."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import flat_states as FS  # noqa: E402
import picture_checks as P  # noqa: E402
import views  # noqa: E402
from flat_common import svg, rect, ellipse, circle  # noqa: E402


def picture(*shapes):
    return svg(list(shapes))


class Pixels(unittest.TestCase):
    def test_an_opaque_picture_reads_its_colours_in_every_row(self):
        # a picture with no transparent pixel is written as RGB, whose rows
        # are filtered against the row above as decoded
        drawing = picture(rect(-2, -2, 1084, 680, "#D9674E"), rect(-2, 675, 1084, 680, "#2F7F7A"),
                          rect(300, 300, 400, 700, "#E0A33A"))
        for (x, y), colour in (((100, 40), "#D9674E"), ((100, 600), "#D9674E"), ((900, 1300), "#2F7F7A"),
                               ((500, 400), "#E0A33A"), ((500, 900), "#E0A33A"), ((100, 900), "#2F7F7A")):
            with self.subTest(point=(x, y)):
                got = P.colour_at(drawing, x, y)
                self.assertTrue(P.close_to(got, colour, 4), "%s: %s, not %s" % ((x, y), got, colour))


class EdgeCuts(unittest.TestCase):
    def test_the_pictures_as_they_are_pass(self):
        self.assertEqual(P.edge_errors(), [])

    def test_things_cut_by_the_edge_are_named(self):
        wall = rect(0, 0, 1080, 1350, "#E9DCC9")
        cases = [
            # the hob close-up's right ring as it was, half off the picture
            ("the hob's ring off the right edge",
             '<ellipse cx="1010" cy="560" rx="150" ry="90" fill="none" stroke="#000" stroke-width="9"/>', "right"),
            # the top shelf's box as it was, cut by the left edge
            ("a box cut by the left edge", rect(-120, 380, 300, 400, "#D1A67A", rx=40), "left"),
            ("a lamp hanging in from above", circle(540, -20, 80, "#FFE3A0"), "top"),
            ("a box turned so that a corner leaves the picture",
             '<g transform="translate(1040 600) rotate(30)">%s</g>' % rect(-60, -60, 120, 120, "#000"), "right"),
        ]
        for what, shape, side in cases:
            with self.subTest(what):
                errors = P.edge_errors({"STAGE999": picture(wall, shape)})
                self.assertTrue([e for e in errors if "STAGE999" in e and side in e], "%s: %s" % (what, errors))

    def test_backdrops_running_on_are_not_things(self):
        fine = picture(rect(0, 0, 1080, 1350, "#E9DCC9"),        # the wall
                       rect(-10, 780, 1100, 60, "#D1A67A"),       # a board across the picture
                       rect(900, -5, 180, 1360, "#B98B5E"),       # a side board from top to bottom
                       ellipse(540, 600, 200, 100, "#000"),       # a thing well inside
                       '<clipPath id="c"><rect x="100" y="100" width="500" height="500"/></clipPath>'
                       '<g clip-path="url(#c)">%s</g>' % circle(300, 300, 700, "#4B3C7A"))  # a glow kept on its board
        self.assertEqual(P.edge_errors({"STAGE999": fine}), [])


class Spills(unittest.TestCase):
    def test_the_pictures_as_they_are_pass(self):
        self.assertEqual(P.spill_errors(P.overlay_cases() + P.pair_cases()), [])

    def test_an_unclipped_uv_glow_is_named(self):
        saved = views.on_surface
        views.on_surface = lambda name, r, body: list(body)     # the glow as it was, over the wall
        try:
            errors = P.spill_errors(P.pair_cases())
        finally:
            views.on_surface = saved
        self.assertTrue([e for e in errors if "STAGE088 to STAGE087" in e], errors)

    def test_an_overlay_smaller_than_its_change_is_named(self):
        saved = FS.STATE_OVERLAYS
        # the open balcony door's overlay as it was: the door leaf's foot
        # below it would be cut off
        FS.STATE_OVERLAYS = [(n, w, [150, 150, 780, 960] if n == "BalconyDoorOpen" else r, c, s)
                             for n, w, r, c, s in saved]
        try:
            errors = P.spill_errors(P.overlay_cases())
        finally:
            FS.STATE_OVERLAYS = saved
        self.assertTrue([e for e in errors if "BalconyDoorOpen on STAGE091" in e], errors)

    def test_a_thing_that_jumps_when_its_overlay_comes_is_named(self):
        saved = views.BALCONY_FERN
        drawn = views.DRAW[91]

        def fern_moves():
            # the fern standing somewhere else once the door is open
            views.BALCONY_FERN = (60, 1090, 0.9) if views.st("balcony_door") == "open" else saved
            try:
                return drawn()
            finally:
                views.BALCONY_FERN = saved
        views.DRAW[91] = fern_moves
        try:
            errors = P.spill_errors(P.overlay_cases())
        finally:
            views.DRAW[91] = drawn
        self.assertTrue([e for e in errors if "BalconyDoorOpen on STAGE091" in e], errors)


class Depth(unittest.TestCase):
    def test_the_pictures_as_they_are_pass(self):
        self.assertEqual(P.depth_errors(), [])

    def test_the_balcony_wall_drawn_in_the_old_order_is_named(self):
        drawn = views.DRAW[91]

        def old_order():
            # the curtains laid over everything, the open leaf under them
            body = drawn()
            curtains = [s for s in body if isinstance(s, str) and 'fill="%s"' % views.MUSTARD in s and "q" in s]
            return [s for s in body if s not in curtains] + curtains
        views.DRAW[91] = old_order
        try:
            errors = P.depth_errors()
        finally:
            views.DRAW[91] = drawn
        self.assertTrue([e for e in errors if "in front of the left curtain" in e], errors)
        self.assertTrue([e for e in errors if "chair stands in front of the right curtain" in e], errors)


class Sky(unittest.TestCase):
    def test_the_pictures_as_they_are_pass(self):
        self.assertEqual(P.sky_errors(), [])

    def test_a_sky_at_another_hour_is_named(self):
        # the balcony and the roof under the starry evening they once had,
        # and a sunset band along the roofs
        night = "#2E3A59"
        saved = views.day_sky
        cases = [
            ("a starry night", lambda x, y, w, h, sun=None: [views.rect(x, y, w, h, night)]),
            ("a sunset", lambda x, y, w, h, sun=None: [views.rect(x, y, w, h, views.DUSK)]),
        ]
        for what, sky in cases:
            with self.subTest(what):
                views.day_sky = sky
                try:
                    errors = P.sky_errors()
                finally:
                    views.day_sky = saved
                for n in ("STAGE091", "STAGE092", "STAGE095", "STAGE099"):
                    self.assertTrue([e for e in errors if e.startswith(n) and "not the day's sky" in e],
                                    "%s: %s" % (what, errors))
                self.assertFalse([e for e in errors if e.startswith("STAGE013")], errors)


class Agreement(unittest.TestCase):
    def test_the_pictures_as_they_are_pass(self):
        self.assertEqual(P.agree_errors(), [])

    def test_a_thing_drawn_two_ways_is_named(self):
        def old_sofa_wall():
            # the painting hung in a brown frame on the wall, gilt in its close-up
            return [b.replace('fill="%s"' % views.PAINTING_FRAME, 'fill="%s"' % views.WOOD_DARK)
                    if isinstance(b, str) else b for b in saved_17()]

        def old_shelf():
            # the ornament as a small framed square around the dial's picture
            return [views.rect(225, 340, 110, 100, views.WOOD_LIGHT, rx=12)] + views.echo_well(
                9, "Veskbox_suuji5", views.WOOD_DARK)
        saved_17 = views.DRAW[17]
        cases = [
            ("the painting's frame brown on the wall", lambda: setattr_draw(17, old_sofa_wall),
             "STAGE017 and STAGE052"),
            ("the ornament drawn as a framed picture", lambda: patch("shape_block_on", lambda n: old_shelf()),
             "STAGE009 and STAGE047"),
            ("the balcony door's handle on its glass", lambda: patch("DOOR_GLASS_X1", 400 / 420.0),
             "STAGE091 and STAGE094"),
            # the plants only in the look through the glass, none in the door's glass
            ("the balcony's plants missing from the door's glass",
             lambda: patch("balcony_pots", lambda x, y, w, h, drawn=views.balcony_pots:
                           drawn(x, y, w, h) if w == 1080 else []), "STAGE092 and STAGE094"),
            ("the balcony's plants missing from the open door",
             lambda: patch("balcony_pots", lambda x, y, w, h, drawn=views.balcony_pots:
                           drawn(x, y, w, h) if w == 1080 else []),
             "STAGE095 and STAGE091 disagree: the balcony's coral pot"),
            # the bed wall as it was, nothing round its left corner
            ("the bed wall with no balcony wall at its left", lambda: patch("balcony_corner", lambda: []),
             "the bed wall shows the balcony wall's right-hand curtain at its left edge, the door open"),
            ("the balcony's light on the floor before the door only",
             lambda: patch("balcony_corner", lambda corner=views.balcony_corner: corner()[:-1]),
             "the morning light from the balcony door lies alike"),
        ]
        saved = {}

        def patch(name, value):
            saved[name] = getattr(views, name)
            setattr(views, name, value)

        def setattr_draw(n, fn):
            saved[("DRAW", n)] = views.DRAW[n]
            views.DRAW[n] = fn
        for what, apply, expected in cases:
            with self.subTest(what):
                apply()
                try:
                    errors = P.agree_errors()
                finally:
                    for k, v in saved.items():
                        if isinstance(k, tuple):
                            views.DRAW[k[1]] = v
                        else:
                            setattr(views, k, v)
                    saved.clear()
                self.assertTrue([e for e in errors if expected in e], "%s: %s" % (what, errors))


    def test_lamp_marks_away_from_the_close_ups_digits_are_named(self):
        saved = views.desk_lamp

        def old_marks():
            # as it was: the digits as two round dots close together, high
            # on the shade, and a big cash-box sign under them
            out = [s for s in saved() if views.MUSTARD_DARK not in s]
            cx, top = 330, 360
            for i, mark in enumerate("6__3"):
                mx = cx - 45 + i * 30
                if mark == "_":
                    out.append(views.rect(mx - 9, top + 118, 18, 6, views.MUSTARD_DARK, rx=3))
                else:
                    out.append(views.circle(mx, top + 114, 8, views.MUSTARD_DARK))
            return out + views.sign_cashbox(cx, top + 165, 0.8, views.MUSTARD_DARK, views.MUSTARD_DARK)
        views.desk_lamp = old_marks
        try:
            errors = P.agree_errors()
        finally:
            views.desk_lamp = saved
        for what in ("first digit's mark", "last digit's mark"):
            with self.subTest(what):
                self.assertTrue([e for e in errors if "STAGE090 and STAGE085" in e and what in e], errors)


    def test_a_music_box_drawn_unlike_its_close_up_is_named(self):
        saved = views.musicbox_shut
        drawing = views.DRAW[41]

        def old_bed_wall():
            # as it was: a plain coral box with a big white note on its
            # front and no dials, read from afar as a lock sign
            views.musicbox_shut = lambda: []
            try:
                out = drawing()
            finally:
                views.musicbox_shut = saved
            r = views.hs(41, "STAGE102")
            return out + [views.rect(r[0] + 20, r[1] + 80, r[2] - 40, 110, views.CORAL, rx=12),
                          views.rect(r[0] + 14, r[1] + 60, r[2] - 28, 36, views.CORAL_DARK, rx=12)] + \
                views.sign_note(r[0] + r[2] / 2, r[1] + 130, views.OFFWHITE, 0.8)
        views.DRAW[41] = old_bed_wall
        try:
            errors = P.agree_errors()
        finally:
            views.DRAW[41] = drawing
        for what in ("its middle dial", "its OPEN button"):
            with self.subTest(what):
                self.assertTrue([e for e in errors if "STAGE041 and STAGE102" in e and what in e], errors)


class Doorways(unittest.TestCase):
    def test_the_pictures_as_they_are_pass(self):
        self.assertEqual(P.doorway_errors(), [])

    def test_a_doorway_showing_another_wall_is_named(self):
        def old_arch():
            # the arch as it was: the sofa and the painting beyond it, while
            # stepping through faces the bookshelf
            return [rect(420, 260, 260, 830, "#F6EBDA"), rect(468, 886, 164, 40, views.TEAL, rx=12),
                    rect(516, 760, 68, 56, views.PAINTING_FRAME, rx=3)]
        opened = views.study_door_open
        far_wall, glimpse = views.bookshelf_wall_far, views.study_glimpse

        def lamplit_gap(x, y, w, h):
            # the study door's opening lit by a lamp that has no bulb yet
            return opened(x, y, w, h) + [rect(x, y, 170, h, "#F7DFA6")]

        def frozen_far_wall():
            # the bookshelf wall through the arch as it was: drawn alike in
            # every state, the tin box shut and the glass on its holder
            return views.drawn_in({"tin_box": "shut", "magnifier": "there", "lamp": "dark"}, far_wall)

        def unlit_glimpse():
            # the study through its door with the lamp dark whatever the flags say
            return views.drawn_in({"lamp": "dark"}, glimpse)
        cases = [
            ("the arch showing the sofa wall", "living_room_through_arch", old_arch, None,
             "STAGE005: the doorway does not show STAGE009"),
            ("the study door's gap in lamplight", "study_door_open", lamplit_gap, None,
             "STAGE009: the doorway does not show STAGE089's the desk lamp's shade through the door "
             "with the cash box shut, lamp dark"),
            ("the arch showing the tin box shut after it is opened", "bookshelf_wall_far", frozen_far_wall, None,
             "STAGE005: the doorway does not show STAGE009's the tin box's lid with the lamp dark, "
             "magnifier there, tin box open"),
            ("the arch showing the glass on its holder after it is taken", "bookshelf_wall_far",
             frozen_far_wall, None, "STAGE009's the magnifying glass on its holder with the lamp dark, "
             "magnifier gone, tin box shut"),
            ("the study door showing the lamp dark once it is lit", "study_glimpse", unlit_glimpse, None,
             "STAGE009: the doorway does not show STAGE089's the desk lamp's shade through the door "
             "with the cash box shut, lamp lit"),
            ("a doorway said to show a wall it does not lead to", None, None,
             [(5, "STAGE009", 17, [])], "STAGE005: the doorway shows STAGE017 but leads to STAGE009"),
        ]
        for what, name, value, doorways, expected in cases:
            with self.subTest(what):
                saved = getattr(views, name) if name else None
                if name:
                    setattr(views, name, value)
                try:
                    errors = P.doorway_errors(doorways)
                finally:
                    if name:
                        setattr(views, name, saved)
                self.assertTrue([e for e in errors if expected in e], "%s: %s" % (what, errors))


class Resting(unittest.TestCase):
    def test_things_floating_or_standing_up_are_named(self):
        saved_box, saved_battery = views.open_box, views.item_battery_lying
        # the items as they were: each in the middle of its hotspot, above
        # the shelf or pad (the cloth in the middle of the taller spot it
        # had, which reached up over the drainpipe's bend), and the batteries
        # standing upright
        # (the torch in the middle of the spot it had, 540, 640, before its
        # spot grew down round it)
        floating = {50: (540, 670, 0), 44: (540, 640, 0)}
        views.open_box = lambda *a, **k: saved_box(*a, **dict(k, item_at=floating.get(a[0])))
        views.item_battery_lying = views.item_battery
        try:
            errors = P.depth_errors()
        finally:
            views.open_box, views.item_battery_lying = saved_box, saved_battery
        for what in ("the screwdriver lies on the mirror cabinet's shelf", "the cloth lies on the under-basin shelf",
                     "the small key lies along its pad",
                     "the front-door key lies along its cushion", "the UV torch lies on the floor of its niche",
                     "the battery lies on its side in the TV-stand drawer",
                     "the battery lies on its side in the counter drawer"):
            with self.subTest(what):
                self.assertTrue([e for e in errors if what in e], errors)

    def test_things_hanging_over_their_surfaces_are_named(self):
        import items
        saved_stand, saved_read = views.lens_easel, P._read
        # the glass floating above its holder; as they were: the bulb
        # standing on the tissue paper, the photo hanging above its shadow
        old_photo = items.closeup("\n".join(
            [items.shadow(550, 1010, 330, 26, 0.14),
             items.g([items.rect(-190, -250, 380, 500, "#FFFFFF", rx=6)], items.tr(540, 580, 1.25, -3))]))
        cases = [
            ("the magnifying glass lies on its holder's felt",
             lambda: setattr(views, "lens_easel",
                             lambda cx, base, k, lens: [views.g(saved_stand(cx, base, k, lens),
                                                                "translate(0 %s)" % (-300 * k))])),
            ("the light bulb lies sunk in the tin box's tissue paper",
             lambda: views.DRAW.__setitem__(15, lambda: views.open_box(
                 15, views.TEAL, views.TEAL_DARK, views.item_bulb(), "Item2get1vesk",
                 item_at=(540, 776 - 98 * 1.25, 0)))),
            ("the loose photo stands on the table",
             lambda: setattr(P, "_read", lambda pic: old_photo if pic.endswith("item9_4") else saved_read(pic))),
        ]
        for what, apply in cases:
            with self.subTest(what):
                saved_draw = views.DRAW[15]
                apply()
                try:
                    errors = P.depth_errors()
                finally:
                    views.lens_easel, P._read, views.DRAW[15] = saved_stand, saved_read, saved_draw
                self.assertTrue([e for e in errors if what in e], "%s: %s" % (what, errors))

    def test_a_key_drawn_beside_its_keyhole_is_named(self):
        saved = views.drawer_lock

        def lying_across(cx, cy, k, key):
            # the plate without its keyhole and the key lying across it
            return [views.circle(cx, cy, 50 * k, views.MUSTARD),
                    views.place(views.item_brass_key(), cx + 62 * k, cy, k, -90)]

        def bow_beside(cx, cy, k, key):
            # the collar over the keyhole and the bow out to the right of the
            # plate: a second brass ring beside the lock, nothing going in
            bow = views.FC._items().ring_path(-55, 0, 36, 14)
            return saved(cx, cy, k, False) + [views.g(
                [views.path(bow, views.MUSTARD_LIGHT, fill_rule="evenodd"),
                 views.rect(-26, -15, 12, 30, views.MUSTARD_DARK, rx=4)],
                "translate(%s %s) scale(%s) rotate(180) translate(20 0)" % (cx, cy - 10 * k, 1.5 * k))]
        def standing_above(cx, cy, k, key):
            # the key floating over its lock: the bow's middle raised out of
            # the keyhole to above the lock plate
            rise, views.DRAWER_KEY_RISE = views.DRAWER_KEY_RISE, 50
            try:
                return saved(cx, cy, k, key)
            finally:
                views.DRAWER_KEY_RISE = rise
        cases = [
            ("the key standing above its keyhole", standing_above,
             ["STAGE032: the drawer front above the key in its lock", "STAGE046: the drawer front above the key",
              "the key's collar fills the keyhole's round top"]),
            ("the key lying across a plate without its keyhole", lying_across,
             ["the keyhole stays drawn with the key in it"]),
            ("the key's bow beside the lock", bow_beside,
             ["nothing of the key lies beside the lock"]),
        ]
        for what, lock, expected in cases:
            with self.subTest(what):
                views.drawer_lock = lambda cx, cy, k, key: lock(cx, cy, k, key) if key else saved(cx, cy, k, key)
                try:
                    errors = P.depth_errors() + P.plain_errors()
                finally:
                    views.drawer_lock = saved
                for e in expected:
                    self.assertTrue([x for x in errors if e in x], "%s: %s" % (what, errors))

    def test_a_torch_that_jumps_between_its_close_ups_is_named(self):
        import items
        saved = P._read
        # the opened torch drawn where it was, 100 higher and further left
        old = items.closeup(items.on_card(items.torch("open"), 4.2, 500, 600, 400, 850))
        P._read = lambda picture: old if picture.endswith("item10_2") else saved(picture)
        try:
            errors = P.agree_errors()
        finally:
            P._read = saved
        self.assertTrue([e for e in errors if "ITEM10_1 and ITEM10_2" in e], errors)


class Plain(unittest.TestCase):
    def assert_every_holder_named(self, easel):
        """Draws the magnifier's holder with EASEL and expects every plain probe to name it."""
        saved = views.lens_easel
        views.lens_easel = easel(saved)
        try:
            errors = P.plain_errors()
        finally:
            views.lens_easel = saved
        for what in [what for n, states, r, what in views.PLAIN_PROBES if "magnifying glass" in what]:
            with self.subTest(what):
                self.assertTrue([e for e in errors if what + " is not plain" in e], errors)

    def test_the_pictures_as_they_are_pass(self):
        self.assertEqual(P.plain_errors(), [])

    def test_an_emptied_holder_keeping_a_print_of_the_glass_is_named(self):
        def with_print(saved):
            def draw(cx, base, k, lens):
                # as it was: the felt keeping a dark ring and handle where the glass lay
                out = saved(cx, base, k, lens)
                if not lens:
                    x, y, w, h = views.lens_felt(cx, base, k)
                    out.append(views.place([views.circle(-16, -12, 62, "#000", opacity=0.22),
                                            views.g([views.rect(-12, 0, 24, 84, "#000", rx=11, opacity=0.22)],
                                                    "translate(34 38) rotate(-45)")],
                                           cx - 8 * k, y + h / 2.0 - 10 * k, 1.2 * k))
                return out
            return draw
        self.assert_every_holder_named(with_print)

    def test_a_glass_left_on_its_holder_is_named(self):
        self.assert_every_holder_named(lambda saved: lambda cx, base, k, lens: saved(cx, base, k, True))


class Magnet(unittest.TestCase):
    def test_a_magnet_away_from_the_calendar_is_named(self):
        import flat_layout as L
        saved = L.DRAWN[31]
        # where it was drawn: the fridge door's bottom left corner
        L.DRAWN[31] = [("the red magnet", [50, 1160, 80, 80], "Say fridge_magnet")]
        try:
            errors = P.depth_errors()
        finally:
            L.DRAWN[31] = saved
        for what in ("the red magnet holds the calendar at its top edge",
                     "nothing floats on the fridge door below the calendar"):
            with self.subTest(what):
                self.assertTrue([e for e in errors if what in e], errors)


class Endings(unittest.TestCase):
    def test_the_endings_as_they_are_pass(self):
        self.assertEqual(P.ending_errors() + P.ending_gap_errors(), [])

    def test_an_indicator_on_the_picture_is_named(self):
        saved = P._scene_objects

        def with_battery(name):
            # the blinking battery mark as it was, over the moon at the top right
            return saved(name) + [{"name": "BATT", "position": [870, 30, 0], "size": [80, 80],
                                   "components": [{"type": "Image", "sprite": "art/ui/indicator_battery"}]}]
        P._scene_objects = with_battery
        try:
            errors = P.ending_errors()
        finally:
            P._scene_objects = saved
        self.assertTrue([e for e in errors if "veskending2" in e and "BATT" in e], errors)

    def test_a_shape_between_the_buttons_is_named(self):
        saved = P._read
        picture = saved("art/screens/ending1")
        cases = [
            # the doormat as it lay on the landing, under both rows of buttons
            ("a mat under the rows", '<rect x="320" y="1560" width="440" height="120" fill="#2F7F7A"/>',
             "veskending1"),
            # a pot standing in the gap between the upper row's first two buttons
            ("a pot in a gap of the upper row", '<rect x="360" y="1540" width="18" height="60" fill="#E07A5F"/>',
             "veskending1"),
        ]
        for what, shape, scene in cases:
            with self.subTest(what):
                drawn = picture.replace("</svg>", shape + "</svg>")
                P._read = lambda name: drawn if name == "art/screens/ending1" else saved(name)
                try:
                    errors = P.ending_gap_errors()
                finally:
                    P._read = saved
                self.assertTrue([e for e in errors if scene in e and "between the buttons" in e], errors)


class FlowerClue(unittest.TestCase):
    def test_the_clue_as_drawn_passes(self):
        self.assertEqual(P.flower_clue_errors(), [])

    def test_faults_of_the_split_clue_are_named(self):
        import items
        petals = items.PETALS
        drawn = {name: P._read(name) for name in P.SPONGE_PICTURES + (P.PAINTING_PICTURE,)}
        # the sponge as it was: the code in order round it, a star on the 1
        old_sponge = dict(drawn)
        old_sponge["art/closeups/item8_2"] = drawn["art/closeups/item8_2"].replace("</svg>", items.poly(
            items.star(0, 0, 13, 6), items.MUSTARD) + "</svg>")
        red, green = ("6", "red", "#C0504D", "#FFFFFF", "zigzag"), ("3", "green", "#7F9A48", "#FFFFFF", "checks")
        cases = [
            ("the sponge read round gives the code", dict(sponge_order="14637"), "the sponge alone gives"),
            ("the sponge read backwards from the 7 gives it", dict(sponge_order="73641"), "the sponge alone gives"),
            ("the painting in another order", dict(petals=petals[1:] + petals[:1]), "the safe wants 14637"),
            ("two petals of one pattern",
             dict(petals=[p if p[0] != "7" else p[:4] + ("dots",) for p in petals]), "share the pattern dots"),
            ("a red and a green a deuteranope cannot tell apart",
             dict(petals=[red if p[0] == "6" else green if p[0] == "3" else p for p in petals]),
             "with deuteranopia the red and green petals look alike"),
            ("a star left on the sponge", dict(pictures=old_sponge), "item8_2 marks a petal"),
            ("the basin drawing the sponge in the old coral",
             dict(pictures=dict(drawn, **{"art/views/stage027": drawn["art/views/stage027"].replace(
                 petals[0][2], items.CORAL_LIGHT)})), "stage027 does not draw the blue petal"),
            ("the floating sponge's petals going round the other way", dict(pictures=dict(drawn, **{
                "art/views/stage026": items.svg(1080, 1350, items.g([items.flower(back=True, start_angle=-126)],
                                                             "translate(540 940) scale(-1.55 1.55)"))})),
             "stage026 draws the sponge's petals clockwise as 61374"),
            ("the painting without its star",
             dict(pictures=dict(drawn, **{P.PAINTING_PICTURE: drawn[P.PAINTING_PICTURE].replace(
                 'fill="%s"' % items.MUSTARD, 'fill="#000000"')})), "stage052 has no star"),
        ]
        for what, args, expected in cases:
            with self.subTest(what):
                errors = P.flower_clue_errors(**args)
                self.assertTrue([e for e in errors if expected in e], "%s: %s" % (what, errors))


class Finish(unittest.TestCase):
    def test_the_views_as_they_are_pass(self):
        self.assertEqual(P.finish_errors(), [])

    def test_a_picture_out_of_its_rooms_finish_is_named(self):
        import flat_common as FC

        def drawn(room, fn):
            FC.set_room(room)
            try:
                return svg(fn())
            finally:
                FC.set_room(None)
        living, hall = drawn("living", FC.room_bg), drawn("hall", FC.room_bg)
        good = {"STAGE001": ("hall", hall), "STAGE003": ("hall", drawn("hall", FC.close_bg)),
                "STAGE009": ("living", living), "STAGE052": ("living", drawn("living", FC.close_bg))}
        ink = FC.FINISH["living"]["paper"][1]
        cases = [
            ("a close-up on a bare wall colour",
             {"STAGE052": ("living", drawn("living", lambda: FC.close_bg(FC.LIVING_WALL)))},
             "STAGE052 (living) shows none of its room's wall finish"),
            ("a living-room close-up drawn in the hall's finish",
             {"STAGE052": ("living", drawn("hall", FC.close_bg))}, "STAGE052 (living) shows the hall's wall finish"),
            ("one view's wallpaper printed in another ink",
             {"STAGE013": ("living", living.replace(ink, "#C0A080"))}, "STAGE013: the living's wall finish"),
            ("another room's view with the floor of the hall",
             {"STAGE017": ("living", living.replace('class="finish-floor" data-room="living"',
                                                    'class="finish-floor" data-room="hall"'))},
             "STAGE017 (living) shows the hall's floor finish"),
            ("a second room finished as the hall is",
             {"STAGE089": ("study", hall.replace('data-room="hall"', 'data-room="study"'))},
             "hall and study have the same wall finish"),
        ]
        for what, change, expected in cases:
            with self.subTest(what):
                errors = P.finish_errors(dict(good, **change))
                self.assertTrue([e for e in errors if expected in e], "%s: %s" % (what, errors))
        # a picture inside a thing, and a place out of doors, have no walls
        bare = picture(rect(0, 0, 1080, 1350, "#B98B5E"))
        self.assertEqual(P.finish_errors(dict(good, STAGE032=("bedroom", bare), STAGE095=("balcony", bare))), [])
        self.assertEqual(P.finish_errors(good), [])


class SelectedSlot(unittest.TestCase):
    """A selected slot must stand out from the plain tiles at a glance: the
    thin mustard frame of before, drawn over a sand tile, did not."""

    @staticmethod
    def frame(*shapes):
        return '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="130" viewBox="0 0 200 130">\n%s\n</svg>' % (
            "\n".join(shapes))

    @staticmethod
    def ring(width, colour):
        return ('<path d="M0 0h200v130h-200zM%d %dh%dv%dh-%dz" fill="%s" fill-rule="evenodd"/>'
                % (width, width, 200 - 2 * width, 130 - 2 * width, 200 - 2 * width, colour))

    def test_the_frame_as_drawn_passes(self):
        self.assertEqual(P.selection_errors(), [])

    def test_faint_thin_or_untinted_frames_are_named(self):
        tint = '<rect x="0" y="0" width="200" height="130" fill="#FFE9A8"/>'
        cases = [
            ("a thin mustard frame, no tint", self.frame(self.ring(10, "#E0A33A")), ["band", "plain one"]),
            ("a dark band 4 px wide", self.frame(tint, self.ring(4, "#2E3A59")), ["band"]),
            ("a band the tile's own colour", self.frame(tint, self.ring(14, "#D8C7B0")), ["band"]),
            ("a thick dark band, tile untouched", self.frame(self.ring(14, "#2E3A59")), ["plain one"]),
        ]
        for name, frame, found in cases:
            with self.subTest(name):
                errors = " / ".join(P.selection_errors(frame=frame))
                for word in found:
                    self.assertIn(word, errors)
                for word in {"band", "plain one"} - set(found):
                    self.assertNotIn(word, errors)


if __name__ == "__main__":
    unittest.main()
