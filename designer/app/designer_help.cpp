/*
 * Builds the designer's help menu and the two windows it opens. The manual is read as plain text
 * from a file in the program's own folder each time it is asked for, and it is shown in a modal
 * dialog with a close button. The about box names the program with its build's version. Both menu
 * items carry object names, and the manual's item takes the platform's help key.
 */
#include "app/designer_help.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace designer {
namespace {

// Written by the build beside the program from the manual page.
constexpr char kHelpFile[] = "ringshift-designer.txt";

void ShowHelp(QWidget& parent) {
  QDialog dialog(&parent);
  dialog.setObjectName(QStringLiteral("help"));
  dialog.setWindowTitle(QStringLiteral("ステージデザイナーのヘルプ"));
  auto* text = new QTextBrowser(&dialog);
  text->setPlainText(DesignerHelpText());
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
  // The Close button has the reject role, so its rejected signal closes the dialog.
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(text);
  layout->addWidget(buttons);
  dialog.resize(640, 480);
  dialog.exec();
}

void ShowAbout(QWidget& parent) {
  QMessageBox::about(&parent, QStringLiteral("ステージデザイナーについて"),
                     QStringLiteral("霧紋（きりもん）ステージデザイナー %1\n\n"
                                    "ステージを描き、その難しさを測り、ゲームが読む形で保存します。")
                         .arg(QStringLiteral(RINGSHIFT_VERSION)));
}

}  // namespace

QString DesignerHelpText() {
  // The path starts from the executable's folder, not the working directory, so the file is found
  // wherever the program is started from.
  QFile file(QCoreApplication::applicationDirPath() + '/' + kHelpFile);
  // A file that cannot be opened gives a line naming its full path instead of an empty text.
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("ヘルプのファイル %1 が読めません。").arg(file.fileName());
  // Each paragraph is one line of the file; a blank line between them.
  return QString::fromUtf8(file.readAll());
}

void AddHelpMenu(QMainWindow& window) {
  QMenu& help = *window.menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
  QAction* manual = help.addAction(QStringLiteral("ステージデザイナーのヘルプ(&H)"));
  manual->setObjectName(QStringLiteral("help"));
  manual->setShortcut(QKeySequence::HelpContents);
  QObject::connect(manual, &QAction::triggered, &window, [&window] { ShowHelp(window); });
  QAction* about = help.addAction(QStringLiteral("バージョン情報(&A)"));
  about->setObjectName(QStringLiteral("about"));
  QObject::connect(about, &QAction::triggered, &window, [&window] { ShowAbout(window); });
}

}  // namespace designer
