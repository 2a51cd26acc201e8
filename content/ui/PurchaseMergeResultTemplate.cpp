/*
 * Builds the popup's node tree in code and hands the nodes it makes to the
 * PopupPurchaseMergeResult component. Register stores only the Build function, so nothing is made
 * until the popup is asked for. Build makes the drum-roll picture and the list side by side and
 * switches the list off, so the popup starts on the picture. The list gets BuildRow as its cell
 * template, and BuildRow calls Card for each slot of a row, which fills the pointers of that
 * slot's PurchaseMergeListItemElement.
 */
#include "content/ui/PurchaseMergeResultTemplate.h"

#include <array>
#include <cstddef>
#include <string>

#include "content/art/ArtPalette.h"
#include "content/ui/UiKit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilder.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/StringId.h"
#include "game/framework/ResourceManager.h"
#include "game/merge/PopupPurchaseMergeResult.h"
#include "game/merge/PurchaseMergeListItem.h"
#include "game/merge/PurchaseMergeListItemElement.h"
#include "game/merge/PurchaseMergeScrollView.h"

namespace Vellmora::content {

namespace {

using engine::GameObject;
using V2 = engine::Vector2;
using T = PurchaseMergeResultTemplate;

// The position is the kind's index, shared by AbilityColors and arrGoAbility. Card also uses the
// literal indices 0 to 3, so a new order here has to be followed there.
constexpr std::array<const char*, 4> kKindNames = {"Power", "Speed", "RateOfFire", "HP"};
constexpr engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
// One turn of the ring and two shakes of the chest per loop.
constexpr float kLoadingLoopSeconds = 0.9f;

// NameToLayer gives a negative number for an unknown name; layer 0 then stands in, so set_layer
// never gets a negative value.
int UiLayer() {
  const int ui = engine::LayerMask::NameToLayer("UI");
  return ui < 0 ? 0 : ui;
}

// The drum roll: the chest rattles and swells under a turning ring of light.
GameObject* Loading(GameObject& frame) {
  GameObject* go = UiKit::Node("Loading", frame, {0.0f, 20.0f}, {520.0f, 560.0f});
  UiKit::Icon("Ring", *go, {0.0f, 40.0f}, {340.0f, 340.0f}, "effect/ring", {1.0f, 0.9f, 0.4f, 0.25f});
  UiKit::Icon("Chest", *go, {0.0f, 40.0f}, {220.0f, 220.0f}, "effect/chest_closed", UiKit::kGold);
  UiKit::Icon("Sparkle", *go, {110.0f, 150.0f}, {70.0f, 70.0f}, "effect/sparkle", kClear);
  UiKit::Caption("Opening", *go, {0.0f, -200.0f}, {480.0f, 70.0f}, StringId::PURCHASE_RESULT_OPENING, 40)
      ->set_color(UiKit::kGold);
  const float t = kLoadingLoopSeconds;
  auto* animator = go->AddComponent<engine::Animator>();
  // The curves find their targets by child name, so renaming "Ring", "Chest" or "Sparkle" above
  // breaks the link. At 0.9 s the chest peaks at 0.1125, 0.3375, 0.5625 and 0.7875 s, two full
  // swings of 0.45 s each. Each curve ends in the pose it began with (a turn of -360 looks like
  // 0), so the loop restarts without a jump.
  animator->AddState(engine::ClipBuilder(T::LOADING_STATE)
                         .Loop()
                         .Rotation("Ring", {{0.0f, 0.0f}, {t, -360.0f}})
                         .Rotation("Chest", {{0.0f, 0.0f},
                                             {t * 0.125f, 8.0f},
                                             {t * 0.375f, -8.0f},
                                             {t * 0.625f, 8.0f},
                                             {t * 0.875f, -8.0f},
                                             {t, 0.0f}})
                         .Scale("Chest", {{0.0f, 1.0f}, {t * 0.5f, 1.08f}, {t, 1.0f}})
                         .Scale("Sparkle", {{0.0f, 0.4f}, {t * 0.5f, 1.0f}, {t, 0.4f}})
                         .Build());
  // Starts over each time the picture is put up.
  animator->set_defaultState(T::LOADING_STATE);
  return go;
}

// The list window; its content holds the rows from the window's top edge down.
PurchaseMergeScrollView* List(GameObject& parent) {
  GameObject* go = UiKit::Node("List", parent, {0.0f, 0.0f}, {T::LIST_WIDTH, T::LIST_HEIGHT});
  auto* window = go->GetComponent<engine::RectTransform>();
  // With the pivot on the top edge, the y below places that edge: 60 + 280 = 340. The window then
  // reaches down to 340 - 560 = -220, clear of the buttons, whose tops are at -330 + 48 = -282.
  window->set_pivot({0.5f, 1.0f});
  window->set_anchoredPosition({0.0f, 60.0f + T::LIST_HEIGHT * 0.5f});
  engine::RectTransform* contentRect = UiKit::VerticalScrollWindow(*go, T::ROW_HEIGHT);

  auto* list = go->AddComponent<PurchaseMergeScrollView>();
  list->set_direction(engine::RecyclingListViewBase::Direction::Vertical);
  // Has to equal the height BuildRow gives its root, or rows would overlap or drift apart. With
  // the spacing, rows repeat every 230 + 14 = 244 units, so the 560 window shows two full rows and
  // part of a third.
  list->set_cellSize(T::ROW_HEIGHT);
  list->set_spacing(T::ROW_SPACING);
  list->set_content(contentRect);
  list->set_cellTemplate(&T::BuildRow);
  return list;
}

// One group card: the kind's picture on a card of the kind's colour, its level and count.
PurchaseMergeListItemElement* Card(GameObject& row, std::size_t slot) {
  // The centres are at -135 and 135 (125 + 10), so the cards cover -260 to -10 and 10 to 260. That
  // leaves a gap of 20 between them and 10 at each side of the 540 row.
  const float x = (slot == 0 ? -1.0f : 1.0f) * (T::CARD_WIDTH * 0.5f + 10.0f);
  engine::Image* card = UiKit::Panel(slot == 0 ? "Left" : "Right", row, {x, 0.0f},
                                     {T::CARD_WIDTH, T::ROW_HEIGHT}, UiKit::kInnerSkin);
  card->set_raycastTarget(false);
  GameObject& go = *card->gameObject();
  auto* element = go.AddComponent<PurchaseMergeListItemElement>();
  const auto& colors = ArtPalette::AbilityColors();
  const V2 picture{0.0f, 28.0f};
  // The four backs lie on the same spot, so a card reads properly with just one of them active;
  // arrGoAbility gives the element a handle on each. The loop reads indices 0 to 3 of the colours
  // and of arrGoAbility.
  for (std::size_t kind = 0; kind < 4; ++kind) {
    engine::Image* back = UiKit::Panel(kKindNames[kind], go, picture, {136.0f, 136.0f}, UiKit::kCardSkin);
    back->set_color(colors[kind]);
    back->set_raycastTarget(false);
    element->arrGoAbility[kind] = back->gameObject();
  }
  const engine::Color shadeFallback{1.0f, 1.0f, 1.0f, 0.85f};
  // Each picture is a child of its kind's back and so shows and hides with it. Power, speed and
  // fire rate keep their Image pointer so the art can be changed; for HP it is the number on the
  // heart that is kept.
  element->imagePower = UiKit::Icon("Picture", *element->arrGoAbility[0], {0.0f, 0.0f}, {96.0f, 96.0f},
                                    "power/1", shadeFallback);
  element->imageSpeed = UiKit::Icon("Picture", *element->arrGoAbility[1], {0.0f, 0.0f}, {120.0f, 120.0f},
                                    "speed/1", shadeFallback);
  element->imageFireRate = UiKit::Icon("Picture", *element->arrGoAbility[2], {0.0f, 0.0f}, {110.0f, 110.0f},
                                       "rate_of_fire/1", shadeFallback);
  UiKit::Icon("Heart", *element->arrGoAbility[3], {0.0f, 0.0f}, {120.0f, 120.0f}, "hp/1", UiKit::kRed);
  element->textHP = UiKit::Label("HP", *element->arrGoAbility[3], {0.0f, 0.0f}, {110.0f, 60.0f}, "1", 44);
  // The level on a dark tag under the picture, the count in gold at the card's corner.
  UiKit::Panel("LevelTag", go, {0.0f, -78.0f}, {150.0f, 44.0f}, engine::Color{0.1f, 0.06f, 0.16f, 0.7f})
      ->set_raycastTarget(false);
  // The tag covers y -100 to -56, just below the picture's back, which ends at 28 - 68 = -40.
  element->textLevel = UiKit::Label("Level", go, {0.0f, -78.0f}, {150.0f, 44.0f}, "LV.1", 30);
  element->textQuantity = UiKit::Label("Quantity", go, {92.0f, 92.0f}, {70.0f, 40.0f}, "x1", 30);
  element->textQuantity->set_color(UiKit::kGold);
  return element;
}

}  // namespace

void PurchaseMergeResultTemplate::Register(ResourceManager& resources_) {
  const auto slot = static_cast<std::size_t>(E_Resource::PopupPurchaseMergeResult);
  // Grows the table only when it is too short, so entries bound earlier stay: with slot 7 and size
  // 3 it becomes 8 long, with size 20 it is left alone. Binding again replaces the old entry.
  if (resources_.arrResouce.size() <= slot) resources_.arrResouce.resize(slot + 1);
  resources_.arrResouce[slot] = &Build;
}

void PurchaseMergeResultTemplate::Build(GameObject& root) {
  UiKit::BeginPopup(root);
  auto* p = root.AddComponent<PopupPurchaseMergeResult>();
  GameObject* frame = UiKit::PopupFrame(root, {0.0f, 0.0f}, {620.0f, 900.0f});
  GameObject* ribbon =
      UiKit::Panel("TitleRibbon", *frame, {0.0f, 430.0f}, {440.0f, 100.0f}, UiKit::kRibbonSkin)->gameObject();
  UiKit::ShadowedCaption("Title", *ribbon, {0.0f, 6.0f}, {360.0f, 80.0f}, StringId::PURCHASE_RESULT_TITLE,
                         46);
  // Always there, but it closes nothing until the list shows.
  p->buttonX = UiKit::CloseButton(*frame, {270.0f, 410.0f});
  p->goLoading = Loading(*frame);

  GameObject* objects = UiKit::Node("Objects", *frame, {0.0f, -20.0f}, {580.0f, 800.0f});
  p->goObjects = objects;
  p->scrollView = List(*objects);
  // At centres -135 and 135 a width of 250 puts the buttons in the same two columns as the cards
  // above them.
  const V2 button{250.0f, 96.0f};
  p->buttonClose = UiKit::CaptionButton("ButtonClose", *objects, {-135.0f, -330.0f}, button,
                                        UiKit::kGreenButton, StringId::CAPTION_CLOSE, nullptr);
  p->buttonInventory = UiKit::CaptionButton("ButtonInventory", *objects, {135.0f, -330.0f}, button,
                                            UiKit::kBlueButton, StringId::CAPTION_GO_TO_INVENTORY, nullptr);
  // Comes after the list and both buttons are built under this node, so one switch hides them
  // together. The X button and the loading picture hang on the frame and stay visible.
  objects->SetActive(false);
}

void PurchaseMergeResultTemplate::BuildRow(GameObject& root) {
  root.set_name("Row");
  root.set_layer(UiLayer());
  root.AddComponent<engine::RectTransform>()->set_sizeDelta({LIST_WIDTH, ROW_HEIGHT});
  auto* row = root.AddComponent<PurchaseMergeListItem>();
  // The row's own element count sets the number of cards. Card puts slot 0 on the left and any
  // other slot on the right, so a third element would land on top of the second.
  for (std::size_t i = 0; i < row->elements.size(); ++i) row->elements[i] = Card(root, i);
}

}  // namespace Vellmora::content
