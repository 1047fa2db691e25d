#include "app/form1.h"

#include <QImage>
#include <algorithm>
#include <optional>

#include "commands/help_commands.h"
#include "dialogs/frm_about.h"
#include "forms/app.h"
#include "forms/res_picture.h"
#include "gameplay/board.h"
#include "gameplay/clock.h"
#include "gameplay/player_input.h"
#include "gameplay/slide.h"
#include "gameplay/stage_loading.h"
#include "identity/game_identity.h"
#include "presentation/frame_renderer.h"
#include "settings/settings_file.h"

namespace app {
namespace {

constexpr char kFolderSeparator = '/';
constexpr char kApplicationHelpFile[] = "sorbane.HLP";
// The most ticks that can change something that one catch-up runs. After a longer stall (the
// process was stopped, the machine overloaded) the ticks beyond them are dropped, as a timer that
// cannot keep up drops the ticks it missed, instead of drawing every frame that nobody saw.
constexpr std::int64_t kMostBusyTicksCaughtUp = 50;

}  // namespace

Form1::Form1(presentation::DrawingLibrary& library, runtime::Rnd& rnd, forms::Clock& clock)
    : Timer1(*this, clock), library_(library), rnd_(rnd) {
  SetCaption(identity::kGameTitle);
  SetBorderStyle(forms::BorderStyle::kFixedSingle);
  SetClientSize(forms::Twips(5280), forms::Twips(6270));
  SetPosition(forms::Twips(3840), forms::Twips(2055));
  SetKeyPreview(true);
  SetIcon(forms::LoadResPicture(identity::kIconPictureId));

  Timer1.SetInterval(game::kTickMilliseconds);
  Timer1.SetSparse(true);
  // A wake: the scope runs the ticks due and sets the next wake.
  Timer1.OnTimer([this] { const ClockScope wake(*this); });

  Picture1.Move(forms::Twips(240), forms::Twips(480), forms::Twips(3975), forms::Twips(4335));
  Picture1.SetForeColor(RGB(64, 64, 64));
  Picture1.SetFont(identity::SceneFont());
  // The scene is a 256-colour picture: the picture box keeps it as a palette device.
  Picture1.SetPaletteDevice(true);
  Picture1.OnMouseUp(
      [this](std::int16_t Button, std::int16_t Shift, float X, float Y) { Picture1_MouseUp(Button, Shift, X, Y); });

  mnuStageStep.OnClick([this](std::int16_t Index) { mnuStageStep_Click(Index); });
  mnuStageStep2.OnClick([this](std::int16_t Index) { mnuStageStep2_Click(Index); });
  mnuExit.OnClick([this] { mnuExit_Click(); });
  mnuForPlay.OnClick([this] { mnuForPlay_Click(); });
  mnuAbout.OnClick([this] { mnuAbout_Click(); });
}

void Form1::Form_Initialize() { game::ResetBoard(fields); }

void Form1::Form_Load() {
  const ClockScope clock(*this);
  library_.OpenUsedColors();
  Picture1.Move(0, 0);
  Picture1.SetWidth(ScaleWidth());
  Picture1.SetHeight(ScaleHeight());
  fields.StageCount = settings::ReadStageCount();
  fields.StageNo = 0;
  fields.CursorPos = 0;
  fields.AppDir = forms::App().Path();
  if (fields.AppDir.empty() || fields.AppDir.back() != kFolderSeparator) fields.AppDir += kFolderSeparator;
  forms::App().SetHelpFile(fields.AppDir + kApplicationHelpFile);
  LoadStage(1);
}

void Form1::Form_Paint() {
  const ClockScope clock(*this);
  DrawBoard();
}

void Form1::Form_KeyDown(std::int16_t& KeyCode, std::int16_t /*Shift*/) {
  const ClockScope clock(*this);
  if (game::KeyDown(fields, KeyCode)) Refresh();
}

void Form1::Form_QueryUnload(std::int16_t& /*Cancel*/, std::int16_t /*UnloadMode*/) { library_.CloseUsedColors(); }

void Form1::Timer1_Timer() {
  switch (game::ClockTick(fields)) {
    case game::TickOutcome::Nothing: break;
    case game::TickOutcome::Redraw: DrawBoard(); break;
    case game::TickOutcome::CompleteStage: CompleteStage(); break;
  }
}

void Form1::Picture1_MouseUp(std::int16_t /*Button*/, std::int16_t /*Shift*/, float X, float Y) {
  const ClockScope clock(*this);
  const auto button = game::StageButtonAt(X, Y);
  if (!button) return;
  if (button->menu == game::StageMenu::StageStep)
    mnuStageStep_Click(button->index);
  else
    mnuStageStep2_Click(button->index);
}

void Form1::mnuStageStep_Click(std::int16_t Index) {
  const ClockScope clock(*this);
  LoadStage(game::StageDelta({game::StageMenu::StageStep, Index}));
}

void Form1::mnuStageStep2_Click(std::int16_t Index) {
  const ClockScope clock(*this);
  LoadStage(game::StageDelta({game::StageMenu::StageStep2, Index}));
}

void Form1::mnuExit_Click() { Unload(); }

void Form1::mnuForPlay_Click() {
  const ClockScope clock(*this);
  commands::OpenGameHelp(fields.AppDir);
}

// The about box is modal; unlike the stage-clear dialog it leaves the clock running.
void Form1::mnuAbout_Click() {
  const ClockScope clock(*this);
  dialogs::ShowAbout();
}

// Quiet ticks pass in one step; a tick that can change something runs as the timer's tick. A
// stage completion restarts the timer's count when its dialog closes, which leaves nothing due.
void Form1::CatchUpClock() {
  std::int64_t busy = 0;
  for (std::int64_t due; (due = Timer1.DueTicks()) > 0;) {
    const std::optional<std::int64_t> untilChange = game::TicksUntilChange(fields);
    const std::int64_t quiet = untilChange ? std::min(due, *untilChange - 1) : due;
    if (quiet > 0) {
      Timer1.TakeTicks(quiet);
      game::PassQuietTicks(fields, quiet);
    } else if (++busy > kMostBusyTicksCaughtUp) {
      Timer1.TakeTicks(due);
    } else {
      Timer1.TakeTicks(1);
      Timer1_Timer();
    }
  }
}

void Form1::ArmClock() { Timer1.WakeAfter(game::TicksUntilChange(fields).value_or(0)); }

void Form1::LoadStage(std::int16_t delta) {
  game::LoadStage(fields, delta, rnd_, settings::ReadPatternRow);
  DrawBoard();
}

// The slide's next step, then the scene as the fields now give it.
void Form1::DrawBoard() {
  game::AdvanceSlide(fields);
  presentation::DrawScene(fields, scene_, library_, frame_);
}

// A fresh dialog for every clear, shown while the clock stands still; then the next stage.
void Form1::CompleteStage() {
  Timer1.SetEnabled(false);
  auto dialog = forms::New<dialogs::Form2>();
  dialog->SetResult(fields.StageNo, fields.MoveCount);
  stageClear_ = dialog.get();
  dialog->ShowModal();
  stageClear_ = nullptr;
  dialog.reset();
  // The program may have ended while the dialog was open, and the window with it.
  if (!IsLoaded()) return;
  LoadStage(1);
  Timer1.SetEnabled(true);
}

}  // namespace app
