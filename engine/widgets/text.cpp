/*
 * Lays a label's string out into quads in the object's local space, one per character, and adds
 * the visible ones to the draw list. rebuild decodes the text, picks a font face, measures glyphs,
 * breaks and aligns the lines, then lets the object's MeshEffects change the vertices. The result
 * is cached: textHeight, vertices and emit ask stale first and rebuild when needed. quadTextures_
 * runs parallel to verts_, one texture to four vertices, which emit relies on.
 */
#include "engine/widgets/text.h"

#include <algorithm>

#include "engine/field_readers.h"
#include "engine/line_break.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "engine/utf8.h"
#include "engine/widgets/draw_helpers.h"
#include "engine/world.h"

namespace vesk {

namespace {

// An unknown face name leads to a guess from the characters. The first Hangul or kana decides at
// once; Han and full-width characters are just remembered, since kana may still follow, as in
// Japanese text that opens with kanji.
platform::FontFace faceFor(const std::string& face, const std::u32string& text, World* world) {
  if (face == "latin") return platform::FontFace::Latin;
  if (face == "ja") return platform::FontFace::Japanese;
  if (face == "ko") return platform::FontFace::Korean;
  if (face == "zh-Hant") return platform::FontFace::TraditionalChinese;
  bool han = false;
  for (char32_t c : text) {
    if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F))
      return platform::FontFace::Korean;
    if (c >= 0x3040 && c <= 0x30FF) return platform::FontFace::Japanese;
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xFF00 && c <= 0xFFEF)) han = true;
  }
  if (!han) return platform::FontFace::Latin;
  std::string lang = (world && world->platform().system) ? world->platform().system->language() : "";
  // Han characters alone do not tell Chinese from Japanese, so the system language settles it:
  // "zh-TW" gives TraditionalChinese, "ja" gives Japanese.
  return lang.rfind("zh", 0) == 0 ? platform::FontFace::TraditionalChinese : platform::FontFace::Japanese;
}

// The language whose line breaking rules a face's text follows.
const char* languageOf(platform::FontFace face) {
  switch (face) {
    case platform::FontFace::Japanese: return "ja";
    case platform::FontFace::Korean: return "ko";
    case platform::FontFace::TraditionalChinese: return "zh-Hant";
    case platform::FontFace::Latin: break;
  }
  return "en";
}

}  // namespace

using widgets_detail::offCanvas;
using widgets_detail::rgba;

void Text::setText(const std::string& t) {
  if (t == text_) return;
  text_ = t;
  dirty_ = true;
}

void Text::setFontSize(int size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  dirty_ = true;
}

// color is a public field and the size comes from the layout, so both are compared with what was
// last built. Changes to alignment, spacing or face are not noticed here and need
// SetVerticesDirty.
bool Text::stale() {
  if (dirty_ || !(color == builtColor_)) return true;
  GameObject* o = gameObject();
  if (!o) return false;
  Vec2 s = o->sizeInLayout();
  return s.x != builtSize_.x || s.y != builtSize_.y;
}

float Text::textHeight() {
  if (stale()) rebuild();
  return textHeight_;
}

