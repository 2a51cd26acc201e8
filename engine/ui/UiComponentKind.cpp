/*
 * Finds a component's UI roles from its runtime class and keeps the answer in a 256-slot table, so
 * a repeat lookup costs one address comparison.
 */
#include "engine/ui/UiComponentKind.h"

#include <array>
#include <typeinfo>

#include "engine/physics/Collider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

std::uint8_t UiComponentKind::OfBehaviour(const Component* c) {
  struct Known {
    const std::type_info* type = nullptr;
    std::uint8_t bits = 0;
  };
  // By the class's type_info address; a class meeting another in its slot is
  // simply worked out again.
  static std::array<Known, 256> known;
  const std::type_info& type = typeid(*c);
  // Drops the four low address bits, then keeps eight: 0x1230 and 0x2230 both give 0x23, so those
  // two classes would keep replacing each other.
  Known& slot = known[(reinterpret_cast<std::uintptr_t>(&type) >> 4) & 255u];
  if (slot.type == &type) return slot.bits;
  std::uint8_t bits = 0;
  // The tests are independent, so a class that is both a Graphic and a Collider2D gets 8 + 16 =
  // 24.
  if (dynamic_cast<const Canvas*>(c) != nullptr) bits |= kCanvas;
  if (dynamic_cast<const CanvasGroup*>(c) != nullptr) bits |= kCanvasGroup;
  if (dynamic_cast<const RectMask2D*>(c) != nullptr) bits |= kRectMask;
  if (dynamic_cast<const Graphic*>(c) != nullptr) bits |= kGraphic;
  if (dynamic_cast<const Collider2D*>(c) != nullptr) bits |= kCollider;
  slot = {&type, bits};
  return bits;
}

}  // namespace engine
