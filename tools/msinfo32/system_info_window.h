// The system-information tool's window: the machine's operating system, processor, memory and
// screens, one section each, in a two-column list.
#pragma once

#include <QMainWindow>
#include <vector>

#include "system_facts.h"

class QTreeWidget;

class SystemInfoWindow : public QMainWindow {
 public:
  explicit SystemInfoWindow(const std::vector<msinfo::Section>& sections);

  QTreeWidget* List() const { return list_; }

 private:
  QTreeWidget* list_;
};

// The section about the screens, as the window system reports them.
msinfo::Section ScreenFacts();
