/*
 * Holds the application-wide settings. The title falls back to the running program's file name and
 * the path to that file's folder, both read from the /proc/self/exe link; help goes through a
 * handler the program supplies.
 */
#include "forms/app.h"

#include <QGuiApplication>
#include <QString>
#include <filesystem>
#include <system_error>

#include "runtime_state.h"

namespace forms {
namespace {

std::filesystem::path ProgramFile() {
  std::error_code error;
  // The error_code overload does not throw: on failure the path is empty, so Title and Path give
  // empty strings.
  return std::filesystem::read_symlink("/proc/self/exe", error);
}

}  // namespace

const std::string& Application::Title() const {
  // Filled on first read and kept; an empty title counts as unset, so SetTitle("") brings the file
  // name back.
  if (title_.empty()) title_ = ProgramFile().filename().string();
  return title_;
}

void Application::SetTitle(const std::string& title) { title_ = title; }

void Application::SetDesktopEntry(const std::string& name) {
  QGuiApplication::setDesktopFileName(QString::fromStdString(name));
}

std::string Application::Path() const { return ProgramFile().parent_path().string(); }

const std::string& Application::HelpFile() const { return helpFile_; }
void Application::SetHelpFile(const std::string& helpFile) { helpFile_ = helpFile; }
void Application::SetHelpHandler(HelpHandler handler) { help_ = std::move(handler); }

bool Application::ShowHelp() const {
  if (helpFile_.empty() || !help_) return false;
  help_(helpFile_);
  return true;
}

Application& App() { return detail::TheRuntime().application; }

}  // namespace forms
