// The help viewer's window: one help file, an HTML document in UTF-8, shown in a scrolling text
// browser with its links followed inside the window. A file that cannot be read is explained in
// the window instead.
#pragma once

#include <QMainWindow>
#include <QString>

class QTextBrowser;

class HelpViewerWindow : public QMainWindow {
 public:
  // An empty path means that no help file was named.
  explicit HelpViewerWindow(const QString& helpFile);

  QTextBrowser* Browser() const { return browser_; }
  // Whether the help file was read; otherwise the window shows why not.
  bool Loaded() const { return loaded_; }

 private:
  void ShowProblem(const QString& problem, const QString& helpFile);

  QTextBrowser* browser_;
  bool loaded_ = false;
};
