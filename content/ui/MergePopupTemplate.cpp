/*
 * Builds the merge screen and, separately, the single tile and item that its boards multiply.
 * Build creates the shared parts in drawing order, collects the tabs and slots in arrays, and then
 * joins them by ability index when it makes the boards. Each board receives its slot, its tab and
 * pointers to BuildTile and BuildObject, so the boards can fill themselves later. The index order
 * of the ability tables has to agree everywhere, as nothing checks it.
 */
#include "content/ui/MergePopupTemplate.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "content/art/ArtPalette.h"
#include "content/stage/StageArt.h"
#include "content/ui/PopupAnimations.h"
#include "content/ui/UiKit.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/StringId.h"
#include "game/framework/ResourceManager.h"
#include "game/merge/AbilitySlot.h"
#include "game/merge/MergeInventory.h"
#include "game/merge/MergeObject.h"
#include "game/merge/MergeResultBall.h"
#include "game/merge/MergeTile.h"
#include "game/merge/PopupMerge.h"

namespace Vellmora::content {

namespace {

using V2 = engine::Vector2;

// These tables are read with one shared index: 0 Power, 1 Speed, 2 RateOfFire, 3 HP. The colours
// from ArtPalette and the popup's arrays follow the same index, so reordering one table alone
// would pair a tab with the wrong board. The names also end up in node names such as "SlotPower"
// and "TabPower".
constexpr std::array<const char*, 4> kKindNames = {"Power", "Speed", "RateOfFire", "HP"};
constexpr std::array<const char*, 4> kTileArt = {"merge_tile/power", "merge_tile/speed",
                                                 "merge_tile/rate_of_fire", "merge_tile/hp"};
constexpr std::array<int32_t, 4> kKindCaptions = {StringId::CAPTION_POWER, StringId::CAPTION_SPEED,
                                                  StringId::CAPTION_RATE_OF_FIRE, StringId::CAPTION_HP};
// Columns of the tabs and the slots, one per ability.
constexpr std::array<float, 4> kKindX = {-255.0f, -85.0f, 85.0f, 255.0f};
// The rows are stacked from the top: tabs cover 455 to 525, slots 352 to 448, the slot values 323
// to 353 and the inventory notice 276 to 316. Moving one row means checking its neighbours.
constexpr float kTabY = 490.0f;
constexpr float kSlotY = 400.0f;
constexpr float kButtonY = -580.0f;
constexpr engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

// Scales the colour channels but fixes alpha at 1, so the background stays opaque whatever alpha
// the ability colour has. A channel of 0.8 with a share of 0.35 becomes 0.28.
engine::Color Darker(engine::Color c_, float share_) {
  return {c_.r * share_, c_.g * share_, c_.b * share_, 1.0f};
}

// The buttons are 160 wide and the columns 170 apart, which leaves a gap of 10.
engine::Button* BottomButton(const std::string& name_, engine::GameObject& parent_, float x_,
                             UiKit::Skin skin_, int32_t captionId_) {
  return UiKit::CaptionButton(name_, parent_, {x_, kButtonY}, {160.0f, 84.0f}, skin_, captionId_, nullptr);
}

// Builds one ability's slot and fills in the AbilitySlot fields as it goes. The returned pointer
// is what Board later ties to the board of the same kind.
AbilitySlot* Slot(engine::GameObject& parent_, std::size_t kind_) {
  const float x = kKindX[kind_];
  engine::GameObject* go =
      UiKit::Node(std::string("Slot") + kKindNames[kind_], parent_, {x, kSlotY}, {96.0f, 96.0f});
  auto* group = go->AddComponent<engine::CanvasGroup>();
  engine::Image* frame = go->AddComponent<engine::Image>();
  UiKit::Apply(*frame, UiKit::kCardSkin);
  // The tint comes after Apply so that the ability's colour has the last word over the skin.
  frame->set_color(ArtPalette::AbilityColors()[kind_]);
  auto* slot = go->AddComponent<AbilitySlot>();
  slot->group = group;
  // Met by a dragged item's box like a tile, at the board's scale.
  slot->boxCollider = go->AddComponent<engine::BoxCollider2D>();
  slot->boxCollider->set_isTrigger(true);
  // The slot is not inside the scaled board containers, so the board's scale has to be multiplied
  // in by hand. A SLOT_SIZE of 100, for example, would give a side of 80.
  const float side = MergeInventory::SLOT_SIZE * MergePopupTemplate::BOARD_SCALE;
  slot->boxCollider->set_size({side, side});
  slot->goDragHere =
      UiKit::Caption("DragHere", *go, {0.0f, 0.0f}, {88.0f, 60.0f}, StringId::MERGE_DRAG_HERE, 20)
          ->gameObject();
  // This label is a child of the strip and not of the slot node, so the slot's canvas group does
  // not reach it. Its position is therefore given in strip coordinates, 62 below the slot's
  // centre.
  slot->textAbilityValue = UiKit::Label("Value", parent_, {x, kSlotY - 62.0f}, {150.0f, 30.0f}, "1", 24);
  engine::GameObject* plusMinus = UiKit::Node("PlusMinus", *go, {0.0f, 62.0f}, {120.0f, 34.0f});
  slot->goPlusMinus = plusMinus;
  // Plus and Minus share one rectangle and both start with empty text. Giving both a text at once
  // would print one over the other.
  slot->textPlus = UiKit::Label("Plus", *plusMinus, {0.0f, 0.0f}, {120.0f, 34.0f}, "", 28);
  slot->textPlus->set_color(UiKit::kGreen);
  slot->textMinus = UiKit::Label("Minus", *plusMinus, {0.0f, 0.0f}, {120.0f, 34.0f}, "", 28);
  slot->textMinus->set_color(UiKit::kRed);
  slot->goNew =
      UiKit::Icon("New", *go, {40.0f, 40.0f}, {30.0f, 30.0f}, "ui/badge/new", UiKit::kRed)->gameObject();
  // The badge starts hidden; the slot holds its node so that it can be switched on.
  slot->goNew->SetActive(false);
  slot->buttonQMark =
      UiKit::ButtonWith("ButtonHelp", *go, {-44.0f, 40.0f}, {32.0f, 32.0f}, UiKit::kRoundGreen);
  UiKit::Label("Mark", *slot->buttonQMark->gameObject(), {0.0f, 0.0f}, {32.0f, 32.0f}, "?", 22);
  return slot;
}

// Builds the preview of the merged ball. The pictures share one centre and rely on creation order:
// the speed picture at 96 units lies under the power picture at 64 and shows around it, with the
// rate of fire and HP marks at the lower corners.
MergeResultBall* ResultBall(engine::GameObject& parent_) {
  engine::GameObject* go = UiKit::Node("ResultBall", parent_, {-270.0f, 580.0f}, {110.0f, 110.0f});
  UiKit::Panel("Back", *go, {0.0f, 0.0f}, {110.0f, 110.0f}, UiKit::kDarkSkin)->set_raycastTarget(false);
  auto* ball = go->AddComponent<MergeResultBall>();
  ball->imageSpeed = UiKit::Icon("Speed", *go, {0.0f, 0.0f}, {96.0f, 96.0f}, "speed/1", kClear);
  ball->imagePower = UiKit::Icon("Power", *go, {0.0f, 0.0f}, {64.0f, 64.0f}, "power/1", kClear);
  ball->imageRateOfFire =
      UiKit::Icon("RateOfFire", *go, {34.0f, -34.0f}, {40.0f, 40.0f}, "rate_of_fire/1", kClear);
  ball->textHP = UiKit::Label("HP", *go, {-34.0f, -34.0f}, {40.0f, 32.0f}, "1", 24);
  // The two result effects are tinted squares of 130 units, so they reach 10 units past the
  // 110-unit back on each side. They come after the pictures and so tint the ball from above.
  ball->psGoodResult =
      UiKit::Panel("GoodResult", *go, {0.0f, 0.0f}, {130.0f, 130.0f}, engine::Color{1.0f, 0.9f, 0.3f, 0.35f})
          ->gameObject();
  ball->psBadResult =
      UiKit::Panel("BadResult", *go, {0.0f, 0.0f}, {130.0f, 130.0f}, engine::Color{0.4f, 0.4f, 0.5f, 0.35f})
          ->gameObject();
  // The fields are engine references, so get() is needed to list them as plain pointers. Neither
  // effect may catch rays, and both wait hidden for a result.
  for (engine::GameObject* effect : {ball->psGoodResult.get(), ball->psBadResult.get()}) {
    effect->GetComponent<engine::Image>()->set_raycastTarget(false);
    effect->SetActive(false);
  }
  UiKit::Caption("MyBall", *go, {0.0f, -70.0f}, {150.0f, 28.0f}, StringId::MERGE_MY_BALL, 22);
  return ball;
}

// Builds one board with two containers, tiles first and objects second, so items lie over the
// tiles. The slot and tab are taken as finished pointers, which is why Build makes them earlier.
MergeInventory* Board(engine::GameObject& parent_, std::size_t kind_, AbilitySlot* slot_,
                      engine::Button* tab_) {
  engine::GameObject* go = UiKit::Fill(std::string("Board") + kKindNames[kind_], parent_);
  auto* board = go->AddComponent<MergeInventory>();
  const V2 origin{MergePopupTemplate::BOARD_ORIGIN_X, MergePopupTemplate::BOARD_ORIGIN_Y};
  // Both containers get the same origin and scale, so equal local positions in them meet at the
  // same point on the screen. At 0.8 a step of 70 units becomes 56, and a tenth column would stand
  // at -252 + 9 * 56 = 252, mirroring the first.
  const engine::Vector3 scale{MergePopupTemplate::BOARD_SCALE, MergePopupTemplate::BOARD_SCALE, 1.0f};
  engine::GameObject* tiles = UiKit::Node("Tiles", *go, origin, {60.0f, 60.0f});
  tiles->transform()->set_localScale(scale);
  engine::GameObject* objects = UiKit::Node("Objects", *go, origin, {60.0f, 60.0f});
  objects->transform()->set_localScale(scale);
  board->transParentMergeTile = tiles->transform();
  board->transParentMergeObject = objects->transform();
  board->abilitySlot = slot_;
  board->buttonSelect = tab_;
  // The board gets the builders themselves and not finished objects, so it can make as many tiles
  // and items as it needs.
  board->templateMergeTile = &MergePopupTemplate::BuildTile;
  board->templateMergeObject = &MergePopupTemplate::BuildObject;
  // The four boards lie on the same spot, so all of them start hidden and one has to be activated
  // to be seen.
  go->SetActive(false);
  return board;
}

// A picture of a piece; with a size, a plain tinted square stretched to it.
engine::SpriteRenderer* PieceSprite(const std::string& name_, engine::GameObject& parent_, int layer_, V2 at_,
                                    V2 size_, engine::Color color_) {
  // With an empty size the renderer gets no sprite and keeps its natural scale, leaving the
  // picture to be set later. Otherwise the size is reached by scaling the plain square.
  engine::GameObject* go = engine::GameObject::Create(name_, parent_.transform());
  go->set_layer(layer_);
  go->transform()->set_localPosition({at_.x, at_.y, 0.0f});
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  renderer->set_color(color_);
  // Only the width is tested, so a caller that passes a width must pass a height too; a zero
  // height would flatten the square.
  if (size_.x > 0.0f) {
    engine::Sprite square = StageArt::Get().Sprite("white");
    if (square) {
      // The natural size is read before the sprite is moved into the renderer. If the square
      // measured 4 by 4, a wanted 66 by 66 would give a scale of 16.5 on both axes.
      const V2 natural = square.size();
      go->transform()->set_localScale({size_.x / natural.x, size_.y / natural.y, 1.0f});
      renderer->set_sprite(std::move(square));
    }
  }
  return renderer;
}

// The anchor is the middle, so the given position is the centre of the text and longer numbers
// grow evenly to both sides.
engine::TextMesh* PieceText(const std::string& name_, engine::GameObject& parent_, int layer_, V2 at_,
                            const std::string& text_, int fontSize_) {
  engine::GameObject* go = engine::GameObject::Create(name_, parent_.transform());
  go->set_layer(layer_);
  go->transform()->set_localPosition({at_.x, at_.y, 0.0f});
  auto* text = go->AddComponent<engine::TextMesh>();
  text->set_font(engine::Font::DefaultBold());
  text->set_fontSize(fontSize_);
  text->set_anchor(engine::TextAnchor::MiddleCenter);
  text->set_alignment(engine::TextAlignment::Center);
  text->set_text(text_);
  return text;
}

void Bind(ResourceManager& resources_, E_Resource e_, engine::Template t_) {
  const auto slot = static_cast<std::size_t>(e_);
  if (resources_.arrResouce.size() <= slot) resources_.arrResouce.resize(slot + 1);
  resources_.arrResouce[slot] = std::move(t_);
}

}  // namespace

void MergePopupTemplate::Register(ResourceManager& resources_) {
  Bind(resources_, E_Resource::PopupMerge, &MergePopupTemplate::Build);
}

void MergePopupTemplate::Build(engine::GameObject& root) {
  // The root is switched off before any component is added, so the components do not wake while
  // their fields are still empty.
  root.SetActive(false);
  const int ui = engine::LayerMask::NameToLayer("UI");
  // NameToLayer gives a negative number for an unknown name, which is no usable layer; layer 0
  // takes its place.
  root.set_layer(ui < 0 ? 0 : ui);
  UiKit::MakeFill(root);
  auto* popup = root.AddComponent<PopupMerge>();
  // The background takes every ray the pieces and buttons leave, like a dimmer.
  engine::Image* bg = UiKit::Fill("Background", root)->AddComponent<engine::Image>();
  const auto& colors = ArtPalette::AbilityColors();
  // The popup keeps a dark version of each ability's colour so that its background can follow the
  // chosen tab. The background starts with index 0, Power.
  for (std::size_t kind = 0; kind < 4; ++kind) popup->arrBGColor[kind] = Darker(colors[kind], 0.35f);
  bg->set_color(popup->arrBGColor[0]);
  popup->imageBG = bg;

  UiKit::Panel("Header", root, {0.0f, 580.0f}, {720.0f, 120.0f}, UiKit::kHeaderSkin)
      ->set_raycastTarget(false);
  UiKit::ShadowedCaption("Title", root, {0.0f, 584.0f}, {340.0f, 80.0f}, StringId::CAPTION_MERGE, 48);
  popup->buttonX = UiKit::CloseButton(root, {310.0f, 580.0f});
  popup->buttonX->gameObject()->set_name("ButtonClose");
  // Made after the header panel, whose area it shares, so that the ball is drawn on top of it.
  popup->mergeResultBall = ResultBall(root);

  std::array<engine::Button*, 4> tabs{};
  std::array<AbilitySlot*, 4> slots{};
  // Tabs and slots are gathered in local arrays because the boards that need them are made last.
  for (std::size_t kind = 0; kind < 4; ++kind) {
    tabs[kind] = UiKit::ButtonWith(std::string("Tab") + kKindNames[kind], root, {kKindX[kind], kTabY},
                                   {164.0f, 70.0f}, UiKit::kBlueButton);
    tabs[kind]->GetComponent<engine::Image>()->set_color(colors[kind]);
    UiKit::ShadowedCaption("Label", *tabs[kind]->gameObject(), {0.0f, 3.0f}, {140.0f, 50.0f},
                           kKindCaptions[kind], 28);
  }
  // The strip fills the root, so slot positions use the same coordinates as the tabs and line up
  // with them by column.
  engine::GameObject* strip = UiKit::Fill("Slots", root);
  for (std::size_t kind = 0; kind < 4; ++kind) slots[kind] = Slot(*strip, kind);

  engine::GameObject* notice = UiKit::Node("InventoryFull", root, {0.0f, 296.0f}, {600.0f, 40.0f});
  UiKit::Apply(*notice->AddComponent<engine::Image>(), UiKit::kDarkSkin);
  notice->GetComponent<engine::Image>()->set_raycastTarget(false);
  popup->goInventoryFull = notice;
  // No text is chosen yet, hence id 0. The popup keeps both the text and its node, so it can set
  // the message and then show the notice.
  popup->textInventoryFull = UiKit::Localized("Text", *notice, {0.0f, 0.0f}, {580.0f, 36.0f}, 0, 24);
  popup->textInventoryFull->set_color(UiKit::kGold);
  notice->SetActive(false);

  popup->buttonSort = BottomButton("ButtonSort", root, kKindX[0], UiKit::kBlueButton, StringId::MERGE_SORT);
  popup->buttonAutoMerge =
      BottomButton("ButtonAutoMerge", root, kKindX[1], UiKit::kGreenButton, StringId::MERGE_AUTO);
  popup->buttonShop =
      BottomButton("ButtonShop", root, kKindX[2], UiKit::kYellowButton, StringId::CAPTION_SHOP);
  popup->buttonShare =
      BottomButton("ButtonShare", root, kKindX[3], UiKit::kPurpleButton, StringId::CAPTION_SHARE);

  // Last, so a lifted piece draws over the slots and the buttons.
  for (std::size_t kind = 0; kind < 4; ++kind)
    popup->arrMergeInventory[kind] = Board(root, kind, slots[kind], tabs[kind]);
  popup->animatorRoot = PopupAnimations::AddShowHide(root);
}

// Builds one board cell. It is sized in unscaled board units, since the container it goes into
// carries the 0.8 scale.
void MergePopupTemplate::BuildTile(engine::GameObject& root) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->set_sizeDelta({60.0f, 60.0f});
  const int ui = engine::LayerMask::NameToLayer("UI");
  root.set_layer(ui < 0 ? 0 : ui);
  engine::Image* image = root.AddComponent<engine::Image>();
  image->set_color({1.0f, 1.0f, 1.0f, 1.0f});
  // The template serves all four boards and is not told which ability it is for, so the first tile
  // picture answers for the set. Without it the plain white is thinned to 0.18, which gives a
  // faint cell and not a solid block.
  if (!UiKit::Art(kTileArt[0])) image->set_color({1.0f, 1.0f, 1.0f, 0.18f});
  image->set_raycastTarget(false);
  auto* tile = root.AddComponent<MergeTile>();
  tile->imageTile = image;
  tile->boxCollider = root.AddComponent<engine::BoxCollider2D>();
  tile->boxCollider->set_isTrigger(true);
  // Unlike the slot's box, this one is not multiplied by the board's scale, because the tile sits
  // under the scaled container.
  tile->boxCollider->set_size({MergeInventory::TILE_SIZE, MergeInventory::TILE_SIZE});
}

