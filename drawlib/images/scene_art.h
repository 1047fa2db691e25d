// The 352 x 418 scene: a night sky with three soft glows and faint specks, and on it the board
// grid, its frame and the four stage buttons. The stage-clear dialog shows the sky alone.
#pragma once

#include "indexed_image.h"

#include <QImage>
#include <QRect>

#include <array>

namespace imageset {

inline constexpr int kSceneWidth = 352;
inline constexpr int kSceneHeight = 418;

// Areas of the scene that are plain black: the four arrow lanes beside the frame (the top one
// the whole width of the scene) and the caption band between the middle buttons.
inline constexpr std::array<QRect, 5> kBlackAreas = {
    QRect(QPoint(0, 66), QPoint(351, 111)),     // top lane
    QRect(QPoint(0, 112), QPoint(45, 417)),     // left lane
    QRect(QPoint(306, 112), QPoint(351, 417)),  // right lane
    QRect(QPoint(46, 372), QPoint(305, 417)),   // bottom lane
    QRect(QPoint(132, 0), QPoint(218, 60)),     // caption band
};

// The sky: black with three soft glows and a few faint specks.
QImage nightSky();
IndexedImage backgroundScene();
IndexedImage dialogPicture();

}  // namespace imageset
