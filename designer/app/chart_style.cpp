/*
 * Applies the look the designer's charts share: one font for the title, the legend and every axis
 * the chart holds at the call, the legend on top, thin margins and square corners.
 */
#include "app/chart_style.h"

#include <QAbstractAxis>
#include <QLegend>

namespace designer {

void StyleChart(QChart& chart, const QFont& font) {
  chart.setTitleFont(font);
  chart.legend()->setFont(font);
  chart.legend()->setAlignment(Qt::AlignTop);
  for (QAbstractAxis* axis : chart.axes()) {
    axis->setLabelsFont(font);
    axis->setTitleFont(font);
  }
  chart.setMargins(QMargins(4, 4, 4, 4));
  chart.setBackgroundRoundness(0);
}

}  // namespace designer
