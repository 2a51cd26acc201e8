/*
 * Builds popup parts as game objects placed by centre and size under a parent. Most builders start
 * from Node, which creates the object and copies the parent's layer, and then add an image, a text
 * or a button to it. Larger parts are stacked from smaller ones: CaptionButton goes through
 * ButtonWith, Panel and Apply before it makes its label. Skinned looks ask Art for a picture and
 * use a flat colour when it comes back empty. No state is kept between calls, but siblings draw in
 * the order they are made, so build from back to front.
 */
#include "content/ui/UiKit.h"

#include "content/stage/StageArt.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Font.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Vellmora::content {

namespace {

// Design units with y up, so the shadow sits four units below its caption.
constexpr engine::Vector2 kShadowOffset{0.0f, -4.0f};

}  // namespace

engine::Sprite UiKit::Art(std::string_view name) { return StageArt::FromArtSet(name); }

void UiKit::Apply(engine::Image& image, Skin skin) {
  engine::Sprite sprite = Art(skin.art);
  // Without a picture just the colour changes; a sprite set on the image earlier stays.
  if (!sprite) {
    image.set_color(skin.fallback);
    return;
  }
  // The borders are read before the sprite is moved into the image, since the local one can't be
  // relied on afterwards.
  const bool sliced = !sprite.border().empty();
  image.set_sprite(std::move(sprite));
  image.set_type(sliced ? engine::Image::Type::Sliced : engine::Image::Type::Simple);
  // White shows the art in its own colours and replaces a fallback colour left by an earlier call.
  image.set_color(engine::Color::white());
}

engine::GameObject* UiKit::Node(const std::string& name, engine::GameObject& parent, engine::Vector2 centre,
                                engine::Vector2 size) {
  engine::GameObject* go = engine::GameObject::Create(name, parent.transform());
  // The layer is copied by hand so that a camera that sees the parent's layer draws the child too.
  // Set the parent's layer before building children, as a later change there is not passed on by
  // this code.
  go->set_layer(parent.layer());
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->set_sizeDelta(size);
  rect->set_anchoredPosition(centre);
  return go;
}

engine::RectTransform* UiKit::VerticalScrollWindow(engine::GameObject& window, float cellHeight) {
  auto* windowRect = window.GetComponent<engine::RectTransform>();
  auto* catcher = window.AddComponent<engine::Image>();
  // Fully transparent: the image is there to be hit by drags that start between cells, not to be
  // seen.
  catcher->set_color({0.0f, 0.0f, 0.0f, 0.0f});
  window.AddComponent<engine::RectMask2D>();
  engine::GameObject* content = engine::GameObject::Create("Content", window.transform());
  content->set_layer(window.layer());
  auto* contentRect = content->AddComponent<engine::RectTransform>();
  // Anchored along the window's whole top edge with the pivot at the top centre, so a width delta
  // of 0 means the window's own width and added height grows downwards. With a cellHeight of 100
  // the content covers the first 100 units below the top edge; the caller can enlarge the returned
  // rect as cells are added.
  contentRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  contentRect->set_pivot({0.5f, 1.0f});
  contentRect->set_sizeDelta({0.0f, cellHeight});
  contentRect->set_anchoredPosition({0.0f, 0.0f});

  auto* scroll = window.AddComponent<engine::ScrollRect>();
  scroll->set_content(contentRect);
  // The window is its own viewport, so the mask added above clips exactly the area that scrolls.
  scroll->set_viewport(windowRect);
  scroll->set_horizontal(false);
  scroll->set_vertical(true);
  scroll->set_movementType(engine::ScrollRect::MovementType::Elastic);
  return contentRect;
}

engine::GameObject* UiKit::Fill(const std::string& name, engine::GameObject& parent) {
  engine::GameObject* go = engine::GameObject::Create(name, parent.transform());
  go->set_layer(parent.layer());
  MakeFill(*go);
  return go;
}

void UiKit::MakeFill(engine::GameObject& go) {
  auto* rect = go.GetComponent<engine::RectTransform>();
  // An existing rect is reused, so this can be called on an object that already has one, whose
  // placement is then overwritten.
  if (rect == nullptr) rect = go.AddComponent<engine::RectTransform>();
  rect->Stretch();
}

void UiKit::BeginPopup(engine::GameObject& root) {
  // Comes first, so that nothing added to the root below wakes while the popup is still being put
  // together.
  root.SetActive(false);
  const int ui = engine::LayerMask::NameToLayer("UI");
  // Must come before Dimmer, which takes its layer from the root.
  root.set_layer(ui < 0 ? 0 : ui);
  MakeFill(root);
  // The dimmer becomes the root's child before PopupFrame adds the panel, so the panel is drawn
  // over it.
  Dimmer(root);
}

engine::GameObject* UiKit::PopupFrame(engine::GameObject& root, engine::Vector2 centre,
                                      engine::Vector2 size) {
  engine::GameObject* frame = Node("Frame", root, centre, size);
  Apply(*frame->AddComponent<engine::Image>(), kPopupSkin);
  return frame;
}

engine::Image* UiKit::Panel(const std::string& name, engine::GameObject& parent, engine::Vector2 centre,
                            engine::Vector2 size, engine::Color color) {
  auto* image = Node(name, parent, centre, size)->AddComponent<engine::Image>();
  image->set_color(color);
  return image;
}

engine::Image* UiKit::Panel(const std::string& name, engine::GameObject& parent, engine::Vector2 centre,
                            engine::Vector2 size, Skin skin) {
  auto* image = Node(name, parent, centre, size)->AddComponent<engine::Image>();
  Apply(*image, skin);
  return image;
}

