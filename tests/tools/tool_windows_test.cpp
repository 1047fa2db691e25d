/*
 * Builds the help viewer and system-information windows on the offscreen platform and checks what
 * they show: titles, topics read from the shipped help files, the page explaining a file that
 * cannot be shown, and the sections listed for this machine. Each window is also grabbed to a PNG
 * beside the test and must show more than one colour, so a window that paints blank fails.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTextBrowser>
#include <QTreeWidget>
#include <memory>

#include "global_environment.h"
#include "help_viewer_window.h"
#include "system_info_window.h"

namespace {

// The application lives from before the first test to after the last, and ends before the
// program's exit handlers run, which is when Qt's own globals go away.
class ApplicationEnvironment : public ::testing::Environment {
 public:
  // QApplication keeps references to argc and argv, so both are members that outlive it instead of
  // locals of SetUp.
  void SetUp() override { application_ = std::make_unique<QApplication>(argc_, argv_); }
  void TearDown() override { application_.reset(); }

 private:
  int argc_ = 1;
  // Seventeen letters and the terminating zero fill the 18 chars exactly.
  char name_[18] = "tool_windows_test";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> application_;
};
// The initialiser runs during static initialisation, before main starts the tests.
[[maybe_unused]] const ::testing::Environment* const kApplication =
    test_support::AddGlobalEnvironment<ApplicationEnvironment>();

// The window as the screen would show it, kept beside the test for people to look at; true when
// it shows more than one colour.
bool GrabShowsSomething(QWidget& window, const QString& file) {
  window.show();
  // Lets the layout and paint events queued by show run before the grab.
  QApplication::processEvents();
  const QImage image = window.grab().toImage();
  image.save(file);
  const QRgb first = image.pixel(0, 0);
  // Every fourth pixel in each direction is read, about a sixteenth of the image; a window of one
  // flat colour returns false.
  for (int y = 0; y < image.height(); y += 4) {
    for (int x = 0; x < image.width(); x += 4) {
      if (image.pixel(x, y) != first) return true;
    }
  }
  return false;
}

TEST(ToolWindows, HelpViewerShowsTheGamesHelp) {
  // The folder macro is a string literal, so it joins the file name at compile time.
  HelpViewerWindow window(QStringLiteral(RINGSHIFT_HELP_FOLDER "/ringshift.hlp"));
  ASSERT_TRUE(window.Loaded());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("霧紋（きりもん）のヘルプ"));
  const QString text = window.Browser()->toPlainText();
  // Each topic must appear in the browser's plain text, so dropping a section from the help file
  // fails with that topic named.
  for (const char* topic :
       {"ゲームの目的", "スペース", "回り込み", "Ctrl+F", "Ctrl+B", "Ctrl+M", "Ctrl+N", "ハイスコア", "名前"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(topic))) << topic;
  }
  // Matches the size the constructor sets with resize.
  EXPECT_EQ(window.size(), QSize(640, 720));
  EXPECT_TRUE(GrabShowsSomething(window, "winhelp_ringshift.png"));
}

TEST(ToolWindows, HelpViewerShowsTheApplicationHelp) {
  HelpViewerWindow window(QStringLiteral(RINGSHIFT_HELP_FOLDER "/sorbane.HLP"));
  ASSERT_TRUE(window.Loaded());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("霧紋（きりもん） アプリケーション ヘルプ"));
  EXPECT_TRUE(window.Browser()->toPlainText().contains(QStringLiteral("F1")));
}

TEST(ToolWindows, HelpViewerExplainsAFileItCannotShow) {
  struct Case {
    QString file;
    QString reason;
  };
  const Case cases[] = {
      {QStringLiteral("/no/such/folder/ringshift.hlp"), QStringLiteral("見つかりません")},
      {QStringLiteral(RINGSHIFT_HELP_FOLDER), QStringLiteral("見つかりません")},
      {QString(), QStringLiteral("指定されていません")},
  };
  for (const Case& c : cases) {
    HelpViewerWindow window(c.file);
    EXPECT_FALSE(window.Loaded());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ヘルプ"));
    const QString text = window.Browser()->toPlainText();
    EXPECT_TRUE(text.contains(c.reason)) << text.toStdString();
    EXPECT_TRUE(text.contains(c.file)) << text.toStdString();
  }
  // The explanation page must also paint something visible.
  HelpViewerWindow missing(QStringLiteral("/no/such/folder/ringshift.hlp"));
  EXPECT_TRUE(GrabShowsSomething(missing, "winhelp_missing.png"));
}

TEST(ToolWindows, SystemInformationListsItsSectionsAndTheScreen) {
  // ScreenFacts sits outside msinfo and needs the application's screens, so it is appended here
  // the same way the tool's main does.
  std::vector<msinfo::Section> sections = msinfo::CollectMachineFacts();
  sections.push_back(ScreenFacts());
  SystemInfoWindow window(sections);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("システム情報"));
  QTreeWidget* list = window.List();
  // Three sections read from the machine plus the screen section.
  ASSERT_EQ(list->topLevelItemCount(), 4);
  const char* titles[] = {"オペレーティング システム", "プロセッサ", "メモリ", "画面"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list->topLevelItem(i)->text(0), QString::fromUtf8(titles[i]));
    EXPECT_GT(list->topLevelItem(i)->childCount(), 0) << titles[i];
  }
  QTreeWidgetItem* screen = list->topLevelItem(3);
  // ScreenFacts scales by the device pixel ratio, so this unscaled expectation matches it where
  // that ratio is 1.
  const QSize size = QGuiApplication::primaryScreen()->size();
  // With a single screen the name has no numbered prefix, so the first child is the plain
  // resolution name.
  EXPECT_EQ(screen->child(0)->text(0), QStringLiteral("解像度"));
  EXPECT_EQ(screen->child(0)->text(1), QStringLiteral("%1 × %2 ピクセル").arg(size.width()).arg(size.height()));
  EXPECT_TRUE(GrabShowsSomething(window, "msinfo32.png"));
}

}  // namespace
