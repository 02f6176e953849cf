#!/usr/bin/env python3
"""The studio's house ads without their words (content/art/ads/plain/): the
same cards as tools/art/ui.py draws, with the game's drawing, colours and
"AD" tag, but no text. The game lays the words over them in the player's
language and its own fonts (services/ads/house_ad_words.cpp, whose places
follow the ones below).

    python3 tools/art/ads_plain.py      (part of `make regen`)
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from palette_items import *  # noqa: E402,F401,F403
import ui  # noqa: E402


def banners():
    for i, (name, tag, col, light, kind) in enumerate(ui.GAMES):
        b = [rect(0, 0, 1080, 150, col),
             circle(1000, -20, 140, light, opacity=0.35),
             circle(80, 170, 100, light, opacity=0.3),
             rect(28, 15, 120, 120, OFFWHITE, rx=26, opacity=0.18),
             g(ui.game_art(kind), tr(88, 80 if kind == "tiles" else 75,
                                     0.4 if kind == "tiles" else 0.5)),
             # the play button; its word goes on it
             rect(790, 35, 220, 80, MUSTARD, rx=40),
             ui.ad_tag(1010, 6)]
        write("ads/plain/banner_%d" % (i + 1), svg(1080, 150, "\n".join(b)))


def interstitials():
    for i, (name, tag, col, light, kind) in enumerate(ui.GAMES[:2]):
        b = [rect(0, 0, 1080, 1920, col),
             circle(540, 800, 520, light, opacity=0.3),
             circle(540, 800, 380, light, opacity=0.3),
             circle(180, 240, 60, OFFWHITE, opacity=0.12),
             circle(900, 1300, 90, OFFWHITE, opacity=0.12),
             g(ui.game_art(kind), tr(540, 800, 2.6)),
             rect(250, 1580, 580, 150, "#000", rx=75, opacity=0.15),
             rect(250, 1570, 580, 150, MUSTARD, rx=75),
             ui.ad_tag(40, 48)]      # top left: the close button takes the top right
        write("ads/plain/interstitial_%d" % (i + 1), svg(1080, 1920, "\n".join(b)))


def video_card():
    name, tag, col, light, kind = ui.GAMES[2]
    b = [rect(0, 0, 1080, 1920, NAVY_DARK),
         rect(0, 660, 1080, 608, col),
         circle(540, 964, 300, light, opacity=0.3),
         g(ui.game_art(kind), tr(540, 964, 2.2)),
         rect(0, 1220, 1080, 48, "#000", opacity=0.25),
         rect(40, 1240, 1000, 8, OFFWHITE, rx=4, opacity=0.3),
         ui.ad_tag(40, 48)]
    write("ads/plain/video_card", svg(1080, 1920, "\n".join(b)))


def main():
    banners()
    interstitials()
    video_card()


if __name__ == "__main__":
    main()
