// The 352 x 418 scene: a night sky with three soft glows and faint specks, and on it the board
// grid, its frame and the four stage buttons. The stage-clear dialog shows the sky alone.
#pragma once

#include "indexed_image.h"

#include <QImage>
#include <QRect>

#include <array>

#include "drawlib/scene_geometry.h"

namespace imageset {

using drawlib::kSceneHeight;
using drawlib::kSceneWidth;

// Areas of the scene that are plain black: the four arrow lanes beside the frame (the top one
// the whole width of the scene) and the caption band between the middle buttons.
inline constexpr int kCaptionBandBottom = 60;
inline constexpr std::array<QRect, 5> kBlackAreas = {
    QRect(QPoint(0, drawlib::kTopLaneY), QPoint(kSceneWidth - 1, drawlib::kTopLaneY + drawlib::kCellSize - 1)),
    QRect(QPoint(drawlib::kLeftLaneX, drawlib::kBoardTop - drawlib::kFrameWidth),
          QPoint(drawlib::kLeftLaneX + drawlib::kCellSize - 1, kSceneHeight - 1)),
    QRect(QPoint(drawlib::kRightLaneX, drawlib::kBoardTop - drawlib::kFrameWidth),
          QPoint(drawlib::kRightLaneX + drawlib::kCellSize - 1, kSceneHeight - 1)),
    QRect(QPoint(drawlib::kBoardLeft - drawlib::kFrameWidth, drawlib::kBottomLaneY),
          QPoint(drawlib::kBoardRight + drawlib::kFrameWidth - 1, kSceneHeight - 1)),
    QRect(QPoint(drawlib::kStageButtons[1].right + 1, 0),
          QPoint(drawlib::kStageButtons[2].left - 1, kCaptionBandBottom)),
};

// The sky: black with three soft glows and a few faint specks.
QImage nightSky();
IndexedImage backgroundScene();
IndexedImage dialogPicture();

}  // namespace imageset
