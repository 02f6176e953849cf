#!/usr/bin/env python3
"""The flat-state check finds the pictures that would lie about the flags:
each case breaks one overlay, rule or drawing the way a careless edit would,
and the check must name the picture."""

import copy
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import flat_layout as L  # noqa: E402
import flat_states as FS  # noqa: E402

STATES = FS.reachable_states()


def without(name):
    return [o for o in FS.STATE_OVERLAYS if o[0] != name]


def changed(name, **kw):
    out = []
    for o in FS.STATE_OVERLAYS:
        if o[0] == name:
            n, where, rect, cond, states = o
            o = (n, where, kw.get("rect", rect), kw.get("cond", cond), kw.get("states", states))
        out.append(o)
    return out


class Faults(unittest.TestCase):
    def run_with(self, overlays=None, shows=None, scenery=None, shown=None):
        saved = (FS.STATE_OVERLAYS, FS.SHOWS, FS.SCENERY_STATES, FS.SHOWN)
        try:
            if overlays is not None:
                FS.STATE_OVERLAYS = overlays
            if shows is not None:
                FS.SHOWS = shows
            if scenery is not None:
                FS.SCENERY_STATES = scenery
            if shown is not None:
                FS.SHOWN = shown
            return FS.check(STATES)
        finally:
            FS.STATE_OVERLAYS, FS.SHOWS, FS.SCENERY_STATES, FS.SHOWN = saved

    def test_the_flat_as_it_is_passes(self):
        self.assertEqual(FS.check(STATES), [])

    def test_each_fault_is_named_with_its_picture(self):
        hob_view = copy.deepcopy(FS.SHOWS)
        hob_view[29]["kettle_on_hob"] = [560, 300, 340, 300]    # drawn beyond the overlay
        no_ladder_in_glass = dict(FS.SHOWS)
        no_ladder_in_glass[94] = {"balcony_door": FS.FULL}
        # the hob close-up on screen whenever the kettle has been on the hob
        hob_shown_too_long = dict(FS.shown())
        hob_shown_too_long[39] = {F for F in STATES if FS.N["kettle_on_hob"] in F}
        cases = [
            # (what, changes, picture named, words in the message)
            ("the frame stays on the hall table", dict(overlays=without("HallFrameTaken")),
             "STAGE001", "frame there"),
            ("the cupboard drawn locked after opening", dict(overlays=without("CupboardOpen")),
             "STAGE030", "cupboard shut"),
            ("the kettle back in the re-opened cupboard", dict(overlays=without("CupboardKettleGone")),
             "STAGE011", "kettle in cupboard there"),
            ("the kettle still on the hob once taken back",
             dict(overlays=[o for o in changed("HobKettle", cond="111") if o[0] != "CounterHobCooled"]),
             "STAGE029", "kettle on hob there"),
            ("the hob close-up still red with its H once the kettle is taken back",
             dict(overlays=without("HobCooled")), "STAGE038", "hob on"),
            ("the counter's hob and hood light still on once the kettle is taken back",
             dict(overlays=without("CounterHobCooled")), "STAGE029", "hood on"),
            ("the bathroom basin drawn full before the hot water is poured", dict(overlays=without("BasinDry")),
             "STAGE021", "basin water"),
            ("the under-basin cupboard drawn shut once the cloth is out of it",
             dict(overlays=without("UnderBasinOpen")), "STAGE021", "undersink shut"),
            ("the kettle's close-up empty after filling", dict(overlays=without("KettleFull")),
             "ITEM3_1", "kettle water empty"),
            ("the kettle's icon empty after filling", dict(overlays=without("KettleFullIcon")),
             "ICON3", "kettle water empty"),
            ("the torch dark after the batteries", dict(overlays=without("TorchWorking")),
             "ITEM10_1", "torch dark"),
            ("an overlay that misses part of its thing",
             dict(shows=hob_view), "STAGE029", "kettle on hob"),
            ("the wrong flag on the wardrobe drawer",
             dict(overlays=changed("DrawerUnlocked", cond="78")), "STAGE046", "drawer unlocked"),
            ("the mirror's clear layer kept after the steam",
             dict(scenery=dict(FS.SCENERY_STATES, Kesi1=("!109", {"mirror": "clear"}))),
             "STAGE021", "mirror clear"),
            ("an overlay for a thing the picture does not show",
             dict(overlays=changed("SafeOpen", states={"cash_box": "open"})), "STAGE022", "cash_box"),
            ("an overlay for a state that never comes",
             dict(overlays=FS.STATE_OVERLAYS + [("Dead", 89, [620, 600, 270, 190], "78", {"cash_box": "open"})]),
             "STAGE089", "never shows"),
            ("the hob close-up while the kettle is on it",
             dict(shown=hob_shown_too_long), "STAGE039", "kettle on hob there"),
            ("the kettle back from the hob looks cold in the bar", dict(overlays=without("KettleHotIcon")),
             "ICON3", "kettle heat cold"),
            ("the kettle's close-up cold after the hob", dict(overlays=without("KettleHot")),
             "ITEM3_1", "kettle heat cold"),
            ("the kettle steaming before it has been on the hob",
             dict(overlays=changed("KettleHotOpen", cond="kettle_in_hand")), "ITEM3_3", "kettle heat hot"),
            ("the balcony door's glass without the boarded ladder",
             dict(shows=no_ladder_in_glass), "STAGE091", "boards"),
        ]
        for what, change, picture, words in cases:
            with self.subTest(what):
                errors = self.run_with(**change)
                hits = [e for e in errors if picture in e and words in e]
                self.assertTrue(hits, "%s: %s" % (what, errors[:5]))


