// The objects of the drawing layer (device contexts, logical palettes, brushes) and the table
// that hands out their handles: small integers from 1 to 32767, so a handle fits 16 bits, with
// freed numbers handed out again, lowest first. One table serves every kind of object, so a
// handle of one kind is never taken for another.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <queue>
#include <variant>
#include <vector>

#include "win32/gdi.h"

namespace gdi {

struct Palette {
  std::vector<PALETTEENTRY> entries;
};

struct Brush {
  COLORREF color = 0;
};

// The rectangle that holds every pixel drawn since it was last taken; right and bottom lie just
// outside it.
struct Bounds {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
  void Add(int addLeft, int addTop, int addRight, int addBottom);
};

// A device context draws either on a true-colour surface (pixels) or on a palette device
// (indices), whose colour table says what each index shows.
struct DeviceContext {
  uint32_t* pixels = nullptr;  // true colour: 0xFFRRGGBB words, rows from the top
  uint8_t* indices = nullptr;  // palette device: one colour index a pixel, rows from the top
  int width = 0;
  int height = 0;
  int stridePixels = 0;
  std::vector<uint32_t> ownPixels;  // the surface, when the layer allocated it
  std::vector<uint8_t> ownIndices;
  std::array<uint32_t, 256> colours{};  // palette device: the colour of every index, 0xFFRRGGBB
  // Palette device: `colours` as a bitmap's colour table carries them (0x00RRGGBB words), so that
  // a bitmap that carries them is told by one comparison of memory; kept by ColoursChanged.
  std::array<uint32_t, 256> tableEntries{};
  // Palette device: the palette last realised, while it lives; realising it again changes nothing.
  uint16_t realized = 0;
  Bounds drawn;
  uint16_t palette = 0;  // the selected logical palette
  uint16_t brush = 0;    // the selected brush
  // Palette device: counts the loads of `colours`, so that a reader learns of a change without
  // comparing the whole table.
  uint32_t colourLoads = 0;

  void ColoursChanged() {
    for (size_t i = 0; i < colours.size(); ++i) tableEntries[i] = colours[i] & 0xFFFFFFu;
    ++colourLoads;
  }
};

// A palette entry as a surface word.
constexpr uint32_t Word(const PALETTEENTRY& entry) {
  return 0xFF000000u | static_cast<uint32_t>(entry.peRed) << 16 | static_cast<uint32_t>(entry.peGreen) << 8 |
         entry.peBlue;
}

using Object = std::variant<std::monostate, DeviceContext, Palette, Brush>;

class ObjectTable {
 public:
  static constexpr uint16_t kLastHandle = 32767;

  ObjectTable();

  // The new object's handle, or 0 when every handle is in use.
  uint16_t Add(Object object);
  // The object of kind T under `handle`, or null.
  template <typename T>
  T* Get(uint16_t handle) {
    if (handle == 0 || handle >= slots_.size()) return nullptr;
    return std::get_if<T>(&slots_[handle].object);
  }
  bool IsStock(uint16_t handle) const { return handle < slots_.size() && slots_[handle].stock; }
  // Removes a non-stock object; false when there is none under `handle`.
  bool Remove(uint16_t handle);
  // Every live device context, for undoing the selection of a deleted object.
  template <typename Visit>
  void ForEachDeviceContext(Visit visit) {
    for (uint16_t handle : deviceContexts_) visit(std::get<DeviceContext>(slots_[handle].object));
  }

  uint16_t defaultPalette() const { return defaultPalette_; }
  uint16_t whiteBrush() const { return whiteBrush_; }
  uint16_t blackBrush() const { return blackBrush_; }

 private:
  struct Slot {
    Object object;
    bool stock = false;
  };
  uint16_t AddStock(Object object);

  std::vector<Slot> slots_;  // slot 0 is never used: handle 0 means "none"
  std::priority_queue<uint16_t, std::vector<uint16_t>, std::greater<>> freed_;
  std::vector<uint16_t> deviceContexts_;  // few, while palettes and brushes may be many
  uint16_t defaultPalette_ = 0;
  uint16_t whiteBrush_ = 0;
  uint16_t blackBrush_ = 0;
};

// The process's objects; every call of the layer holds the lock while it works on them.
struct Objects {
  std::unique_lock<std::mutex> lock;
  ObjectTable& table;
};
Objects LockObjects();

uint16_t HandleNumber(const void* handle);
template <typename Handle>
Handle MakeHandle(uint16_t number) {
  return reinterpret_cast<Handle>(static_cast<uintptr_t>(number));
}

}  // namespace gdi
