// The one answer to "which language is the player's?", for every part of
// the game that asks: the labels, the ads, the privacy links.
#pragma once
#include <string>
#include <vector>

namespace vesk::language {

// The language tag split into lower-case subtags: "zh_Hant-TW" -> zh, hant, tw.
std::vector<std::string> subtags(const std::string& tag);

// "ja", "ja-JP", "JA", "ja_JP" ... : the player reads Japanese.
bool isJapanese(const std::string& tag);

}  // namespace vesk::language
