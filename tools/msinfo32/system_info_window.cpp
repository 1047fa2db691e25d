/*
 * Builds the system-information window from a list of sections and gathers the screen section from
 * Qt. Each section becomes a bold heading row spanning both columns with one child row per fact;
 * the tree is fully expanded and neither selectable nor focusable, so it reads as a fixed report.
 * ScreenFacts asks the running application for its screens, so it needs a QGuiApplication to exist
 * first.
 */
#include "system_info_window.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeySequence>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

// The tree is created without a parent and gets one once it is added to the page's layout.
SystemInfoWindow::SystemInfoWindow(const std::vector<msinfo::Section>& sections) : list_(new QTreeWidget) {
  setWindowTitle(QStringLiteral("システム情報"));
  resize(600, 460);

  list_->setColumnCount(2);
  list_->setHeaderLabels({QStringLiteral("項目"), QStringLiteral("値")});
  // Hides the expand markers beside the headings.
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setFocusPolicy(Qt::NoFocus);
  for (const msinfo::Section& section : sections) {
    auto* heading = new QTreeWidgetItem(list_, {QString::fromStdString(section.title)});
    heading->setFirstColumnSpanned(true);
    QFont bold = heading->font(0);
    bold.setBold(true);
    heading->setFont(0, bold);
    for (const msinfo::Fact& fact : section.facts) {
      new QTreeWidgetItem(heading, {QString::fromStdString(fact.name), QString::fromStdString(fact.value)});
    }
  }
  // Runs after every item is added, since it only expands items that already exist.
  list_->expandAll();
  // The name column fits its text and the value column takes the remaining width as the last
  // section.
  list_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
  // The Close button has the reject role, so it arrives as rejected.
  connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);

  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(list_);
  layout->addWidget(buttons);
  setCentralWidget(page);

  auto* close = new QAction(this);
  // Escape and the platform's close keys both close the window while it has focus.
  close->setShortcuts({QKeySequence::Close, QKeySequence(Qt::Key_Escape)});
  connect(close, &QAction::triggered, this, &QWidget::close);
  addAction(close);
}

msinfo::Section ScreenFacts() {
  msinfo::Section section{"画面", {}};
  const QList<QScreen*> screens = QGuiApplication::screens();
  for (qsizetype i = 0; i < screens.size(); ++i) {
    const QScreen* screen = screens.at(i);
    // With more than one screen each name gets a numbered prefix counted from 1; a single screen
    // keeps plain names.
    const std::string prefix = screens.size() > 1 ? "画面 " + std::to_string(i + 1) + " の" : "";
    const QSize size = screen->size();
    const qreal ratio = screen->devicePixelRatio();
    // The size is scaled by the device pixel ratio, so 1280 × 800 at a ratio of 2.0 reads as 2560
    // × 1600.
    section.facts.push_back({prefix + "解像度", QStringLiteral("%1 × %2 ピクセル")
                                                    .arg(qRound(size.width() * ratio))
                                                    .arg(qRound(size.height() * ratio))
                                                    .toStdString()});
    section.facts.push_back({prefix + "論理 DPI", QString::number(qRound(screen->logicalDotsPerInch())).toStdString()});
    section.facts.push_back(
        {prefix + "物理 DPI", QString::number(qRound(screen->physicalDotsPerInch())).toStdString()});
    section.facts.push_back({prefix + "色数", QStringLiteral("%1 ビット").arg(screen->depth()).toStdString()});
  }
  // With no screens the section still holds one unknown fact, so it never shows empty.
  if (screens.isEmpty()) section.facts.push_back({"画面", "不明"});
  return section;
}
