/*
 * Shows a banner with the result once the stage has ended and lets a tap start it again. Build
 * assembles a root that stays active and a hidden panel below it. Update then polls the game's
 * state every frame, and _bShown turns that state into single calls of Show and HideBanner. The
 * tap only calls onPlayAgain; the banner goes away when a later Update sees that the state is no
 * longer CLEAR or FAIL.
 */
#include "content/stage/StageResultBanner.h"

#include "content/stage/StageArt.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/stage/Game.h"

namespace Vellmora::content {

namespace {

engine::RectTransform* Node(const char* name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->set_sizeDelta(size);
  rt->set_anchoredPosition(pos);
  return rt;
}

engine::Text* Label(engine::Transform* parent, const char* name, engine::Vector2 pos, int size, engine::Color color) {
  engine::RectTransform* rt = Node(name, parent, pos, {680.0f, 90.0f});
  auto* text = rt->gameObject()->AddComponent<engine::Text>();
  text->set_font(engine::Font::DefaultBold());
  text->set_fontSize(size);
  text->set_color(color);
  text->set_alignment(engine::TextAnchor::MiddleCenter);
  text->set_raycastTarget(false);
  return text;
}

}  // namespace

// The component sits on the root and only the panel is switched off, so Update keeps running while
// nothing is shown.
StageResultBanner* StageResultBanner::Build(engine::Transform* parent) {
  engine::GameObject* root = engine::GameObject::Create("StageResult", parent);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->set_sortingOrder(100);
  auto* banner = root->AddComponent<StageResultBanner>();
  engine::RectTransform* panel = Node("Panel", root->transform(), {0.0f, 60.0f}, {720.0f, 300.0f});
  auto* shade = panel->gameObject()->AddComponent<engine::Image>();
  shade->set_sprite(StageArt::Get().Sprite("white"));
  shade->set_color({0.05f, 0.03f, 0.12f, 0.78f});
  shade->set_raycastTarget(false);
  banner->_group = panel->gameObject()->AddComponent<engine::CanvasGroup>();
  banner->_group->set_alpha(0.0f);
  banner->_title = Label(panel->transform(), "Title", {0.0f, 36.0f}, 72, engine::Color::white());
  banner->_hint = Label(panel->transform(), "Hint", {0.0f, -70.0f}, 30, {0.8f, 0.85f, 1.0f, 1.0f});
  banner->_hint->set_text("Tap to play again");
  // Matches _bShown starting as false, so the first ended state goes through Show.
  panel->gameObject()->SetActive(false);
  return banner;
}

// The title is chosen only on entering an ended state: going straight from CLEAR to FAIL would
// keep the old one. Without a Game the banner stays as it is.
void StageResultBanner::Update() {
  Game* game = Game::singletonInstance();
  if (game == nullptr) return;
  const Game::E_State state = game->eState();
  const bool ended = state == Game::E_State::CLEAR || state == Game::E_State::FAIL;
  if (ended && !_bShown) Show(state == Game::E_State::CLEAR);
  if (!ended && _bShown) HideBanner();
  if (!_bShown) return;
  // Unscaled time, so the delay runs out even at time scale 0; at 60 frames a second, 0.8 s is
  // about 48 frames.
  _nShownFor += engine::Time::unscaledDeltaTime();
  if (_nShownFor >= TAP_DELAY_SECONDS && engine::Input::GetMouseButtonDown(0) && onPlayAgain) onPlayAgain();
}

void StageResultBanner::Show(bool cleared) {
  _bShown = true;
  _nShownFor = 0.0f;
  if (engine::Text* title = _title.get()) {
    title->set_text(cleared ? "STAGE CLEAR!" : "STAGE FAILED");
    title->set_color(cleared ? engine::Color::Hex(0xffe066) : engine::Color::Hex(0xff7a7a));
  }
  engine::CanvasGroup* group = _group.get();
  if (group == nullptr) return;
  group->gameObject()->SetActive(true);
  // Alpha and scale still hold the last showing's end values, so both are set back before the
  // tweens start.
  group->set_alpha(0.0f);
  engine::Tween::Fade(group, 1.0f, FADE_SECONDS);
  engine::Transform* t = group->transform();
  t->set_localScale({0.6f, 0.6f, 1.0f});
  engine::Tween::Scale(t, 1.0f, FADE_SECONDS).SetEase(engine::Ease::OutBack);
}

void StageResultBanner::HideBanner() {
  _bShown = false;
  if (engine::CanvasGroup* group = _group.get()) group->gameObject()->SetActive(false);
}

}  // namespace Vellmora::content
