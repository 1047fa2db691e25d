// The order and the count of a form's events over its life, and the program's entry.
#include <QCoreApplication>
#include <QExposeEvent>
#include <QIcon>
#include <QImage>
#include <QTimer>
#include <QWindow>

#include "forms_fixture.h"

namespace forms_test {
namespace {

using LifecycleTest = FormsTest;

// Creating the form through forms::New raises Initialize at once, and only the first Load call
// raises Load. Paint comes after Show, through the event loop, which is why the test waits for it.
TEST_F(LifecycleTest, InitializeComesAtCreationThenLoadThenPaintWhenShown) {
  auto form = forms::New<RecordingForm>();
  EXPECT_EQ(form->events, std::vector<std::string>{"Initialize"});
  form->Load();
  form->Load();  // a loaded form does not load again
  EXPECT_EQ(form->events, (std::vector<std::string>{"Initialize", "Load"}));
  EXPECT_FALSE(form->IsVisible());

  form->Show();
  ASSERT_TRUE(WaitFor([&] { return form->Count("Paint") > 0; }));
  EXPECT_LT(form->IndexOf("Initialize"), form->IndexOf("Load"));
  EXPECT_LT(form->IndexOf("Load"), form->IndexOf("Paint"));
  form->Unload();
}

// A form built on the stack raises nothing until Show loads it. After Unload, a second Show raises
// Load again but never a second Initialize.
TEST_F(LifecycleTest, AFormMadeWithoutNewIsInitializedWhenItFirstLoads) {
  RecordingForm form;
  EXPECT_TRUE(form.events.empty());
  form.Show();
  EXPECT_EQ(form.events, (std::vector<std::string>{"Initialize", "Load"}));
  form.Unload();
  form.Show();  // loading again raises Load, never Initialize
  EXPECT_EQ(form.Count("Initialize"), 1);
  EXPECT_EQ(form.Count("Load"), 2);
  form.Unload();
}

// Before Show, Refresh paints nothing. Once the form is visible, Refresh paints exactly once
// before returning, so the count is checked straight after the call.
TEST_F(LifecycleTest, RefreshRunsPaintBeforeItReturnsOnlyWhileTheFormIsVisible) {
  auto form = forms::New<RecordingForm>();
  form->Load();
  form->Refresh();
  EXPECT_EQ(form->Count("Paint"), 0);

  form->Show();
  ASSERT_TRUE(WaitFor([&] { return form->Count("Paint") > 0; }));
  const int before = form->Count("Paint");
  form->Refresh();
  EXPECT_EQ(form->Count("Paint"), before + 1);
  form->Unload();
}

TEST_F(LifecycleTest, AWindowUncoveredRaisesPaintOnceFromTheEventLoop) {
  auto form = forms::New<RecordingForm>();
  form->SetClientSize(100, 100);
  form->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Window()));
  ASSERT_TRUE(WaitFor([&] { return form->Count("Paint") > 0; }));
  // The short wait lets paints left over from showing arrive first, so that before counts only
  // what the two expose events cause.
  QTest::qWait(20);
  const int before = form->Count("Paint");
  QExposeEvent first(QRegion(0, 0, 100, 20));
  QExposeEvent second(QRegion(0, 50, 100, 20));
  QCoreApplication::sendEvent(form->Window()->windowHandle(), &first);
  QCoreApplication::sendEvent(form->Window()->windowHandle(), &second);
  // sendEvent delivers both exposes synchronously, yet Paint must not run inside that delivery.
  // Afterwards the two exposed strips give a single Paint.
  EXPECT_EQ(form->Count("Paint"), before);  // not inside the platform's call
  ASSERT_TRUE(WaitFor([&] { return form->Count("Paint") > before; }));
  // Waiting again shows that no second Paint follows for the second expose.
  QTest::qWait(20);
  EXPECT_EQ(form->Count("Paint"), before + 1);
  form->Unload();
}

// Closing the window as its close button does raises QueryUnload with reason 0 and then Unload,
// each once, and leaves the form unloaded and hidden.
TEST_F(LifecycleTest, TheCloseButtonRaisesQueryUnloadThenUnloadOnce) {
  auto form = forms::New<RecordingForm>();
  form->Show();
  form->Window()->close();
  QCoreApplication::processEvents();
  EXPECT_EQ(form->Count("QueryUnload 0"), 1);
  EXPECT_EQ(form->Count("Unload"), 1);
  EXPECT_LT(form->IndexOf("QueryUnload 0"), form->IndexOf("Unload"));
  EXPECT_FALSE(form->IsLoaded());
  EXPECT_FALSE(form->Window()->isVisible());

  // Closing a window that is already closed raises nothing. Unload on an unloaded form returns
  // true without raising QueryUnload with either reason.
  form->Window()->close();  // a closed window has nothing left to unload
  EXPECT_TRUE(form->Unload());
  EXPECT_EQ(form->Count("QueryUnload 0") + form->Count("QueryUnload 1"), 1);
  EXPECT_EQ(form->Count("Unload"), 1);
}

