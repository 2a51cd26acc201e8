#include "content/boot/StartupErrorScreen.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Vellmora::content {

namespace {
constexpr const char* kDetailName = "StartupErrorDetail";

engine::RectTransform* Node(const char* name, engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  return go->AddComponent<engine::RectTransform>();
}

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
  label->set_text(text);
  return label;
}
}  // namespace

engine::GameObject* StartupErrorScreen::Show(const std::string& detail) {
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

  Label("Title", t, TITLE, 44, engine::Color::Hex(0xffd166), {0.0f, 300.0f}, {600.0f, 80.0f});
  Label("Hint", t, "A data file the game needs is missing or damaged. Reinstalling the game restores it; your saved progress is untouched.",
        24, engine::Color::Hex(0xc9c5e8), {0.0f, 190.0f}, {580.0f, 120.0f});
  Label(kDetailName, t, detail, 22, engine::Color::white(), {0.0f, -60.0f}, {580.0f, 360.0f});

  engine::RectTransform* quit = Node("QuitButton", t);
  quit->set_sizeDelta({260.0f, 90.0f});
  quit->set_anchoredPosition({0.0f, -300.0f});
  quit->gameObject()->AddComponent<engine::Image>()->set_color(engine::Color::Hex(0xef476f));
  auto* button = quit->gameObject()->AddComponent<engine::Button>();
  button->onClick().AddListener([] { engine::Application::Quit(); });
  Label("Caption", quit->transform(), "Quit", 36, engine::Color::white(), {0.0f, 0.0f}, {240.0f, 60.0f})
      ->set_alignment(engine::TextAnchor::MiddleCenter);
  return root;
}

std::string StartupErrorScreen::CurrentDetail() {
  for (engine::Text* label : engine::Runtime::Current().FindObjectsOfType<engine::Text>()) {
    if (label->gameObject()->name() == kDetailName) return label->text();
  }
  return {};
}

}  // namespace Vellmora::content
