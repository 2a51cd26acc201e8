/*
 * Builds the start-up error screen out of plain engine UI objects and lets the player quit from
 * it. Show picks the words, lays out the background, panel, labels and button under one new
 * canvas, and attaches the component whose Update listens for the quit keys. No pointer to the
 * screen is kept: Current searches the runtime for the component, and CurrentDetail reads the text
 * back from the label itself.
 */
#include "content/boot/StartupErrorScreen.h"

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/LocalizationManager.h"

namespace Vellmora::content {

namespace {
// Show gives the detail label this name and CurrentDetail looks for it, so both have to use the
// same constant.
constexpr const char* kDetailName = "StartupErrorDetail";

engine::RectTransform* Node(const char* name, engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  return go->AddComponent<engine::RectTransform>();
}

// The text starts at the top of its box, so a longer one grows downwards. Labels take no raycasts,
// which lets a click on the button's caption reach the button.
engine::Text* Label(const char* name, engine::Transform* parent, const std::string& text, int size,
                    engine::Color color, engine::Vector2 pos, engine::Vector2 box) {
  engine::RectTransform* rt = Node(name, parent);
  rt->set_sizeDelta(box);
  rt->set_anchoredPosition(pos);
  auto* label = rt->gameObject()->AddComponent<engine::Text>();
  label->set_font(engine::Font::Default());
  label->set_fontSize(size);
  label->set_color(color);
  label->set_alignment(engine::TextAnchor::UpperCenter);
  label->set_raycastTarget(false);
  label->set_text(text);
  return label;
}
}  // namespace

const StartupErrorScreen::Words& StartupErrorScreen::CurrentWords() {
  const bool korean =
      LocalizationManager::Instance().GetCurrentLanguage() == LocalizationManager::LANGUAGE_KOREAN;
  return korean ? KOREAN : ENGLISH;
}

StartupErrorScreen* StartupErrorScreen::Show(const std::string& detail) {
  const Words& words = CurrentWords();
  engine::GameObject* root = engine::GameObject::Create("StartupErrorScreen");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->set_sortingOrder(32000);  // above anything the game managed to build
  engine::Transform* t = root->transform();

  engine::RectTransform* back = Node("Background", t);
  back->Stretch();
  back->gameObject()->AddComponent<engine::Image>()->set_color(engine::Color::Hex(0x1d1b2e));

  engine::RectTransform* panel = Node("Panel", t);
  panel->set_sizeDelta({640.0f, 760.0f});
  panel->gameObject()->AddComponent<engine::Image>()->set_color(engine::Color::Hex(0x2e2a48));

  Label("Title", t, words.title, 44, engine::Color::Hex(0xffd166), {0.0f, 300.0f}, {600.0f, 80.0f})
      ->set_font(engine::Font::DefaultBold());
  Label("Hint", t, words.hint, 24, engine::Color::Hex(0xc9c5e8), {0.0f, 190.0f}, {580.0f, 120.0f});
  // With centred pivots this box spans y 120 to -240, between the hint's lower edge at 130 and the
  // button's top at -255, so a taller one would run into them.
  Label(kDetailName, t, detail, 22, engine::Color::white(), {0.0f, -60.0f}, {580.0f, 360.0f});

  engine::RectTransform* quit = Node("QuitButton", t);
  quit->set_sizeDelta({260.0f, 90.0f});
  quit->set_anchoredPosition({0.0f, -300.0f});
  quit->gameObject()->AddComponent<engine::Image>()->set_color(engine::Color::Hex(0xef476f));
  auto* button = quit->gameObject()->AddComponent<engine::Button>();
  button->onClick().AddListener([] { engine::Application::Quit(); });
  // The caption is a child of the button and overrides the top alignment that Label sets, so it
  // sits in the middle.
  Label("Caption", quit->transform(), words.quit, 36, engine::Color::white(), {0.0f, 0.0f}, {240.0f, 60.0f})
      ->set_alignment(engine::TextAnchor::MiddleCenter);
  // The component goes on the root, so CurrentDetail can reach the labels as its children.
  return root->AddComponent<StartupErrorScreen>();
}

StartupErrorScreen* StartupErrorScreen::Current() {
  engine::Runtime* runtime = engine::Runtime::TryCurrent();
  // Without a runtime there is nothing to search, which counts as no screen being up.
  if (runtime == nullptr) return nullptr;
  const std::vector<StartupErrorScreen*> screens = runtime->FindObjectsOfType<StartupErrorScreen>();
  return screens.empty() ? nullptr : screens.front();
}

std::string StartupErrorScreen::CurrentDetail() {
  StartupErrorScreen* screen = Current();
  if (screen == nullptr) return {};
  // The search also returns the title, hint and caption, hence the check of the name.
  for (engine::Text* label : screen->gameObject()->GetComponentsInChildren<engine::Text>()) {
    if (label->gameObject()->name() == kDetailName) return label->text();
  }
  return {};
}

void StartupErrorScreen::Update() {
  // Return presses the only button there is.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
      engine::Input::GetKeyDown(engine::KeyCode::Return)) {
    engine::Application::Quit();
  }
}

}  // namespace Vellmora::content
