/*
 * Keeps every drawing object in one table under one mutex. Bounds::Add grows a drawn rectangle.
 * ObjectTable hands out the lowest freed handle first, otherwise appends a slot, up to
 * kLastHandle. It tracks device contexts in a separate list and marks stock objects, which Remove
 * refuses. HandleNumber maps a pointer-sized handle back to a table index.
 */
#include "objects.h"

#include <algorithm>

#include "runtime/immortal.h"

namespace gdi {
namespace {

// The twenty static colours of the system palette, the contents of the default palette.
Palette DefaultPalette() {
  static const BYTE kColours[20][3] = {{0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00},
                                       {0x00, 0x00, 0x80}, {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0},
                                       {0xC0, 0xDC, 0xC0}, {0xA6, 0xCA, 0xF0}, {0xFF, 0xFB, 0xF0}, {0xA0, 0xA0, 0xA4},
                                       {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
                                       {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}};
  Palette palette;
  for (const auto& colour : kColours) palette.entries.push_back({colour[0], colour[1], colour[2], 0});
  return palette;
}

}  // namespace

void Bounds::Add(int addLeft, int addTop, int addRight, int addBottom) {
  if (addRight <= addLeft || addBottom <= addTop) return;
  // Empty bounds are replaced rather than merged: min with the zero rectangle would pull the
  // corner to the origin, so adding (10,10,20,20) would give (0,0,20,20).
  if (Empty()) {
    *this = {addLeft, addTop, addRight, addBottom};
    return;
  }
  left = std::min(left, addLeft);
  top = std::min(top, addTop);
  right = std::max(right, addRight);
  bottom = std::max(bottom, addBottom);
}

// The placeholder slot takes index 0, so the stock objects get handles 1, 2 and 3 in this order.
ObjectTable::ObjectTable() : slots_(1) {
  defaultPalette_ = AddStock(DefaultPalette());
  whiteBrush_ = AddStock(Brush{RGB(255, 255, 255)});
  blackBrush_ = AddStock(Brush{RGB(0, 0, 0)});
}

uint16_t ObjectTable::AddStock(Object object) {
  const uint16_t handle = Add(std::move(object));
  slots_[handle].stock = true;
  return handle;
}

uint16_t ObjectTable::Add(Object object) {
  uint16_t handle = 0;
  // freed_ is a min-heap, so after handles 7 and 4 are removed the next Add reuses 4.
  if (!freed_.empty()) {
    handle = freed_.top();
    freed_.pop();
  } else if (slots_.size() <= kLastHandle) {
    handle = static_cast<uint16_t>(slots_.size());
    slots_.emplace_back();
  } else {
    return 0;
  }
  if (std::holds_alternative<DeviceContext>(object)) deviceContexts_.push_back(handle);
  slots_[handle] = Slot{std::move(object), false};
  return handle;
}

bool ObjectTable::Remove(uint16_t handle) {
  // The empty-slot test keeps a handle from entering freed_ twice.
  if (handle == 0 || handle >= slots_.size() || slots_[handle].stock ||
      std::holds_alternative<std::monostate>(slots_[handle].object))
    return false;
  if (std::holds_alternative<DeviceContext>(slots_[handle].object)) std::erase(deviceContexts_, handle);
  slots_[handle].object = std::monostate{};
  freed_.push(handle);
  return true;
}

Objects LockObjects() {
  struct State {
    std::mutex mutex;
    ObjectTable table;
  };
  // Callers may draw during exit.
  State& state = runtime::Immortal<State>();
  // The mutex stays held until the returned Objects is destroyed.
  return Objects{std::unique_lock(state.mutex), state.table};
}

uint16_t HandleNumber(const void* handle) {
  const auto value = reinterpret_cast<uintptr_t>(handle);
  // Values above kLastHandle become 0, which Get rejects.
  return value <= ObjectTable::kLastHandle ? static_cast<uint16_t>(value) : 0;
}

}  // namespace gdi
