/*
 * Reveals a label letter by letter, fading each one in. TextFader keeps the current letter and its
 * time, and every frame tells CharLimiter how many letters to keep and CharFader which one to draw
 * at what alpha. Those two mark the graphic dirty and do their work in ModifyMesh, where four
 * vertices in a row count as one letter.
 */
#include "ui/text_fader.h"

#include "engine/scene_object.h"
#include "engine/utf8.h"
#include "engine/world.h"

namespace vesk {

// Scratch space shared by all instances, valid only within one ModifyMesh call.
std::vector<platform::Vertex> CharFader::tmpVertices;
std::array<platform::Vertex, 4> CharFader::tmpVerticesQuad;
std::vector<platform::Vertex> CharLimiter::tmpVertices;
std::array<platform::Vertex, 4> CharLimiter::tmpVerticesQuad;

namespace {
// Copies the mesh into the scratch list, growing it when it is too short.
void copyToScratch(const std::vector<platform::Vertex>& mesh, std::vector<platform::Vertex>& scratch) {
  // The list never shrinks and may hold leftovers from a longer mesh, so callers must loop to the
  // mesh's own size, not to this one.
  if (scratch.size() < mesh.size()) scratch.resize(mesh.size());
  std::copy(mesh.begin(), mesh.end(), scratch.begin());
}
}  // namespace

void CharFader::SetCharAlpha(int index, uint8_t a) {
  charIndex = index;
  alpha = a;
  markGraphicDirty();
}

// An index of -1 turns the effect off. Vertices are put back only in whole groups of four, so an
// incomplete last group is dropped.
void CharFader::ModifyMesh(std::vector<platform::Vertex>& vertices) {
  if (!isActiveAndEnabled() || charIndex == -1) return;
  const size_t n = vertices.size();
  copyToScratch(vertices, tmpVertices);
  vertices.clear();
  for (size_t i = 0; i < n; ++i) {
    platform::Vertex& v = tmpVerticesQuad[i % 4];
    v = tmpVertices[i];
    if (static_cast<long long>(i / 4) == charIndex) v.color.a = alpha;
    if (i % 4 == 3) vertices.insert(vertices.end(), tmpVerticesQuad.begin(), tmpVerticesQuad.end());
  }
}

void CharLimiter::setNumberOfLetters(int n) {
  if (n == m_NumberOfLetters) return;
  m_NumberOfLetters = n;
  markGraphicDirty();
}

void CharLimiter::ModifyMesh(std::vector<platform::Vertex>& vertices) {
  if (!isActiveAndEnabled() || m_NumberOfLetters == -1) return;
  const size_t n = vertices.size();
  copyToScratch(vertices, tmpVertices);
  vertices.clear();
  // A negative limit other than -1 keeps nothing, like 0.
  const size_t keep = m_NumberOfLetters > 0 ? 4 * static_cast<size_t>(m_NumberOfLetters) : 0;
  // A limit of 2 keeps the first 8 vertices; a limit beyond the mesh keeps every whole quad.
  for (size_t i = 0; i < keep && i < n; ++i) {
    tmpVerticesQuad[i % 4] = tmpVertices[i];
    if (i % 4 == 3) vertices.insert(vertices.end(), tmpVerticesQuad.begin(), tmpVerticesQuad.end());
  }
}

std::u32string labelCharacters(const std::string& s) { return decodeUtf8(s); }

void TextFader::PerformAnimation() {
  currentLetterIndex = 0;
  currentCharFadeTime = 0;
}

void TextFader::OnEnable() {
  GameObject* o = gameObject();
  // A reference left empty gets a new effect, even when one is already on the object.
  if (!CharLimiter) CharLimiter = o->AddComponent<class CharLimiter>();
  // The word `class` is needed because the member of the same name hides the type.
  if (!CharFader) CharFader = o->AddComponent<class CharFader>();
  if (auto* l = CharLimiter.get()) l->setEnabled(true);
  if (auto* f = CharFader.get()) f->setEnabled(true);
  text = o->GetComponent<Text>();
  if (StartOnEnable) PerformAnimation();
}

// Once disabled, both effects leave the mesh as it is, so the whole text shows at its own alpha.
void TextFader::OnDisable() {
  if (auto* l = CharLimiter.get()) l->setEnabled(false);
  if (auto* f = CharFader.get()) f->setEnabled(false);
}

void TextFader::Update() {
  Text* label = text.get();
  if (!label) return;
  const std::u32string chars = labelCharacters(label->text());
  const int length = static_cast<int>(chars.size());
  // Spaces are passed over within the same frame and take no fade time.
  if (IgnoreWhiteSpaces) {
    for (;;) {
      if (currentLetterIndex >= length) return;
      if (chars[currentLetterIndex] != U' ') break;
      ++currentLetterIndex;
    }
  }
  auto* limiter = CharLimiter.get();
  if (!limiter) return;
  limiter->setNumberOfLetters(currentLetterIndex + 1);
  currentCharFadeTime += world().deltaTime();
  // A duration of zero gives infinity or NaN, neither below 1, so the letter finishes at once.
  const float r = currentCharFadeTime / CharFadeDuration;
  auto* fader = CharFader.get();
  if (!fader) return;
  if (r < 1) {
    // Halfway through, 0.5 * 255 is cut to 127.
    fader->SetCharAlpha(currentLetterIndex, static_cast<uint8_t>(static_cast<int>(r * 255)));
    return;
  }
  fader->SetCharAlpha(currentLetterIndex, 255);
  ++currentLetterIndex;
  // Time beyond the duration is dropped, so a long frame still finishes only one letter.
  currentCharFadeTime = 0;
  if (currentLetterIndex >= length) setEnabled(false);
}

}  // namespace vesk
