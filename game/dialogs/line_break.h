// The line break of the dialogs' texts: a label breaks its caption there, as a message box does.
#pragma once

namespace dialogs {

inline constexpr char kLineBreak = '\r';

}  // namespace dialogs
