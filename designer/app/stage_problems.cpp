/*
 * Builds one line of a stage's problems, joined by "、": whether it cannot be scrambled, row
 * findings grouped by their problems, the record's state and any identical stage. The result is
 * empty when there are none.
 */
#include "app/stage_problems.h"

#include <QStringList>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "model/messages.h"

namespace designer {
namespace {

QString RowProblemText(checker::RowProblem problem) {
  switch (problem) {
    case checker::RowProblem::Missing: return QStringLiteral("なし");
    case checker::RowProblem::Short: return QStringLiteral("5文字未満");
    case checker::RowProblem::Long: return QStringLiteral("6文字以上");
    // NotDigits, and any value outside the enum, reaches the text after the switch.
    case checker::RowProblem::NotDigits: break;
  }
  return QStringLiteral("数字以外");
}

}  // namespace

QString ProblemsText(const StageSet& set, int index) {
  QStringList problems;
  if (!set.Scramblable(index)) problems.append(QString::fromStdString(CannotScrambleText()));
  // Rows with the same problems together: "2・3・4・5行目（なし）".
  std::vector<std::pair<std::vector<checker::RowProblem>, QStringList>> rows;
  for (const checker::RowFinding& finding : set.RowFindings(index)) {
    // Groups are found by their whole list of problems and kept in order of first appearance. Rows
    // 2 and 3 both Missing and row 4 Short give "2・3行目（なし）、4行目（5文字未満）".
    auto same = std::ranges::find(rows, finding.problems, &decltype(rows)::value_type::first);
    if (same == rows.end()) same = rows.insert(rows.end(), {finding.problems, {}});
    same->second.append(QString::number(finding.row));
  }
  for (const auto& [kinds, numbers] : rows) {
    QStringList what;
    for (const checker::RowProblem problem : kinds) what.append(RowProblemText(problem));
    problems.append(
        QStringLiteral("%1行目（%2）").arg(numbers.join(QStringLiteral("・")), what.join(QStringLiteral("・"))));
  }
  const std::optional<bool> beatable = set.RecordBeatable(index);
  // No answer yet gives "not measured" and false gives "cannot be beaten"; a beatable record adds
  // nothing.
  if (!beatable)
    problems.append(QStringLiteral("記録は未測定"));
  else if (!*beatable)
    problems.append(QStringLiteral("記録を破れない"));
  // The stage number that SameAs returns is put into the text as it is.
  if (const std::optional<std::int16_t> same = set.SameAs(index))
    problems.append(QStringLiteral("ステージ%1と同じ").arg(*same));
  return problems.join(QStringLiteral("、"));
}

}  // namespace designer
