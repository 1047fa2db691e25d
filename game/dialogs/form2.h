// The stage-clear dialog: congratulates the player, compares the clear with the stage's best
// record and, when it beats it, takes the player's name and stores the new record. A record that
// cannot be stored is reported, with the reason, in a message box; the dialog closes either way.
// The dialog asks for no close button, but a window manager may give it one, or close it on a key
// of its own, and the program's end closes every window: such a close counts as OK, so that a new
// record is never lost.
#pragma once

#include <cstdint>

#include "forms/command_button.h"
#include "forms/form.h"
#include "forms/image.h"
#include "forms/label.h"
#include "forms/text_box.h"

namespace dialogs {

class Form2 : public forms::Form {
 public:
  Form2();

  // The stage just cleared and the moves it took; call before the dialog is shown.
  void SetResult(std::int16_t stage, std::int16_t moves);

  // Controls, in the order they stack: the picture lies under everything.
  forms::Image Image1{*this};
  forms::Label Label1{*this};
  forms::TextBox Text1{*this};
  forms::CommandButton Command1{*this};

 protected:
  void Form_Initialize() override;
  void Form_Load() override;
  void Form_QueryUnload(std::int16_t& Cancel, std::int16_t UnloadMode) override;

 private:
  void Command1_Click();
  // Stores the clear as the stage's record when it is a new one, with the name box's text.
  void StoreNewRecord();

  std::int16_t ClearedMoves = 0;
  std::int16_t ClearedStage = 0;
  std::int16_t IsNewRecord = 0;
};

}  // namespace dialogs
