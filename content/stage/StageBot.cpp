/*
 * Turns the choice of a brick into one simulated finger. Each frame Update works out the direction
 * from the player to the target, and Press sends a point along it as a touch; Lift ends the touch
 * when play stops or the bot is disabled. The flag _bDown pairs each touch down with one touch up,
 * while BrickOn remembers what the field's children are.
 */
#include "content/stage/StageBot.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/SimulatedInput.h"
#include "engine/render/Camera.h"
#include "game/stage/BrickBoss.h"
#include "game/stage/BrickBossController.h"
#include "game/stage/BrickControllerBase.h"
#include "game/stage/Game.h"
#include "game/stage/Player.h"

namespace Vellmora::content {

void StageBot::Update() {
  if (input == nullptr || !Game::IsStagePlaying()) {
    Lift();
    return;
  }
  Player* player = Player::singletonInstance();
  if (player == nullptr) return;
  const engine::Vector3 from3 = player->transform()->position();
  const engine::Vector2 from{from3.x, from3.y};
  // FindTarget leaves this point alone when it finds nothing, so its result can be ignored and the
  // aim is then straight up.
  engine::Vector2 target{from.x, from.y + AIM_REACH};
  FindTarget(target);
  engine::Vector2 d = (target - from).normalized();
  // A target level with the player or below would give a flat or downward aim, so the direction is
  // bent slightly up: (1, 0) becomes (1, 0.05), made unit length again below.
  if (d.y <= 0.0f) d = {d.x, 0.05f};
  Press(from + d.normalized() * AIM_REACH);
}

bool StageBot::FindTarget(engine::Vector2& target) {
  Game* game = Game::singletonInstance();
  BrickControllerBase* field = game != nullptr ? game->currentBrickController() : nullptr;
  if (field == nullptr) return false;
  // The bricks (and the boss) are the field's own children, in the order they
  // were made: walking only those, not every part of every brick, costs the bot
  // next to nothing a frame, and ties go to the same brick as before.
  engine::GameObject* fieldObject = field->gameObject();
  if (!fieldObject->activeInHierarchy()) return false;
  BrickBoss* lowest = nullptr;
  float lowestY = 0.0f;
  if (_knownField.get() != field) {
    _knownField = field;
    _knownBosses = dynamic_cast<BrickBossController*>(field);
    _listKnown.clear();
  }
  for (std::size_t i = 0; i < fieldObject->childCount(); ++i) {
    engine::GameObject* child = fieldObject->childAt(i);
    if (!child->activeInHierarchy()) continue;
    BrickBoss* brick = BrickOn(i, child);
    if (brick == nullptr || brick->died() || brick->attacked()) continue;
    const float y = brick->transform()->position().y;
    if (lowest == nullptr || y < lowestY) {
      lowest = brick;
      lowestY = y;
    }
  }
  if (lowest == nullptr) return false;
  // In the boss dungeon the boss is the goal: escorts are shot only once they come close.
  if (BrickBossController* bosses = _knownBosses.get()) {
    BrickBoss* boss = bosses->brickBoss();
    // With the lowest brick at y -100 the aim goes to the boss; at -200 that brick stays the
    // target.
    if (boss != nullptr && !boss->died() && !boss->attacked() && boss->IsShowInHierachy() &&
        lowestY > ESCORT_THREAT_Y) {
      lowest = boss;
    }
  }
  const engine::Vector3 p = lowest->transform()->position();
  target = {p.x, p.y};
  return true;
}

BrickBoss* StageBot::BrickOn(std::size_t i, engine::GameObject* child) {
  if (i >= _listKnown.size()) _listKnown.resize(i + 1);
  Known& known = _listKnown[i];
  // The component count is compared as well, because a brick added later to the same child would
  // otherwise be missed: a null result is remembered too.
  if (known.object.get() != child || known.components != child->componentCount()) {
    known.object = child;
    known.components = child->componentCount();
    known.brick = child->GetComponent<BrickBoss>();
  }
  return known.brick.get();
}

void StageBot::Press(engine::Vector2 world) {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  const engine::Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
  const engine::Vector2 screen{s.x, s.y};
  if (!_bDown) {
    input->TouchDown(0, screen);
    _bDown = true;
  } else if (screen != _vecLastScreen) {
    input->TouchMove(0, screen);
  }
  _vecLastScreen = screen;
}

void StageBot::OnDisable() { Lift(); }

void StageBot::Lift() {
  if (!_bDown || input == nullptr) return;
  input->TouchUp(0, _vecLastScreen);
  _bDown = false;
}

}  // namespace Vellmora::content
