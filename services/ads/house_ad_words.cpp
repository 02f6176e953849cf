/*
 * Builds a fixed table of ad cards, each pairing a picture with positioned words in four
 * languages, and turns a card's words into text labels on a game object. The table is made on the
 * first adCard() call and lives until the program ends, so the pointers handed out stay valid.
 * layWords() takes such a card, picks each word's language through wordIn() and scales from the
 * picture's units to the size the card is shown at.
 */
#include "services/ads/house_ad_words.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"

namespace vesk::ads {
namespace {

const Color kLight{0.98f, 0.965f, 0.937f, 1};        // off-white
const Color kDark{0.231f, 0.188f, 0.188f, 1};        // on the mustard buttons
const Color kMustardLight{0.949f, 0.769f, 0.431f, 1};

Color faded(Color c, float a) {
  c.a = a;
  return c;
}

// A line whose baseline the picture's drawing put at `baseline`: a rectangle
// centred on the letters, one and a half times the size tall.
AdWord line(std::string name, float x, float baseline, float w, int size, TextAlign align, Color color,
            std::array<std::string, 4> text) {
  // For size 50 and baseline 112 the height is 75 and the middle 94.5, which puts the rectangle's
  // top at 57.
  float h = size * 1.5f;
  float middle = baseline - size * 0.35f;
  return AdWord{std::move(name), x, middle - h / 2, w, h, size, align, color, std::move(text)};
}

// The arrays of four follow the order wordIn() indexes: English, Japanese, Korean, Traditional
// Chinese.
const std::array<std::string, 4> kMoreGames = {"MORE GAMES FROM OUR STUDIO", "同じスタジオのほかのゲーム",
                                               "같은 스튜디오의 다른 게임", "本工作室的其他遊戲"};
const std::array<std::string, 4> kPlay = {"PLAY", "あそぶ", "플레이", "開玩"};
const std::array<std::string, 4> kPlayFree = {"PLAY FREE", "無料であそぶ", "무료로 플레이", "免費開玩"};
const std::array<std::string, 4> kFromTheMakers = {"FROM THE MAKERS OF VESK", "「VESK」の作り手から",
                                                   "VESK 제작진의 새 게임", "VESK 製作團隊的新作"};
const std::array<std::string, 4> kEveryWeek = {"A NEW ROOM EVERY WEEK", "毎週、新しい部屋", "매주 새로운 방",
                                               "每週一間新房間"};

struct Game {
  std::string name;
  std::array<std::string, 4> tagline;
};

// The order matters: makeCards() picks games by index, the first two for the interstitials and the
// third for the video card, while all three get a banner.
const Game kGames[] = {
    {"Tilewick",
     {"slide the tiles, light the wicks", "タイルを滑らせて、灯をともそう", "타일을 밀어 심지에 불을 붙여요",
      "滑動磚塊，點亮燭芯"}},
    {"Mothlight Garden",
     {"a night garden full of locks", "錠だらけの、夜の庭", "자물쇠로 가득한 밤의 정원", "滿是鎖頭的夜之庭園"}},
    {"Orrin's Attic",
     {"ten boxes under one roof", "ひとつ屋根の下に、十の箱", "한 지붕 아래 열 개의 상자", "一個屋頂下的十個箱子"}},
};

// Fills all four language slots with one string, so a game's name needs no special case in
// wordIn().
std::array<std::string, 4> same(const std::string& s) { return {s, s, s, s}; }

std::vector<std::pair<std::string, AdCard>> makeCards() {
  std::vector<std::pair<std::string, AdCard>> cards;
  for (int i = 0; i < 3; ++i) {
    const Game& game = kGames[i];
    AdCard c{"art/ads/plain/banner_" + std::to_string(i + 1), 1080, 150, {}};
    c.words.push_back(line("AdKicker", 180, 58, 590, 24, TextAlign::MiddleLeft, faded(kLight, 0.75f), kMoreGames));
    c.words.push_back(line("AdName", 180, 112, 590, 50, TextAlign::MiddleLeft, kLight, same(game.name)));
    // Given as a plain rectangle instead of through line(), because the word is centred in its box
    // and not placed by a baseline.
    c.words.push_back(AdWord{"AdPlay", 790, 35, 220, 80, 38, TextAlign::MiddleCenter, kDark, kPlay});
    cards.emplace_back("art/ads/banner_" + std::to_string(i + 1), std::move(c));
  }
  for (int i = 0; i < 2; ++i) {
    const Game& game = kGames[i];
    AdCard c{"art/ads/plain/interstitial_" + std::to_string(i + 1), 1080, 1920, {}};
    // Longer names get smaller type: Tilewick has 8 bytes and gets 110, Mothlight Garden has 16
    // and gets 92.
    int nameSize = game.name.size() < 12 ? 110 : 92;
    c.words.push_back(
        line("AdKicker", 60, 300, 960, 36, TextAlign::MiddleCenter, faded(kLight, 0.8f), kFromTheMakers));
    c.words.push_back(line("AdName", 40, 1380, 1000, nameSize, TextAlign::MiddleCenter, kLight, same(game.name)));
    c.words.push_back(
        line("AdTagline", 60, 1470, 960, 46, TextAlign::MiddleCenter, faded(kLight, 0.85f), game.tagline));
    c.words.push_back(AdWord{"AdPlay", 250, 1570, 580, 150, 60, TextAlign::MiddleCenter, kDark, kPlayFree});
    cards.emplace_back("art/ads/interstitial_" + std::to_string(i + 1), std::move(c));
  }
  {
    const Game& game = kGames[2];
    AdCard c{"art/ads/plain/video_card", 1080, 1920, {}};
    c.words.push_back(line("AdName", 40, 460, 1000, 96, TextAlign::MiddleCenter, kLight, same(game.name)));
    c.words.push_back(
        line("AdTagline", 60, 540, 960, 44, TextAlign::MiddleCenter, faded(kLight, 0.8f), game.tagline));
    c.words.push_back(line("AdKicker", 60, 1420, 960, 40, TextAlign::MiddleCenter, kMustardLight, kEveryWeek));
    cards.emplace_back("art/ads/video_card", std::move(c));
  }
  return cards;
}

}  // namespace

const AdCard* adCard(const std::string& creative) {
  static const std::vector<std::pair<std::string, AdCard>> cards = makeCards();
  for (const auto& [name, card] : cards)
    if (name == creative) return &card;
  return nullptr;
}

const std::string& wordIn(const AdWord& word, language::Shipped lang) {
  switch (lang) {
    case language::Shipped::Japanese: return word.text[1];
    case language::Shipped::Korean: return word.text[2];
    case language::Shipped::TraditionalChinese: return word.text[3];
    // A language without its own slot leaves the switch and gets the English text.
    case language::Shipped::Other: break;
  }
  return word.text[0];
}

void layWords(GameObject* card, const AdCard& c, language::Shipped lang, Vec2 size) {
  if (!card || c.width <= 0 || c.height <= 0) return;
  World& w = card->world();
  // Width and height scale separately; a 1080 by 150 banner shown at 540 by 75 gives 0.5 for both.
  float sx = size.x / c.width, sy = size.y / c.height;
  for (const AdWord& word : c.words) {
    GameObject* o = w.createObject(word.name, card);
    o->rect = RectLayout{{word.w * sx, word.h * sy}, {0, 0}, {0, 0}, false};
    o->localPosition = {word.x * sx, word.y * sy, 0};
    auto* t = o->AddComponent<Text>();
    // The smaller scale sets the font, so letters don't outgrow the tighter direction. Size 24 at
    // 0.5 becomes 12, and the floor of 1 keeps a tiny card from asking for size 0.
    t->setFontSize(std::max(1, static_cast<int>(std::lround(word.size * std::min(sx, sy)))));
    t->alignment = word.align;
    t->color = word.color;
    t->raycastTarget = false;
    t->setText(wordIn(word, lang));
  }
}

}  // namespace vesk::ads
