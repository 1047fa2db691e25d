#include "forms/menu.h"

#include <QAction>
#include <QBoxLayout>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "form_state.h"
#include "qt_values.h"

namespace forms {
namespace {

constexpr char kSeparatorCaption[] = "-";

// The caption "-" makes the item a separator line, which shows no text: a style draws the text of
// a separator beside its line.
void ApplyCaption(QAction& action, const std::string& caption) {
  const bool separator = caption == kSeparatorCaption;
  action.setSeparator(separator);
  action.setText(separator ? QString() : detail::ToQString(caption));
}

}  // namespace

Menu::Menu(Form& form, const std::string& caption, const std::string& shortcut) {
  detail::FormState& state = detail::FormAccess::State(form);
  if (state.menuBar == nullptr) {
    state.menuBar = new QMenuBar(state.window);
    // Inside the window, as the form lays it out, on every desktop.
    state.menuBar->setNativeMenuBar(false);
    state.window->layout()->setMenuBar(state.menuBar);
  }
  action_ = MakeAction(caption, shortcut);
  Attach(state.menuBar);
}

Menu::Menu(Menu& parent, const std::string& caption, const std::string& shortcut) {
  parent.BecomeSubmenu();
  action_ = MakeAction(caption, shortcut);
  Attach(parent.submenu_);
}

Menu::~Menu() {
  if (submenu_ != nullptr) {
    delete submenu_;  // and with it its action
  } else {
    delete action_;
  }
}

QAction* Menu::MakeAction(const std::string& caption, const std::string& shortcut) {
  auto* action = new QAction;
  ApplyCaption(*action, caption);
  if (!shortcut.empty()) {
    action->setShortcut(QKeySequence(detail::ToQString(shortcut), QKeySequence::PortableText));
  }
  QObject::connect(action, &QAction::triggered, action, [this] { Click(); });
  return action;
}

void Menu::Attach(QWidget* container) {
  container_ = container;
  container_->addAction(action_);
}

// An item that gets items of its own is replaced by a submenu in the same place. The submenu's own
// action stands for it, so that the items' shortcuts are known to belong to the form's window.
void Menu::BecomeSubmenu() {
  if (submenu_ != nullptr) return;
  submenu_ = new QMenu(action_->text());
  QAction* replacement = submenu_->menuAction();
  replacement->setEnabled(action_->isEnabled());
  replacement->setVisible(action_->isVisible());
  container_->insertAction(action_, replacement);
  delete action_;
  action_ = replacement;
}

void Menu::SetCaption(const std::string& caption) {
  ApplyCaption(*action_, caption);
  if (submenu_ != nullptr) submenu_->setTitle(action_->text());
}

std::string Menu::Caption() const {
  return action_->isSeparator() ? kSeparatorCaption : detail::FromQString(action_->text());
}
void Menu::SetEnabled(bool enabled) { action_->setEnabled(enabled); }

void Menu::SetChecked(bool checked) {
  action_->setCheckable(checked || action_->isCheckable());
  action_->setChecked(checked);
}

void Menu::SetVisible(bool visible) { action_->setVisible(visible); }
void Menu::OnClick(std::function<void()> handler) { click_ = std::move(handler); }

void Menu::Click() {
  if (click_) click_();
}

MenuArray::MenuArray(Menu& parent, std::initializer_list<Item> items) {
  for (const Item& item : items) {
    items_.push_back(std::make_unique<Menu>(parent, item.caption, item.shortcut));
    const auto index = static_cast<std::int16_t>(items_.size() - 1);
    items_.back()->OnClick([this, index] {
      if (click_) click_(index);
    });
  }
}

MenuArray::~MenuArray() = default;

void MenuArray::OnClick(std::function<void(std::int16_t)> handler) { click_ = std::move(handler); }

}  // namespace forms
