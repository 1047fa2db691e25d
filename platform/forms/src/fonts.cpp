#include <QFontMetrics>

#include <cmath>
#include <string_view>

#include "qt_values.h"

namespace forms {

int PointsToPixels(double points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

namespace detail {
namespace {

struct Substitute {
  std::string_view designName;
  const char* installed;
};

// The Japanese system fonts that forms name, and the installed fonts of the same build
// (proportional or fixed, gothic or mincho) that draw them.
constexpr Substitute kSubstitutes[] = {
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"ＭＳ ゴシック", "IPAGothic"},
    {"ＭＳ Ｐ明朝", "IPAPMincho"},
    {"ＭＳ 明朝", "IPAMincho"},
};

// The system fonts are exactly one em from the top of a line to the top of the next, with 220/256
// of the em above the baseline; the substitutes are taller, so their own pitch would push a
// label's lines down.
constexpr double kDesignAscentPerEm = 220.0 / 256.0;

const Substitute* SubstituteFor(const std::string& designName) {
  for (const Substitute& substitute : kSubstitutes) {
    if (substitute.designName == designName) return &substitute;
  }
  return nullptr;
}

}  // namespace
}  // namespace detail

QFont ToQFont(const Font& font) {
  const detail::Substitute* substitute = detail::SubstituteFor(font.Name);
  QFont result(substitute != nullptr ? QString::fromLatin1(substitute->installed) : detail::ToQString(font.Name));
  result.setPixelSize(PointsToPixels(font.Size));
  result.setBold(font.Bold);
  result.setItalic(font.Italic);
  result.setUnderline(font.Underline);
  return result;
}

namespace detail {

LinePitch LinesOf(const Font& font) {
  if (SubstituteFor(font.Name) != nullptr) {
    const int pixels = PointsToPixels(font.Size);
    return {pixels, static_cast<int>(std::lround(pixels * kDesignAscentPerEm))};
  }
  const QFontMetrics metrics(ToQFont(font));
  return {metrics.lineSpacing(), metrics.ascent()};
}

}  // namespace detail
}  // namespace forms
