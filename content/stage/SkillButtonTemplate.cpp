/*
 * Builds the HUD's skill buttons as trees of UI nodes and wires their parts into an InGameSkill
 * component. Small helpers make the nodes, pictures, labels and looping or one-shot animations;
 * Build puts them together for one skill, and BuildAll makes the row and fills the GameUI list.
 * Each root stays inactive until its component has its fields. Effects, lock and notice start
 * hidden, left for the component to show.
 */
#include "content/stage/SkillButtonTemplate.h"

#include <memory>
#include <string_view>

#include "content/stage/StageArt.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/stage/GameUI.h"
#include "game/stage/InGameSkill.h"

namespace Vellmora::content {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using S = SkillManager::E_Skill;

RectTransform* Node(const char* name, engine::Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  // Both anchors are the same point, so the node keeps its own size when the parent changes size,
  // and `pos` is an offset from that point.
  rt->SetAnchors(anchor, anchor);
  rt->set_sizeDelta(size);
  rt->set_anchoredPosition(pos);
  return rt;
}

// The art set's picture, or the stage's own stand-in when it has none.
engine::Sprite Art(std::string_view artName, std::string_view standIn) {
  if (engine::Sprite s = StageArt::FromArtSet(artName)) return s;
  return StageArt::Get().Sprite(standIn);
}

engine::Image* Picture(RectTransform* rt, const engine::Sprite& sprite,
                       engine::Color color = engine::Color::white()) {
  auto* image = rt->gameObject()->AddComponent<engine::Image>();
  image->set_sprite(sprite);
  image->set_color(color);
  image->set_preserveAspect(true);
  // Pictures let taps through by default, so overlays and icons don't block the button beneath.
  // Those that should be tapped switch this on again.
  image->set_raycastTarget(false);
  return image;
}

engine::Text* Label(engine::Transform* parent, const char* name, Vector2 pos, Vector2 size, int fontSize) {
  RectTransform* rt = Node(name, parent, {0.5f, 0.5f}, pos, size);
  auto* text = rt->gameObject()->AddComponent<engine::Text>();
  text->set_font(engine::Font::DefaultBold());
  text->set_fontSize(fontSize);
  text->set_color(engine::Color::white());
  text->set_alignment(engine::TextAnchor::MiddleCenter);
  // Names run long in some languages: wrapped within the button's width and shrunk to fit.
  text->set_horizontalOverflow(engine::Text::HorizontalWrapMode::Wrap);
  text->set_resizeTextForBestFit(true);
  text->set_resizeTextMinSize(9);
  // The requested size is the upper limit: text may shrink to 9 but never grows past fontSize.
  text->set_resizeTextMaxSize(fontSize);
  text->set_raycastTarget(false);
  return text;
}

std::string_view Icon(S s) {
  switch (s) {
    case S::THUNDER:
      return "ui/icon/skill_thunder";
    case S::FIRE_RANDOM:
      return "ui/icon/skill_fire";
    case S::ROCK:
      return "ui/icon/skill_rock";
    // STOP has no case of its own and shares this icon with any skill not listed.
    default:
      return "ui/icon/skill_stop";
  }
}

// The glow pulses while the gauge is full.
std::shared_ptr<const engine::AnimationClip> ReadyClip() {
  // The first and last keys are equal, so the loop repeats without a jump. The name comes from
  // InGameSkill, which lets that class and this clip agree on the state.
  return std::make_shared<const engine::AnimationClip>(
      engine::ClipBuilder(InGameSkill::ANI_READY)
          .Scale("", {{0.0f, 1.0f}, {0.4f, 1.12f}, {0.8f, 1.0f}})
          .Alpha("", {{0.0f, 0.9f}, {0.4f, 0.5f}, {0.8f, 0.9f}})
          .Loop()
          .Build());
}

// The notice pops up over the button once; its end is when an automatic skill fires.
std::shared_ptr<const engine::AnimationClip> NoticeClip() {
  // It grows past full size to 1.2 at 0.12 s, settles by 0.22, holds until 0.5 and is gone at 0.6.
  // With no Loop call it plays through once.
  return std::make_shared<const engine::AnimationClip>(
      engine::ClipBuilder(InGameSkill::ANI_READY_NOTICE)
          .Scale("", {{0.0f, 0.4f}, {0.12f, 1.2f}, {0.22f, 1.0f}, {0.5f, 1.0f}, {0.6f, 0.6f}})
          .Alpha("", {{0.0f, 0.0f}, {0.1f, 1.0f}, {0.5f, 1.0f}, {0.6f, 0.0f}})
          .Build());
}

std::shared_ptr<const engine::AnimationClip> UnlockClip() {
  // The glow fades as it grows, to 1.5 times its size at 0.3 alpha after 0.6 s, then runs back the
  // same way so that the loop closes smoothly.
  return std::make_shared<const engine::AnimationClip>(
      engine::ClipBuilder("unlock_skill")
          .Scale("", {{0.0f, 0.8f}, {0.6f, 1.5f}, {1.2f, 0.8f}})
          .Alpha("", {{0.0f, 1.0f}, {0.6f, 0.3f}, {1.2f, 1.0f}})
          .Loop()
          .Build());
}

engine::Animator* Animated(GameObject* go, std::shared_ptr<const engine::AnimationClip> clip) {
  auto* animator = go->AddComponent<engine::Animator>();
  // The name is copied before the clip is moved away; reading it through `clip` afterwards would
  // follow an empty pointer.
  const std::string name = clip->name();
  animator->AddState(name, std::move(clip));
  animator->set_defaultState(name);
  return animator;
}

}  // namespace

