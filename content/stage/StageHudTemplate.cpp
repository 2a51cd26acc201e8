/*
 * Builds the tree of the stage HUD under a camera canvas and fills in the fields of GameUI as the
 * pieces are made. Small helpers make nodes, pictures and labels, and one function for each HUD
 * piece puts them together; the skill buttons come from their own template. The HUD object is
 * switched off before its parts are added and is returned still inactive, so showing it is left to
 * the caller.
 */
#include "content/stage/StageHudTemplate.h"

#include <memory>
#include <string>

#include "content/stage/SkillButtonTemplate.h"
#include "content/stage/StageArt.h"
#include "content/stage/StageLayout.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/stage/GameUI.h"
#include "game/stage/InGameTreasureBox.h"
#include "game/stage/StageProgessBar.h"
#include "game/stage/StageProgressBarIcon.h"

namespace Vellmora::content {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using L = StageLayout;

// Both anchors are one point, so size is the node's real size and pos its offset from that point
// of the parent, with y growing upwards. The pause button, at the top left corner with {62, -60},
// has its centre 62 to the right of that corner and 60 below it.
RectTransform* Node(const char* name, engine::Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                    Vector2 pivot = {0.5f, 0.5f}) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->set_pivot(pivot);
  rt->set_sizeDelta(size);
  rt->set_anchoredPosition(pos);
  return rt;
}

engine::Image* Picture(RectTransform* rt, const char* sprite, bool sliced = false) {
  auto* image = rt->gameObject()->AddComponent<engine::Image>();
  image->set_sprite(StageArt::Get().Sprite(sprite));
  if (sliced) {
    image->set_type(engine::Image::Type::Sliced);
  } else {
    // Unsliced pictures keep their proportions inside the node, since a sprite from the art set
    // may be shaped differently from the drawn one.
    image->set_preserveAspect(true);
  }
  // Pictures take no touches by default, so they can't block the board or a button beneath; a
  // picture meant to be pressed turns this on again.
  image->set_raycastTarget(false);
  return image;
}

engine::Text* Label(engine::Transform* parent, const char* name, int size, engine::Color color,
                    Vector2 offset = {}) {
  RectTransform* rt = Node(name, parent, {0.5f, 0.5f}, offset, {0.0f, 0.0f});
  rt->Stretch();
  // The size and position given to Node are replaced here. Moving both corners by the same offset
  // shifts the label without resizing it: {0, -2} puts the text 2 lower than its parent's middle.
  rt->set_offsetMin(offset);
  rt->set_offsetMax(offset);
  auto* text = rt->gameObject()->AddComponent<engine::Text>();
  text->set_font(engine::Font::DefaultBold());
  text->set_fontSize(size);
  text->set_color(color);
  text->set_alignment(engine::TextAnchor::MiddleCenter);
  // A number too wide for its parent stays on one line and runs over the sides instead of
  // wrapping.
  text->set_horizontalOverflow(engine::Text::HorizontalWrapMode::Overflow);
  text->set_raycastTarget(false);
  return text;
}

void TopBand(engine::Transform* hud) {
  RectTransform* band =
      Node("TopBand", hud, {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, L::TOP_BAND_HEIGHT}, {0.5f, 1.0f});
  // Node ties a rect to a single point, so the band is anchored again to both top corners. From
  // then on a width of 0 means exactly as wide as the canvas, and the size and position are set
  // once more to hold under the new anchors.
  band->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  band->set_sizeDelta({0.0f, L::TOP_BAND_HEIGHT});
  band->set_anchoredPosition({0.0f, 0.0f});
  Picture(band, "topbar", true);
}

engine::Button* PauseButton(engine::Transform* hud) {
  RectTransform* rt = Node("ButtonPause", hud, {0.0f, 1.0f}, {62.0f, -60.0f}, {84.0f, 84.0f});
  engine::Image* image = Picture(rt, "pause");
  // Picture has just switched touches off, and the button is pressed through this image.
  image->set_raycastTarget(true);
  if (engine::Sprite icon = StageArt::Get().Sprite("pause_icon")) {
    RectTransform* glyph = Node("Icon", rt->transform(), {0.5f, 0.5f}, {0.0f, 2.0f}, {46.0f, 46.0f});
    glyph->gameObject()->AddComponent<engine::Image>()->set_sprite(icon);
    glyph->gameObject()->GetComponent<engine::Image>()->set_raycastTarget(false);
  }
  auto* button = rt->gameObject()->AddComponent<engine::Button>();
  button->set_targetGraphic(image);
  return button;
}

