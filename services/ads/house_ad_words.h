// The words of the house ads, in the player's language. Each card is a
// word-free picture (content/art/ads/plain/, made by tools/art/ads_plain.py)
// with its words laid over it as labels in the game's own fonts: the line
// above the game's name, the name, its tagline and the word on the play
// button. The game names are names and stay as they are in every language.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/language.h"
#include "engine/widgets.h"

namespace vesk {
class GameObject;
}

namespace vesk::ads {

struct AdWord {
  std::string name;              // the label's object name
  float x, y, w, h;              // its rectangle, in the picture's units
  int size;                      // font size, in the picture's units
  TextAlign align;
  Color color;
  std::array<std::string, 4> text;  // en, ja, ko, zh-Hant
};

struct AdCard {
  std::string picture;  // the word-free picture
  float width, height;  // the picture's units
  std::vector<AdWord> words;
};

// The card for a creative ("art/ads/banner_1", "art/ads/interstitial_2",
// "art/ads/video_card"), or nullptr when it has no words of its own.
const AdCard* adCard(const std::string& creative);

// The text of a word in a language.
const std::string& wordIn(const AdWord& word, language::Shipped lang);

// Lays the card's words over `card` (an object showing the picture at
// `size` canvas units), in `lang`.
void layWords(GameObject* card, const AdCard& c, language::Shipped lang, Vec2 size);

}  // namespace vesk::ads
