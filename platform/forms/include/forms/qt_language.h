// The language of Qt's own texts in a program's windows: the buttons of standard dialogs, a text
// box's context menu, the file dialog. A program whose own texts are in one language asks for its
// translations, so that no window mixes two languages whatever the user's locale.
#pragma once

#include <string>

namespace forms {

// Loads Qt's translations for `language` (such as "ja") into the running application, which must
// exist; true when they were found. Call once, after the application is made.
bool UseQtLanguage(const std::string& language);

}  // namespace forms
