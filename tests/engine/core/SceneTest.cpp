/*
 * Checks loading, adding and unloading of scenes through SceneManager. Tests register a builder
 * under a scene name, and loading that name runs the builder, which puts one tagged object into
 * the new scene. Tagged objects write their name to a log when they are destroyed, so a test can
 * tell what a load or unload took away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::GameObject;
using engine::LoadSceneMode;
using engine::SceneManager;

struct Tagged : engine::Behaviour {
  // Null switches logging off, for tests that do not look at destruction.
  std::vector<std::string>* destroyed = nullptr;
  void OnDestroy() override {
    if (destroyed) destroyed->push_back(gameObject()->name());
  }
};

// The log outlives the runtime, which tears its objects down in TearDown.
class CoreScene : public testsupport::RuntimeFixture {
 protected:
  std::vector<std::string> destroyed;
};

// The builder keeps its own copy of the name but only a pointer to the log, so the log must
// outlive every object it builds.
void Register(const std::string& name, std::vector<std::string>* destroyed) {
  SceneManager::RegisterScene(name, [name, destroyed](engine::Scene&) {
    GameObject::Create(name + "-obj")->AddComponent<Tagged>()->destroyed = destroyed;
  });
}

TEST_F(CoreScene, SingleLoadReplacesEverythingButKeptObjects) {
  Register("a", &destroyed);
  Register("b", &destroyed);
  SceneManager::LoadScene("a");
  GameObject* keeper = GameObject::Create("keeper");
  keeper->AddComponent<Tagged>()->destroyed = &destroyed;
  SceneManager::DontDestroyOnLoad(keeper);
  engine::Ref<GameObject> keep(keeper);

  SceneManager::LoadScene("b");
  EXPECT_EQ(destroyed, (std::vector<std::string>{"a-obj"}));
  EXPECT_TRUE(keep);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "b");
  // The kept object and "b-obj".
  EXPECT_EQ(rt().FindObjectsOfType<Tagged>().size(), 2u);
}

TEST_F(CoreScene, AdditiveLoadAndUnload) {
  Register("root", &destroyed);
  Register("extra", &destroyed);
  SceneManager::LoadScene("root");
  SceneManager::LoadScene("extra", LoadSceneMode::Additive);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "root");  // additive keeps the active scene
  ASSERT_NE(SceneManager::GetSceneByName("extra"), nullptr);
  EXPECT_EQ(SceneManager::GetSceneByName("extra")->rootCount(), 1u);
  EXPECT_TRUE(SceneManager::UnloadScene("extra"));
  EXPECT_EQ(destroyed, (std::vector<std::string>{"extra-obj"}));
  // The scene is already gone, so a second unload reports false and changes nothing.
  EXPECT_FALSE(SceneManager::UnloadScene("extra"));
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(CoreScene, LoadedListenersSeeTheNewScene) {
  Register("s", nullptr);
  std::string seen;
  int id = SceneManager::AddSceneLoadedListener([&](engine::Scene& s, LoadSceneMode) { seen = s.name(); });
  SceneManager::LoadScene("s");
  EXPECT_EQ(seen, "s");
  SceneManager::RemoveListener(id);
  // Emptied so that a listener still registered would show by filling it again.
  seen.clear();
  SceneManager::LoadScene("s");
  EXPECT_TRUE(seen.empty());
}

TEST_F(CoreScene, UnknownSceneIsAnErrorNotACrash) {
  EXPECT_EQ(SceneManager::LoadScene("nope"), nullptr);
}

TEST_F(CoreScene, ReparentingAcrossScenesMovesTheObject) {
  Register("a", nullptr);
  Register("b", nullptr);
  SceneManager::LoadScene("a");
  engine::Scene* b = SceneManager::LoadScene("b", LoadSceneMode::Additive);
  GameObject* inA = GameObject::Create("x");
  GameObject* bRoot = b->rootAt(0);
  // The new object starts in "a", which stayed active through the additive load, and follows its
  // new parent into "b".
  inA->transform()->SetParent(bRoot->transform());
  EXPECT_EQ(inA->scene(), b);
  SceneManager::UnloadScene("b");
  // "x" was unloaded together with "b", its scene since the reparenting.
  EXPECT_EQ(rt().FindObjectsOfType<engine::Transform>().size(), 1u);  // a-obj only
}

}  // namespace
