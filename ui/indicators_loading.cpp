#include <algorithm>
#include <cmath>

#include "engine/widgets.h"
#include "engine/world.h"
#include "ui/indicators.h"

namespace vesk {

void load_icon::Start() {
  rotateAngle = 0;
  rotateSpeed = 80;
}

void load_icon::Update() {
  rotateAngle += world().deltaTime() * static_cast<float>(rotateSpeed);
  // The angle is on screen, whatever the parents' turns: take theirs off.
  float parents = 0;
  for (GameObject* p = gameObject()->parent(); p; p = p->parent()) parents += p->rotationZ;
  gameObject()->rotationZ = std::fmod(rotateAngle - parents, 360.0f);
}

void nowload::Start() { loadingImg = world().Find("NowLoading"); }

void nowload::Update() {
  time += world().deltaTime();
  if (time > Del_time)
    if (GameObject* img = loadingImg.get()) img->SetActive(false);
}

std::string percentLabel(float percent) {
  return std::to_string(static_cast<long long>(std::trunc(percent))) + "%";
}

void ProgressBar::Update() {
  const float step = world().deltaTime() * static_cast<float>(speed);
  float p = currentPercent;
  bool looped = false;
  if (p <= 100 && isOn && !enableSpecified) {
    p += step;
    currentPercent = p;
  }
  if (p <= 100 && isOn && enableSpecified) {
    if (p <= specifiedValue) {
      p += step;
      currentPercent = p;
    }
    if (enableLoop && p >= specifiedValue) {
      currentPercent = 0;
      looped = true;
    }
  }
  if (!looped && (p == 100 || (p > 100 && restart))) currentPercent = 0;

  GameObject* bar = loadingBar.get();
  auto* fill = bar ? bar->GetComponent<Image>() : nullptr;
  if (!fill) return;
  fill->fillAmount = std::clamp(currentPercent / 100, 0.0f, 1.0f);
  GameObject* labelObj = textPercent.get();
  auto* label = labelObj ? labelObj->GetComponent<Text>() : nullptr;
  if (!label) return;
  // A bar that stepped past the end shows a full 100%, never more: a long
  // frame (a slow phone, a tab coming back) can carry it to 104.
  label->setText(percentLabel(std::clamp(currentPercent, 0.0f, 100.0f)));
}

void FillImageScript::Update() {
  Image* img = image.get();
  if (!img) return;
  // Per frame, not per second; the amount stays within 0 to 1.
  img->fillAmount = std::clamp(img->fillAmount + kStepPerFrame, 0.0f, 1.0f);
  if (img->fillAmount >= kSnapFull) img->fillAmount = 1;
}

}  // namespace vesk