// The two looks lie on top of each other with a label each, and the icon component gets both so
// that it can swap them. The boss look starts hidden, so that only one shows at first.
StageProgressBarIcon* StageIcon(engine::Transform* parent, const char* name, float x) {
  RectTransform* rt = Node(name, parent, {0.5f, 0.5f}, {x, 0.0f}, {66.0f, 66.0f});
  auto* icon = rt->gameObject()->AddComponent<StageProgressBarIcon>();
  RectTransform* normal = Node("Normal", rt->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {66.0f, 66.0f});
  Picture(normal, "badge");
  icon->textStageNormal = Label(normal->transform(), "Stage", 28, engine::Color::white(), {0.0f, -2.0f});
  RectTransform* boss = Node("Boss", rt->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {66.0f, 66.0f});
  Picture(boss, "badge_boss");
  icon->textStageBoss = Label(boss->transform(), "Stage", 28, engine::Color::white(), {0.0f, -2.0f});
  boss->gameObject()->SetActive(false);
  icon->goNormal = normal->gameObject();
  icon->goBoss = boss->gameObject();
  return icon;
}

StageProgessBar* ProgressBar(engine::Transform* hud) {
  const float w = L::PROGRESS_WIDTH;
  RectTransform* root = Node("StageProgressBar", hud, {0.5f, 1.0f}, {-4.0f, -60.0f}, {w + 16.0f, 36.0f});
  RectTransform* frame = Node("Frame", root->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {w + 16.0f, 36.0f});
  Picture(frame, "bar_frame", true);
  // Anchor and pivot are at the left middle, so a change of width moves only the right end. The
  // root is 16 wider than the fill, which leaves 8 of frame on each side.
  RectTransform* fill =
      Node("Fill", root->transform(), {0.0f, 0.5f}, {8.0f, 0.0f}, {w, L::PROGRESS_FILL_HEIGHT}, {0.0f, 0.5f});
  Picture(fill, "bar_progress", true);
  // The fill's full size is read when the bar wakes, so the fields are set before that.
  root->gameObject()->SetActive(false);
  auto* bar = root->gameObject()->AddComponent<StageProgessBar>();
  bar->transProgress = fill;
  // The icons overlap the bar's ends: a badge 66 wide centred 30 beyond the fill's end has its
  // inner edge 3 inside the fill, and so 11 inside the frame.
  bar->currentIcon = StageIcon(root->transform(), "CurrentIcon", -(w * 0.5f) - 30.0f);
  bar->nextIcon = StageIcon(root->transform(), "NextIcon", (w * 0.5f) + 30.0f);
  root->gameObject()->SetActive(true);
  return bar;
}

// The lid pops open as the object lands, the box jumps and settles.
std::shared_ptr<const engine::AnimationClip> BoxClip() {
  // "Open" and "Closed" are the names of the chest's two children and must match them; the empty
  // path is the chest itself. The pictures swap at 0.22 s, and scale and rotation end at 1 and 0,
  // so the chest rests as it began.
  return std::make_shared<const engine::AnimationClip>(
      engine::ClipBuilder(InGameTreasureBox::ANI_BOX_OPEN_CLOSE)
          .Active("Open", {{0.0f, true}, {0.22f, false}})
          .Active("Closed", {{0.0f, false}, {0.22f, true}})
          .Scale("", {{0.0f, 1.0f}, {0.07f, 1.3f}, {0.18f, 0.9f}, {0.3f, 1.04f}, {0.4f, 1.0f}})
          .Rotation("", {{0.0f, 0.0f}, {0.07f, -9.0f}, {0.18f, 6.0f}, {0.3f, -2.0f}, {0.4f, 0.0f}})
          .Build());
}

// One quick flash: the glow grows from half to nearly double size while it fades, and is fully
// transparent at the end.
std::shared_ptr<const engine::AnimationClip> BurstClip() {
  return std::make_shared<const engine::AnimationClip>(engine::ClipBuilder("burst")
                                                           .Scale("", {{0.0f, 0.5f}, {0.35f, 1.9f}})
                                                           .Alpha("", {{0.0f, 0.95f}, {0.35f, 0.0f}})
                                                           .Build());
}

