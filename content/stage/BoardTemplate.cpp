/*
 * Builds the board from layout constants, centred on x zero. Colliders and pictures are separate
 * objects: the walls and the floor trigger draw nothing, and the pictures collide with nothing.
 * The renderers of the floor tile and its frame are handed to the Background component, which can
 * then swap their art. Within each group, a smaller z lies in front.
 */
#include "content/stage/BoardTemplate.h"

#include "content/stage/StageArt.h"
#include "content/stage/StageLayout.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/Background.h"
#include "game/stage/GameConfig.h"

namespace Vellmora::content {

namespace {

using engine::GameObject;
using engine::SpriteRenderer;
using L = StageLayout;

GameObject* Box(const char* name, engine::Transform* parent, engine::Vector2 center, engine::Vector2 size,
                int layer, const std::string& tag, bool trigger) {
  GameObject* go = GameObject::Create(name, parent);
  go->set_layer(layer);
  // An empty tag leaves the object with the tag it was created with.
  if (!tag.empty()) go->set_tag(tag);
  go->transform()->set_localPosition({center.x, center.y, 0.0f});
  auto* box = go->AddComponent<engine::BoxCollider2D>();
  box->set_size(size);
  box->set_isTrigger(trigger);
  box->set_sharedMaterial(engine::PhysicsMaterial2D{0.0f, 1.0f});
  return go;
}

SpriteRenderer* Picture(const char* name, engine::Transform* parent, engine::Sprite sprite,
                        engine::Vector3 at, engine::Vector3 scale = {1.0f, 1.0f, 1.0f}) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->set_localPosition(at);
  go->transform()->set_localScale(scale);
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->set_sprite(std::move(sprite));
  return sr;
}

void Walls(engine::Transform* parent) {
  const float t = L::WALL_THICKNESS;
  // One extra thickness at each end makes the side walls overlap the top wall and the floor, so no
  // gap is left at the corners.
  const float tall = 2.0f * L::HALF_HEIGHT + 2.0f * t;
  // The centre sits half a thickness outside the board, which puts the inner face exactly on its
  // edge: a half width of 300 and a thickness of 40 give a centre at 320 and a face at 300.
  const float side = L::BOARD_HALF_WIDTH + t * 0.5f;
  Box("WallLeft", parent, {-side, 0.0f}, {t, tall}, GameConfig::LAYER_WALL, GameConfig::TAG_VERTICALWALL,
      false);
  Box("WallRight", parent, {side, 0.0f}, {t, tall}, GameConfig::LAYER_WALL, GameConfig::TAG_VERTICALWALL,
      false);
  // The lower face lies on TOP_WALL_Y. The wall carries no tag, unlike the side walls.
  Box("WallTop", parent, {0.0f, L::TOP_WALL_Y + t * 0.5f}, {2.0f * L::HALF_WIDTH + 2.0f * t, t},
      GameConfig::LAYER_WALL, "", false);
  // As a trigger it reports balls without bouncing them. Its upper face lies on FLOOR_Y.
  Box("Floor", parent, {0.0f, L::FLOOR_Y - t * 0.5f}, {2.0f * L::HALF_WIDTH + 2.0f * t, t},
      GameConfig::LAYER_DEFAULT, GameConfig::TAG_FLOOR, true);
}

SpriteRenderer* Tiled(const char* name, engine::Transform* parent, const engine::Sprite& sprite,
                      engine::Vector3 at, float scale, engine::Vector2 size) {
  SpriteRenderer* sr = Picture(name, parent, sprite, at, {scale, scale, 1.0f});
  // The tiled size is in units before scaling, so a caller that wants 1000 units at scale 0.5 must
  // pass 2000.
  sr->set_drawMode(SpriteRenderer::DrawMode::Tiled);
  sr->set_size(size);
  return sr;
}

// The floor tiled over the whole screen and the frame around the board: side
// strips outside the walls, the top edge under the HUD band and its two
// corners. They start with the first episode's set; the background picks the
// played set at every ready. Without the art set the board's own floor shows.
void Floor(engine::Transform* parent, Background& bg) {
  // Without this tile only the plain floor is made, and the frame fields of the background are not
  // assigned here.
  engine::Sprite tile = StageArt::FromArtSet("episode/1/tile");
  if (!tile) {
    bg.srTile =
        Picture("Tile", parent, StageArt::Get().Sprite("floor"), {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 1.0f});
    return;
  }
  bg.srTile =
      Tiled("Tile", parent, tile, {0.0f, 0.0f, 0.0f}, 1.0f, {2.0f * L::HALF_WIDTH, 2.0f * L::HALF_HEIGHT});
  engine::Sprite strip = StageArt::FromArtSet("episode/1/vertical");
  engine::Sprite edge = StageArt::FromArtSet("episode/1/horizontal");
  engine::Sprite corner = StageArt::FromArtSet("episode/1/corner");
  // The frame is all or nothing: if one piece is missing, just the tiled floor remains.
  if (!strip || !edge || !corner) return;
  const float thickness = L::HALF_WIDTH - L::BOARD_HALF_WIDTH;
  // One scale fits the strip's width to the margin between wall and screen edge, and the corners
  // share it: a margin of 60 and a strip 120 wide give 0.5.
  const float k = thickness / strip.size().x;
  const float cornerSize = corner.size().x * k;
  const float top = L::TOP_WALL_Y + thickness;
  for (float sign : {-1.0f, 1.0f}) {
    const bool right = sign > 0.0f;
    SpriteRenderer* side = Tiled(right ? "OutlineRight" : "OutlineLeft", parent, strip,
                                 {sign * (L::BOARD_HALF_WIDTH + thickness * 0.5f), 0.0f, -1.0f}, k,
                                 {strip.size().x, 2.0f * L::HALF_HEIGHT / k});
    // The same art serves both sides, mirrored on the right.
    side->set_flipX(right);
    (right ? bg.srOutlineRight : bg.srOutlineLeft) = side;
    // The outer edges of the corner line up with the screen's side and the frame's top. At z -2 it
    // covers the ends of the strip at -1 and of the top edge at -1.5.
    SpriteRenderer* c =
        Picture(right ? "OutlineCornerRight" : "OutlineCornerLeft", parent, corner,
                {sign * (L::HALF_WIDTH - cornerSize * 0.5f), top - cornerSize * 0.5f, -2.0f}, {k, k, 1.0f});
    c->set_flipX(right);
    (right ? bg.srOutlineCornerRight : bg.srOutlineCornerLeft) = c;
  }
  // The top edge runs sideways, so its height, not its width, is fitted to the margin. It spans
  // only the room between the corners: a half width of 360 and corners of 60 leave 600 units, or
  // 1200 before a scale of 0.5.
  const float edgeK = thickness / edge.size().y;
  const float edgeLength = 2.0f * (L::HALF_WIDTH - cornerSize);
  bg.srOutlineHorizontal =
      Tiled("OutlineHorizontal", parent, edge, {0.0f, L::TOP_WALL_Y + thickness * 0.5f, -1.5f}, edgeK,
            {edgeLength / edgeK, edge.size().y});
}

}  // namespace

