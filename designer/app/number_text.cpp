/*
 * Writes the designer's figures as text, each through one fixed locale from FigureLocale: counts,
 * means to two decimals, and shares as per cent.
 */
#include "app/number_text.h"

#include <cmath>

namespace designer {
namespace {

constexpr int kDecimals = 2;
constexpr double kPercent = 100;

}  // namespace

QLocale FigureLocale() {
  QLocale locale(QLocale::Japanese, QLocale::Japan);
  locale.setNumberOptions(QLocale::DefaultNumberOptions);
  return locale;
}

QString CountText(std::uint64_t count) { return FigureLocale().toString(static_cast<qulonglong>(count)); }

QString MeanText(double mean) { return FigureLocale().toString(mean, 'f', kDecimals); }

QString ShareText(std::uint64_t part, std::uint64_t whole) {
  const double percent = whole == 0 ? 0 : kPercent * static_cast<double>(part) / static_cast<double>(whole);
  const double least = std::pow(10.0, -kDecimals);
  // least is 10 to the power -2, so 0.01: a part of 1 in a whole of 1,000,000 is 0.0001 per cent
  // and reads "< 0.01%", not "0.00%"; a zero whole gives 0.00%.
  if (part > 0 && percent < least) return QStringLiteral("< %1%").arg(FigureLocale().toString(least, 'f', kDecimals));
  return FigureLocale().toString(percent, 'f', kDecimals) + QLatin1Char('%');
}

}  // namespace designer