void Text::rebuild() {
  dirty_ = false;
  builtColor_ = color;
  verts_.clear();
  quadTextures_.clear();
  World* w = gameObject() ? &gameObject()->world() : World::current();
  platform::Graphics* g = w ? w->platform().graphics : nullptr;
  // A label shows at most kMaxLabelBytes of its text (cut at a character's
  // start): laying out megabytes would take seconds every time it changes.
  std::size_t shown = text_.size();
  if (shown > kMaxLabelBytes) {
    shown = kMaxLabelBytes;
    while (shown > 0 && (static_cast<unsigned char>(text_[shown]) & 0xC0) == 0x80) --shown;
    Log::warning("the label " + (gameObject() ? gameObject()->name() : std::string("?")) + " holds " +
                 std::to_string(text_.size()) + " bytes of text; only the first " + std::to_string(shown) +
                 " are shown (at most " + std::to_string(kMaxLabelBytes) + ")");
  }
  std::u32string cps = decodeUtf8(shown == text_.size() ? text_ : text_.substr(0, shown));
  platform::FontFace face = faceFor(this->face, cps, w);
  int px = std::max(1, fontSize_);
  platform::FontMetrics fm;
  if (g) fm = g->fontMetrics(face, px);
  // Without graphics or usable metrics, sizes derived from px still give the text a layout and a
  // height.
  if (!fm.ok) fm = platform::FontMetrics{px * 0.8f, px * 0.2f, px * 1.2f, true};
  float lineH = fm.lineHeight * lineSpacing;

  GameObject* o = gameObject();
  Vec2 size = o ? o->sizeInLayout() : Vec2{1000, 200};
  builtSize_ = size;
  Vec2 pivot = o ? o->rect.pivot : Vec2{0.5f, 0.5f};
  float left = -pivot.x * size.x, top = -pivot.y * size.y;

  struct Glyph {
    platform::GlyphInfo info;
    char32_t cp;
  };
  std::vector<Glyph> glyphs;
  glyphs.reserve(cps.size());
  for (char32_t cp : cps) {
    platform::GlyphInfo gi;
    bool invisible = cp == '\n' || isInvisibleFormatChar(cp);
    if (!invisible && g) gi = g->glyph(face, px, cp);
    // A visible character whose glyph is not ok still takes half the font size, 22 at 44, while
    // line breaks and format characters take no room.
    if (!gi.ok) gi.advance = invisible ? 0 : px * 0.5f;
    // One entry per code point, invisible ones too, so the line spans index cps and glyphs alike.
    glyphs.push_back({gi, cp});
  }
  // Break into lines by the rules of the text's language (engine/line_break.h).
  std::vector<float> advances;
  advances.reserve(glyphs.size());
  for (const Glyph& gl : glyphs) advances.push_back(gl.info.advance);
  std::vector<LineSpan> lines = wrapLines(cps, advances, size.x, languageOf(face));

  // Each line's top below the first: a paragraph's end (a line closed by a
  // line break) adds the paragraph spacing before the next line.
  float paraGap = lineH * std::max(0.0f, paragraphSpacing);
  std::vector<float> lineTop(lines.size(), 0);
  for (size_t li = 1; li < lines.size(); ++li) {
    const LineSpan& prev = lines[li - 1];
    // The length test keeps an empty span from reading the character before it. With lineH 48 and
    // paragraphSpacing 0.5, the line after a paragraph starts 72 below the last one.
    bool paragraphEnd = prev.end > prev.begin && cps[prev.end - 1] == '\n';
    lineTop[li] = lineTop[li - 1] + lineH + (paragraphEnd ? paraGap : 0);
  }
  float blockH = lines.empty() ? 0 : lineTop.back() + lineH;
  textHeight_ = blockH;
  float y = top;
  switch (alignment) {
    case TextAlign::MiddleLeft:
    case TextAlign::MiddleCenter:
    case TextAlign::MiddleRight:
      // A block of 96 in a box of 200 starts 52 down; one taller than the box spills over equally
      // at both ends.
      y = top + (size.y - blockH) / 2;
      break;
    case TextAlign::LowerCenter:
      y = top + size.y - blockH;
      break;
    default:
      break;
  }
  Rgba8 col = rgba(color);
  verts_.reserve(glyphs.size() * 4);
  for (size_t li = 0; li < lines.size(); ++li) {
    float x = left + lines[li].indent;
    float lw = lines[li].indent + lines[li].width;
    switch (alignment) {
      case TextAlign::UpperCenter:
      case TextAlign::MiddleCenter:
      case TextAlign::LowerCenter:
        // lw counts the indent, so it is added back to find the first glyph: in a width of 1000,
        // an indent of 40 and a line of 500 start at left + 230 + 40.
        x = left + (size.x - lw) / 2 + lines[li].indent;
        break;
      case TextAlign::UpperRight:
      case TextAlign::MiddleRight:
        x = left + size.x - lw + lines[li].indent;
        break;
      default:
        break;
    }
    // Extra line spacing is split above and below the text: a font line height of 48 at
    // lineSpacing 1.5 gives a lineH of 72 and moves the baseline down 12.
    float baseline = y + lineTop[li] + fm.ascent + (lineH - fm.lineHeight) / 2;
    for (size_t i = lines[li].begin; i < lines[li].end; ++i) {
      const auto& gl = glyphs[i];
      float gx0 = x + gl.info.minX, gy0 = baseline - gl.info.maxY;
      float gx1 = gx0 + gl.info.width, gy1 = gy0 + gl.info.height;
      // Characters with nothing to draw become a quad of no area instead of being left out, so
      // quads, textures and characters keep the same index.
      if (!gl.info.ok || gl.info.width <= 0) gx1 = gx0, gy1 = gy0;
      verts_.push_back({gx0, gy0, col, 0, 0});
      verts_.push_back({gx1, gy0, col, 1, 0});
      verts_.push_back({gx1, gy1, col, 1, 1});
      verts_.push_back({gx0, gy1, col, 0, 1});
      quadTextures_.push_back(gl.info.ok ? gl.info.texture : platform::kNoTexture);
      x += gl.info.advance;
    }
  }
  // The mesh effects on this object, in order.
  if (o) {
    size_t before = verts_.size();
    for (auto& c : o->components()) {
      // Effects edit verts_ in place, each working on the result of the one before. textHeight_ is
      // already set, so they do not alter it.
      if (auto* fx = dynamic_cast<MeshEffect*>(c.get()); fx && fx->isActiveAndEnabled()) fx->ModifyMesh(verts_);
    }
    (void)before;
  }
}