// With cancelQuery set, Unload returns false and the Unload event never runs. With cancelUnload
// set, the Unload event runs once but the form stays loaded and visible, until both are cleared.
TEST_F(LifecycleTest, CancelInQueryUnloadOrUnloadKeepsTheFormLoaded) {
  auto form = forms::New<RecordingForm>();
  form->Show();
  form->cancelQuery = 1;
  EXPECT_FALSE(form->Unload());
  EXPECT_EQ(form->Count("Unload"), 0);
  form->cancelQuery = 0;
  form->cancelUnload = 1;
  form->Window()->close();
  EXPECT_EQ(form->Count("Unload"), 1);
  EXPECT_TRUE(form->IsLoaded());
  EXPECT_TRUE(form->Window()->isVisible());
  form->cancelUnload = 0;
  EXPECT_TRUE(form->Unload());
  EXPECT_FALSE(form->IsLoaded());
}

// A start-up form whose menu item unloads it, as a program's exit item does.
class ExitingForm : public RecordingForm {
 public:
  forms::Menu mnuExit{*this, "終了(&X)"};
  ExitingForm() {
    // Unloading from a menu handler raises QueryUnload with reason 1, as the test below checks.
    mnuExit.OnClick([this] { Unload(); });
  }
};

// The menu item is triggered from a zero-delay timer queued in Load, so it fires once Run's event
// loop is going. Run returns 0 when the start-up form unloads, and Unload is the last event
// recorded.
TEST_F(LifecycleTest, RunEndsWithZeroWhenTheStartupFormUnloadsFromItsMenu) {
  std::vector<std::string> events;
  auto form = forms::New<ExitingForm>();
  // The form is moved into Run, so its events are mirrored into a vector the test owns and can
  // read after Run returns.
  form->mirror = &events;
  ExitingForm* running = form.get();
  running->onLoad = [running] {
    QTimer::singleShot(0, running->Window(), [running] { running->mnuExit.Action()->trigger(); });
  };
  EXPECT_EQ(TestRuntime().Run(std::move(form)), 0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "QueryUnload 1"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "Unload"), 1);
  EXPECT_EQ(events.back(), "Unload");
}

