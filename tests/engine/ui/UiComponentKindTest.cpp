/*
 * Checks the kind bits that UiComponentKind::Of gives for a component, found from the classes it
 * derives from. Each case adds one component to a fresh object through its own function and asks
 * twice, so that both a first answer and a repeated one are covered.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponentKind.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::UiComponentKind;
using UiKind = testsupport::RuntimeFixture;

// Derives from no UI class, so it stands for the components that must get no bits at all.
struct Plain : engine::Behaviour {};
// A game's own picture class: a graphic by its base, though no UI class names it.
struct OwnPicture : engine::Image {};

struct KindCase {
  const char* name;
  // Each lambda returns its own component type, and std::function converts that to Component*, so
  // one table can hold them all.
  std::function<Component*(GameObject&)> add;
  std::uint8_t bits;
};

TEST_F(UiKind, EachClassIsKnownByWhatItDerivesFrom) {
  const KindCase cases[] = {
      {"canvas", [](GameObject& g) { return g.AddComponent<engine::Canvas>(); }, UiComponentKind::kCanvas},
      {"group", [](GameObject& g) { return g.AddComponent<engine::CanvasGroup>(); },
       UiComponentKind::kCanvasGroup},
      {"mask", [](GameObject& g) { return g.AddComponent<engine::RectMask2D>(); },
       UiComponentKind::kRectMask},
      {"image", [](GameObject& g) { return g.AddComponent<engine::Image>(); }, UiComponentKind::kGraphic},
      {"text", [](GameObject& g) { return g.AddComponent<engine::Text>(); }, UiComponentKind::kGraphic},
      {"own picture", [](GameObject& g) { return g.AddComponent<OwnPicture>(); }, UiComponentKind::kGraphic},
      {"plain behaviour", [](GameObject& g) { return g.AddComponent<Plain>(); }, 0},
      {"rect transform", [](GameObject& g) { return g.AddComponent<engine::RectTransform>(); }, 0},
  };
  // Image and Text both expect the graphic bit, and OwnPicture must get it through its base.
  for (const KindCase& c : cases) {
    GameObject* go = GameObject::Create(c.name);
    Component* component = c.add(*go);
    // The second answer comes from what the first learnt.
    EXPECT_EQ(UiComponentKind::Of(component), c.bits) << c.name;
    EXPECT_EQ(UiComponentKind::Of(component), c.bits) << c.name << ", asked again";
  }
}

}  // namespace