class Walk(unittest.TestCase):
    """The flag states come from the game's own rules, walked from the first view."""

    def forget(self):
        for memo in (FS._WALK, FS._TAPS, FS._OPS, FS._LAYERS, FS._OPENS, FS._HOTSPOTS):
            memo.clear()

    def test_locks_open_only_when_their_needs_stand(self):
        steamed = FS.N["mirror_steamed"]
        self.assertTrue(FS.shown()[7])
        self.assertTrue(all(steamed in F for F in FS.shown()[7]), "the cabinet opened before the mirror was steamed")
        self.assertTrue(all(FS.N["front_door_key_taken"] in F for F in FS.shown()[4]), "the front door open without its key")

    def test_a_changed_rule_changes_the_walk(self):
        locks = FS.flatdata.load("locks")["locks"]
        saved = locks["Veskbox1Answer"]
        try:
            locks["Veskbox1Answer"] = dict(saved, needs=[])
            self.forget()
            early = [F for F in FS.shown()[7] if FS.N["mirror_steamed"] not in F]
            self.assertTrue(early, "the walk did not follow the lock's rule")
        finally:
            locks["Veskbox1Answer"] = saved
            self.forget()


class DialEchoes(unittest.TestCase):
    """The decorative dials' pictures on the walls they are seen from."""

    def errors_with(self, wired=None, **changes):
        dials = {cls: dict(d, **changes.get(cls, {})) for cls, d in L.PICTURE_DIALS.items()}
        return L.echo_errors(dials, wired)

    def test_the_flat_as_it_is_passes(self):
        self.assertEqual(L.echo_errors(), [])

    def test_each_fault_is_named(self):
        cases = [
            ("the hall wall keeps its own weather symbol", dict(Veskbox_suuji3=dict(echoes=[])),
             ("STAGE001", "without its picture")),
            ("the echo beside the weather station, not on it",
             dict(Veskbox_suuji3=dict(echoes=[(1, [500, 900, 80, 80])])), ("STAGE001", "not on the thing")),
            # the top shelf steps to its close view, where the ornament's echo
            # stands on a spot stepping to the toy: without those echoes the
            # shelf's ornament leads to no picture of the dial
            ("the shelf close-ups without the ornament's echo",
             dict(Veskbox_suuji5=dict(echoes=[(9, [262, 353, 46, 46])])), ("STAGE009", "not on the thing")),
            ("the fruit timer's echo on a wall that has no timer",
             dict(Veskbox_suuji8=dict(echoes=[(30, [650, 600, 60, 60]), (29, [300, 300, 60, 60])])),
             ("STAGE029", "not on the thing")),
        ]
        wired = L.echo_wiring()
        # the shelf close-ups' ornament echoes laid out but left unturned: the
        # wall shows the triangle and the close-up the first circle
        short = dict(wired, Veskbox_suuji5=wired["Veskbox_suuji5"][:1])
        extra = dict(wired, Veskbox_suuji8=wired["Veskbox_suuji8"] + ["Veskbox_suuji8_Echo2"])
        cases += [
            ("the shelf close-up's ornament keeps its first face", dict(wired=short),
             ("STAGE060", "not turned by the dial")),
            ("the dial turns an echo nobody laid out", dict(wired=extra), ("Veskbox_suuji8_Echo2", "does not lay out")),
        ]
        for what, change, words in cases:
            with self.subTest(what):
                errors = self.errors_with(**change)
                self.assertTrue([e for e in errors if all(w in e for w in words)], "%s: %s" % (what, errors))


