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

// The languages the game's texts are written in; every other one reads English.
enum class Shipped { Other, Japanese, Korean, TraditionalChinese };

// "ja", "ja-JP" -> Japanese; "ko", "ko-KR" -> Korean; "zh-Hant", "zh-TW",
// "zh-HK", "zh-MO" (and "zh-Hant-..." forms, '_' or '-') -> Traditional
// Chinese; "zh-Hans", plain "zh" and everything else -> Other.
Shipped shippedOf(const std::string& tag);

// The language's key in the content's text files: "en", "ja", "ko", "zh-Hant".
const char* textKey(Shipped language);

}  // namespace vesk::language
