/*
 * Shows a prompt in a modal box over the active form's window, titled with the application's
 * title.
 */
#include "forms/message_box.h"

#include <QMessageBox>

#include "form_state.h"
#include "forms/app.h"
#include "qt_values.h"

namespace forms {

int MsgBox(const std::string& prompt) {
  QMessageBox box(QMessageBox::NoIcon, detail::ToQString(App().Title()), detail::ToQtLines(prompt), QMessageBox::Ok,
                  detail::ActiveFormWindow());
  box.exec();
  // Returned whatever closed the box, since it offers only an OK button.
  constexpr int kOk = 1;
  return kOk;
}

}  // namespace forms
