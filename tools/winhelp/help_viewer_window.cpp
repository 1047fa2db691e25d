/*
 * Loads a help file into the viewer's text browser after checking, in order, that a path was
 * given, that it names a regular file, that it is not too large and that it opens. The first check
 * that fails shows an explanatory page through ShowProblem and leaves loaded_ false. A file that
 * loads takes its window title from the HTML title, else from its file name.
 */
#include "help_viewer_window.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QTextBrowser>
#include <QTextDocument>

namespace {

// Help files are small; anything far larger is not one, and reading it would only stall.
constexpr qint64 kLargestHelpFile = qint64{16} * 1024 * 1024;

}  // namespace

HelpViewerWindow::HelpViewerWindow(const QString& helpFile) : browser_(new QTextBrowser(this)) {
  setCentralWidget(browser_);
  resize(640, 720);
  // Links inside the help are followed in the browser; external links are not opened.
  browser_->setOpenLinks(true);
  browser_->setOpenExternalLinks(false);

  auto* close = new QAction(this);
  close->setShortcuts({QKeySequence::Close, QKeySequence(Qt::Key_Escape)});
  connect(close, &QAction::triggered, this, &QWidget::close);
  addAction(close);

  if (helpFile.isEmpty()) {
    ShowProblem(QStringLiteral("ヘルプ ファイルが指定されていません。"), helpFile);
    return;
  }
  const QFileInfo info(helpFile);
  if (!info.isFile()) {
    ShowProblem(QStringLiteral("ヘルプ ファイルが見つかりません。"), helpFile);
    return;
  }
  // Checked before opening, so a file over the limit is never read.
  if (info.size() > kLargestHelpFile) {
    ShowProblem(QStringLiteral("ヘルプ ファイルとして読むには大きすぎます。"), helpFile);
    return;
  }
  QFile file(helpFile);
  if (!file.open(QIODevice::ReadOnly)) {
    ShowProblem(QStringLiteral("ヘルプ ファイルを読めません: %1").arg(file.errorString()), helpFile);
    return;
  }
  // The file's own folder lets relative links and images resolve beside it.
  browser_->setSearchPaths({info.absolutePath()});
  // The read is capped at the limit even if the file grew after the size check.
  browser_->setHtml(QString::fromUtf8(file.read(kLargestHelpFile)));
  const QString title = browser_->document()->metaInformation(QTextDocument::DocumentTitle);
  setWindowTitle(title.isEmpty() ? info.fileName() : title);
  loaded_ = true;
}

void HelpViewerWindow::ShowProblem(const QString& problem, const QString& helpFile) {
  setWindowTitle(QStringLiteral("ヘルプ"));
  QString text = QStringLiteral("<h2>ヘルプを表示できません</h2><p>%1</p>").arg(problem.toHtmlEscaped());
  // Escaping keeps a path with < or & shown literally; an empty path gets no file line.
  if (!helpFile.isEmpty()) text += QStringLiteral("<p>ファイル: <code>%1</code></p>").arg(helpFile.toHtmlEscaped());
  browser_->setHtml(text);
}