const char* SkillButtonTemplate::Name(S s) {
  // The result is a string literal in every case, so callers may keep the pointer.
  switch (s) {
    case S::THUNDER:
      return "SkillThunder";
    case S::FIRE_RANDOM:
      return "SkillFireRandom";
    case S::ROCK:
      return "SkillRock";
    case S::STOP:
      return "SkillStop";
    default:
      return "Skill";
  }
}

InGameSkill* SkillButtonTemplate::Build(engine::Transform* hud, S eSkill_, Vector2 anchored_) {
  const Vector2 size{SIZE, SIZE};
  // Anchored to the middle of the HUD's bottom edge, so the x offsets in BuildAll count from the
  // centre.
  RectTransform* root = Node(Name(eSkill_), hud, {0.5f, 0.0f}, anchored_, size);
  // The fields are set before the button wakes (its listeners are bound then).
  root->gameObject()->SetActive(false);

  // Half again as large as the button, so the glow shows around its rim.
  RectTransform* unlock = Node("UnlockEffect", root->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, size * 1.5f);
  Picture(unlock, StageArt::Get().Sprite("glow"), {1.0f, 0.9f, 0.4f, 1.0f});
  Animated(unlock->gameObject(), UnlockClip());
  unlock->gameObject()->SetActive(false);

  RectTransform* ready = Node("ReadyForFire", root->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, size * 1.35f);
  Picture(ready, StageArt::Get().Sprite("glow"), {0.55f, 0.9f, 1.0f, 0.9f});
  engine::Animator* aniReady = Animated(ready->gameObject(), ReadyClip());
  ready->gameObject()->SetActive(false);

  RectTransform* button = Node("ButtonSkill", root->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  engine::Image* frame = Picture(button, Art("ui/skill/frame", "pause"));
  // Picture turned taps off; the frame is the button's hit area and needs them back.
  frame->set_raycastTarget(true);
  auto* buttonSkill = button->gameObject()->AddComponent<engine::Button>();
  buttonSkill->set_targetGraphic(frame);
  Picture(Node("Icon", button->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, size * 0.62f),
          Art(Icon(eSkill_), "spark"));
  // The cooldown shade is a child of the button but takes no taps, so it does not block the frame.
  RectTransform* cool = Node("CoolTime", button->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  engine::Image* coolImage = Picture(cool, Art("ui/skill/cooldown", "white"), {0.0f, 0.0f, 0.0f, 0.6f});
  coolImage->set_type(engine::Image::Type::Filled);
  coolImage->set_fillMethod(engine::Image::FillMethod::Radial360);
  coolImage->set_fillOrigin(2);  // from the top
  // Starts as a full cover; the component gets this image and can open it by lowering the fill.
  coolImage->set_fillAmount(1.0f);

  // This empty node groups the damage label, so the component can show or hide it through goValue.
  RectTransform* value = Node("Value", root->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  // The centre lies half the label's height below the button, so the label's top touches the
  // button's bottom edge: with a SIZE of 90 the centre is at -67 and the top at -45.
  engine::Text* damage =
      Label(value->transform(), "TextDamage", {0.0f, -SIZE * 0.5f - 22.0f}, {SIZE, 44.0f}, 15);

  RectTransform* lock = Node("Lock", root->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, size);
  Picture(lock, Art("ui/skill/cooldown", "white"), {0.0f, 0.0f, 0.0f, 0.65f});
  Picture(Node("LockIcon", lock->transform(), {0.5f, 0.5f}, {0.0f, 8.0f}, size * 0.45f),
          Art("ui/icon/lock", "badge"));
  // Takes the very place of the damage label, so the two would overprint if Value and Lock were
  // shown together.
  engine::Text* unlockStage =
      Label(lock->transform(), "TextUnlockStage", {0.0f, -SIZE * 0.5f - 22.0f}, {SIZE, 44.0f}, 15);
  lock->gameObject()->SetActive(false);

  // Centred three quarters of SIZE above the button's middle, which leaves most of the frame
  // uncovered.
  RectTransform* notice =
      Node("ReadyNotice", root->transform(), {0.5f, 0.5f}, {0.0f, SIZE * 0.75f}, {80.0f, 36.0f});
  Picture(notice, Art("ui/badge/exclaim", "badge"));
  engine::Animator* aniNotice = Animated(notice->gameObject(), NoticeClip());
  notice->gameObject()->SetActive(false);

  // The help mark sits near the upper right corner under the root, not under ButtonSkill, and has
  // a Button of its own, so it is wired apart from the skill itself.
  RectTransform* qmark =
      Node("ButtonQMark", root->transform(), {0.5f, 0.5f}, {SIZE * 0.42f, SIZE * 0.42f}, {36.0f, 36.0f});
  engine::Image* qImage = Picture(qmark, Art("ui/icon/info", "badge"));
  qImage->set_raycastTarget(true);
  auto* buttonQMark = qmark->gameObject()->AddComponent<engine::Button>();
  buttonQMark->set_targetGraphic(qImage);

  // Fields assigned here must be set before the root goes active below; a new one that is read on
  // waking belongs above that call as well.
  auto* skill = root->gameObject()->AddComponent<InGameSkill>();
  skill->eSkill = eSkill_;
  skill->buttonSkill = buttonSkill;
  skill->buttonQMark = buttonQMark;
  skill->textDamage = damage;
  skill->imageCoolTime = coolImage;
  skill->goValue = value->gameObject();
  skill->goLock = lock->gameObject();
  skill->goUnlockEffect = unlock->gameObject();
  skill->textUnlockStage = unlockStage;
  skill->aniReadyForFire = aniReady;
  skill->aniReadyForFireNotice = aniNotice;
  root->gameObject()->SetActive(true);
  return skill;
}

void SkillButtonTemplate::BuildAll(GameUI& ui, engine::Transform* hud) {
  // Two on each side of the thrower's hit-point bar.
  const float xs[] = {-300.0f, -202.0f, 208.0f, 306.0f};
  // Matched with xs by index, so the order here decides both the place on screen and the position
  // in arrInGameSkill.
  const S skills[] = {S::THUNDER, S::FIRE_RANDOM, S::ROCK, S::STOP};
  // Emptying the list first keeps it at one entry per skill when it already held some.
  ui.arrInGameSkill.clear();
  for (int i = 0; i < 4; ++i) ui.arrInGameSkill.push_back(Build(hud, skills[i], {xs[i], BUTTON_Y}));
}

}  // namespace Vellmora::content
