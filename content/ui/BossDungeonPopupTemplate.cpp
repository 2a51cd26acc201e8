/*
 * Builds the boss dungeon popup and the cells of its list in code. Register puts Build into the
 * resource table under the popup's id; Build makes the frame, title, close buttons and scroll
 * list, and passes the list BuildCell as its cell template. Both builders hand the parts they make
 * to a component, PopupBossDungeon or BossDungeonListItem, through its public fields.
 */
#include "content/ui/BossDungeonPopupTemplate.h"

#include <cstddef>

#include "content/ui/PopupAnimations.h"
#include "content/ui/UiKit.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/StringId.h"
#include "game/framework/ResourceManager.h"
#include "game/lobby/BossDungeonListItem.h"
#include "game/lobby/BossDungeonScrollView.h"
#include "game/lobby/PopupBossDungeon.h"

namespace Vellmora::content {

namespace {

using engine::GameObject;
using V2 = engine::Vector2;
using T = BossDungeonPopupTemplate;

constexpr engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

// A negative result means the project has no layer of that name; cells then go on layer 0.
int UiLayer() {
  const int ui = engine::LayerMask::NameToLayer("UI");
  return ui < 0 ? 0 : ui;
}

// The list window inside the frame; the content holds the cells from its top edge down.
BossDungeonScrollView* List(GameObject& frame) {
  GameObject* go = UiKit::Node("List", frame, {0.0f, -10.0f}, {T::CELL_WIDTH, T::LIST_HEIGHT});
  // The content's local position is the scroll, measured from the window's top edge.
  auto* window = go->GetComponent<engine::RectTransform>();
  // Moving the pivot to the top edge would shift the window down by half its height, so the next
  // line raises it by that half. With a height of 800, the centre at -10 becomes a top edge at
  // 390.
  window->set_pivot({0.5f, 1.0f});
  window->set_anchoredPosition({0.0f, -10.0f + T::LIST_HEIGHT * 0.5f});
  engine::RectTransform* contentRect = UiKit::VerticalScrollWindow(*go, T::CELL_HEIGHT);

  auto* list = go->AddComponent<BossDungeonScrollView>();
  list->set_direction(engine::RecyclingListViewBase::Direction::Vertical);
  list->set_cellSize(T::CELL_HEIGHT);
  list->set_spacing(T::CELL_SPACING);
  list->set_content(contentRect);
  // The list gets the builder function, not a finished cell, so BuildCell must give a complete
  // cell from an empty root.
  list->set_cellTemplate(&T::BuildCell);
  list->transContent = contentRect->transform();
  return list;
}

// An overlay over the whole cell that swallows its presses.
GameObject* Overlay(const char* name, GameObject& cell, engine::Color color) {
  engine::Image* shade = UiKit::Panel(name, cell, {0.0f, 0.0f}, {T::CELL_WIDTH, T::CELL_HEIGHT}, color);
  return shade->gameObject();
}

}  // namespace

void BossDungeonPopupTemplate::Register(ResourceManager& resources_) {
  const auto slot = static_cast<std::size_t>(E_Resource::PopupBossDungeon);
  // Grows the table but never shrinks it, so entries of other popups stay. A slot of 5 needs a
  // size of 6.
  if (resources_.arrResouce.size() <= slot) resources_.arrResouce.resize(slot + 1);
  resources_.arrResouce[slot] = &Build;
}

void BossDungeonPopupTemplate::Build(GameObject& root) {
  UiKit::BeginPopup(root);
  auto* p = root.AddComponent<PopupBossDungeon>();
  GameObject* frame = UiKit::PopupFrame(root, {0.0f, 0.0f}, {580.0f, 1000.0f});
  GameObject* ribbon =
      UiKit::Panel("TitleRibbon", *frame, {0.0f, 470.0f}, {420.0f, 96.0f}, UiKit::kRibbonSkin)->gameObject();
  UiKit::ShadowedCaption("Title", *ribbon, {0.0f, 6.0f}, {340.0f, 80.0f}, StringId::CAPTION_BOSS_DUNGEON, 46);
  p->buttonX = UiKit::CloseButton(*frame, {250.0f, 460.0f});
  // List fills in the scroll settings before the popup receives the pointer.
  p->scrollView = List(*frame);
  p->buttonClose = UiKit::CaptionButton("ButtonClose", *frame, {0.0f, -430.0f}, {260.0f, 96.0f},
                                        UiKit::kBlueButton, StringId::CAPTION_CLOSE, nullptr);
  p->animatorRoot = PopupAnimations::AddShowHide(root);
}

void BossDungeonPopupTemplate::BuildCell(GameObject& root) {
  root.set_name("Dungeon");
  root.set_layer(UiLayer());
  root.AddComponent<engine::RectTransform>()->set_sizeDelta({CELL_WIDTH, CELL_HEIGHT});
  UiKit::Apply(*root.AddComponent<engine::Image>(), UiKit::kInnerSkin);
  auto* cell = root.AddComponent<BossDungeonListItem>();

  cell->imageIcon =
      UiKit::Icon("Icon", root, {-170.0f, 0.0f}, {140.0f, 140.0f}, "ui/badge/stage_boss", kClear);
  GameObject* reward = UiKit::Node("Reward", root, {0.0f, 30.0f}, {180.0f, 60.0f});
  UiKit::Icon("Jewel", *reward, {-60.0f, 0.0f}, {50.0f, 50.0f}, "ui/icon/jewel", UiKit::kBlue);
  cell->textCount = UiKit::Label("Count", *reward, {25.0f, 0.0f}, {120.0f, 60.0f}, "x 0", 38);
  cell->buttonPlay = UiKit::CaptionButton("ButtonPlay", root, {140.0f, -20.0f}, {180.0f, 90.0f},
                                          UiKit::kGreenButton, StringId::BOSS_DUNGEON_FIGHT, nullptr);

  // The overlays are created after the icon, reward and button because later siblings draw on top
  // and get presses first. Unlock comes last, so it also covers the cleared mark.
  GameObject* clear = Overlay("Clear", root, {0.0f, 0.0f, 0.0f, 0.45f});
  UiKit::Caption("Caption", *clear, {0.0f, 0.0f}, {CELL_WIDTH - 40.0f, 80.0f}, StringId::CAPTION_CLEARED, 48)
      ->set_color(UiKit::kGold);
  // Both overlays start hidden; the list item holds them through goClear and goUnlock to show the
  // one that fits the dungeon's state.
  clear->SetActive(false);
  cell->goClear = clear;
  // Cleared dungeons may be played again: the cleared mark leaves the fight button free.
  clear->GetComponent<engine::Image>()->set_raycastTarget(false);

  // Nearly opaque: the reward and fight button under it showed through the lock's words.
  GameObject* unlock = Overlay("Unlock", root, {0.05f, 0.03f, 0.1f, 0.9f});
  UiKit::Icon("Lock", *unlock, {-170.0f, 0.0f}, {70.0f, 70.0f}, "ui/icon/lock", UiKit::kGold);
  cell->textUnlock = UiKit::Label("Text", *unlock, {50.0f, 0.0f}, {340.0f, 120.0f}, "", 30);
  // Unlike the cleared mark, this overlay remains a raycast target, so while it is shown the fight
  // button beneath cannot be pressed.
  unlock->SetActive(false);
  cell->goUnlock = unlock;
}

}  // namespace Vellmora::content