class DrawnThings(unittest.TestCase):
    """A drawn thing a player taps lies inside the hotspot that answers it."""

    def test_the_flat_as_it_is_passes(self):
        self.assertEqual(L.drawn_errors(), [])

    def test_each_fault_is_named(self):
        def moved(what, box):
            return {29: [(w, box if w.startswith(what) else b, c) for w, b, c in L.DRAWN[29]]}
        cases = [
            # the rings drawn higher up the wall than the hob's spots reach
            # (the one over the kettle on the hob starts at y 380)
            ("the rings above the hob's hotspot", moved("the hob", [590, 366, 280, 26]), "the hob's two rings"),
            # the sink's hotspot as it was, only the basin under the tall tap
            ("the tap above the sink's hotspot", moved("the tall tap", [270, 300, 121, 161]), "the tall tap"),
            ("a drawn thing with no hotspot", {29: [("the kettle", [0, 0, 10, 10], "NoSuchCall")]}, "no hotspot"),
        ]
        for what, drawn, words in cases:
            with self.subTest(what):
                errors = L.drawn_errors(drawn)
                self.assertTrue([e for e in errors if "STAGE029" in e and words in e], "%s: %s" % (what, errors))

    def test_a_prop_left_to_the_empty_tap_is_named(self):
        # a small box on a wall held by two spots of its own, one above the
        # other, with a turn arrow beside it
        box = [("the box", [200, 300, 200, 400], "Say box")]
        top = ([180, 280, 240, 220], L.R + "box", "the box's top")
        foot = ([180, 500, 240, 220], L.R + "box", "the box's foot")
        other = ([180, 500, 240, 220], L.R + "shelf", "the shelf")

        def wall(*spots):
            return {5: dict(hotspots=list(spots), nav={})}
        cases = [
            ("held by two spots of its own together", wall(top, foot), []),
            ("its foot left to the empty tap", wall(top),
             ["STAGE005: the box at [200, 300, 200, 400] is not all inside its hotspot 'the box's top'; "
              "a tap at [200, 500, 200, 200] there falls to the empty tap"]),
            ("its foot under another thing's spot", wall(top, other),
             ["is not all inside its hotspot 'the box's top'", "lies under 'the shelf'"]),
            ("no spot at all", wall(), ["STAGE005: no hotspot Say box for the box"]),
        ]
        for what, views, words in cases:
            with self.subTest(what):
                errors = L.drawn_errors({5: box}, views)
                if not words:
                    self.assertEqual(errors, [])
                for w in words:
                    self.assertTrue([e for e in errors if w in e], "%s: '%s' not in %s" % (what, w, errors))
                if words and "under" not in what:
                    self.assertFalse([e for e in errors if "lies under" in e], "%s: %s" % (what, errors))

    def test_the_flats_props_each_have_their_spots(self):
        # one of a prop's own spots taken away (the one over the point
        # given): the music box's left side below its lid, the windowsill,
        # the screws on the opened frame's close-up, the torch's cover
        cases = [
            (102, "the music box's left side", (150, 800), "falls to the empty tap"),
            (53, "the windowsill", (500, 1020), "no hotspot Say window_sill"),
            ("ITEM9_3", "the two screws on the left", (150, 1100), "falls to the empty tap"),
            ("ITEM10_2", "the battery cover", (600, 1100), "no hotspot Tell torch_cover_off"),
        ]
        views = dict(L.VIEWS)
        views.update(L.CLOSEUPS)
        for n, what, (x, y), words in cases:
            with self.subTest(what):
                thing = [t for t in L.DRAWN[n] if t[0] == what][0]
                self.assertEqual(L.drawn_errors({n: [thing]}, views), [])
                kept = [h for h in views[n]["hotspots"]
                        if not (L.inside([x, y, 1, 1], h[0]) and any(thing[2] in c for c in L.calls_of(h[1])))]
                self.assertLess(len(kept), len(views[n]["hotspots"]))
                errors = L.drawn_errors({n: [thing]}, {n: dict(views[n], hotspots=kept)})
                self.assertTrue([e for e in errors if what in e and words in e], "%s: %s" % (what, errors))

    def test_a_hotspot_over_another_things_picture_is_named(self):
        # the wall cupboard as it was laid out: the mugs' spot over the spice
        # jars (the mugs stand on the bottom shelf) and the kettle's reaching
        # up over the outer jars and the tea tin
        def cupboard(spots):
            return {11: dict(L.VIEWS[11], hotspots=spots)}
        kettle = ([340, 380, 400, 440], L.M + "Item3get1vesk", "take the kettle")
        tea = ([745, 360, 135, 200], L.R + "tea_tins", "the tea tin")
        cases = [
            ("the mugs' line on the jars", [kettle, ([200, 400, 135, 170], L.R + "mugs", "the mugs"), tea,
                                            ([200, 900, 680, 190], L.R + "jars", "the jars on the bottom shelf")],
             ["no hotspot Say spice_jars", "the spice jars at [220, 440, 230, 100] lies under 'the mugs'",
              "the spice jars at [220, 440, 230, 100] lies under 'take the kettle'",
              "the tea tin at [700, 380, 150, 160] lies under 'take the kettle'",
              "the mugs at [240, 930, 600, 140] lies under 'the jars on the bottom shelf'"]),
            ("the jars' own spot too small for them",
             [([340, 560, 400, 250], L.M + "Item3get1vesk", "take the kettle"),
              ([200, 400, 135, 155], L.R + "spice_jars", "the spice jars")],
             ["the spice jars at [220, 440, 230, 100] is not all inside its hotspot 'the spice jars'"]),
        ]
        for what, spots, words in cases:
            with self.subTest(what):
                errors = L.drawn_errors({11: L.DRAWN[11]}, cupboard(spots))
                for w in words:
                    self.assertTrue([e for e in errors if e.startswith("STAGE011") and w in e],
                                    "%s: '%s' not in %s" % (what, w, errors))



