// The cost of one full frame drawn through the drawing library: the background, 25 goal marks,
// 25 pieces and the selector pair on a 352 x 418 device context, a palette device as the game's
// picture is (and, for comparison, a true-colour surface). It is reported against two references
// measured in the same run: one memory copy of a 352 x 418 x 4-byte frame, and the same scene
// composed by Qt's painter from images of the same bitmaps converted once beforehand.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cpu_time_reporter.h"
#include "drawlib/bound_exports.h"
#include "drawlib/image_ids.h"
#include "win32/gdi.h"
#include "win32/module.h"

namespace {

constexpr int kWidth = 352, kHeight = 418;
using drawlib::kBackground, drawlib::kGoalMark, drawlib::kOpenEye, drawlib::kRopAnd, drawlib::kRopCopy,
    drawlib::kRopXor;
constexpr int kSprite = drawlib::kArrowRight, kMask = drawlib::MaskOf(kSprite);

using Library = drawlib::BoundExports;

const Library& Lib() {
  static const Library library;
  return library;
}

int CellX(int c) { return 61 + 46 * c; }
int CellY(int r) { return 127 + 46 * r; }

void LibraryFrame(HDC dc) {
  const Library& lib = Lib();
  lib.startDraw(dc);
  lib.draw(dc, 0, 0, kBackground, kRopCopy);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) lib.draw(dc, CellX(c), CellY(r), kGoalMark, kRopCopy);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) lib.draw(dc, CellX(c), CellY(r), kOpenEye, kRopCopy);
  lib.draw(dc, 0, CellY(2), kMask, kRopAnd);
  lib.draw(dc, 0, CellY(2), kSprite, kRopXor);
  lib.endDraw(dc);
}

void LibraryFrames(benchmark::State& state, HDC dc) {
  Lib().open();
  for (auto _ : state) {
    LibraryFrame(dc);
    benchmark::DoNotOptimize(dc);
    benchmark::ClobberMemory();
  }
  DeleteDC(dc);
  Lib().close();
}

void BM_LibraryFrame(benchmark::State& state) { LibraryFrames(state, GdiCreatePaletteSurfaceDC(kWidth, kHeight)); }
void BM_LibraryFrameTrueColour(benchmark::State& state) { LibraryFrames(state, GdiCreateSurfaceDC(kWidth, kHeight)); }

void BM_FrameCopy(benchmark::State& state) {
  std::vector<uint32_t> from(std::size_t{kWidth} * kHeight, 0xFF102030u), to(std::size_t{kWidth} * kHeight);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

// A bitmap as Qt's painter takes it, drawn once through the library.
QImage Converted(int id, int width, int height) {
  const HDC dc = GdiCreateSurfaceDC(width, height);
  Lib().draw(dc, 0, 0, id, kRopCopy);
  int w = 0, h = 0, stride = 0;
  const uint32_t* pixels = GdiSurfacePixels(dc, &w, &h, &stride);
  QImage image = QImage(reinterpret_cast<const uchar*>(pixels), w, h, stride, QImage::Format_RGB32).copy();
  DeleteDC(dc);
  return image;
}

void BM_QtPainterFrame(benchmark::State& state) {
  Lib().open();
  const QImage background = Converted(kBackground, kWidth, kHeight);
  const QImage goal = Converted(kGoalMark, 46, 46), piece = Converted(kOpenEye, 46, 46);
  const QImage mask = Converted(kMask, 46, 46), sprite = Converted(kSprite, 46, 46);
  Lib().close();
  QImage frame(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter p(&frame);
    p.drawImage(0, 0, background);
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) p.drawImage(CellX(c), CellY(r), goal);
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) p.drawImage(CellX(c), CellY(r), piece);
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.drawImage(0, CellY(2), mask);
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.drawImage(0, CellY(2), sprite);
    p.end();
    benchmark::DoNotOptimize(frame.constBits());
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_LibraryFrame);
BENCHMARK(BM_LibraryFrameTrueColour);
BENCHMARK(BM_FrameCopy);
BENCHMARK(BM_QtPainterFrame);

}  // namespace

int main(int argc, char** argv) {
  bench::Initialize(argc, argv);
  if (Lib().module == nullptr || Lib().draw == nullptr) {
    std::fprintf(stderr, "frame_bench: cannot load ringshift.dll\n");
    return 1;
  }
  bench::CpuTimeReporter reporter;
  reporter.RunAll();
  reporter.PrintRatio("library frame / frame copy", "BM_LibraryFrame", "BM_FrameCopy");
  reporter.PrintRatio("true-colour library frame / frame copy", "BM_LibraryFrameTrueColour", "BM_FrameCopy");
  reporter.PrintRatio("library frame / Qt painter frame", "BM_LibraryFrame", "BM_QtPainterFrame");
  return 0;
}