TEST_F(LifecycleTest, RunUnloadsTheStartupFormOnceWhenTheEventLoopEnds) {
  // Both quit() and exit(0) must give exactly one QueryUnload with reason 2 and then one Unload,
  // even though cancelQuery asks QueryUnload to cancel.
  for (const bool quit : {true, false}) {
    SCOPED_TRACE(quit ? "asked to quit" : "loop ended");
    std::vector<std::string> events;
    auto form = forms::New<RecordingForm>();
    form->mirror = &events;
    form->cancelQuery = 1;  // the program's end cannot be cancelled
    RecordingForm* running = form.get();
    form->onPaint = [running, quit] {
      // Only the first Paint queues the quit, so a repaint cannot post a second one.
      if (running->Count("Paint") > 1) return;
      QTimer::singleShot(0, running->Window(), [quit] { quit ? QCoreApplication::quit() : QCoreApplication::exit(0); });
    };
    EXPECT_EQ(TestRuntime().Run(std::move(form)), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "QueryUnload 2"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Unload"), 1);
    EXPECT_EQ(events.back(), "Unload");
  }
}

// Asked to quit (the desktop session ends) while a modal dialog is shown, the program ends: the
// dialog and the start-up form both unload as at the program's end.
TEST_F(LifecycleTest, AskedToQuitWhileADialogIsShownModallyTheProgramEnds) {
  std::vector<std::string> events;
  auto form = forms::New<RecordingForm>();
  form->mirror = &events;
  RecordingForm* running = form.get();
  auto dialog = forms::New<RecordingForm>();
  bool stillRunning = false;
  // The quit is posted from the dialog's Load, so it arrives while ShowModal's loop is running.
  dialog->onLoad = [] { QTimer::singleShot(0, [] { QCoreApplication::quit(); }); };
  // ShowModal is queued so that it starts inside Run's event loop rather than before it.
  QTimer::singleShot(0, [&] { dialog->ShowModal(); });
  // Should the program go on, this ends it, so that the test can tell.
  QTimer::singleShot(2000, running->Window(), [&] {
    stillRunning = true;
    running->Unload();
  });
  EXPECT_EQ(TestRuntime().Run(std::move(form)), 0);
  EXPECT_FALSE(stillRunning);
  // The dialog and the start-up form each see reason 2 exactly once.
  EXPECT_EQ(dialog->Count("QueryUnload 2"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "QueryUnload 2"), 1);
}

// ShowModal blocks while the work queued from the dialog's Load runs inside its loop. It returns
// only after the dialog unloads, so order must read before, loaded, inside, unloaded, after.
TEST_F(LifecycleTest, ShowModalReturnsAfterTheDialogUnloadsWhileTheCallerWaits) {
  auto owner = forms::New<RecordingForm>();
  owner->Show();
  auto dialog = forms::New<RecordingForm>();
  std::vector<std::string> order;
  dialog->onLoad = [&] {
    order.push_back("dialog loaded");
    QTimer::singleShot(10, [&] {
      order.push_back("inside the modal loop");
      EXPECT_TRUE(dialog->Window()->isModal());
      // Refreshing the owner during the modal loop shows that other forms still paint, which the
      // Paint count checks afterwards.
      owner->Refresh();  // other forms still paint
      dialog->Unload();
      order.push_back("unloaded");
    });
  };
  order.push_back("before");
  dialog->ShowModal();
  order.push_back("after");
  EXPECT_EQ(order, (std::vector<std::string>{"before", "dialog loaded", "inside the modal loop", "unloaded", "after"}));
  EXPECT_FALSE(dialog->IsLoaded());
  EXPECT_FALSE(dialog->Window()->isModal());
  EXPECT_GE(owner->Count("Paint"), 1);
  owner->Unload();
}

// When Load unloads the dialog, ShowModal must return at once. Nothing here would end a modal
// loop, so the test would hang otherwise.
TEST_F(LifecycleTest, ADialogUnloadedInItsLoadIsNeverShown) {
  auto dialog = forms::New<RecordingForm>();
  dialog->onLoad = [&] { dialog->Unload(); };
  dialog->ShowModal();  // must not wait for anything
  EXPECT_FALSE(dialog->Window()->isVisible());
  EXPECT_EQ(dialog->Count("Unload"), 1);
}

class SizedForm : public forms::Form {
 public:
  forms::Menu mnuStageSelect{*this, "ステージ選択(&S)"};
  forms::Menu mnuStep{mnuStageSelect, "ひとつ進める", "Ctrl+F"};
  forms::Menu mnuExit{*this, "終了(&X)"};
  SizedForm() {
    SetCaption("霧紋（きりもん）");
    // At 15 twips a pixel, 5280 and 6270 twips give a 352 by 418 client area, and 3840 and 2055
    // place the window at 256 and 137, values the test checks below.
    SetClientSize(forms::Twips(5280), forms::Twips(6270));
    SetPosition(forms::Twips(3840), forms::Twips(2055));
  }
};

TEST_F(LifecycleTest, TheClientAreaHasExactlyTheGivenSizeBelowTheMenuBar) {
  SizedForm form;
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Window()));
  EXPECT_EQ(form.ScaleWidth(), 352);
  EXPECT_EQ(form.ScaleHeight(), 418);
  QWidget* client = form.ClientArea();
  EXPECT_EQ(client->size(), QSize(352, 418));
  const QPoint offset = client->mapTo(form.Window(), QPoint(0, 0));
  EXPECT_EQ(offset.x(), 0);
  EXPECT_GT(offset.y(), 0);  // the menu bar is above
  // The window's height is the client height plus the menu bar, with no extra width, so the client
  // area keeps exactly the requested size.
  EXPECT_EQ(form.Window()->size(), QSize(352, 418 + offset.y()));
  // Fixed: the window cannot be resized.
  EXPECT_EQ(form.Window()->minimumSize(), form.Window()->maximumSize());
  EXPECT_EQ(form.Caption(), "霧紋（きりもん）");
  QImage eye(32, 32, QImage::Format_RGB32);
  eye.fill(Qt::magenta);
  form.SetIcon(eye);
  EXPECT_FALSE(form.Window()->windowIcon().isNull());
  EXPECT_EQ(form.Left(), 256);
  EXPECT_EQ(form.Top(), 137);
  form.Unload();
}

TEST_F(LifecycleTest, BorderStylesAndTheControlBoxSetTheWindowButtons) {
  struct Case {
    forms::BorderStyle style;
    bool controlBox;
    Qt::WindowType type;
  };
  // In each case the style picks one Qt window type. Minimise and maximise buttons are absent, and
  // the close button and system menu follow the control box.
  for (const Case& c : {Case{forms::BorderStyle::kFixedSingle, true, Qt::Window},
                        Case{forms::BorderStyle::kFixedDialog, true, Qt::Dialog},
                        Case{forms::BorderStyle::kFixedToolWindow, false, Qt::Tool}}) {
    forms::Form form;
    form.SetBorderStyle(c.style);
    form.SetControlBox(c.controlBox);
    const Qt::WindowFlags flags = form.Window()->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, c.type);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), c.controlBox);
    EXPECT_EQ(bool(flags & Qt::WindowSystemMenuHint), c.controlBox);
  }
}

// 5730, 3555, 2445 and -15 divide by 15 exactly, while 5654 / 15 is about 376.9 and rounds up to
// 377.
TEST_F(LifecycleTest, TwipsRoundToTheNearestPixel) {
  EXPECT_EQ(forms::Twips(5730), 382);
  EXPECT_EQ(forms::Twips(3555), 237);
  EXPECT_EQ(forms::Twips(5654), 377);
  EXPECT_EQ(forms::Twips(2445), 163);
  EXPECT_EQ(forms::Twips(-15), -1);
}

}  // namespace
}  // namespace forms_test
