/*
 * Checks that HighlightManager moves an object under its canvas or world holder, changes its layer
 * and later undoes both. SetUp builds the manager with its two holders, and Family makes the
 * parent and children that are lifted. Regist keeps a record of the object's home, and Unregist or
 * UnregistAll uses it to restore parent, sibling index, local position and layer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/HighlightManager.h"
#include "game/ui/UiFixture.h"

// Lifting objects above a lesson's cover and putting them back exactly.
namespace {

using engine::GameObject;
using engine::Vector3;
using Vellmora::HighlightManager;

class HighlightManagerTest : public gametest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    GameObject* root = GameObject::Create("Highlight");
    GameObject* canvas = GameObject::Create("Canvas", root->transform());
    canvas->AddComponent<engine::RectTransform>();
    // Both holders stand away from the origin, so keeping a world position and keeping a local one
    // give different results.
    canvas->transform()->set_position({5.0f, 7.0f, 0.0f});
    GameObject* world = GameObject::Create("World", root->transform());
    world->transform()->set_position({-40.0f, 20.0f, 3.0f});
    highlight_ = root->AddComponent<HighlightManager>();
    highlight_->transCanvas = canvas->transform();
    highlight_->transWorld = world->transform();
    layer_ = engine::LayerMask::NameToLayer("Highlight");
  }

  // A parent with three children; the middle one (with a child of its own) is the one lifted.
  GameObject* Family(bool ui) {
    GameObject* parent = GameObject::Create(ui ? "Panel" : "Board");
    // The RectTransform is what makes the family a UI one and sends the lifted object to the
    // canvas instead of the world holder.
    if (ui) parent->AddComponent<engine::RectTransform>();
    parent->transform()->set_position({100.0f, 200.0f, -2.0f});
    GameObject* middle = nullptr;
    for (const char* name : {"First", "Middle", "Last"}) {
      GameObject* go = GameObject::Create(name, parent->transform());
      if (ui) go->AddComponent<engine::RectTransform>();
      go->set_layer(5);
      // Under the parent at (100, 200, -2) this gives the world position (110, 220, -3).
      go->transform()->set_localPosition({10.0f, 20.0f, -1.0f});
      if (std::string(name) == "Middle") middle = go;
    }
    // Shows whether the layer change reaches below the lifted object itself.
    GameObject* child = GameObject::Create("Child", middle->transform());
    child->set_layer(5);
    return middle;
  }

  // Names in sibling order, so one comparison covers both membership and order.
  static std::vector<std::string> Children(GameObject* parent) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < parent->childCount(); ++i) names.push_back(parent->childAt(i)->name());
    return names;
  }

  HighlightManager* highlight_ = nullptr;
  // Stays negative if the project has no "Highlight" layer, which the first test asserts against.
  int layer_ = -1;
};

TEST_F(HighlightManagerTest, LiftingAndPuttingBackRestoresPlaceOrderPositionAndLayer) {
  ASSERT_GE(layer_, 0);
  EXPECT_EQ(highlight_->layerIndex(), layer_);
  for (const bool ui : {true, false}) {
    SCOPED_TRACE(ui ? "UI object" : "scene object");
    GameObject* middle = Family(ui);
    GameObject* parent = middle->parentObject();
    // Read before lifting, since the move to another parent is what could change it.
    const Vector3 world = middle->transform()->position();
    highlight_->Regist(middle);
    ASSERT_EQ(highlight_->highlightObjects().size(), 1u);
    EXPECT_EQ(middle->layer(), layer_);
    EXPECT_EQ(middle->transform()->GetChild(0)->gameObject()->layer(), layer_) << "descendants too";
    EXPECT_EQ(Children(parent), (std::vector<std::string>{"First", "Last"}));
    if (ui) {
      EXPECT_EQ(middle->transform()->parent(), highlight_->transCanvas.get());
      EXPECT_EQ(middle->transform()->position(), world) << "a UI object keeps its place on screen";
    } else {
      EXPECT_EQ(middle->transform()->parent(), highlight_->transWorld.get());
      // A scene object keeps its local x and y under the new parent, but its z goes from -1 to 0.
      // With the holder at (-40, 20, 3) it now stands at (-30, 40, 3), so it does move in the
      // world.
      EXPECT_EQ(middle->transform()->localPosition(), (Vector3{10.0f, 20.0f, 0.0f}));
    }
    highlight_->Unregist(middle);
    EXPECT_TRUE(highlight_->highlightObjects().empty());
    EXPECT_EQ(middle->transform()->parent(), parent->transform());
    EXPECT_EQ(Children(parent), (std::vector<std::string>{"First", "Middle", "Last"}));
    // The z of -1 was flattened by the lift, so it can only come back from the record.
    EXPECT_EQ(middle->transform()->localPosition(), (Vector3{10.0f, 20.0f, -1.0f}));
    EXPECT_EQ(middle->layer(), 5);
    EXPECT_EQ(middle->transform()->GetChild(0)->gameObject()->layer(), 5);
  }
}

TEST_F(HighlightManagerTest, ALiftedObjectIsRecordedOnceAndMissingOnesAreIgnored) {
  GameObject* middle = Family(true);
  GameObject* parent = middle->parentObject();
  highlight_->Regist(nullptr);
  highlight_->Unregist(nullptr);
  highlight_->Unregist(middle);  // not lifted: nothing moves
  EXPECT_EQ(middle->transform()->parent(), parent->transform());
  highlight_->Regist(middle);
  // The second call must not record again, or the holder would be stored as the object's home.
  highlight_->Regist(middle);
  ASSERT_EQ(highlight_->highlightObjects().size(), 1u);
  highlight_->Unregist(middle);
  EXPECT_EQ(middle->transform()->parent(), parent->transform()) << "back home, not to the lifted place";
  EXPECT_EQ(middle->transform()->GetSiblingIndex(), 1);
  // An object destroyed while lifted is passed over.
  highlight_->Regist(middle);
  // The record stays behind without its object; UnregistAll has to drop it and leave the siblings
  // as they are.
  engine::DestroyImmediate(middle);
  highlight_->UnregistAll();
  EXPECT_TRUE(highlight_->highlightObjects().empty());
  EXPECT_EQ(Children(parent), (std::vector<std::string>{"First", "Last"}));
}

TEST_F(HighlightManagerTest, UnregistAllPutsBackTheLastLiftedFirst) {
  // Two siblings lifted in turn: putting the later one back first gives the old order again.
  GameObject* middle = Family(false);
  GameObject* parent = middle->parentObject();
  GameObject* last = parent->transform()->GetChild(2)->gameObject();
  highlight_->Regist(middle);
  highlight_->Regist(last);  // recorded at index 1, after the middle one left
  ASSERT_EQ(highlight_->highlightObjects().size(), 2u);
  // Last returns to index 1 and gives First, Last; Middle then returns to index 1 and pushes it
  // back. In the opposite order the result would be First, Last, Middle.
  highlight_->UnregistAll();
  EXPECT_TRUE(highlight_->highlightObjects().empty());
  EXPECT_EQ(Children(parent), (std::vector<std::string>{"First", "Middle", "Last"}));
  for (GameObject* go : {middle, last}) EXPECT_EQ(go->layer(), 5) << go->name();
}

}  // namespace
