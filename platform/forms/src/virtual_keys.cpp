/*
 * Maps Qt key events to the platform's virtual-key codes for KeyDown, and Qt modifiers to a
 * shift-state mask. Keypad keys are tried first, then letters and digits, whose Qt numbers serve
 * as codes, then function keys by offset, then a table; any other key gives 0.
 */
#include "virtual_keys.h"

#include "forms/basics.h"

#include <QKeyEvent>

namespace forms::detail {
namespace {

// One key whose code differs from its Qt number.
struct KeyCode {
  int qtKey;
  std::int16_t virtualKey;
};

// Keys whose virtual-key code is not their Qt key number. Shifted symbols of the main block give
// the code of their key, as on a US layout.
constexpr KeyCode kKeyCodes[] = {
    {Qt::Key_Backspace, 8},      {Qt::Key_Tab, 9},          {Qt::Key_Backtab, 9},      {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},         {Qt::Key_Shift, 16},       {Qt::Key_Control, 17},     {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},         {Qt::Key_CapsLock, 20},    {Qt::Key_Escape, 27},      {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},        {Qt::Key_PageDown, 34},    {Qt::Key_End, 35},         {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},          {Qt::Key_Up, 38},          {Qt::Key_Right, 39},       {Qt::Key_Down, 40},
    {Qt::Key_Print, 44},         {Qt::Key_Insert, 45},      {Qt::Key_Delete, 46},      {Qt::Key_Help, 47},
    {Qt::Key_Meta, 91},          {Qt::Key_Menu, 93},        {Qt::Key_NumLock, 144},    {Qt::Key_ScrollLock, 145},
    {Qt::Key_ParenRight, 48},    {Qt::Key_Exclam, 49},      {Qt::Key_At, 50},          {Qt::Key_NumberSign, 51},
    {Qt::Key_Dollar, 52},        {Qt::Key_Percent, 53},     {Qt::Key_AsciiCircum, 54}, {Qt::Key_Ampersand, 55},
    {Qt::Key_Asterisk, 56},      {Qt::Key_ParenLeft, 57},   {Qt::Key_Semicolon, 186},  {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},        {Qt::Key_Plus, 187},       {Qt::Key_Comma, 188},      {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},        {Qt::Key_Underscore, 189}, {Qt::Key_Period, 190},     {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},        {Qt::Key_Question, 191},   {Qt::Key_QuoteLeft, 192},  {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219},  {Qt::Key_BraceLeft, 219},  {Qt::Key_Backslash, 220},  {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222}, {Qt::Key_QuoteDbl, 222},
};

// The keys of the numeric keypad while Num Lock is on.
std::int16_t KeypadCode(int key) {
  // Keypad digits count up from 96: Key_7 gives 103.
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<std::int16_t>(96 + key - Qt::Key_0);
  switch (key) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma: return 110;  // the decimal key, a comma on some layouts
    case Qt::Key_Slash: return 111;
    // 0 sends VirtualKeyOf on to the main-block codes.
    default: return 0;
  }
}

}  // namespace

std::int16_t VirtualKeyOf(const QKeyEvent& event) {
  const int key = event.key();
  // Keypad keys share Qt's numbers with main-block keys, so only the keypad modifier tells them
  // apart: keypad 5 gives 101, the main 5 gives Key_5's number.
  if (event.modifiers() & Qt::KeypadModifier) {
    if (const std::int16_t code = KeypadCode(key)) return code;
  }
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
    return static_cast<std::int16_t>(key);
  }
  // F1 gives 112, F5 116, up to F24.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<std::int16_t>(112 + key - Qt::Key_F1);
  for (const KeyCode& code : kKeyCodes) {
    if (code.qtKey == key) return code.virtualKey;
  }
  return 0;
}

// Each of Shift, Ctrl and Alt adds its own mask; other modifiers add nothing, so Ctrl+Shift gives
// kShiftMask | kCtrlMask.
std::int16_t ShiftStateOf(Qt::KeyboardModifiers modifiers) {
  std::int16_t shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= kShiftMask;
  if (modifiers & Qt::ControlModifier) shift |= kCtrlMask;
  if (modifiers & Qt::AltModifier) shift |= kAltMask;
  return shift;
}

}  // namespace forms::detail
