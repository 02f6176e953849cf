#include "services/countries.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <set>

#include "engine/log.h"
#include "engine/scene_file.h"
#include "engine/world.h"
#include "platform/files.h"

namespace vesk {
namespace {

struct Loaded {
  bool loaded = false;
  std::string dir;
  CountriesFlags::Table table;
  std::map<std::string, std::string> names;
};

Loaded& loaded() {
  static Loaded l;
  return l;
}

std::string at(const std::string& path, const YAML::Node& n) {
  return path + ":" + std::to_string(n.Mark().line + 1);
}

bool isCode(const std::string& s) {
  return s.size() == 2 && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace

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
    return fail(path + ":" + std::to_string(e.mark.line + 1), e.msg);
  }
  if (!root.IsMap()) return fail(path + ":1", "expected the keys countries: and consent:");
  YAML::Node list = root["countries"];
  if (!list || !list.IsSequence() || list.size() == 0)
    return fail(path + ":1", "expected countries: with one {code, name} entry per country");
  std::set<std::string> codes;
  for (const YAML::Node& row : list) {
    if (!row.IsMap() || !row["code"] || !row["name"] || !row["code"].IsScalar() || !row["name"].IsScalar())
      return fail(at(path, row), "expected {code: XX, name: \" Name\"}");
    Country c{row["code"].Scalar(), row["name"].Scalar()};
    if (!isCode(c.code)) return fail(at(path, row), "\"" + c.code + "\" is not a two-letter code in capitals");
    if (!codes.insert(c.code).second) return fail(at(path, row), c.code + " is in the list twice");
    if (c.name.size() < 2 || c.name[0] != ' ' || c.name[1] == ' ' || c.name.back() == ' ')
      return fail(at(path, row), "the name of " + c.code + " must start with one space and end without one");
    t.countries.push_back(std::move(c));
  }
  YAML::Node consent = root["consent"];
  if (!consent || !consent.IsSequence()) return fail(path + ":1", "expected consent: with the codes asked for consent");
  std::set<std::string> asked;
  for (const YAML::Node& n : consent) {
    if (!n.IsScalar()) return fail(at(path, n), "expected a country code");
    const std::string& code = n.Scalar();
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

const CountriesFlags::Table& CountriesFlags::table() {
  Loaded& l = loaded();
  World* w = World::current();
  std::string dir = (w && w->scenes()) ? w->scenes()->contentDir() : "";
  if (!l.loaded || dir != l.dir) {
    l = Loaded{};
    l.loaded = true;
    l.dir = dir;
    std::string err;
    if (dir.empty() || !readFile(dir + "/settings/countries.yaml", l.table, &err)) {
      if (!dir.empty()) Log::error(err + " (the country list is empty)");
      l.table = Table{};
    }
    for (const Country& c : l.table.countries) l.names.emplace(c.code, c.name);
  }
  return l.table;
}

int CountriesFlags::count() { return static_cast<int>(table().countries.size()); }

const std::map<std::string, std::string>& CountriesFlags::countryCodes_NamesMapping() {
  table();
  return loaded().names;
}

std::string CountriesFlags::codeOf(CountriesNames country) {
  int i = static_cast<int>(country);
  const auto& list = table().countries;
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i].code : "";
}

std::string CountriesFlags::nameOf(const std::string& code) {
  const auto& m = countryCodes_NamesMapping();
  auto it = m.find(code);
  return it == m.end() ? "" : it->second;
}

bool CountriesFlags::asksConsent(const std::string& displayName) {
  for (const std::string& code : table().consentCodes)
    if (nameOf(code) == displayName) return true;
  return false;
}

Sprite CountriesFlags::LoadFlag(const std::string& CountryShortCode) {
  World* w = World::current();
  if (!w || !w->platform().system || CountryShortCode.empty()) return Sprite{};
  if (w->platform().system->resourcePath("flag/" + CountryShortCode).empty()) return Sprite{};
  std::string name = "res:flag/" + CountryShortCode;
  platform::TextureId id = w->platform().graphics ? w->platform().graphics->texture(name) : 1;
  return Sprite{name, id == platform::kNoTexture ? 1u : id};
}

Sprite CountriesFlags::LoadFlag(CountriesNames name) { return LoadFlag(codeOf(name)); }

}  // namespace vesk