engine::Image* UiKit::Icon(const std::string& name, engine::GameObject& parent, engine::Vector2 centre,
                           engine::Vector2 size, std::string_view art, engine::Color fallback) {
  auto* image = Node(name, parent, centre, size)->AddComponent<engine::Image>();
  image->set_raycastTarget(false);
  if (engine::Sprite sprite = Art(art)) {
    image->set_sprite(std::move(sprite));
    image->set_preserveAspect(true);
  } else {
    image->set_color(fallback);
    // Disabling the image keeps an invisible square from being drawn; the object itself stays
    // active and the caller still gets the image.
    if (fallback.a <= 0.0f) image->set_enabled(false);
  }
  return image;
}

engine::Image* UiKit::Dimmer(engine::GameObject& parent) {
  auto* image = Fill("Dim", parent)->AddComponent<engine::Image>();
  image->set_color(kDim);
  return image;
}

void UiKit::Bold(engine::Text& label) {
  // With no bold font available the label keeps the font it has.
  if (std::shared_ptr<engine::Font> bold = engine::Font::DefaultBold()) label.set_font(std::move(bold));
}

engine::Text* UiKit::Label(const std::string& name, engine::GameObject& parent, engine::Vector2 centre,
                           engine::Vector2 size, const std::string& text, int fontSize) {
  auto* label = Node(name, parent, centre, size)->AddComponent<engine::Text>();
  label->set_text(text);
  label->set_fontSize(fontSize);
  label->set_alignment(engine::TextAnchor::MiddleCenter);
  label->set_raycastTarget(false);
  Bold(*label);
  return label;
}

engine::Text* UiKit::InkLabel(const std::string& name, engine::GameObject& parent, engine::Vector2 centre,
                              engine::Vector2 size, const std::string& text, int fontSize) {
  engine::Text* label = Label(name, parent, centre, size, text, fontSize);
  label->set_color(kInk);
  return label;
}

LocalizationText* UiKit::Localized(const std::string& name, engine::GameObject& parent,
                                   engine::Vector2 centre, engine::Vector2 size, int32_t stringId,
                                   int fontSize) {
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

LocalizationText* UiKit::Caption(const std::string& name, engine::GameObject& parent, engine::Vector2 centre,
                                 engine::Vector2 size, int32_t stringId, int fontSize) {
  LocalizationText* label = Localized(name, parent, centre, size, stringId, fontSize);
  label->set_resizeTextForBestFit(true);
  label->set_resizeTextMaxSize(fontSize);
  // Integer division rounds down: size 36 may shrink to 18, and size 25 to 12.
  label->set_resizeTextMinSize(fontSize / 2);
  return label;
}

LocalizationText* UiKit::ShadowedCaption(const std::string& name, engine::GameObject& parent,
                                         engine::Vector2 centre, engine::Vector2 size, int32_t stringId,
                                         int fontSize) {
  // Made first, so it is drawn under the caption.
  LocalizationText* shadow =
      Caption(name + "Shadow", parent, centre + kShadowOffset, size, stringId, fontSize);
  // The ink colour at three quarters opacity lets some of the art behind show through.
  shadow->set_color({kInk.r, kInk.g, kInk.b, 0.75f});
  // Only the upper label is returned. The shadow is a separate sibling named with the suffix
  // "Shadow", which fills itself from the same stringId.
  return Caption(name, parent, centre, size, stringId, fontSize);
}

engine::Button* UiKit::ButtonWith(const std::string& name, engine::GameObject& parent, engine::Vector2 centre,
                                  engine::Vector2 size, engine::Color color) {
  engine::Image* image = Panel(name, parent, centre, size, color);
  // The button shares the panel's object, so the image that gives it its look also gives it the
  // area that takes presses.
  return image->gameObject()->AddComponent<engine::Button>();
}

engine::Button* UiKit::ButtonWith(const std::string& name, engine::GameObject& parent, engine::Vector2 centre,
                                  engine::Vector2 size, Skin skin) {
  engine::Image* image = Panel(name, parent, centre, size, skin);
  return image->gameObject()->AddComponent<engine::Button>();
}

engine::Button* UiKit::CaptionButton(const std::string& name, engine::GameObject& parent,
                                     engine::Vector2 centre, engine::Vector2 size, Skin skin,
                                     int32_t stringId, LocalizationText** caption) {
  engine::Button* button = ButtonWith(name, parent, centre, size, skin);
  // The button art's face sits a little above its drop shadow.
  const engine::Vector2 face{size.x - 2.0f * kCaptionEndMargin, size.y * kCaptionHeightShare};
  LocalizationText* text = Caption("Caption", *button->gameObject(), {0.0f, 3.0f}, face, stringId, 36);
  // The out pointer is optional; pass null when the caption will not be changed later.
  if (caption != nullptr) *caption = text;
  return button;
}

engine::Button* UiKit::CloseButton(engine::GameObject& parent, engine::Vector2 centre) {
  engine::Button* button = ButtonWith("ButtonX", parent, centre, {80.0f, 80.0f}, kRoundRed);
  // The picture is checked here because Icon would otherwise fall back to a plain cream square,
  // which doesn't read as a close button; the letter does. Both Icon and Label turn off their
  // raycast target, so a press on the mark reaches the button.
  if (Art("ui/icon/close")) {
    Icon("X", *button->gameObject(), {0.0f, 3.0f}, {46.0f, 46.0f}, "ui/icon/close", kCream);
  } else {
    Label("X", *button->gameObject(), {0.0f, 0.0f}, {80.0f, 80.0f}, "X", 40);
  }
  return button;
}

}  // namespace Vellmora::content
