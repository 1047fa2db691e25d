// The look that the designer's charts share: their colours and their text in the designer's font.
#pragma once

#include <QChart>
#include <QColor>
#include <QFont>

namespace designer {

inline const QColor kWorstColour(200, 60, 60);
inline const QColor kMeanColour(40, 100, 200);
inline const QColor kDealtColour(30, 150, 80);
inline const QColor kSelectedColour(90, 90, 90);

// Title, legend and every axis of the chart written in `font`, the legend at the top.
void StyleChart(QChart& chart, const QFont& font);

}  // namespace designer