const std::vector<platform::Vertex>& Text::vertices() {
  if (stale()) rebuild();
  return verts_;
}

void Text::emit(platform::DrawList& list, const Affine& t) {
  GameObject* o = gameObject();
  Vec2 c[4];
  o->corners(t, c);
  // Tested before the rebuild, so a label off the canvas costs no layout here.
  if (offCanvas(c)) return;
  if (stale()) rebuild();
  if (verts_.empty()) return;
  // Effects may drop quads but keep the order, so quad i of the result
  // belongs to the i-th character whose quad survived. Effects here only
  // drop trailing quads, so the texture list lines up from the start.
  size_t quads = verts_.size() / 4;
  for (size_t q = 0; q < quads && q < quadTextures_.size(); ++q) {
    platform::TextureId tex = quadTextures_[q];
    const platform::Vertex* v = &verts_[q * 4];
    if (tex == platform::kNoTexture || v[0].x == v[2].x || v[0].color.a == 0) continue;
    platform::DrawItem& item = list.add();
    item.texture = tex;
    item.vertices.resize(4);
    for (int k = 0; k < 4; ++k) {
      // The cached vertices are local, so moving the object needs no rebuild.
      Vec2 p = t.apply({v[k].x, v[k].y});
      item.vertices[k] = {p.x, p.y, v[k].color, v[k].u, v[k].v};
    }
  }
}

bool FieldTraits<TextAlign>::read(const ContentNode& n, TextAlign& out, FieldContext& ctx, std::string* err) {
  static const std::pair<const char*, TextAlign> names[] = {
      {"upper-left", TextAlign::UpperLeft},     {"upper-center", TextAlign::UpperCenter},
      {"middle-left", TextAlign::MiddleLeft},   {"middle-center", TextAlign::MiddleCenter},
      {"lower-center", TextAlign::LowerCenter}, {"upper-right", TextAlign::UpperRight},
      {"middle-right", TextAlign::MiddleRight}};
  std::string s;
  if (!FieldTraits<std::string>::read(n, s, ctx, err)) return false;
  for (auto& [name, a] : names) {
    if (s == name) {
      out = a;
      return true;
    }
  }
  *err = "unknown alignment \"" + s + "\" (upper-left, upper-center, upper-right, middle-left, middle-center, middle-right, lower-center)";
  return false;
}

void registerTextType(TypeRegistry& reg) {
  // The text and fontSize fields are bound to the members, not the setters; dirty_ starts out
  // true, so the first use still builds the label.
  reg.add<Text>("Text")
      .base<Graphic>()
      .field("text", &Text::text_)
      .field("fontSize", &Text::fontSize_)
      .field("alignment", &Text::alignment)
      .field("lineSpacing", &Text::lineSpacing)
      .field("paragraphSpacing", &Text::paragraphSpacing)
      .field("face", &Text::face);
}

}  // namespace vesk
