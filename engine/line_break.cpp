#include "engine/line_break.h"

#include <linebreak.h>

#include <algorithm>
#include <mutex>

namespace vesk {
namespace {

bool isHangul(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
         (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xD7B0 && c <= 0xD7FF);
}

bool isLineBreakChar(char32_t c) {
  return c == '\n' || c == '\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Not drawn at the end of a line: the width of a line leaves them out.
bool isBlank(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || isLineBreakChar(c); }

// Japanese kinsoku: characters that may not begin a line.
bool mayNotStartLine(char32_t c) {
  static constexpr std::u32string_view kSet =
      U"）〕］｝〉》」』】〙〗〟’”｠»)]}"
      U"、。，．,.：；:;？！?!‼⁇⁈⁉・･"
      U"ーヽヾゝゞ々〻"
      U"ァィゥェォッャュョヮヵヶぁぃぅぇぉっゃゅょゎゕゖ"
      U"ｧｨｩｪｫｯｬｭｮｰ"
      U"…‥〜～゠–";
  if (c >= 0x31F0 && c <= 0x31FF) return true;  // small katakana for Ainu
  return kSet.find(c) != std::u32string_view::npos;
}

// Japanese kinsoku: characters that may not end a line.
bool mayNotEndLine(char32_t c) {
  static constexpr std::u32string_view kSet = U"（〔［｛〈《「『【〘〖〝‘“｟«([{";
  return kSet.find(c) != std::u32string_view::npos;
}

bool isBullet(char32_t c) {
  static constexpr std::u32string_view kSet = U"•‣⁃●◦▪■・･";
  return kSet.find(c) != std::u32string_view::npos;
}

bool isDash(char32_t c) { return c == '-' || c == 0x2010 || c == 0x2013 || c == 0x2014 || c == 0x2015 || c == 0x2212; }

std::string unibreakLanguage(std::string_view language) {
  std::string lang(language.substr(0, language.find_first_of("-_")));
  std::transform(lang.begin(), lang.end(), lang.begin(), [](unsigned char ch) { return std::tolower(ch); });
  return lang;
}

}  // namespace

bool isInvisibleFormatChar(char32_t c) {
  return (c >= 0x200B && c <= 0x200F) || (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF || c == 0x00AD;
}

std::vector<LineBreak> lineBreaks(const std::u32string& text, std::string_view language) {
  const size_t n = text.size();
  std::vector<LineBreak> out(n, LineBreak::None);
  if (n == 0) return out;
  static std::once_flag once;
  std::call_once(once, init_linebreak);

  // The breaking library takes U+FFFF for the end of the text (and then stops
  // the game on an assertion), and its rules know only Unicode scalar values:
  // U+FFFF, surrogates and numbers past U+10FFFF are asked about as U+FFFD.
  std::vector<utf32_t> cps(text.begin(), text.end());
  for (utf32_t& c : cps)
    if (c == 0xFFFF || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  std::vector<char> brks(n);
  std::string lang = unibreakLanguage(language);
  set_linebreaks_utf32(cps.data(), n, lang.empty() ? nullptr : lang.c_str(), brks.data());

  for (size_t i = 0; i < n; ++i) {
    if (brks[i] == LINEBREAK_MUSTBREAK) {
      out[i] = isLineBreakChar(text[i]) ? LineBreak::Mandatory : LineBreak::Allowed;
    } else if (brks[i] == LINEBREAK_ALLOWBREAK) {
      out[i] = LineBreak::Allowed;
    }
  }
  // The tailoring: each rule only takes away a place where a line could end.
  for (size_t i = 0; i + 1 < n; ++i) {
    if (out[i] != LineBreak::Allowed) continue;
    char32_t a = text[i], b = text[i + 1];
    bool glued = (isHangul(a) || isHangul(b)) && !isBlank(a);
    if (glued || mayNotStartLine(b) || mayNotEndLine(a)) out[i] = LineBreak::None;
  }
  // A signature: "- I." never leaves its dash at the end of a line.
  for (size_t i = 0; i + 2 < n; ++i) {
    if (isDash(text[i]) && (text[i + 1] == ' ' || text[i + 1] == 0x00A0) && !isBlank(text[i + 2])) {
      out[i] = LineBreak::None;
      out[i + 1] = LineBreak::None;
    }
  }
  // A word joiner holds the characters on both sides together.
  for (size_t i = 0; i < n; ++i) {
    if (text[i] != 0x2060) continue;
    if (out[i] == LineBreak::Allowed) out[i] = LineBreak::None;
    if (i > 0 && out[i - 1] == LineBreak::Allowed) out[i - 1] = LineBreak::None;
  }
  for (size_t i = 0; i < n; ++i) {
    if (!isBullet(text[i])) continue;
    for (size_t k = i; k + 1 < n && out[k] != LineBreak::Mandatory; ++k) {
      out[k] = LineBreak::None;
      if (!isBlank(text[k + 1])) break;
    }
  }
  return out;
}

std::vector<LineSpan> wrapLines(const std::u32string& text, const std::vector<float>& advances, float maxWidth,
                                std::string_view language) {
  const size_t n = text.size();
  std::vector<LineBreak> breaks = lineBreaks(text, language);
  auto adv = [&](size_t i) { return i < advances.size() ? advances[i] : 0.0f; };
  std::vector<LineSpan> lines;

  size_t begin = 0;
  auto drawnWidth = [&](size_t from, size_t to) {
    while (to > from && isBlank(text[to - 1])) --to;
    float w = 0;
    for (size_t k = from; k < to; ++k) w += adv(k);
    return w;
  };
  // A paragraph that starts with a bullet (after any blanks) hangs its
  // wrapped lines under the first character after the bullet and its blanks.
  float hang = 0, indent = 0;
  auto startParagraph = [&](size_t at) {
    hang = indent = 0;
    size_t k = at;
    while (k < n && isBlank(text[k]) && !isLineBreakChar(text[k])) ++k;
    if (k >= n || !isBullet(text[k])) return;
    ++k;
    while (k < n && isBlank(text[k]) && !isLineBreakChar(text[k])) ++k;
    if (k >= n || isLineBreakChar(text[k])) return;
    for (size_t j = at; j < k; ++j) hang += adv(j);
    if (hang >= maxWidth) hang = 0;  // no room left beside the bullet: no hang
  };
  auto endLine = [&](size_t end) {
    lines.push_back({begin, end, drawnWidth(begin, end), indent});
    begin = end;
    indent = hang;
  };
  startParagraph(0);

  // The advances of [begin, i); a blank before character i is inside the line.
  float width = 0;
  size_t i = 0;
  while (i < n) {
    if (breaks[i] == LineBreak::Mandatory) {
      endLine(i + 1);
      startParagraph(begin);
      i = begin;
      width = 0;
      continue;
    }
    float a = adv(i);
    if (!isBlank(text[i]) && i > begin && indent + width + a > maxWidth) {
      // Character i does not fit: end the line at the last place allowed
      // before it, or cut the word right here when there is none.
      size_t cut = i;
      for (size_t k = i; k > begin; --k) {
        if (breaks[k - 1] == LineBreak::Allowed) {
          cut = k;
          break;
        }
      }
      endLine(cut);
      i = begin;  // the moved word is measured again on its new line
      width = 0;
      continue;
    }
    width += a;
    ++i;
  }
  if (begin < n || lines.empty()) endLine(n);
  return lines;
}

}  // namespace vesk
