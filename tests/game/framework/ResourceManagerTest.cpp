/*
 * Exercises the lookup of templates by enum value. The manager keeps them in a vector indexed by
 * the enum: Get returns a pointer to the slot, and Get with a component type returns that
 * component from an inactive prototype built from the template and kept for later calls. The
 * fixture binds a single slot, so the others serve as missing resources.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/framework/E_Resource.h"
#include "game/framework/ResourceManager.h"
#include "game/framework/SingletonForSceneObject.h"
#include "game/framework/support/GameTestSupport.h"
#include "game/framework/support/LogCapture.h"

namespace {

using Vellmora::E_Resource;
using Vellmora::ResourceManager;

class PopupPart : public engine::Behaviour {
 public:
  void Awake() override { ++awakes; }
  // Shared by every PopupPart, so a wake on a hidden prototype is counted too; SetUp sets it back
  // to zero.
  static inline int awakes = 0;
  int width = 0;
};

// Sits on the template, so a prototype that woke would show up as the registered instance.
class PartManager : public Vellmora::SingletonForSceneObject<PartManager> {};

class ResourceManagerTest : public gametest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    PopupPart::awakes = 0;
    manager = ResourceManager::Instance();
    // The + 1 makes SoundManager's own index valid. The new slots are empty templates until one is
    // assigned.
    manager->arrResouce.resize(static_cast<std::size_t>(E_Resource::SoundManager) + 1);
    Slot(E_Resource::PopupShop) = [](engine::GameObject& root) {
      root.set_name("PopupShop");
      root.AddComponent<PopupPart>()->width = 640;
      root.AddComponent<PartManager>();
    };
  }
  engine::Template& Slot(E_Resource e) { return manager->arrResouce[static_cast<std::size_t>(e)]; }

  ResourceManager* manager = nullptr;
};

TEST_F(ResourceManagerTest, GetHandsOutTheBoundTemplate) {
  const engine::Template* tmpl = manager->Get(E_Resource::PopupShop);
  ASSERT_NE(tmpl, nullptr);
  // The address is that of the slot itself, not of a copy, so it holds as long as the vector is
  // not resized.
  EXPECT_EQ(tmpl, &Slot(E_Resource::PopupShop));
  engine::GameObject* shown = engine::Instantiate(*tmpl);
  EXPECT_EQ(shown->name(), "PopupShop");
  EXPECT_EQ(shown->GetComponent<PopupPart>()->width, 640);
  EXPECT_EQ(PopupPart::awakes, 1);
}

TEST_F(ResourceManagerTest, AMissingTemplateGivesNullWithAnError) {
  // Covers a slot left unbound, a negative value and a number with no template behind it. Each
  // lookup logs one error, so the two calls make two.
  const E_Resource missing[] = {E_Resource::PopupSkill, static_cast<E_Resource>(-1),
                                static_cast<E_Resource>(99)};
  for (E_Resource e : missing) {
    gametest::LogCapture log;
    EXPECT_EQ(manager->Get(e), nullptr) << static_cast<int>(e);
    EXPECT_EQ(manager->Get<PopupPart>(e), nullptr) << static_cast<int>(e);
    EXPECT_EQ(log.errors.size(), 2u) << static_cast<int>(e);
  }
}

TEST_F(ResourceManagerTest, GetOfAComponentAnswersFromAPrototypeThatNeverWakes) {
  PopupPart* part = manager->Get<PopupPart>(E_Resource::PopupShop);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->width, 640);
  // The same pointer comes back because the prototype is built once and reused.
  EXPECT_EQ(manager->Get<PopupPart>(E_Resource::PopupShop), part);
  EXPECT_FALSE(part->gameObject()->activeInHierarchy());
  EXPECT_EQ(PopupPart::awakes, 0);
  // A singleton on a prototype does not register.
  EXPECT_EQ(PartManager::singletonInstance(), nullptr);
  EXPECT_NE(manager->Get<PartManager>(E_Resource::PopupShop), nullptr);
  // The template carries no ResourceManager, so the prototype has none to return.
  EXPECT_EQ(manager->Get<ResourceManager>(E_Resource::PopupShop), nullptr);
  // Gives a delayed Awake the chance to run before the counts are read again.
  Frames(3);
  EXPECT_EQ(PopupPart::awakes, 0);
  EXPECT_EQ(PartManager::singletonInstance(), nullptr);
}

TEST_F(ResourceManagerTest, LookUpsWithoutAResourceRefuse) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to this plain function pointer. The call returns true when
    // the lookup gave null.
    bool (*call)(ResourceManager&);
    const char* message;
  };
  const Case cases[] = {
      {"Get<T>()", [](ResourceManager& m) { return m.Get<PopupPart>() == nullptr; },
       "Get<T>(eResource_) 함수를 사용해주세요"},
      {"Get(string)", [](ResourceManager& m) { return m.Get(std::string("PopupShop")) == nullptr; },
       "Get(eResource_) 함수를 사용해주세요"},
  };
  for (const Case& c : cases) {
    gametest::LogCapture log;
    EXPECT_TRUE(c.call(*manager)) << c.name;
    EXPECT_EQ(log.errors, (std::vector<std::string>{c.message})) << c.name;
  }
}

}  // namespace
