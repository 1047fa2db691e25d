// How the designer writes its figures, in the list, the charts and their tips alike: counts with
// thousands grouped by commas, means with two decimals, shares as per cent.
#pragma once

#include <QLocale>
#include <QString>
#include <cstdint>

namespace designer {

// The locale whose digits and separators every figure is written in; a chart whose axis labels
// are counts writes them in it too (QChart::setLocale with localizeNumbers).
QLocale FigureLocale();

// 1234567 as "1,234,567".
QString CountText(std::uint64_t count);
// A mean of pushes: 4.125 as "4.13".
QString MeanText(double mean);
// `part` of `whole` as per cent with two decimals; a share too small for them as "< 0.01%", so that
// no count that is there reads as none.
QString ShareText(std::uint64_t part, std::uint64_t whole);

}  // namespace designer
