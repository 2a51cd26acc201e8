#include "content/ui/UiKit.h"

#include "engine/ui/RectTransform.h"

namespace Vellmora::content {

engine::GameObject* UiKit::Node(const std::string& name, engine::GameObject& parent, engine::Vector2 centre,
                                engine::Vector2 size) {
  engine::GameObject* go = engine::GameObject::Create(name, parent.transform());
  go->set_layer(parent.layer());
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->set_sizeDelta(size);
  rect->set_anchoredPosition(centre);
  return go;
}

engine::GameObject* UiKit::Fill(const std::string& name, engine::GameObject& parent) {
  engine::GameObject* go = engine::GameObject::Create(name, parent.transform());
  go->set_layer(parent.layer());
  MakeFill(*go);
  return go;
}

void UiKit::MakeFill(engine::GameObject& go) {
  auto* rect = go.GetComponent<engine::RectTransform>();
  if (rect == nullptr) rect = go.AddComponent<engine::RectTransform>();
  rect->Stretch();
}

engine::Image* UiKit::Panel(const std::string& name, engine::GameObject& parent, engine::Vector2 centre,
                            engine::Vector2 size, engine::Color color) {
  auto* image = Node(name, parent, centre, size)->AddComponent<engine::Image>();
  image->set_color(color);
  return image;
}

engine::Image* UiKit::Dimmer(engine::GameObject& parent) {
  auto* image = Fill("Dim", parent)->AddComponent<engine::Image>();
  image->set_color(kDim);
  return image;
}

engine::Text* UiKit::Label(const std::string& name, engine::GameObject& parent, engine::Vector2 centre,
                           engine::Vector2 size, const std::string& text, int fontSize) {
  auto* label = Node(name, parent, centre, size)->AddComponent<engine::Text>();
  label->set_text(text);
  label->set_fontSize(fontSize);
  label->set_alignment(engine::TextAnchor::MiddleCenter);
  label->set_raycastTarget(false);
  return label;
}

LocalizationText* UiKit::Localized(const std::string& name, engine::GameObject& parent, engine::Vector2 centre,
                                   engine::Vector2 size, int32_t stringId, int fontSize) {
  engine::GameObject* go = Node(name, parent, centre, size);
  // The id goes in before the label wakes, so it fills itself on first show.
  go->SetActive(false);
  auto* label = go->AddComponent<LocalizationText>();
  label->stringTableID = stringId;
  label->set_fontSize(fontSize);
  label->set_alignment(engine::TextAnchor::MiddleCenter);
  label->set_raycastTarget(false);
  go->SetActive(true);
  return label;
}

engine::Button* UiKit::ButtonWith(const std::string& name, engine::GameObject& parent, engine::Vector2 centre,
                                  engine::Vector2 size, engine::Color color) {
  engine::Image* image = Panel(name, parent, centre, size, color);
  return image->gameObject()->AddComponent<engine::Button>();
}

engine::Button* UiKit::CaptionButton(const std::string& name, engine::GameObject& parent, engine::Vector2 centre,
                                     engine::Vector2 size, engine::Color color, int32_t stringId,
                                     LocalizationText** caption) {
  engine::Button* button = ButtonWith(name, parent, centre, size, color);
  LocalizationText* text = Localized("Caption", *button->gameObject(), {0.0f, 0.0f}, size, stringId, 34);
  if (caption != nullptr) *caption = text;
  return button;
}

engine::Button* UiKit::CloseButton(engine::GameObject& parent, engine::Vector2 centre) {
  engine::Button* button = ButtonWith("ButtonX", parent, centre, {72.0f, 72.0f}, kRed);
  Label("X", *button->gameObject(), {0.0f, 0.0f}, {72.0f, 72.0f}, "X", 40);
  return button;
}

}  // namespace Vellmora::content
