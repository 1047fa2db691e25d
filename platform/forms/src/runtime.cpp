#include "forms/runtime.h"

#include <QApplication>
#include <QKeyEvent>

#include "form_state.h"
#include "qt_values.h"
#include "runtime_state.h"

namespace forms {
namespace {

using detail::FormAccess;

class FormsApplication final : public QApplication {
 public:
  FormsApplication(int& argc, char** argv) : QApplication(argc, argv) {}

  // Every key press passes here once, before Qt hands it to the focused widget and its parents:
  // the place for key preview and for the default and cancel buttons.
  bool notify(QObject* receiver, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && receiver->isWidgetType() &&
        FormAccess::PreviewKeyPress(static_cast<QWidget*>(receiver), static_cast<QKeyEvent*>(event))) {
      return true;
    }
    return QApplication::notify(receiver, event);
  }

 protected:
  // Asked to quit, Qt closes every window; those close requests are the program's end.
  bool event(QEvent* event) override {
    if (event->type() != QEvent::Quit) return QApplication::event(event);
    detail::TheRuntime().appEnding = true;
    const bool handled = QApplication::event(event);
    detail::TheRuntime().appEnding = false;
    return handled;
  }
};

}  // namespace

Runtime::Runtime(int& argc, char** argv) {
  // On a high-density screen every surface pixel becomes a whole square of device pixels.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
  // Forms show small changes often (a picture box sends only what changed). Through X shared
  // memory every such update costs a completion event from the server, which wakes the program's
  // threads once more each time; through the connection itself it costs no more than the bytes.
  // The choice is made when Qt connects to the display, and the programs that this one starts
  // make their own.
  constexpr char kNoSharedMemory[] = "QT_XCB_NO_MITSHM";
  const bool chosen = qEnvironmentVariableIsSet(kNoSharedMemory);
  if (!chosen) qputenv(kNoSharedMemory, "1");
  detail::TheRuntime().qtApplication = std::make_unique<FormsApplication>(argc, argv);
  if (!chosen) qunsetenv(kNoSharedMemory);
  QApplication::setQuitOnLastWindowClosed(false);
  // Menus, captions of message boxes and every control without a font of its own use the forms'
  // default font.
  QApplication::setFont(ToQFont(Font{}));
}

Runtime::~Runtime() { detail::TheRuntime().qtApplication.reset(); }

int Runtime::Run(std::unique_ptr<Form> startup) {
  detail::RuntimeState& state = detail::TheRuntime();
  state.startupForm = startup.get();
  startup->Show();
  if (startup->IsLoaded()) {
    state.mainLoopRunning = true;
    QApplication::exec();
    state.mainLoopRunning = false;
  }
  // The loop has ended, because the start-up form has gone or because the program must end.
  const std::vector<Form*> remaining = state.loadedForms;
  for (auto it = remaining.rbegin(); it != remaining.rend(); ++it) FormAccess::Unload(**it, kUnloadFromAppEnd);
  state.startupForm = nullptr;
  startup.reset();
  constexpr int kExitSuccess = 0;
  return kExitSuccess;
}

}  // namespace forms
