// The main window: the scene, the menus, the keyboard and the clock. Every rule lives in
// game/gameplay; the handlers here apply a rule and then do what it asks of the window.
//
// The clock ticks every 20 ms, but the timer only wakes the window for a tick that can change
// something (TicksUntilChange); every handler first runs the ticks that have fallen due since, so
// that TickCount and all the rest are what a tick every 20 ms would have made of them.
#pragma once

#include <cstdint>

#include "app/picture_scene.h"
#include "dialogs/form2.h"
#include "forms/clock.h"
#include "forms/form.h"
#include "forms/menu.h"
#include "forms/picture_box.h"
#include "forms/timer.h"
#include "gameplay/form1_fields.h"
#include "presentation/drawing_library.h"
#include "presentation/frame_renderer.h"
#include "runtime/rnd.h"

namespace app {

class Form1 : public forms::Form {
 public:
  explicit Form1(presentation::DrawingLibrary& library = presentation::RingshiftLibrary(),
                 runtime::Rnd& rnd = runtime::ProcessRnd(), forms::Clock& clock = forms::SystemClock());

  // The stage-clear dialog while it is open, else null.
  dialogs::Form2* StageClearDialog() const { return stageClear_; }

  game::Form1Fields fields;

  forms::Timer Timer1{*this};
  forms::PictureBox Picture1{*this};
  forms::Menu mnuStageSelect{*this, "ステージ選択(&S)"};
  forms::MenuArray mnuStageStep{mnuStageSelect, {{"ひとつ進める", "Ctrl+F"}, {"ひとつ戻す", "Ctrl+B"}}};
  forms::Menu mnuNone2{mnuStageSelect, "-"};
  forms::MenuArray mnuStageStep2{mnuStageSelect, {{"じゅう進める", "Ctrl+M"}, {"じゅう戻す", "Ctrl+N"}}};
  forms::Menu mnuHelp{*this, "ヘルプ(&H)"};
  forms::Menu mnuForPlay{mnuHelp, "霧紋のヘルプ(&D)"};
  forms::Menu mnuNone{mnuHelp, "-"};
  forms::Menu mnuAbout{mnuHelp, "バージョン情報(&A)"};
  forms::Menu mnuExit{*this, "終了(&X)"};

  // Event handlers. They are public so that tests can raise events as the run time does.
  void Form_Initialize() override;
  void Form_Load() override;
  void Form_Paint() override;
  void Form_KeyDown(std::int16_t& KeyCode, std::int16_t Shift) override;
  void Form_QueryUnload(std::int16_t& Cancel, std::int16_t UnloadMode) override;
  // One tick of the clock.
  void Timer1_Timer();
  void Picture1_MouseUp(std::int16_t Button, std::int16_t Shift, float X, float Y);
  void mnuStageStep_Click(std::int16_t Index);
  void mnuStageStep2_Click(std::int16_t Index);
  void mnuExit_Click();
  void mnuForPlay_Click();
  void mnuAbout_Click();

 private:
  // Catches the clock up when a handler starts and again when it ends (a modal dialog may have
  // kept it a while), then sets the timer's next wake.
  class ClockScope {
   public:
    explicit ClockScope(Form1& form) : form_(form) { form_.CatchUpClock(); }
    ~ClockScope() {
      form_.CatchUpClock();
      form_.ArmClock();
    }
    ClockScope(const ClockScope&) = delete;
    ClockScope& operator=(const ClockScope&) = delete;

   private:
    Form1& form_;
  };
  void CatchUpClock();
  void ArmClock();

  void LoadStage(std::int16_t delta);
  void DrawBoard();
  void CompleteStage();

  presentation::DrawingLibrary& library_;
  runtime::Rnd& rnd_;
  PictureScene scene_{Picture1};
  // Only the renderer draws on the picture, so each frame is drawn over the last one.
  presentation::FrameMemory frame_;
  dialogs::Form2* stageClear_ = nullptr;
};

}  // namespace app
