/*
 * Supplies the country list in the player's language, tells whether a chosen country needs the
 * consent question, and finds the flag pictures. The parse functions turn YAML text into a checked
 * table; table() joins them, reading the English file first and then replacing its names and order
 * with the translated ones. The result sits in one process-wide cache, together with the content
 * folder and language it was read for. Lookups by place, code or name go through table(), so each
 * first brings that cache up to date.
 */
#include "services/countries.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <set>

#include "core/language.h"
#include "engine/log.h"
#include "engine/scene_file.h"
#include "engine/world.h"
#include "platform/files.h"

namespace vesk {
namespace {

// The cached list with the two values that decide whether it is still current: dir and language.
// names is built from table and must be refilled whenever table changes.
struct Loaded {
  bool loaded = false;
  std::string dir;
  std::string language;
  CountriesFlags::Table table;
  std::map<std::string, std::string> names;
};

Loaded& loaded() {
  static Loaded l;
  return l;
}

// YAML marks count lines from 0 and editors from 1: a node on the third line has mark 2 and is
// reported as ":3".
std::string at(const std::string& path, const YAML::Node& n) {
  return path + ":" + std::to_string(n.Mark().line + 1);
}

// "JP" passes; "jp" and "JPN" do not. The test compares characters directly and so does not depend
// on the locale.
bool isCode(const std::string& s) {
  return s.size() == 2 && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace

// Everything is collected in a local table and moved to out at the very end, so a failure leaves
// the caller's table untouched. error may be null when only the result matters.
bool CountriesFlags::parse(const std::string& text, const std::string& path, Table& out, std::string* error) {
  auto fail = [&](const std::string& where, const std::string& why) {
    if (error) *error = where + ": " + why;
    return false;
  };
  Table t;
  YAML::Node root;
  try {
    root = YAML::Load(text);
  } catch (const YAML::Exception& e) {
    return fail(path + ":" + std::to_string(e.mark.line + 1), yamlProblem(e));
  }
  if (!root.IsMap()) return fail(path + ":1", "expected the keys countries: and consent:");
  YAML::Node list = root["countries"];
  if (!list || !list.IsSequence() || list.size() == 0)
    return fail(path + ":1", "expected countries: with one {code, name} entry per country");
  std::set<std::string> codes;
  for (const YAML::Node& row : list) {
    if (!row.IsMap() || !row["code"] || !row["name"] || !row["code"].IsScalar() || !row["name"].IsScalar())
      return fail(at(path, row), "expected {code: XX, name: \" Name\"}");
    // Scalar() gives the text as written, so Norway's unquoted NO stays a code and is not read as
    // a boolean.
    Country c{row["code"].Scalar(), row["name"].Scalar()};
    if (!isCode(c.code)) return fail(at(path, row), "\"" + c.code + "\" is not a two-letter code in capitals");
    if (!codes.insert(c.code).second) return fail(at(path, row), c.code + " is in the list twice");
    // " Japan" passes; "Japan", "  Japan" and " Japan " fail. The size test comes first because it
    // makes reading name[1] valid. Two countries may share a name here, which parseNames does not
    // allow.
    if (c.name.size() < 2 || c.name[0] != ' ' || c.name[1] == ' ' || c.name.back() == ' ')
      return fail(at(path, row), "the name of " + c.code + " must start with one space and end without one");
    t.countries.push_back(std::move(c));
  }
  YAML::Node consent = root["consent"];
  // Unlike the country list, this one may be empty: then no country is asked.
  if (!consent || !consent.IsSequence()) return fail(path + ":1", "expected consent: with the codes asked for consent");
  std::set<std::string> asked;
  for (const YAML::Node& n : consent) {
    if (!n.IsScalar()) return fail(at(path, n), "expected a country code");
    const std::string& code = n.Scalar();
    // Checked against the codes gathered above, so the countries must be read before the consent
    // list.
    if (!codes.count(code)) return fail(at(path, n), code + " is not a country of the list");
    if (!asked.insert(code).second) return fail(at(path, n), code + " is asked twice");
    t.consentCodes.push_back(code);
  }
  out = std::move(t);
  return true;
}

bool CountriesFlags::readFile(const std::string& path, Table& out, std::string* error) {
  platform::files::ReadResult file = platform::files::read(path, platform::files::Kind::Settings);
  if (!file.ok) {
    if (error) *error = file.missing ? path + ": the country list is missing" : file.error;
    return false;
  }
  return parse(file.bytes, path, out, error);
}

// Works in two passes: first it finds a name for each country of the English list, then it builds
// the table in the order given for the language. Names for codes outside the English list are
// ignored, but such a code in the order is an error. out changes only on success.
bool CountriesFlags::parseNames(const std::string& text, const std::string& path, const std::string& language,
                                const Table& english, Table& out, std::string* error) {
  auto fail = [&](const std::string& where, const std::string& why) {
    if (error) *error = where + ": " + why;
    return false;
  };
  YAML::Node root;
  try {
    root = YAML::Load(text);
  } catch (const YAML::Exception& e) {
    return fail(path + ":" + std::to_string(e.mark.line + 1), yamlProblem(e));
  }
  if (!root.IsMap() || !root["names"] || !root["names"].IsMap() || !root["order"] || !root["order"].IsMap())
    return fail(path + ":1", "expected the keys names: and order:");
  YAML::Node names = root["names"];
  std::map<std::string, std::string> nameOf;
  std::map<std::string, std::string> codeOfName;
  for (const Country& c : english.countries) {
    YAML::Node row = names[c.code];
    if (!row) return fail(path + ":1", c.code + " has no names");
    if (!row.IsMap()) return fail(at(path, row), "expected {" + language + ": \" Name\", ...} for " + c.code);
    YAML::Node n = row[language];
    if (!n || !n.IsScalar()) return fail(at(path, row), c.code + " has no name in " + language);
    const std::string& name = n.Scalar();
    if (name.size() < 2 || name[0] != ' ' || name[1] == ' ' || name.back() == ' ')
      return fail(at(path, row), "the " + language + " name of " + c.code + " must start with one space and end without one");
    // emplace keeps the first owner of a name and returns it on a clash, so the message can give
    // both codes.
    auto [it, fresh] = codeOfName.emplace(name, c.code);
    if (!fresh) return fail(at(path, row), c.code + " and " + it->second + " are both named \"" + name + "\" in " + language);
    nameOf[c.code] = name;
  }
  YAML::Node order = root["order"][language];
  if (!order || !order.IsSequence()) return fail(path + ":1", "expected order: " + language + ": [the codes in order]");
  Table t;
  // Who is asked for consent does not depend on the language, so these codes come from the English
  // table.
  t.consentCodes = english.consentCodes;
  std::set<std::string> placed;
  for (const YAML::Node& n : order) {
    if (!n.IsScalar()) return fail(at(path, n), "expected a country code");
    const std::string& code = n.Scalar();
    auto it = nameOf.find(code);
    if (it == nameOf.end()) return fail(at(path, n), code + " is not a country of the list");
    if (!placed.insert(code).second) return fail(at(path, n), code + " is placed twice in the " + language + " order");
    t.countries.push_back(Country{code, it->second});
  }
  // With unknown and repeated codes already refused, this makes the order a full rearrangement of
  // the English list. For JP, KR, US the order [US, JP] fails here because KR is missing.
  for (const Country& c : english.countries)
    if (!placed.count(c.code)) return fail(at(path, order), c.code + " is missing from the " + language + " order");
  out = std::move(t);
  return true;
}

bool CountriesFlags::readNamesFile(const std::string& path, const std::string& language, const Table& english,
                                   Table& out, std::string* error) {
  platform::files::ReadResult file = platform::files::read(path, platform::files::Kind::Settings);
  if (!file.ok) {
    if (error) *error = file.missing ? path + ": the country names are missing" : file.error;
    return false;
  }
  return parseNames(file.bytes, path, language, english, out, error);
}

// These are keys of the names file. table() does not consult this list; it tries the names file
// for whatever language key is not "en".
const std::vector<std::string>& CountriesFlags::translatedLanguages() {
  static const std::vector<std::string> keys = {"ja", "ko", "zh-Hant"};
  return keys;
}

// Reloads when the content folder or the language differs from the cached one. The reload replaces
// the contents in place, so references to rows or names taken earlier must not be kept across a
// language change.
const CountriesFlags::Table& CountriesFlags::table() {
  Loaded& l = loaded();
  World* w = World::current();
  std::string dir = (w && w->scenes()) ? w->scenes()->contentDir() : "";
  platform::System* system = w ? w->platform().system : nullptr;
  std::string lang = language::textKey(language::shippedOf(system ? system->language() : ""));
  if (!l.loaded || dir != l.dir || lang != l.language) {
    l = Loaded{};
    // Set before reading, so a file that fails is logged once and not read again on each call;
    // only a new folder or language brings another try.
    l.loaded = true;
    l.dir = dir;
    l.language = lang;
    std::string err;
    if (dir.empty() || !readFile(dir + "/settings/countries.yaml", l.table, &err)) {
      if (!dir.empty()) Log::error(err + " (the country list is empty)");
      l.table = Table{};
    } else if (lang != "en") {
      // A separate table, because l.table is the English input and must survive as the fallback
      // when the names cannot be used.
      Table translated;
      if (readNamesFile(dir + "/settings/country_names.yaml", lang, l.table, translated, &err))
        l.table = std::move(translated);
      else
        Log::error(err + " (the country list is shown in English)");
    }
    for (const Country& c : l.table.countries) l.names.emplace(c.code, c.name);
  }
  return l.table;
}

int CountriesFlags::count() { return static_cast<int>(table().countries.size()); }

const std::map<std::string, std::string>& CountriesFlags::countryCodes_NamesMapping() {
  // Called for its effect: it refreshes the cache, so the map returned next matches the current
  // language.
  table();
  return loaded().names;
}

std::string CountriesFlags::codeOf(CountriesNames country) {
  int i = static_cast<int>(country);
  const auto& list = table().countries;
  // With 249 countries, places 0 to 248 give a code; -1 and 249 give an empty string.
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i].code : "";
}

std::string CountriesFlags::nameOf(const std::string& code) {
  const auto& m = countryCodes_NamesMapping();
  auto it = m.find(code);
  return it == m.end() ? "" : it->second;
}

// Matches by name in the current language, so the text must come from the list as now shown.
// Countries sharing one name, as CD and CG do in English, cannot be told apart here.
bool CountriesFlags::asksConsent(const std::string& displayName) {
  for (const std::string& code : table().consentCodes)
    if (nameOf(code) == displayName) return true;
  return false;
}

Sprite CountriesFlags::LoadFlag(const std::string& CountryShortCode) {
  World* w = World::current();
  if (!w || !w->platform().system || CountryShortCode.empty()) return Sprite{};
  // Asking for the resource first means that a code without a picture gives an empty sprite and no
  // texture request.
  if (w->platform().system->resourcePath("flag/" + CountryShortCode).empty()) return Sprite{};
  std::string name = "res:flag/" + CountryShortCode;
  // Without a graphics service, or when it has no texture for the name, the sprite gets id 1 and
  // still carries its resource name.
  platform::TextureId id = w->platform().graphics ? w->platform().graphics->texture(name) : 1;
  return Sprite{name, id == platform::kNoTexture ? 1u : id};
}

Sprite CountriesFlags::LoadFlag(CountriesNames name) { return LoadFlag(codeOf(name)); }

Sprite CountriesFlags::LoadLargeFlag(const std::string& CountryShortCode) {
  World* w = World::current();
  if (!w || !w->platform().system || CountryShortCode.empty()) return Sprite{};
  // The fallback can itself give an empty sprite when the small picture is missing too.
  if (w->platform().system->resourcePath("flag-large/" + CountryShortCode).empty()) return LoadFlag(CountryShortCode);
  std::string name = "res:flag-large/" + CountryShortCode;
  platform::TextureId id = w->platform().graphics ? w->platform().graphics->texture(name) : 1;
  return Sprite{name, id == platform::kNoTexture ? 1u : id};
}

}  // namespace vesk
