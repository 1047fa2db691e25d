// Qt's own texts in the language a program asks for: the buttons of a standard dialog and a text
// box's context menu, whatever the locale the tests run in. Each case makes its own application,
// since the language stays for the application's life.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

#include "forms/qt_language.h"

namespace {

// The application of one test, in a locale whose texts are Qt's own English.
class QtLanguage : public ::testing::Test {
 protected:
  QtLanguage() { QLocale::setDefault(QLocale(QLocale::English)); }

 private:
  int argc_ = 1;
  char name_[10] = "forms";
  char* argv_[2] = {name_, nullptr};
  QApplication application_{argc_, argv_};
};

TEST_F(QtLanguage, StandardButtonsAndATextBoxMenuSpeakTheProgramsLanguage) {
  QMessageBox box;
  box.setStandardButtons(QMessageBox::Save | QMessageBox::Cancel);
  ASSERT_EQ(box.button(QMessageBox::Cancel)->text(), "Cancel");

  ASSERT_TRUE(forms::UseQtLanguage("ja"));
  QMessageBox translated;
  translated.setStandardButtons(QMessageBox::Save | QMessageBox::Cancel);
  EXPECT_EQ(translated.button(QMessageBox::Cancel)->text(), QString::fromUtf8("キャンセル"));
  EXPECT_EQ(translated.button(QMessageBox::Save)->text(), QString::fromUtf8("保存"));
  QLineEdit box_text;
  const std::unique_ptr<QMenu> menu(box_text.createStandardContextMenu());
  QStringList captions;
  for (const QAction* action : menu->actions()) captions << action->text();
  EXPECT_TRUE(captions.join(' ').contains(QString::fromUtf8("貼り付け"))) << captions.join(' ').toStdString();
}

TEST_F(QtLanguage, ALanguageWithoutTranslationsIsRefused) { EXPECT_FALSE(forms::UseQtLanguage("xx")); }

}  // namespace
