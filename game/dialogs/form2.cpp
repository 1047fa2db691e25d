#include "dialogs/form2.h"

#include <QImage>
#include <string>

#include "dialogs/line_break.h"
#include "dialogs/record_not_stored.h"
#include "forms/message_box.h"
#include "forms/res_picture.h"
#include "gameplay/record.h"
#include "identity/game_identity.h"
#include "settings/settings_file.h"
#include "win32/error.h"

namespace dialogs {
namespace {

std::string ClearMessage(std::int16_t stage, std::int16_t moves) {
  return std::string("ステージクリア！") + kLineBreak + "おめでとう！！" + kLineBreak + "あなたはステージ" +
         std::to_string(stage) + "を" + kLineBreak + std::to_string(moves) + "ステップで" + kLineBreak +
         "クリアしました";
}

std::string NewRecordLines() {
  return std::string(1, kLineBreak) + "ハイスコアです！！！" + kLineBreak + "あなたの名前を入力してください" +
         kLineBreak + "（半角16文字まで）";
}

}  // namespace

Form2::Form2() {
  SetCaption("ステージクリア");
  SetBorderStyle(forms::BorderStyle::kFixedToolWindow);
  SetControlBox(false);
  SetShowInTaskbar(false);
  SetClientSize(234, 288);
  SetPosition(221, 234);

  Image1.SetPicture(forms::LoadResPicture(identity::kDialogPictureId));

  Label1.Move(8, 8, 217, 201);
  Label1.SetAlignment(forms::Alignment::kCenter);
  Label1.SetTransparent();
  Label1.SetFont(identity::GothicFont(15.75));
  Label1.SetForeColor(RGB(64, 64, 64));
  Label1.SetCaption("Label1");

  Text1.Move(40, 216, 169, 25);
  Text1.SetBorder(false);
  Text1.SetBackColor(RGB(0, 0, 0));
  Text1.SetForeColor(RGB(64, 64, 64));
  Text1.SetFont(identity::GothicFont(15.75));
  Text1.SetMaxLength(settings::kNameBoxCharacters);

  Command1.SetCaption("OK");
  Command1.Move(64, 248, 105, 33);
  Command1.SetDefault(true);
  Command1.OnClick([this] { Command1_Click(); });
}

void Form2::SetResult(std::int16_t stage, std::int16_t moves) {
  ClearedStage = stage;
  ClearedMoves = moves;
}

void Form2::Form_Initialize() {
  ClearedMoves = 0;
  ClearedStage = 0;
  IsNewRecord = 0;
}

void Form2::Form_Load() {
  Image1.Move(0, 0, ScaleWidth(), ScaleHeight());
  Command1.SetLeft((ScaleWidth() - Command1.Width()) / 2);
  Text1.SetForeColor(RGB(85, 85, 85));
  Text1.SetLeft((ScaleWidth() - Text1.Width()) / 2);
  Label1.SetForeColor(RGB(85, 85, 85));

  Label1.SetCaption(ClearMessage(ClearedStage, ClearedMoves));
  const settings::StageRecord stored = settings::ReadStageRecord(ClearedStage);
  if (game::BeatsRecord(ClearedMoves, stored.best)) {
    IsNewRecord = -1;
    Label1.SetCaption(Label1.Caption() + NewRecordLines());
    Text1.SetText(stored.name);
    // The proposed name is selected: the new holder types over it, or keeps it with Enter.
    Text1.SetFocus();
    Text1.SelectAll();
  } else {
    Text1.SetVisible(false);
  }
}

void Form2::Command1_Click() {
  StoreNewRecord();
  Unload();
}

// OK unloads the dialog from code; every other unload is a request to close the window, from the
// window manager or at the program's end.
void Form2::Form_QueryUnload(std::int16_t& /*Cancel*/, std::int16_t UnloadMode) {
  if (UnloadMode != forms::kUnloadFromCode) StoreNewRecord();
}

void Form2::StoreNewRecord() {
  if (IsNewRecord != -1) return;
  const DWORD error = settings::WriteStageRecord(ClearedStage, ClearedMoves, Text1.Text());
  // The game goes on either way; the player learns that the record was not kept, and why.
  if (error != ERROR_SUCCESS) forms::MsgBox(RecordNotStoredMessage(error));
}

}  // namespace dialogs
