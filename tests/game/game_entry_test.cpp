// The game's start, run as the program runs it: the application tells the desktop the name of the
// desktop entry that the game's AppStream metainfo launches, so that the desktop matches the
// game's windows to that entry and its icon; and Qt's own texts are in the game's Japanese.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTimer>
#include <string>

#include "app/game_entry.h"
#include "forms/forms.h"

namespace {

// The start-up form in place of the main window: notes what the running application tells the
// desktop, then ends the program.
class EntryProbe : public forms::Form {
 public:
  static inline std::string desktopFileName;
  static inline QString cancelCaption;

 private:
  void Form_Load() override {
    desktopFileName = QGuiApplication::desktopFileName().toStdString();
    cancelCaption = QCoreApplication::translate("QPlatformTheme", "Cancel");
    QTimer::singleShot(0, [this] { Unload(); });
  }
};

std::string LaunchableOf(const char* metainfo) {
  QFile file(metainfo);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QRegularExpression launchable(R"(<launchable type="desktop-id">([^<]+)</launchable>)");
  return launchable.match(QString::fromUtf8(file.readAll())).captured(1).toStdString();
}

TEST(GameEntryTest, TellsTheDesktopTheEntryThatTheMetainfoLaunches) {
  char program[] = "ringshift";
  char* argv[] = {program, nullptr};
  int argc = 1;
  ASSERT_EQ(app::RunGame<EntryProbe>(argc, argv), 0);
  const std::string launchable = LaunchableOf(RINGSHIFT_METAINFO);
  ASSERT_FALSE(launchable.empty()) << "no desktop entry launched by " << RINGSHIFT_METAINFO;
  EXPECT_EQ(EntryProbe::desktopFileName + ".desktop", launchable);
  EXPECT_EQ(EntryProbe::cancelCaption, QString::fromUtf8("キャンセル"));
}

}  // namespace
