/*
 * Builds the lobby screen in code as a tree of objects, and stores the parts that change at run
 * time in the fields of Lobby, OptionInLobby, StageListItem and StageItemInListItem. Build makes
 * the screen from BuildScreen, wakes it once and hides it again. BuildScreen lays down the
 * backdrop, the episode list and then the two edge bands, and that order matters because later
 * siblings are drawn over earlier ones. BuildEpisodeCell and BuildStageItem are handed over as
 * functions, the first to the list view and the second to the shared registry, so cells and stage
 * buttons can be made later.
 */
#include "content/lobby/LobbyTemplate.h"

#include <string>
#include <string_view>

#include "content/ui/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/StringId.h"
#include "game/framework/CommonResource.h"
#include "game/lobby/Lobby.h"
#include "game/lobby/OptionInLobby.h"
#include "game/lobby/StageItemInListItem.h"
#include "game/lobby/StageListItem.h"
#include "game/lobby/StageScrollView.h"

namespace Vellmora::content {

namespace {

using engine::GameObject;
using V2 = engine::Vector2;

// Fully transparent: an Image in this colour can still take presses and drags without being seen,
// and an icon with it as fallback shows no coloured block when its picture is missing.
constexpr engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
constexpr engine::Color kBackdrop{0.11f, 0.09f, 0.2f, 1.0f};
constexpr engine::Color kShade{0.05f, 0.04f, 0.1f, 0.72f};
constexpr engine::Color kFaint{1.0f, 1.0f, 1.0f, 0.6f};
// Floor colour of a cell when no picture set is loaded.
constexpr engine::Color kTileFallback{0.36f, 0.46f, 0.62f, 1.0f};

// The list gets the height the two bands leave: 1280 - 260 - 290 = 730 units on the design screen,
// which holds a 700-unit cell with 15 to spare above and below. Raising either band by more than
// 30 in total would cut the cells.
constexpr float kTopBandHeight = 260.0f;
constexpr float kBottomBandHeight = 290.0f;
constexpr float kScreenButtonWidth = 132.0f;
constexpr float kScreenButtonHeight = 150.0f;
// Leaves a gap of 144 - 132 = 12 between buttons. Five of them span 4 * 144 + 132 = 708 units, so
// a sixth or a wider pitch would not fit the 720-unit design width.
constexpr float kScreenButtonPitch = 144.0f;
constexpr float kBadgeSize = 52.0f;

// --- small builders ---

// A band holding to the top (edgeY 1) or bottom (edgeY 0) edge of its parent, full width.
GameObject* EdgeBand(const std::string& name, GameObject& parent, float edgeY, float height) {
  GameObject* go = GameObject::Create(name, parent.transform());
  go->set_layer(parent.layer());
  auto* rect = go->AddComponent<engine::RectTransform>();
  // Anchors and pivot share edgeY, so position 0 puts the band flush with that edge and its height
  // grows inwards. The anchors span the full width, which makes the 0 in sizeDelta mean "as wide
  // as the parent".
  rect->SetAnchors({0.0f, edgeY}, {1.0f, edgeY});
  rect->set_pivot({0.5f, edgeY});
  rect->set_sizeDelta({0.0f, height});
  rect->set_anchoredPosition({0.0f, 0.0f});
  return go;
}

// A caption from the string table that shrinks to fit its box in either language.
LocalizationText* FittedCaption(const std::string& name, GameObject& parent, V2 centre, V2 size,
                                int32_t stringId, int maxFontSize) {
  LocalizationText* text = UiKit::Localized(name, parent, centre, size, stringId, maxFontSize);
  text->set_resizeTextForBestFit(true);
  text->set_resizeTextMinSize(12);
  text->set_resizeTextMaxSize(maxFontSize);
  // Lets a line slightly taller than its box still be drawn instead of being cut off.
  text->set_verticalOverflow(engine::Text::VerticalWrapMode::Overflow);
  return text;
}

// Makes a marker that starts hidden. As a child of the button it marks, it moves and hides
// together with that button; the caller keeps the returned object to switch it on.
GameObject* Badge(const std::string& name, GameObject& parent, V2 centre, std::string_view art,
                  engine::Color fallback) {
  GameObject* badge =
      UiKit::Icon(name, parent, centre, {kBadgeSize, kBadgeSize}, art, fallback)->gameObject();
  badge->SetActive(false);
  return badge;
}

// A square screen button with its picture above its caption.
engine::Button* ScreenButton(const std::string& name, GameObject& parent, float x, UiKit::Skin skin,
                             std::string_view icon, engine::Color iconFallback, int32_t caption) {
  const V2 size{kScreenButtonWidth, kScreenButtonHeight};
  engine::Button* button = UiKit::ButtonWith(name, parent, {x, 0.0f}, size, skin);
  // The picture covers y -17 to 61 and the caption -69 to -23, which leaves 6 units between them
  // inside the button's half height of 75. Change the two together.
  UiKit::Icon("Icon", *button->gameObject(), {0.0f, 22.0f}, {78.0f, 78.0f}, icon, iconFallback);
  FittedCaption("Caption", *button->gameObject(), {0.0f, -46.0f}, {size.x - 16.0f, 46.0f}, caption, 26);
  return button;
}

// A row of the options menu: an optional picture on the left, then its caption.
engine::Button* MenuRow(const std::string& name, GameObject& menu, float y, std::string_view icon,
                        int32_t caption) {
  const V2 size{280.0f, 64.0f};
  engine::Button* button = UiKit::ButtonWith(name, menu, {0.0f, y}, size, UiKit::kBlueButton);
  // The sound rows pass no picture, because SoundRow puts its on and off pictures in this same
  // place.
  if (!icon.empty()) {
    UiKit::Icon("Icon", *button->gameObject(), {-104.0f, 2.0f}, {44.0f, 44.0f}, icon, kClear);
  }
  FittedCaption("Caption", *button->gameObject(), {24.0f, 2.0f}, {200.0f, 52.0f}, caption, 28);
  return button;
}

// --- screen parts ---

void CrossPromotion(Lobby& lobby, GameObject& top, float y) {
  const V2 size{200.0f, 90.0f};
  lobby.buttonCrossPromotion =
      UiKit::ButtonWith("ButtonCrossPromotion", top, {-240.0f, y}, size, UiKit::kPurpleButton);
  GameObject& button = *lobby.buttonCrossPromotion->gameObject();
  UiKit::Icon("Icon", button, {-66.0f, 3.0f}, {50.0f, 50.0f}, "ui/icon/star", kClear);
  FittedCaption("Caption", button, {22.0f, 3.0f}, {130.0f, 70.0f}, StringId::LOBBY_MORE_GAMES, 28);
}

// Music and effects rows: the on and off pictures sit in one place.
void SoundRow(engine::Button& row, const char* on, const char* off, engine::Ref<GameObject>& goOn,
              engine::Ref<GameObject>& goOff) {
  // Both pictures are stored for the menu to switch between. The row starts out showing "on", so
  // exactly one of the two is visible from the beginning.
  GameObject& button = *row.gameObject();
  goOn = UiKit::Icon("On", button, {-104.0f, 2.0f}, {44.0f, 44.0f}, on, UiKit::kGreen)->gameObject();
  goOff = UiKit::Icon("Off", button, {-104.0f, 2.0f}, {44.0f, 44.0f}, off, UiKit::kRed)->gameObject();
  goOff->SetActive(false);
}

// Builds the gear button and its drop-down menu under one node that carries the OptionInLobby
// component. The menu hangs far below the top band (from y -85 to -555, while the band ends at
// -130), so it shows over the list because BuildScreen makes the top band after the list.
void Options(GameObject& top, float y) {
  GameObject* node = UiKit::Node("Option", top, {0.0f, 0.0f}, {720.0f, kTopBandHeight});
  auto* option = node->AddComponent<OptionInLobby>();
  option->buttonOption =
      UiKit::ButtonWith("ButtonOption", *node, {290.0f, y}, {88.0f, 88.0f}, UiKit::kRoundGreen);
  UiKit::Icon("Icon", *option->buttonOption->gameObject(), {0.0f, 3.0f}, {52.0f, 52.0f}, "ui/icon/settings",
              UiKit::kCream);

  // Drops down under the gear, over the list.
  GameObject* menu =
      UiKit::Panel("Menu", *node, {170.0f, y - 290.0f}, {330.0f, 470.0f}, UiKit::kPopupSkin)->gameObject();
  option->goMenu = menu;
  FittedCaption("Title", *menu, {0.0f, 190.0f}, {280.0f, 50.0f}, StringId::OPTION_SETTINGS, 34)
      ->set_color(UiKit::kInk);
  // Rows are 64 high and 72 apart, from 120 down to -168. The last one ends at -200 and the panel
  // at -235, so a further row needs a taller menu.
  option->buttonBGM = MenuRow("ButtonBGM", *menu, 120.0f, "", StringId::OPTION_MUSIC);
  SoundRow(*option->buttonBGM, "ui/icon/music_on", "ui/icon/music_off", option->goBGMOn, option->goBGMOff);
  option->buttonSFX = MenuRow("ButtonSFX", *menu, 48.0f, "", StringId::OPTION_SOUND);
  SoundRow(*option->buttonSFX, "ui/icon/sound_on", "ui/icon/sound_off", option->goSFXOn, option->goSFXOff);
  option->buttonLanguage =
      MenuRow("ButtonLanguage", *menu, -24.0f, "ui/icon/info", StringId::OPTION_LANGUAGE);
  option->buttonCloudData =
      MenuRow("ButtonCloudData", *menu, -96.0f, "ui/icon/check", StringId::OPTION_CLOUD_SAVE);
  option->buttonFacebook =
      MenuRow("ButtonFacebook", *menu, -168.0f, "ui/icon/heart", StringId::OPTION_FACEBOOK);
  // Closed until the gear opens it; the rows are already built and stored by then.
  menu->SetActive(false);
}

// The list between the two bands. The scroll view is held to a cell-wide
// window that starts a fifth of a cell in, where the list puts the current
// episode, so every episode (the first and the last too) can rest there.
void StageList(Lobby& lobby, GameObject& root) {
  GameObject* go = GameObject::Create("StageList", root.transform());
  go->set_layer(root.layer());
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->set_pivot({0.0f, 0.5f});
  rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // With the anchors stretched over the whole parent, the offsets are margins: the band heights
  // are kept free below and above, and a taller screen gives its extra height to the list.
  rect->set_offsetMin({0.0f, kBottomBandHeight});
  rect->set_offsetMax({0.0f, -kTopBandHeight});
  auto* catcher = go->AddComponent<engine::Image>();  // takes the drags between cells
  catcher->set_color(kClear);
  // The mask sits on the full-width list and not on the narrower scroll window, so the
  // neighbouring episodes stay visible on both sides of the current one.
  go->AddComponent<engine::RectMask2D>();

  GameObject* bounds = GameObject::Create("ScrollBounds", go->transform());
  bounds->set_layer(go->layer());
  auto* boundsRect = bounds->AddComponent<engine::RectTransform>();
  boundsRect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
  boundsRect->set_pivot({0.0f, 0.5f});
  boundsRect->set_sizeDelta({LobbyTemplate::CELL_WIDTH, 0.0f});
  // 514 * 0.2 = 102.8, so the window covers 102.8 to 616.8 on a 720-unit screen, almost exactly
  // its middle (103 would be exact).
  boundsRect->set_anchoredPosition({LobbyTemplate::CELL_WIDTH * 0.2f, 0.0f});

  GameObject* content = GameObject::Create("Content", go->transform());
  content->set_layer(go->layer());
  auto* contentRect = content->AddComponent<engine::RectTransform>();
  contentRect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
  // Anchor and pivot are on the left edge, so when the content gets wider it grows to the right
  // and its start stays put.
  contentRect->set_pivot({0.0f, 0.5f});
  contentRect->set_sizeDelta({LobbyTemplate::CELL_WIDTH, 0.0f});
  contentRect->set_anchoredPosition({0.0f, 0.0f});

  auto* scroll = go->AddComponent<engine::ScrollRect>();
  scroll->set_content(contentRect);
  // The viewport is the cell-wide window rather than the list itself. Scrolling stops where the
  // content's ends meet this rectangle, which lets the first and last cells reach the resting
  // place.
  scroll->set_viewport(boundsRect);
  scroll->set_horizontal(true);
  scroll->set_vertical(false);
  scroll->set_movementType(engine::ScrollRect::MovementType::Elastic);

  auto* list = go->AddComponent<StageScrollView>();
  list->set_direction(engine::RecyclingListViewBase::Direction::Horizontal);
  // Cells repeat every 514 + 40 = 554 units. With the current one at 102.8, the next starts at
  // 656.8, so about 63 units of it show at the right of a 720-unit screen.
  list->set_cellSize(LobbyTemplate::CELL_WIDTH);
  list->set_spacing(LobbyTemplate::CELL_SPACING);
  list->set_content(contentRect);
  list->set_cellTemplate(LobbyTemplate::BuildEpisodeCell);
  list->transContent = content->transform();
  lobby.stageScollView = list;
}

// The holder has the size and the x of the chest button, so the two share one slot in the row. It
// is built hidden, and the lobby gets both the holder and its time text.
void TreasureRemainTime(Lobby& lobby, GameObject& bottom, float x) {
  GameObject* holder = UiKit::Panel("TreasureRemainTime", bottom, {x, 0.0f},
                                    {kScreenButtonWidth, kScreenButtonHeight}, UiKit::kDarkSkin)
                           ->gameObject();
  UiKit::Icon("Icon", *holder, {0.0f, 14.0f}, {70.0f, 70.0f}, "ui/icon/chest", UiKit::kGold)
      ->set_color(kFaint);
  FittedCaption("Caption", *holder, {0.0f, 52.0f}, {kScreenButtonWidth - 24.0f, 36.0f},
                StringId::LOBBY_NEXT_CHEST, 22);
  // A plain label, since the time is not a string table entry; "00:00" just fills it until a real
  // value is set.
  lobby.textTreasureRemainTime =
      UiKit::Label("Time", *holder, {0.0f, -44.0f}, {kScreenButtonWidth - 8.0f, 48.0f}, "00:00", 34);
  lobby.goTreasureRemainTime = holder;
  holder->SetActive(false);
}

// Places the five buttons at x -288, -144, 0, 144 and 288, with the merge button in the middle,
// and stores each button and badge in the lobby.
void ScreenButtons(Lobby& lobby, GameObject& bottom) {
  const float step = kScreenButtonPitch;
  // Works out to (54, 63). A 52-unit badge centred there reaches 80 across and 89 up, so it sticks
  // out 14 units past the button's edges at 66 and 75.
  const V2 corner{kScreenButtonWidth * 0.5f - 12.0f, kScreenButtonHeight * 0.5f - 12.0f};
  lobby.buttonBossDungeon = ScreenButton("ButtonBossDungeon", bottom, -2.0f * step, UiKit::kRedButton,
                                         "ui/badge/stage_boss", UiKit::kRed, StringId::CAPTION_BOSS_DUNGEON);
  lobby.goNewBossDungeon =
      Badge("NewBossDungeon", *lobby.buttonBossDungeon->gameObject(), corner, "ui/badge/new", UiKit::kRed);

  // The cool-down holder goes first, so the chest button is drawn over it when both show.
  TreasureRemainTime(lobby, bottom, -step);
  lobby.buttonTreasure = ScreenButton("ButtonTreasure", bottom, -step, UiKit::kYellowButton, "ui/icon/chest",
                                      UiKit::kGold, StringId::CAPTION_TREASURE_CHEST);

  lobby.buttonMerge = ScreenButton("ButtonMerge", bottom, 0.0f, UiKit::kGreenButton, "ui/icon/merge",
                                   UiKit::kGreen, StringId::CAPTION_MERGE);
  lobby.goNewMerge = Badge("NewMerge", *lobby.buttonMerge->gameObject(), corner, "ui/badge/new", UiKit::kRed);
  // Uses the mirrored, left corner, so this warning and the "new" badge can show at the same time.
  lobby.goInventoryAlmostFull = Badge("InventoryAlmostFull", *lobby.buttonMerge->gameObject(),
                                      {-corner.x, corner.y}, "ui/badge/exclaim", UiKit::kGold);

  lobby.buttonSkill = ScreenButton("ButtonSkill", bottom, step, UiKit::kBlueButton, "ui/icon/skill_thunder",
                                   UiKit::kBlue, StringId::CAPTION_SKILLS);
  lobby.goNewSkill = Badge("NewSkill", *lobby.buttonSkill->gameObject(), corner, "ui/badge/new", UiKit::kRed);

  lobby.buttonShop = ScreenButton("ButtonShop", bottom, 2.0f * step, UiKit::kPurpleButton, "ui/icon/shop",
                                  UiKit::kBlue, StringId::CAPTION_SHOP);
}

// --- episode cell parts ---

GameObject* Shade(const std::string& name, GameObject& cell, V2 centre, V2 size) {
  // The shade lets presses and drags through, so a covered cell can still be grabbed to scroll the
  // list.
  engine::Image* shade = UiKit::Panel(name, cell, centre, size, kShade);
  shade->set_raycastTarget(false);
  return shade->gameObject();
}

}  // namespace

Lobby* LobbyTemplate::Build(engine::Transform& uiRoot) {
  // Bound before the screen wakes, so a stage button template asked for during waking is already
  // there.
  CommonResource::Instance()->templateStageItemInListItem = BuildStageItem;
  GameObject* root = engine::Instantiate(BuildScreen, &uiRoot, false);
  // Woken now so the screen is the lobby everyone finds; hidden until shown.
  root->SetActive(true);
  // The component is fetched from the root, where BuildScreen put it, and stays valid while the
  // screen is hidden.
  auto* lobby = root->GetComponent<Lobby>();
  root->SetActive(false);
  return lobby;
}

void LobbyTemplate::BuildScreen(GameObject& root) {
  // Switched off before any component is added, so nothing wakes while the lobby's fields are
  // still empty. Build wakes the finished tree.
  root.SetActive(false);
  root.set_name("Lobby");
  const int ui = engine::LayerMask::NameToLayer("UI");
  // NameToLayer gives a negative number for an unknown name, and layer 0 is used then. This must
  // come before the children are made, because the list and the bands copy the layer from their
  // parent.
  root.set_layer(ui < 0 ? 0 : ui);
  UiKit::MakeFill(root);
  auto* lobby = root.AddComponent<Lobby>();

  // The first child, so it lies behind everything else.
  UiKit::Fill("Backdrop", root)->AddComponent<engine::Image>()->set_color(kBackdrop);
  StageList(*lobby, root);

  GameObject* top = EdgeBand("Top", root, 1.0f, kTopBandHeight);
  // The currency bar is placed over the first TOP_BAR_HEIGHT units by the root scene.
  const float rowY = kTopBandHeight * 0.5f - TOP_BAR_HEIGHT - 60.0f;
  // rowY is 130 - 100 - 60 = -30 from the band's centre. The 88-unit gear therefore reaches up to
  // 14, which leaves 16 units under the currency bar's lower edge at 30.
  CrossPromotion(*lobby, *top, rowY);
  Options(*top, rowY);

  GameObject* bottom = EdgeBand("Bottom", root, 0.0f, kBottomBandHeight);
  // At 760 units the shelf is wider than the 720-unit design screen, so its left and right ends
  // fall outside the view.
  UiKit::Panel("Shelf", *bottom, {0.0f, 0.0f}, {760.0f, kScreenButtonHeight + 60.0f}, UiKit::kInnerSkin)
      ->set_raycastTarget(false);
  ScreenButtons(*lobby, *bottom);
  // Centred at -145 + 22 = -123, the line covers -138 to -108 and fits just under the shelf, which
  // ends at -105. It stays empty until the lobby fills it in.
  engine::Text* version =
      UiKit::Label("Version", *bottom, {0.0f, -kBottomBandHeight * 0.5f + 22.0f}, {400.0f, 30.0f}, "", 22);
  version->set_color(kFaint);
  lobby->textVersion = version;
}

// Builds the frame, floor, title, stage grid and then three overlays, which start hidden. The
// overlays come after the grid so that they are drawn over its buttons; keep that order when
// adding parts.
void LobbyTemplate::BuildEpisodeCell(GameObject& root) {
  root.set_name("Episode");
  const int ui = engine::LayerMask::NameToLayer("UI");
  root.set_layer(ui < 0 ? 0 : ui);
  auto* rect = root.AddComponent<engine::RectTransform>();
  // Held to the list's start edge, so the list growing never moves a cell.
  rect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  rect->set_sizeDelta({CELL_WIDTH, CELL_HEIGHT});
  auto* cell = root.AddComponent<StageListItem>();
  // The cell gets the same pitch that sizes the grid below. If the two differed, the buttons would
  // no longer be centred on the floor.
  cell->itemSpacing = STAGE_BUTTON_PITCH;

  UiKit::Panel("Frame", root, {0.0f, 0.0f}, {CELL_WIDTH, CELL_HEIGHT}, UiKit::kPopupSkin)
      ->set_raycastTarget(false);
  const V2 floorCentre{0.0f, -36.0f};
  // The floor is 470 x 570 and its centre is lowered by 36, so it leaves 101 units free at the top
  // for the title and 29 at the bottom.
  const V2 floorSize{CELL_WIDTH - 44.0f, CELL_HEIGHT - 130.0f};
  engine::Image* tile = UiKit::Panel("Tile", root, floorCentre, floorSize, kTileFallback);
  tile->set_raycastTarget(false);
  // The episode's floor picture repeats seamlessly, as it does behind its stages.
  tile->set_type(engine::Image::Type::Tiled);
  cell->imageTile = tile;

  GameObject* ribbon =
      UiKit::Panel("Title", root, {0.0f, CELL_HEIGHT * 0.5f - 30.0f}, {340.0f, 92.0f}, UiKit::kRibbonSkin)
          ->gameObject();
  ribbon->GetComponent<engine::Image>()->set_raycastTarget(false);
  cell->textEpisode = FittedCaption("Text", *ribbon, {0.0f, 6.0f}, {260.0f, 70.0f}, 0, 46);

  // Button (row r, column k) sits at (k, -r) times the pitch from the first.
  const float gridWidth = STAGE_BUTTON_PITCH * static_cast<float>(StageListItem::GRID_COLUMNS - 1);
  // Counts the steps between buttons, not the buttons: four columns, for example, would span 3 *
  // 96 = 288, putting the first centre 144 left of the floor's middle. The node stands on that
  // first, top left button.
  const float gridHeight = STAGE_BUTTON_PITCH * static_cast<float>(StageListItem::GRID_ROWS - 1);
  GameObject* items = UiKit::Node("Items", root, floorCentre + V2{-gridWidth * 0.5f, gridHeight * 0.5f},
                                  {STAGE_BUTTON_SIZE, STAGE_BUTTON_SIZE});
  cell->transItemRoot = items->transform();

  GameObject* cleared = Shade("Cleared", root, floorCentre, floorSize);
  UiKit::Icon("Icon", *cleared, {0.0f, 50.0f}, {200.0f, 200.0f}, "ui/icon/check", UiKit::kGreen);
  FittedCaption("Caption", *cleared, {0.0f, -110.0f}, {floorSize.x - 40.0f, 80.0f}, StringId::CAPTION_CLEARED,
                48);
  cleared->SetActive(false);
  cell->goCleared = cleared;

  GameObject* locked = Shade("Locked", root, floorCentre, floorSize);
  UiKit::Icon("Icon", *locked, {0.0f, 60.0f}, {180.0f, 180.0f}, "ui/icon/lock", UiKit::kCream);
  // Kept in the cell, unlike the caption of the cleared shade, because its text is set later.
  cell->textUnlock = FittedCaption("Text", *locked, {0.0f, -120.0f}, {floorSize.x - 50.0f, 130.0f}, 0, 38);
  locked->SetActive(false);
  cell->goUnlock = locked;

  // Over the whole cell: the cell past the last episode shows nothing else.
  GameObject* soon =
      UiKit::Panel("ComingSoon", root, {0.0f, 0.0f}, {CELL_WIDTH, CELL_HEIGHT}, UiKit::kPopupSkin)
          ->gameObject();
  // The backing lets presses and drags through like the other overlays, though it covers the whole
  // cell.
  soon->GetComponent<engine::Image>()->set_raycastTarget(false);
  Shade("Shade", *soon, floorCentre, floorSize);
  // Its own ribbon covers the one of the episode the cell showed before.
  GameObject* soonRibbon =
      UiKit::Panel("Title", *soon, {0.0f, CELL_HEIGHT * 0.5f - 30.0f}, {340.0f, 92.0f}, UiKit::kRibbonSkin)
          ->gameObject();
  soonRibbon->GetComponent<engine::Image>()->set_raycastTarget(false);
  UiKit::Label("Text", *soonRibbon, {0.0f, 6.0f}, {260.0f, 70.0f}, "?", 46);
  UiKit::Icon("Icon", *soon, {0.0f, 70.0f}, {200.0f, 200.0f}, "ui/icon/star", UiKit::kGold);
  FittedCaption("Caption", *soon, {0.0f, -120.0f}, {floorSize.x - 50.0f, 130.0f}, StringId::LOBBY_COMING_SOON,
                44);
  soon->SetActive(false);
  cell->goCommingSoon = soon;
}

// Builds every look a stage button can have, one over the other, and leaves the ordinary one
// showing. Whoever uses the button picks a look by switching the stored parts on and off.
void LobbyTemplate::BuildStageItem(GameObject& root) {
  root.SetActive(false);
  root.set_name("Stage");
  const int ui = engine::LayerMask::NameToLayer("UI");
  root.set_layer(ui < 0 ? 0 : ui);
  const V2 size{STAGE_BUTTON_SIZE, STAGE_BUTTON_SIZE};
  root.AddComponent<engine::RectTransform>()->set_sizeDelta(size);
  // Takes the presses whichever look is shown.
  auto* hit = root.AddComponent<engine::Image>();
  // Invisible, but still the press target for the full 88 x 88 square.
  hit->set_color(kClear);
  auto* item = root.AddComponent<StageItemInListItem>();
  item->canvasGroup = root.AddComponent<engine::CanvasGroup>();
  item->buttonStart = root.AddComponent<engine::Button>();

  item->goBackground =
      UiKit::Panel("Background", root, {0.0f, 0.0f}, size, UiKit::Skin{"ui/button/round_blue", UiKit::kBlue})
          ->gameObject();
  // 88 + 8 = 96 is exactly the pitch, so the current stage's background reaches halfway across the
  // 8-unit gap on each side and never overlaps a neighbouring button.
  item->goBackgroundCurrent = UiKit::Panel("BackgroundCurrent", root, {0.0f, 0.0f}, size + V2{8.0f, 8.0f},
                                           UiKit::Skin{"ui/button/round_yellow", UiKit::kGold})
                                  ->gameObject();
  item->goBackgroundCurrent->SetActive(false);
  // The backgrounds ignore presses, which leaves them to the root's own image and its Button.
  for (engine::Ref<GameObject>* part : {&item->goBackground, &item->goBackgroundCurrent}) {
    (*part)->GetComponent<engine::Image>()->set_raycastTarget(false);
  }

  // An ordinary stage: a plate under the number with a glint along its top; a
  // gift stage: the gift and a star.
  const V2 plateSize{58.0f, 44.0f};
  engine::Image* plate = UiKit::Panel("Rect", root, {0.0f, 2.0f}, plateSize, UiKit::kDarkSkin);
  plate->set_raycastTarget(false);
  // The plate's top is at 2 + 22 = 24 and the glint's centre at 19, so the 4-unit strip lies 3
  // units below that edge, and 10 in from either side.
  engine::Image* glint = UiKit::Panel("RectGlint", root, {0.0f, 2.0f + plateSize.y * 0.5f - 5.0f},
                                      {plateSize.x - 20.0f, 4.0f}, engine::Color{1.0f, 1.0f, 1.0f, 0.35f});
  glint->set_raycastTarget(false);
  item->arrGoRect[0] = plate->gameObject();
  item->arrGoRect[1] = glint->gameObject();
  item->arrGoGift[0] =
      UiKit::Icon("Gift", root, {0.0f, 6.0f}, {62.0f, 62.0f}, "ui/icon/gift", UiKit::kRed)->gameObject();
  item->arrGoGift[1] =
      UiKit::Icon("GiftStar", root, {28.0f, 28.0f}, {30.0f, 30.0f}, "ui/icon/star", kClear)->gameObject();
  // Hidden by default, so a button not set up as a gift looks like an ordinary stage.
  for (const auto& gift : item->arrGoGift) gift->SetActive(false);

  // Made last, so the number is drawn over the backgrounds, the plate and the gift. It has its own
  // node, so it can be hidden as a whole.
  GameObject* number = UiKit::Node("Number", root, {0.0f, 0.0f}, size);
  // A plain label: a shadowed one's dark copy would keep the template's number.
  item->textStage = UiKit::Label("Text", *number, {0.0f, 2.0f}, size, "1", 32);
  item->goStage = number;
}

}  // namespace Vellmora::content
