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

}  // namespace

QFont ToQFont(const Font& font) {
  QString family = ToQString(font.Name);
  for (const Substitute& substitute : kSubstitutes) {
    if (substitute.designName == font.Name) family = QString::fromLatin1(substitute.installed);
  }
  QFont result(family);
  result.setPixelSize(PointsToPixels(font.Size));
  result.setBold(font.Bold);
  result.setItalic(font.Italic);
  result.setUnderline(font.Underline);
  return result;
}

}  // namespace detail
}  // namespace forms