// Builds one item from sprite and text-mesh children. Their creation order matters: picture, glow,
// quantity, then the level tag with the level text over it. The layer is passed to each child as
// well as set on the root, so the whole piece stays on one layer.
void MergePopupTemplate::BuildObject(engine::GameObject& root) {
  // A scene object inside the merge popup: the popup canvas's camera draws its
  // pictures in the popup's order, and its box collider takes the finger.
  const int ui = std::max(0, engine::LayerMask::NameToLayer("UI"));
  root.set_layer(ui);
  auto* item = root.AddComponent<MergeObject>();
  item->boxCollider = root.AddComponent<engine::BoxCollider2D>();
  item->boxCollider->set_isTrigger(true);
  item->boxCollider->set_size({MergeObject::COLLIDER_SIZE, MergeObject::COLLIDER_SIZE});
  // The empty size leaves this renderer without a sprite; the MergeObject holds it so the picture
  // can be chosen per item.
  item->imageObject = PieceSprite("Picture", root, ui, {0.0f, 0.0f}, {}, engine::Color::white());
  engine::SpriteRenderer* glow = PieceSprite("Available", root, ui, {0.0f, 0.0f}, {66.0f, 66.0f},
                                             engine::Color{1.0f, 0.9f, 0.3f, 0.45f});
  item->goParticleAvailable = glow->gameObject();
  // The glow is for an item marked as available, so a new item starts without it.
  glow->gameObject()->SetActive(false);
  item->textQuantity = PieceText("Quantity", root, ui, {0.0f, 2.0f}, "1", 26);
  // The level on a dark tag at the piece's foot, readable on every tile colour.
  PieceSprite("LevelTag", root, ui, {0.0f, -21.0f}, {46.0f, 18.0f}, engine::Color{0.1f, 0.06f, 0.16f, 0.7f});
  item->textLevel = PieceText("Level", root, ui, {0.0f, -21.0f}, "Lv.1", 14);
}

}  // namespace Vellmora::content