void BoardTemplate::Build(engine::Transform* parent) {
  GameObject* board = GameObject::Create("Board", parent);
  Walls(board->transform());
  // The floor picture lives on the background, which the stage shows at every ready.
  GameObject* background = GameObject::Create("Background", parent);
  // The z values used in Floor are relative to this depth.
  background->transform()->set_localPosition({0.0f, 0.0f, L::BACKGROUND_Z});
  Floor(background->transform(), *background->AddComponent<Background>());
  const StageArt& art = StageArt::Get();
  // The thrower's ground below the barricade and the warning haze above it.
  const float groundHeight = L::DEADLINE_Y + L::HALF_HEIGHT;
  // The ground reaches from the bottom of the screen up to the barricade: with a deadline at -400
  // and a half height of 640 it is 240 tall and centred at -520. Dividing by 8 turns these sizes
  // into scales, which fits only a white picture 8 units a side.
  SpriteRenderer* ground = Picture("Ground", board->transform(), art.Sprite("white"),
                                   {0.0f, (L::DEADLINE_Y - L::HALF_HEIGHT) * 0.5f, L::BACKGROUND_Z - 10.0f},
                                   {2.0f * L::HALF_WIDTH / 8.0f, groundHeight / 8.0f, 1.0f});
  ground->set_color({0.04f, 0.02f, 0.10f, 0.38f});
  // One unit of z behind the barricade, so the haze never covers it.
  Picture("Danger", board->transform(), art.Sprite("danger"),
          {0.0f, L::DEADLINE_Y + 80.0f, L::DEADLINE_Z + 1.0f}, {2.0f, 2.0f, 1.0f});
  Picture("Deadline", board->transform(), art.Sprite("deadline"), {0.0f, L::DEADLINE_Y, L::DEADLINE_Z},
          {2.0f, 2.0f, 1.0f});
}

}  // namespace Vellmora::content
