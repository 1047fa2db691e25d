// The application object and the message box.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "forms_fixture.h"

namespace forms_test {
namespace {

using AppTest = FormsTest;

// The expected path is the running executable's folder, with no trailing slash. The title starts
// as the executable's name until SetTitle replaces it, and a non-ASCII title must come back
// unchanged.
TEST_F(AppTest, PathIsTheProgramsFolderAndTitleItsNameUnlessSet) {
  const QString folder = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
  EXPECT_EQ(forms::App().Path(), folder.toStdString());
  EXPECT_NE(forms::App().Path().back(), '/');
  EXPECT_EQ(forms::App().Title(), "forms_test");
  forms::App().SetTitle("霧紋（きりもん）");
  EXPECT_EQ(forms::App().Title(), "霧紋（きりもん）");
}

TEST_F(AppTest, MsgBoxShowsTheTextWithTheAppTitleAndAnOkButtonAndWaits) {
  forms::App().SetTitle("霧紋（きりもん）");
  auto owner = forms::New<RecordingForm>();
  owner->SetClientSize(200, 100);
  ShowActive(*owner);
  QString title, text;
  int buttons = 0;
  // MsgBox blocks in its own modal loop, so the check is queued on a timer that fires inside that
  // loop. It records the box's title, text and button count, then clicks Ok so MsgBox can return.
  QTimer::singleShot(10, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    buttons = static_cast<int>(box->buttons().size());
    box->button(QMessageBox::Ok)->click();
  });
  // Clicking Ok makes MsgBox return 1.
  EXPECT_EQ(forms::MsgBox("現時点ではｼｽﾃﾑ情報を使用できません"), 1);
  EXPECT_EQ(title, QString::fromUtf8("霧紋（きりもん）"));
  EXPECT_EQ(text, QString::fromUtf8("現時点ではｼｽﾃﾑ情報を使用できません"));
  EXPECT_EQ(buttons, 1);
  owner->Unload();
}

}  // namespace
}  // namespace forms_test
