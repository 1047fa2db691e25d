// The message box: a text and an OK button, titled with App().Title(), modal to the program.
#pragma once

#include <string>

namespace forms {

// Returns when the user has closed the box; the result is 1, the code of OK.
int MsgBox(const std::string& prompt);

}  // namespace forms