InGameTreasureBox* TreasureBox(engine::Transform* hud) {
  RectTransform* rt = Node("InGameTreasureBox", hud, {1.0f, 1.0f}, {-70.0f, -62.0f}, {96.0f, 84.0f});
  // Kept inactive until the fields below are set, as with the progress bar, so that the component
  // doesn't wake without them.
  rt->gameObject()->SetActive(false);
  RectTransform* burst = Node("Effect", rt->transform(), {0.5f, 0.5f}, {0.0f, 6.0f}, {120.0f, 120.0f});
  engine::Image* glow = Picture(burst, "glow");
  glow->set_color({1.0f, 0.92f, 0.55f, 0.9f});
  auto* burstAnimator = burst->gameObject()->AddComponent<engine::Animator>();
  burstAnimator->AddState("burst", BurstClip());
  burstAnimator->set_defaultState("burst");
  RectTransform* chest = Node("Chest", rt->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {96.0f, 84.0f});
  Picture(Node("Closed", chest->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {96.0f, 84.0f}), "chest");
  RectTransform* open = Node("Open", chest->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {96.0f, 84.0f});
  Picture(open, "chest_open");
  open->gameObject()->SetActive(false);
  auto* animator = chest->gameObject()->AddComponent<engine::Animator>();
  animator->AddState(InGameTreasureBox::ANI_BOX_OPEN_CLOSE, BoxClip());
  // Left disabled so that the chest stands still, closed, when the HUD appears; the clip can run
  // only once the animator is enabled.
  animator->set_enabled(false);
  RectTransform* bubble = Node("Count", rt->transform(), {0.5f, 0.0f}, {0.0f, -6.0f}, {70.0f, 32.0f});
  Picture(bubble, "bar_frame", true);
  auto* box = rt->gameObject()->AddComponent<InGameTreasureBox>();
  box->aniTreasureBox = animator;
  box->textCount = Label(bubble->transform(), "Text", 22, engine::Color::white());
  box->goEffect = burst->gameObject();
  rt->gameObject()->SetActive(true);
  return box;
}

void HitPoints(GameUI& ui, engine::Transform* hud) {
  const float w = L::HP_WIDTH;
  RectTransform* root = Node("HitPoints", hud, {0.5f, 0.0f}, {18.0f, L::HP_BAR_Y}, {w + 16.0f, 38.0f});
  RectTransform* frame = Node("Frame", root->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {w + 16.0f, 38.0f});
  Picture(frame, "bar_frame", true);
  RectTransform* fill =
      Node("Fill", root->transform(), {0.0f, 0.5f}, {8.0f, 0.0f}, {w, L::HP_FILL_HEIGHT}, {0.0f, 0.5f});
  Picture(fill, "bar_hp", true);
  RectTransform* heart = Node("Heart", root->transform(), {0.0f, 0.5f}, {-14.0f, 2.0f}, {58.0f, 58.0f});
  Picture(heart, "heart");
  ui.transHP = fill->transform();
  // The label is made last, after the fill and the heart, so that it is drawn over them. The shift
  // of 8 to the right makes up for the heart covering the left end.
  ui.textHP = Label(root->transform(), "Text", 26, engine::Color::white(), {8.0f, 1.0f});
}

}  // namespace

GameUI* StageHudTemplate::Build(engine::Transform* parent, engine::Camera* camera) {
  GameObject* hud = GameObject::Create("GameUI", parent);
  auto* canvas = hud->AddComponent<engine::Canvas>();
  canvas->set_renderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
  canvas->set_worldCamera(camera);
  // Hidden until the stage is shown; the fields are set before the HUD wakes.
  hud->SetActive(false);
  // The band comes first among the children, which puts it behind the pause button, progress bar
  // and chest that share the top of the screen.
  TopBand(hud->transform());
  auto* ui = hud->AddComponent<GameUI>();
  ui->buttonPause = PauseButton(hud->transform());
  ui->stageProgessBar = ProgressBar(hud->transform());
  ui->inGameTreasureBox = TreasureBox(hud->transform());
  HitPoints(*ui, hud->transform());
  SkillButtonTemplate::BuildAll(*ui, hud->transform());
  // Laid out once the tree is complete, so that rects depending on the canvas size, such as the
  // stretched band, are worked out before the caller gets the HUD.
  canvas->UpdateLayout();
  return ui;
}

}  // namespace Vellmora::content
