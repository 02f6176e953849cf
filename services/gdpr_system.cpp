/*
 * Runs the consent screen: one component fills the country dropdown and shows the flag and name of
 * the choice, the other acts on the buttons. A country that needs no consent is marked as
 * answered, saved and followed by the title. One that needs it opens a question: yes sets a second
 * flag, saves and goes to the title, while no opens a further panel that quits the game or closes
 * again. Flags change in memory first and are written out only by Save.
 */
#include "core/language.h"
#include "services/gdpr_system.h"

#include <algorithm>

#include "core/fade_manager.h"
#include "core/flag_stores.h"
#include "core/links.h"
#include "core/saved_records.h"
#include "engine/scene_object.h"
#include "services/ads_placements.h"
#include "services/countries.h"

namespace vesk {

// KUNI must hold the bare display name, such as " Japan". A text like " Japan, JP", as Example
// writes to CountryName, matches no country and would take the path without a question.
void gdprSystem::Selectbutton() {
  Text* label = KUNI.get();
  if (!label) return;
  const std::string& chosen = label->text();
  bool listed = CountriesFlags::asksConsent(chosen);
  auto* gd = GdManager::Instance();
  if (listed) {
    if (!gd) return;
    gd->flags[consent::kAnswered] = true;
    GameObject* panel = GDAD.get();
    if (!panel) return;
    panel->SetActive(true);  // nothing is saved until the player answers
    return;
  }
  GameObject* cover = TANK.get();
  if (!cover) return;
  cover->SetActive(true);
  if (!gd) return;
  gd->flags[consent::kAnswered] = true;
  // Save comes after the flag is set, so that the new value is the one written.
  Save();
  fadeTo("vesktitle", 3.0f);
}

void gdprSystem::YesButton() {
  auto* gd = GdManager::Instance();
  if (!gd) return;
  // Once set, requestWithConsent adds "npa" to ad requests and AdsMovie leaves the second video
  // network alone. kAnswered is not set here; Selectbutton did that before opening the question.
  gd->flags[consent::kAgreed] = true;
  GameObject* cover = TANK.get();
  if (!cover) return;
  cover->SetActive(true);
  Save();
  fadeTo("vesktitle", 3.0f);
}

// Refusing changes no flag; AppNo closes this panel and leaves the player at the question.
void gdprSystem::NoButton() {
  if (GameObject* panel = APPEND.get()) panel->SetActive(true);
}

void gdprSystem::AppYes() {
  if (platform::System* s = world().platform().system) s->requestQuit();
}

void gdprSystem::AppNo() {
  if (GameObject* panel = APPEND.get()) panel->SetActive(false);
}

// The policy's language follows the device, not the country chosen in the list.
void gdprSystem::PrivacyPolicyPUSH() {
  platform::System* s = world().platform().system;
  if (!s) return;
  links::openLink(language::isJapanese(s->language()) ? "privacy_policy_ja" : "privacy_policy_en");
}

void gdprSystem::Save() { saveConsentFlags(); }

void Example::Start() {
  Dropdown* list = CountryList.get();
  if (!list) return;
  list->ClearOptions();
  Ref<Example> self(this);
  list->listeners.push_back([self](int index) {
    if (Example* e = self.get()) e->OnCountriesListChange(index);
  });
  std::vector<OptionData> options;
  const int n = CountriesFlags::count();
  options.reserve(n);
  // Options go in list order, so a dropdown index is also a place in the list;
  // OnCountriesListChange relies on this.
  for (int i = 0; i < n; ++i) {
    std::string code = CountriesFlags::codeOf(static_cast<CountriesFlags::CountriesNames>(i));
    options.push_back(OptionData{CountriesFlags::nameOf(code), CountriesFlags::LoadFlag(code)});
  }
  list->AddOptions(options);
  // Shows the first country straight away, without waiting for a choice.
  OnCountriesListChange(0);
}

void Example::OnCountriesListChange(int flagIndex) {
  // Also covers an empty list: the count is 0, so even index 0 is refused and the flag and name
  // stay as they are.
  if (flagIndex < 0 || flagIndex >= CountriesFlags::count()) return;
  auto country = static_cast<CountriesFlags::CountriesNames>(flagIndex);
  std::string code = CountriesFlags::codeOf(country);
  Image* flagImage = Flag.get();
  if (!flagImage) return;
  flagImage->sprite = CountriesFlags::LoadLargeFlag(code);
  flagImage->setEnabled(!flagImage->sprite.empty());  // no picture rather than a blank box
  Text* name = CountryName.get();
  if (!name) return;
  // For Japan this gives " Japan, JP", with the name's leading space kept.
  name->setText(CountriesFlags::nameOf(code) + ", " + code);
}

void registerGdprTypes(TypeRegistry& reg) {
  reg.add<gdprSystem>("gdprSystem")
      .field("KUNI", &gdprSystem::KUNI)
      .field("TANK", &gdprSystem::TANK)
      .field("APPEND", &gdprSystem::APPEND)
      .field("GDAD", &gdprSystem::GDAD)
      .op("Selectbutton", &gdprSystem::Selectbutton)
      .op("YesButton", &gdprSystem::YesButton)
      .op("NoButton", &gdprSystem::NoButton)
      .op("AppYes", &gdprSystem::AppYes)
      .op("AppNo", &gdprSystem::AppNo)
      .op("PrivacyPolicyPUSH", &gdprSystem::PrivacyPolicyPUSH)
      .op("Save", &gdprSystem::Save);
  reg.add<Example>("Example")
      .field("Flag", &Example::Flag)
      .field("CountryName", &Example::CountryName)
      .field("CountryList", &Example::CountryList)
      .op("OnCountriesListChange", &Example::OnCountriesListChange);
}

}  // namespace vesk
