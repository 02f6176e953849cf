// The consent screen's country list and the countries asked for consent, read
// from content/settings/countries.yaml: 249 countries and territories by their
// two-letter code, Japan, Korea and the United States first, then the rest in
// the order of their codes. Every display name starts with one space, as the
// dropdown shows it (" Japan"); CD and CG are both " Congo".
//
// The names in Japanese, Korean and Traditional Chinese, and the list's order
// in each of them, are in content/settings/country_names.yaml (made by
// tools/countries.py); a player whose language is one of them sees the list
// in it, every other player the English list.
//
// The flag pictures are the application's named resources "flag/<code>"
// (scene sprites "res:flag/<code>").
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/field_types.h"

namespace vesk {

class CountriesFlags {
 public:
  // A place in the list (0 is Japan); its name is the code at that place.
  enum class CountriesNames : int {};

  struct Country {
    std::string code;  // "JP"
    std::string name;  // " Japan"
  };
  struct Table {
    std::vector<Country> countries;         // in the dropdown's order
    std::vector<std::string> consentCodes;  // the countries whose players are asked
  };

  // Reads a country file's text into `out`. False, with "PATH:LINE: problem"
  // in *error, for anything a player could not choose properly: a malformed
  // file, a code that is not two capital letters, a code twice, a name
  // without its one leading space, or a consent code that is not in the list.
  static bool parse(const std::string& text, const std::string& path, Table& out, std::string* error);
  // Reads the file at `path` through the platform's file service.
  static bool readFile(const std::string& path, Table& out, std::string* error);

  // The list as a reader of `language` ("ja", "ko", "zh-Hant") sees it:
  // `english` with that language's names and in its order, from the text of
  // a country-names file. False, with "PATH:LINE: problem", when the file is
  // malformed, leaves a country without a name in the language (or gives one
  // without its one leading space), names one country with another's name,
  // or has an order that is not every country of the list once.
  static bool parseNames(const std::string& text, const std::string& path, const std::string& language,
                         const Table& english, Table& out, std::string* error);
  static bool readNamesFile(const std::string& path, const std::string& language, const Table& english,
                            Table& out, std::string* error);
  // The languages of the names file.
  static const std::vector<std::string>& translatedLanguages();

  // The running game's list: settings/countries.yaml of the current content,
  // in the player's language from settings/country_names.yaml, read on first
  // use and again when the language changes. A list that cannot be read is
  // logged and leaves the list empty (the screen then treats every choice as
  // outside the list); names that cannot be read are logged and leave the
  // list in English.
  static const Table& table();
  static int count();

  // Code -> display name of every country.
  static const std::map<std::string, std::string>& countryCodes_NamesMapping();
  // The code at a place of the list ("JP"), or empty outside the list.
  static std::string codeOf(CountriesNames country);
  // The display name of a code, or empty for a code not in the list.
  static std::string nameOf(const std::string& code);
  // Whether a name, exactly as the dropdown shows it, is one of a country
  // whose players are asked for consent.
  static bool asksConsent(const std::string& displayName);

  // The flag picture of a code; an empty picture when the resources have none.
  static Sprite LoadFlag(const std::string& CountryShortCode);
  static Sprite LoadFlag(CountriesNames name);
  // The flag drawn large (the consent screen's big picture), or the list
  // picture where no large one is installed.
  static Sprite LoadLargeFlag(const std::string& CountryShortCode);
};

}  // namespace vesk
