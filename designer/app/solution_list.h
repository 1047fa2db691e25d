// A clear as a designer reads it: one line per push, which line moves and which way ("2行目を右へ"),
// with the push being played marked.
#pragma once

#include <QListWidget>
#include <QString>
#include <cstdint>
#include <span>

namespace designer {

// What the push from a selector position does, in words.
QString PushText(std::int16_t position);

class SolutionList : public QListWidget {
  Q_OBJECT

 public:
  explicit SolutionList(QWidget* parent = nullptr);

  // The selector positions of the clear, in order.
  void SetPushes(std::span<const std::int16_t> positions);
  // The push being played, by its index; -1 for none.
  void SetPlaying(int index);
  int Playing() const { return playing_; }

 private:
  void Mark(int index, bool playing);

  int playing_ = -1;
};

}  // namespace designer
