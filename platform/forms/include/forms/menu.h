// Menus. Each Menu is one item of a form's menu bar or of a submenu; items appear in the order they
// are constructed. An item that gets items of its own is a submenu; a top-level item without any
// acts at once on click. A caption may carry an access key after "&"; the caption "-" makes a
// separator line. Shortcuts are written as "Ctrl+F", "Ctrl+Shift+N", "F5"; they work while the
// form's window is active.
//
//   forms::Menu mnuStageSelect{*this, "ステージ選択(&S)"};
//   forms::MenuArray mnuStageStep{mnuStageSelect, {{"ひとつ進める", "Ctrl+F"},
//                                                   {"ひとつ戻す", "Ctrl+B"}}};
//   forms::Menu mnuNone2{mnuStageSelect, "-"};
//   forms::Menu mnuExit{*this, "終了(&X)"};
//   ...
//   mnuStageStep.OnClick([this](std::int16_t Index) { mnuStageStep_Click(Index); });
//   mnuExit.OnClick([this] { Unload(); });
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace forms {

class Form;

class Menu {
 public:
  // A top-level item of the form's menu bar.
  Menu(Form& form, const std::string& caption, const std::string& shortcut = {});
  // An item of the parent's submenu.
  Menu(Menu& parent, const std::string& caption, const std::string& shortcut = {});
  ~Menu();
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;

  void SetCaption(const std::string& caption);
  std::string Caption() const;
  void SetEnabled(bool enabled);
  void SetChecked(bool checked);
  void SetVisible(bool visible);
  void OnClick(std::function<void()> handler);
  // Raises Click as choosing the item does.
  void Click();

  // The Qt action that stands for the item, for tests.
  QAction* Action() const { return action_; }

 private:
  void Attach(QWidget* container);
  QAction* MakeAction(const std::string& caption, const std::string& shortcut);
  void BecomeSubmenu();
  QWidget* container_ = nullptr;  // the menu bar or the parent's submenu
  QAction* action_ = nullptr;
  QMenu* submenu_ = nullptr;
  std::function<void()> click_;
};

// Menu items that share one Click handler, which receives the item's index (from 0).
class MenuArray {
 public:
  struct Item {
    std::string caption;
    std::string shortcut;
  };
  MenuArray(Menu& parent, std::initializer_list<Item> items);
  ~MenuArray();

  void OnClick(std::function<void(std::int16_t Index)> handler);
  Menu& operator[](int index) { return *items_.at(static_cast<std::size_t>(index)); }
  int Count() const { return static_cast<int>(items_.size()); }

 private:
  std::vector<std::unique_ptr<Menu>> items_;
  std::function<void(std::int16_t)> click_;
};

}  // namespace forms