class SpotsFit(unittest.TestCase):
    """A spot stays on the thing it answers for: it may not reach well
    beyond it onto the wall, the counter or another thing."""

    def test_the_flat_as_it_is_passes(self):
        self.assertEqual(L.fit_errors(), [])

    def test_each_fault_is_named(self):
        def respot(n, note_part, rect):
            views = dict(L.VIEWS)
            views[n] = dict(L.VIEWS[n], hotspots=[(rect if note_part in h[2] else h[0], h[1], h[2])
                                                   for h in L.VIEWS[n]["hotspots"]])
            self.assertNotEqual(views[n]["hotspots"], L.VIEWS[n]["hotspots"], note_part)
            return views
        cases = [
            # the spots as players met them: the sink's over the cupboard
            # doors below it, the hob's over the oven's clock and door, the
            # running tap's over the whole sink it runs into
            (29, "sink and tap", [170, 396, 300, 464], "STAGE029: 'sink and tap'"),
            (29, "the hob", [560, 536, 340, 324], "STAGE029: 'the hob'"),
            (37, "the tap: hold the kettle", [200, 250, 680, 900], "STAGE037: 'the tap: hold the kettle"),
            # the fruit timer's spot reaching down onto the teal counter
            (30, "fruit timer", [600, 560, 160, 260], "STAGE030: 'fruit timer'"),
            # the boarded ladder's look over the whole balcony through the glass
            (92, "the boarded ladder", [200, 150, 680, 900], "STAGE092: 'the boarded ladder outside'"),
            # the window's spot down over the tall plant's leaves
            (13, "the window", [230, 200, 620, 700], "STAGE013: 'the window'"),
        ]
        for n, note, rect, words in cases:
            with self.subTest(note):
                errors = L.fit_errors({n: L.DRAWN[n]}, respot(n, note, rect))
                self.assertTrue([e for e in errors if words in e and "reaches well beyond" in e],
                                "%s: %s" % (note, errors))

    def test_a_small_thing_keeps_a_fingertip_spot(self):
        # the marker pens are 19 high: a spot of the tap size around them
        # fits, one twice that does not
        pens = {88: [t for t in L.DRAWN[88] if t[0] == "the marker pens"]}
        views = {88: dict(L.VIEWS[88], hotspots=[([246, 760, 126, 126], L.R + "markers", "the pens")])}
        self.assertEqual(L.fit_errors(pens, views), [])
        views = {88: dict(L.VIEWS[88], hotspots=[([246, 560, 126, 380], L.R + "markers", "the pens")])}
        self.assertTrue(L.fit_errors(pens, views))

    def test_a_spot_answers_for_its_own_line_only(self):
        # the desk's drawer ("Say desk_drawer") is not held to the desk's
        # legs ("Say desk"), though the one line's name starts the other's
        legs = {89: [("the desk's left leg", [180, 820, 30, 260], "Say desk")]}
        drawer = ([560, 820, 330, 180], L.R + "desk_drawer", "the desk's drawer")
        self.assertEqual(L.fit_errors(legs, {89: dict(L.VIEWS[89], hotspots=[drawer])}), [])
        far = ([560, 820, 330, 180], L.R + "desk", "the desk, far from its leg")
        self.assertTrue(L.fit_errors(legs, {89: dict(L.VIEWS[89], hotspots=[far])}))


