#include "services/countries.h"

#include "engine/world.h"

namespace vesk {
namespace {

struct Country {
  const char* code;
  const char* name;
};

constexpr Country kCountries[] = {
#define VESK_COUNTRY_ROW(code, name) {#code, name},
    VESK_COUNTRIES(VESK_COUNTRY_ROW)
#undef VESK_COUNTRY_ROW
};
static_assert(std::size(kCountries) == CountriesFlags::kCountryCount, "the country list has 249 entries");

}  // namespace

const std::map<std::string, std::string>& CountriesFlags::countryCodes_NamesMapping() {
  static const std::map<std::string, std::string> mapping = [] {
    std::map<std::string, std::string> m;
    for (const Country& c : kCountries) m.emplace(c.code, c.name);
    return m;
  }();
  return mapping;
}

std::string CountriesFlags::codeOf(CountriesNames country) {
  int i = static_cast<int>(country);
  return i >= 0 && i < kCountryCount ? kCountries[i].code : "";
}

std::string CountriesFlags::nameOf(const std::string& code) {
  const auto& m = countryCodes_NamesMapping();
  auto it = m.find(code);
  return it == m.end() ? "" : it->second;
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
