/*
 * Builds the about box's window and controls in twips in the constructor, and fills in its texts
 * each time it loads. The system-information button works only through an effects object; by
 * default that is one shared static instance that starts programs through the shell and shows
 * message boxes. ShowAbout creates a box and shows it modally, and OK unloads it.
 */
#include "dialogs/frm_about.h"

#include <QImage>
#include <string>

#include "dialogs/line_break.h"
#include "forms/message_box.h"
#include "forms/res_picture.h"
#include "identity/game_identity.h"
#include "win32/shell.h"
#include "win32/types.h"

namespace dialogs {
namespace {

using forms::Twips;

constexpr char kOpenCaption[] = "霧紋（きりもん）のﾊﾞｰｼﾞｮﾝ情報";
constexpr char kCredit[] = "作：霧紋制作室";
constexpr char kMailHeading[] = "e-mail :";
constexpr char kMailAddress[] = "kirimon@example.org";
constexpr char kSecondMailAddress[] = "kirimon-studio@example.org";
constexpr char kRightsNotice[] =
    "このゲームはフリーソフトウェアです。\r著作権は霧紋制作室が保有しています。\r無断での転載・販売を禁じます。";

// Converts the four twip counts to forms::Twips and moves the control with one call.
void PlaceInTwips(forms::Control& control, int left, int top, int width, int height) {
  control.Move(Twips(left), Twips(top), Twips(width), Twips(height));
}

// Holds no state, so one shared instance can serve every about box.
class ProgramEffects final : public commands::SystemInfoEffects {
 public:
  bool StartProgram(const std::string& commandLine) override { return shell::StartProgram(commandLine); }
  void MessageBox(const std::string& text) override { forms::MsgBox(text); }
};

}  // namespace

// A function-local static, built on the first call and kept until the program ends, so it outlives
// every box that holds a reference to it.
commands::SystemInfoEffects& ProgramSystemInfoEffects() {
  static ProgramEffects effects;
  return effects;
}

frmAbout::frmAbout(commands::SystemInfoEffects& effects) : effects_(effects) {
  // One picture is both the window icon and the icon box's image.
  const QImage icon = forms::LoadResPicture(identity::kIconPictureId);
  SetCaption("ﾊﾞｰｼﾞｮﾝ情報");
  SetBorderStyle(forms::BorderStyle::kFixedDialog);
  SetShowInTaskbar(false);
  SetIcon(icon);
  SetClientSize(Twips(5730), Twips(3555));
  SetPosition(Twips(2340), Twips(1935));

  // The icon box takes the size of its 32 x 32 picture.
  PlaceInTwips(picIcon, 240, 240, 480, 480);
  picIcon.SetPicture(icon);

  PlaceInTwips(lblTitle, 1050, 240, 3885, 480);
  lblTitle.SetFont(identity::GothicFont(24));
  lblTitle.SetForeColor(RGB(0, 0, 0));
  lblTitle.SetCaption(identity::kGameTitle);

  PlaceInTwips(lblVersion, 1050, 780, 3885, 225);
  lblVersion.SetFont(identity::GothicFont(12));
  lblVersion.SetCaption("Release 1");

  PlaceInTwips(lblDescription, 1050, 1125, 3885, 1170);
  lblDescription.SetFont(identity::GothicFont(12));
  lblDescription.SetForeColor(RGB(0, 0, 0));

  Line1[1].SetBorderColor(RGB(128, 128, 128));
  Line1[1].SetBorderWidth(1);
  Line1[1].SetPoints(Twips(90), Twips(2445), Twips(5654), Twips(2445));
  Line1[0].SetBorderColor(RGB(255, 255, 255));
  Line1[0].SetBorderWidth(2);
  Line1[0].SetPoints(Twips(105), Twips(2460), Twips(5654), Twips(2460));

  PlaceInTwips(lblDisclaimer, 255, 2625, 3870, 825);
  lblDisclaimer.SetForeColor(RGB(0, 0, 0));

  cmdOK.SetCaption("OK");
  PlaceInTwips(cmdOK, 4260, 2625, 1310, 345);
  // OK is both the default and the cancel button, so Enter and Escape each close the box.
  cmdOK.SetDefault(true);
  cmdOK.SetCancel(true);
  cmdOK.OnClick([this] { cmdOK_Click(); });

  cmdSysInfo.SetCaption("ｼｽﾃﾑ情報(&S)...");
  PlaceInTwips(cmdSysInfo, 4260, 3075, 1310, 345);
  cmdSysInfo.OnClick([this] { cmdSysInfo_Click(); });
}

// The texts are set anew at every opening.
void frmAbout::Form_Load() {
  // Replaces the shorter caption set in the constructor.
  SetCaption(kOpenCaption);
  // kLineBreak is a single char, so the first operand must be a std::string for + to join texts
  // rather than add numbers; this gives four lines: the credit, the mail heading, then each
  // address.
  lblDescription.SetCaption(std::string(kCredit) + kLineBreak + kMailHeading + kLineBreak + kMailAddress + kLineBreak +
                            kSecondMailAddress);
  lblDisclaimer.SetCaption(kRightsNotice);
}

void frmAbout::cmdOK_Click() { Unload(); }

// The command acts only through effects_, so a box built with other effects starts no program
// itself.
void frmAbout::cmdSysInfo_Click() { commands::ShowSystemInfo(effects_); }

void ShowAbout() {
  // ShowModal returns only after the box has closed.
  auto box = forms::New<frmAbout>();
  box->ShowModal();
}

}  // namespace dialogs