class BoxBacks(unittest.TestCase):
    """One back leaves an opened or emptied box for the wall it was reached from."""

    def test_the_flat_as_it_is_passes(self):
        self.assertEqual(L.box_back_errors(), [])

    def test_each_fault_is_named(self):
        def back(n, call):
            views = dict(L.VIEWS)
            views[n] = dict(L.VIEWS[n], nav=dict(L.VIEWS[n]["nav"], back=call))
            return views
        cases = [
            # the open music box stepping back to its shut dials first
            ("the open music box back to its dials", back(103, [L.mv(102), "RemarkVesk.LidClosed"]),
             "STAGE103: its back arrow leads to STAGE102, the box's own lock"),
            # the emptied safe through the movement that shows the safe: it
            # can show the shut dials, so it counts as the lock
            ("the emptied safe back through its own movement", back(56, L.M + "Idou12vesk"),
             "STAGE056: its back arrow leads to STAGE054, the box's own lock"),
            ("the emptied cupboard back to its full picture", back(12, L.mv(11)),
             "STAGE012: its back arrow leads to STAGE011, the same box again"),
            ("the emptied drawer back to its full picture", back(66, L.mv(65)),
             "STAGE066: its back arrow leads to STAGE065"),
        ]
        for what, views, words in cases:
            with self.subTest(what):
                errors = L.box_back_errors(views=views)
                self.assertTrue([e for e in errors if words in e], "%s: %s" % (what, errors))
        # the cash box's back through the study's movement is a wall
        self.assertEqual(L.box_back_errors(views=back(20, L.M + "Idou16vesk")), [])


class LayoutCheck(unittest.TestCase):
    """The layout's own check: tap sizes, no hotspot over another, every
    hotspot inside its view."""

    def test_the_flat_as_it_is_passes(self):
        self.assertEqual(L.check(), [])

    def test_each_fault_is_named(self):
        cases = [
            # a smaller thing's spot inside the bigger one listed before it
            ("a mug's spot inside the kettle's", ([400, 600, 130, 130], L.R + "mugs", "a mug"),
             "STAGE011: 'take the kettle' overlaps 'a mug'"),
            ("a spot too small to tap", ([210, 1120, 60, 60], L.R + "mugs", "a mug"),
             "STAGE011: hotspot 'a mug' is smaller than 126 x 126"),
            ("a spot past the view's edge", ([1000, 1140, 130, 130], L.R + "mugs", "a mug"),
             "STAGE011: hotspot 'a mug' leaves the view"),
            # a prop's spot that answers as if nothing were there
            ("a spot with the bare wall's line", ([210, 1140, 130, 130], L.EMPTY_TAP, "a mug"),
             "STAGE011: 'a mug' answers with the bare wall's line"),
        ]
        saved = L.VIEWS[11]
        for what, spot, words in cases:
            with self.subTest(what):
                try:
                    L.VIEWS[11] = dict(saved, hotspots=saved["hotspots"] + [spot])
                    errors = L.check()
                finally:
                    L.VIEWS[11] = saved
                self.assertTrue([e for e in errors if words in e], "%s: %s" % (what, errors))


if __name__ == "__main__":
    unittest.main()
