// The consent screen ("gdpr"): the player picks a country and presses select.
// The countries asked for consent are listed by code in the country file
// (services/countries.h); the chosen name is compared exactly, leading space
// included, with their names. A country outside the list records that the
// screen was answered and goes on to the title; a listed country brings up the consent panel, whose
// Yes records the answer and the agreement (non-personalised ads) and whose
// No offers to quit the game.
#pragma once
#include "engine/widgets.h"
#include "engine/world.h"

namespace vesk {

class gdprSystem : public Component {
 public:
  Ref<Text> KUNI;          // the dropdown's caption: the chosen country as the option reads
  Ref<GameObject> TANK;    // shown when the screen starts its fade to the title
  Ref<GameObject> APPEND;  // the quit panel
  Ref<GameObject> GDAD;    // the consent panel

  void Selectbutton();
  void YesButton();
  void NoButton();
  void AppYes();
  void AppNo();
  void PrivacyPolicyPUSH();
  void Save();
};

// Fills the country dropdown and shows the chosen country's flag and name.
class Example : public Component {
 public:
  Ref<Image> Flag;
  Ref<Text> CountryName;
  Ref<Dropdown> CountryList;

  void Start() override;
  void OnCountriesListChange(int flagIndex);
};

void registerGdprTypes(TypeRegistry& reg);

}  // namespace vesk
