/*
 * Builds the object trees behind the stage's effects. Bind stores the builder functions in the
 * manager's template slots, and each builder takes an empty root, names it, adds particle systems,
 * pictures, texts or clips, and gives the root the component that runs the effect, with pointers
 * to the parts that component needs. An effect's leading particle system sits on the root itself
 * through Main, while the accompanying ones go on children through ParticleRecipe::AddTo. Clips
 * reach their targets by child name, so a name in a builder and the path in its clip have to
 * change together. The clips and the picture atlas are shared by all the effects built here.
 */
#include "content/stage/effects/EffectTemplates.h"

#include <memory>

#include "content/stage/effects/EffectPictures.h"
#include "content/stage/effects/ParticleRecipe.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/stage/EffectBallHit.h"
#include "game/stage/EffectBossDie.h"
#include "game/stage/EffectBrickCrashWall.h"
#include "game/stage/EffectBrickDamage.h"
#include "game/stage/EffectExplodeBrick.h"
#include "game/stage/EffectFlyGoods.h"
#include "game/stage/EffectManager.h"
#include "game/stage/EffectMergeObject.h"
#include "game/stage/EffectMergeSuccess.h"
#include "game/stage/EffectPlayerDamage.h"
#include "game/stage/EffectSkillStop.h"
#include "game/stage/EffectSkillThunder.h"

namespace Vellmora::content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Shape = ParticleRecipe::Shape;

// Effects draw over bricks and balls; their numbers over their particles.
constexpr int PARTICLE_ORDER = 2;
// Particles don't read these constants: ParticleRecipe has its own default sortingOrder of 2,
// which has to stay below this 3 for numbers to remain on top.
constexpr int NUMBER_ORDER = 3;

constexpr Color WARM_WHITE{1.0f, 0.95f, 0.72f, 1.0f};
constexpr Color GOLD{1.0f, 0.8f, 0.25f, 1.0f};

// Puts the system on the root rather than on a child, so the effect's component can hold it as its
// leading system. The recipe's name and coneTurn have no effect on this route, because AddTo is
// what reads them; the root keeps the name its builder gave it.
engine::ParticleSystem* Main(GameObject& root, const ParticleRecipe& recipe) {
  auto* ps = root.AddComponent<engine::ParticleSystem>();
  recipe.Apply(*ps);
  return ps;
}

// The scale applies to x and y alike and z stays 1; a caller that wants an uneven scale sets it
// afterwards, as SkillStop does. The renderer is returned so that callers can change its blend
// mode or reach its object.
engine::SpriteRenderer* AddPicture(GameObject& parent, const char* name, const char* picture, Vector3 at,
                                   float scale, int order = PARTICLE_ORDER) {
  GameObject* go = GameObject::Create(name, parent.transform());
  go->transform()->set_localPosition(at);
  go->transform()->set_localScale({scale, scale, 1.0f});
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  renderer->set_sprite(EffectPictures::Get().Sprite(picture));
  renderer->set_sortingOrder(order);
  return renderer;
}

// Sets the look but no string, so the words have to come from whoever holds the returned pointer.
// Texts made here share one sorting order; a shadow and its text differ in z and in the order they
// are created.
engine::TextMesh* AddText(GameObject& parent, const char* name, Vector3 at, int size, Color color) {
  GameObject* go = GameObject::Create(name, parent.transform());
  go->transform()->set_localPosition(at);
  auto* text = go->AddComponent<engine::TextMesh>();
  text->set_font(engine::Font::DefaultBold());
  text->set_fontSize(size);
  text->set_color(color);
  text->set_sortingOrder(NUMBER_ORDER);
  return text;
}

// --- pieces several effects share ---------------------------------------------

ParticleRecipe Flash(Color color, float size, float lifetime) {
  // One still particle that swells while it fades. Size is the base and the curve scales it: a
  // flash of 96 starts at 96 * 0.6 = 57.6 and ends at 96 * 1.5 = 144.
  ParticleRecipe r;
  r.name = "Flash";
  r.picture = "flash";
  r.burst = 1.0f;
  r.lifetime = lifetime;
  r.speed = 0.0f;
  r.size = size;
  r.sizeStart = 0.6f;
  r.sizeEnd = 1.5f;
  // Zero starts the fade at birth, with no stretch at full strength.
  r.fadeFrom = 0.0f;
  r.color = color;
  r.additive = true;
  return r;
}

// One still ring that widens. The grow argument is a multiple of size, not a final size:
// ExplodeBrick passes 40 and 3.5, so its ring ends at 140. With the fade starting at a quarter of
// its life, that ring of 0.28 s keeps full strength for 0.07 s.
ParticleRecipe Shockwave(Color color, float size, float grow, float lifetime) {
  ParticleRecipe r;
  r.name = "Ring";
  r.picture = "ring";
  r.burst = 1.0f;
  r.lifetime = lifetime;
  r.speed = 0.0f;
  r.size = size;
  r.sizeStart = 1.0f;
  r.sizeEnd = grow;
  r.fadeFrom = 0.25f;
  r.color = color;
  r.additive = true;
  return r;
}

// A base for quick glints: callers choose colours, count and speed, and may overwrite other fields
// on the returned copy before adding it. Since sizeEnd keeps its default of 0, sparks shrink to
// nothing as well as fading.
ParticleRecipe Sparks(Color from, Color to, ParticleRecipe::MinMax count, ParticleRecipe::MinMax speed) {
  ParticleRecipe r;
  r.name = "Sparks";
  r.picture = "twinkle";
  r.burst = count;
  r.lifetime = {0.18f, 0.36f};
  r.speed = speed;
  r.size = {12.0f, 22.0f};
  r.rotation = {0.0f, 90.0f};
  r.drag = 4.0f;
  r.color = {from, to};
  r.additive = true;
  r.fadeFrom = 0.5f;
  return r;
}

// Slow puffs that grow as they thin out. They keep normal alpha blending, unlike the flashes,
// rings and sparks, so a puff can veil what is behind it instead of brightening it; the alpha in
// color sets how dense it is at most.
ParticleRecipe Smoke(int count, float size, Color color) {
  ParticleRecipe r;
  r.name = "Smoke";
  r.picture = "smoke";
  r.burst = {static_cast<float>(count), static_cast<float>(count) + 1.0f};
  r.lifetime = {0.5f, 0.85f};
  r.speed = {25.0f, 70.0f};
  // Puffs vary around the given size: 56 gives 44.8 to 61.6 at the base, and the curve's end of
  // 1.5 takes the largest to 92.4.
  r.size = {size * 0.8f, size * 1.1f};
  r.rotation = {0.0f, 360.0f};
  r.spin = {-40.0f, 40.0f};
  r.drag = 1.5f;
  r.sizeStart = 0.7f;
  r.sizeEnd = 1.5f;
  r.fadeFrom = 0.2f;
  r.color = color;
  return r;
}

// The recipe thrown up in a cone of the given angle instead of all round.
ParticleRecipe Upwards(ParticleRecipe r, float coneAngle) {
  r.shape = Shape::Cone;
  r.coneAngle = coneAngle;
  // The recipe's default is true, so it has to be cleared here for the cone to decide the
  // direction.
  r.randomDirection = false;
  return r;
}

// Pieces thrown up in a cone from a 30-unit mouth that shrink as they fall.
ParticleRecipe Tumbling(const char* name, const char* picture, float coneAngle, Color from, Color to) {
  // Fills in only what the falling pieces have in common. The caller still sets burst, lifetime,
  // speed, size, spin and gravity; gravity matters most, because its default is zero and the
  // pieces would not fall without it.
  ParticleRecipe r;
  r.name = name;
  r.picture = picture;
  r.radius = 30.0f;
  r.color = {from, to};
  r.sizeEnd = 0.4f;
  return Upwards(r, coneAngle);
}

// --- clips ----------------------------------------------------------------------

std::shared_ptr<const engine::AnimationClip> DamageClip() {
  // Pops up big, settles, drifts up and fades.
  static const auto clip = std::make_shared<const engine::AnimationClip>(
      engine::ClipBuilder(EffectBrickDamage::ANI_DAMAGE)
          .Length(0.65f)
          .Scale("Label", {{0.0f, 0.4f}, {0.07f, 1.35f}, {0.16f, 1.0f}, {0.65f, 0.85f}})
          .Alpha<engine::TextMesh>("Label/Text", {{0.0f, 1.0f}, {0.4f, 1.0f}, {0.65f, 0.0f}})
          .Alpha<engine::TextMesh>("Label/Shadow", {{0.0f, 0.85f}, {0.4f, 0.85f}, {0.65f, 0.0f}})
          .Smooth()
          .PositionY("Label", {{0.0f, 12.0f}, {0.65f, 78.0f}})
          .Build());
  // The static is built on the first call and then shared by every damage number, const so that no
  // holder can alter it for the others. Its paths need a "Label" child holding "Text" and
  // "Shadow", as BrickDamage makes them. The shadow's alpha of 0.85 appears both here and in its
  // colour there, so a change to one belongs in the other too.
  return clip;
}

// Rocks the orb 10 degrees to either side while the glow breathes between 2.0 and 2.5. The first
// and last keys are equal so the loop closes without a jump, and 2.0 is also the scale MergeObject
// gives the glow at rest.
std::shared_ptr<const engine::AnimationClip> OrbClip() {
  static const auto clip = std::make_shared<const engine::AnimationClip>(
      engine::ClipBuilder("orb_spin")
          .Length(0.6f)
          .Loop()
          .Smooth()
          .Rotation("Orb", {{0.0f, -10.0f}, {0.3f, 10.0f}, {0.6f, -10.0f}})
          .Scale("Glow", {{0.0f, 2.0f}, {0.3f, 2.5f}, {0.6f, 2.0f}})
          .Build());
  return clip;
}

// Pulses the frost's alpha and the size of the seconds together, peaking at half a second and
// returning to the starting values for the loop. The frost's scale has no track, which leaves the
// uneven scale from SkillStop alone.
std::shared_ptr<const engine::AnimationClip> FrostClip() {
  static const auto clip = std::make_shared<const engine::AnimationClip>(
      engine::ClipBuilder("stop_pulse")
          .Length(1.0f)
          .Loop()
          .Smooth()
          .Alpha<engine::SpriteRenderer>("Frost", {{0.0f, 0.55f}, {0.5f, 1.0f}, {1.0f, 0.55f}})
          .Scale("Seconds", {{0.0f, 1.0f}, {0.5f, 1.08f}, {1.0f, 1.0f}})
          .Build());
  return clip;
}

}  // namespace

// Stores function addresses and builds nothing yet, so no object or picture is made by this call.
// A new effect needs a slot in the manager, a builder with the same signature and a line here.
void EffectTemplates::Bind(EffectManager& manager_) {
  manager_.templateBallHit = &BallHit;
  manager_.templateExplodeBrick = &ExplodeBrick;
  manager_.templatePlayerDamage = &PlayerDamage;
  manager_.templateBrickCrashWall = &BrickCrashWall;
  manager_.templateBossDie = &BossDie;
  manager_.templateMergeSuccess = &MergeSuccess;
  manager_.templateSkillThunder = &SkillThunder;
  manager_.templateBrickDamage = &BrickDamage;
  manager_.templateSkillStop = &SkillStop;
  manager_.templateMergeObject = &MergeObject;
  manager_.templateFlyGoods = &FlyGoods;
}

void EffectTemplates::BallHit(GameObject& root) {
  root.set_name("EffectBallHit");
  ParticleRecipe sparks = Sparks(Color::white(), WARM_WHITE, {5.0f, 8.0f}, {140.0f, 300.0f});
  // Shorter and smaller than the shared sparks, to suit a brief contact.
  sparks.lifetime = {0.14f, 0.26f};
  sparks.size = {10.0f, 18.0f};
  auto* main = Main(root, sparks);
  // The ring goes from 14 to 14 * 3 = 42 units within 0.14 s.
  Shockwave({1.0f, 1.0f, 0.85f, 0.9f}, 14.0f, 3.0f, 0.14f).AddTo(root);
  root.AddComponent<EffectBallHit>()->particle = main;
}

void EffectTemplates::ExplodeBrick(GameObject& root) {
  root.set_name("EffectExplodeBrick");
  // The chunks take the brick's colour when played.
  ParticleRecipe chunks;
  chunks.name = "Chunks";
  chunks.picture = "shard";
  chunks.burst = {11.0f, 15.0f};
  chunks.lifetime = {0.45f, 0.75f};
  chunks.speed = {160.0f, 430.0f};
  chunks.size = {14.0f, 26.0f};
  chunks.rotation = {0.0f, 360.0f};
  chunks.spin = {-540.0f, 540.0f};
  // Strong enough for the shards to be seen falling. Leaving drag aside, one thrown straight up at
  // 430 stops rising after 430 / 1100 = 0.39 s, before the shortest life of 0.45 s is over. Lower
  // gravity or shorter lives would leave them rising until they vanish.
  chunks.gravity = {0.0f, -1100.0f};
  chunks.drag = 0.6f;
  chunks.radius = 18.0f;
  chunks.sizeEnd = 0.35f;
  chunks.fadeFrom = 0.7f;
  auto* main = Main(root, chunks);
  // Copied once the shards are fully set, so the round pieces share their spin, gravity, speed and
  // lifetime. A change made to chunks above this line reaches both kinds; one made below it does
  // not.
  ParticleRecipe round = chunks;
  round.name = "Round";
  round.picture = "chunk";
  round.burst = {4.0f, 6.0f};
  round.size = {10.0f, 16.0f};
  round.AddTo(root);
  Sparks(Color::white(), WARM_WHITE, {7.0f, 10.0f}, {220.0f, 480.0f}).AddTo(root);
  Smoke(3, 56.0f, {0.9f, 0.88f, 0.98f, 0.4f}).AddTo(root);
  Flash({1.0f, 1.0f, 1.0f, 0.85f}, 96.0f, 0.16f).AddTo(root);
  Shockwave({1.0f, 1.0f, 1.0f, 0.7f}, 40.0f, 3.5f, 0.28f).AddTo(root);
  // The component is handed the shards' system; the pointers to the child systems are dropped
  // here.
  root.AddComponent<EffectExplodeBrick>()->particle = main;
}

void EffectTemplates::PlayerDamage(GameObject& root) {
  root.set_name("EffectPlayerDamage");
  ParticleRecipe hearts =
      Tumbling("Hearts", "heart", 70.0f, Color{1.0f, 0.3f, 0.36f, 1.0f}, Color{1.0f, 0.55f, 0.65f, 1.0f});
  // From here on come the values Tumbling leaves open; cone, mouth, colours and shrinking are
  // already set.
  hearts.burst = {8.0f, 11.0f};
  hearts.lifetime = {0.6f, 0.9f};
  hearts.speed = {260.0f, 520.0f};
  hearts.size = {18.0f, 30.0f};
  hearts.spin = {-200.0f, 200.0f};
  hearts.gravity = {0.0f, -1200.0f};
  hearts.fadeFrom = 0.65f;
  auto* main = Main(root, hearts);
  Flash({1.0f, 0.25f, 0.2f, 0.8f}, 220.0f, 0.25f).AddTo(root);
  Shockwave({1.0f, 0.35f, 0.3f, 0.85f}, 60.0f, 5.0f, 0.35f).AddTo(root);
  root.AddComponent<EffectPlayerDamage>()->particle = main;
}

void EffectTemplates::BrickCrashWall(GameObject& root) {
  root.set_name("EffectBrickCrashWall");
  ParticleRecipe debris =
      Tumbling("Debris", "chunk", 55.0f, Color{1.0f, 0.72f, 0.32f, 1.0f}, Color{0.72f, 0.7f, 0.82f, 1.0f});
  debris.burst = {10.0f, 14.0f};
  debris.lifetime = {0.45f, 0.7f};
  debris.speed = {220.0f, 470.0f};
  debris.size = {10.0f, 18.0f};
  debris.spin = {-400.0f, 400.0f};
  debris.gravity = {0.0f, -1400.0f};
  debris.fadeFrom = 0.7f;
  auto* main = Main(root, debris);
  // Upwards takes its recipe by value and returns the changed copy, so it can wrap a shared recipe
  // without altering it. Sparks and smoke get a wider cone than the debris, 80 against 55, and are
  // aimed up too, away from the wall's foot.
  Upwards(Sparks({1.0f, 0.9f, 0.4f, 1.0f}, WARM_WHITE, {9.0f, 12.0f}, {300.0f, 620.0f}), 80.0f).AddTo(root);
  Upwards(Smoke(4, 64.0f, {0.92f, 0.86f, 0.8f, 0.45f}), 80.0f).AddTo(root);
  Flash({1.0f, 0.6f, 0.25f, 0.8f}, 130.0f, 0.18f).AddTo(root);
  root.AddComponent<EffectBrickCrashWall>()->particle = main;
}

void EffectTemplates::BossDie(GameObject& root) {
  root.set_name("EffectBossDie");
  ParticleRecipe stars;
  stars.name = "Stars";
  stars.picture = "star";
  stars.burst = {30.0f, 38.0f};
  stars.lifetime = {0.7f, 1.1f};
  stars.speed = {220.0f, 640.0f};
  stars.size = {18.0f, 34.0f};
  stars.spin = {-360.0f, 360.0f};
  stars.gravity = {0.0f, -800.0f};
  stars.drag = 0.8f;
  stars.radius = 30.0f;
  stars.color = {GOLD, Color::white()};
  stars.sizeEnd = 0.3f;
  stars.fadeFrom = 0.7f;
  auto* main = Main(root, stars);
  // The ghost takes the boss's colour when played.
  ParticleRecipe ghost;
  ghost.name = "Ghost";
  ghost.picture = "ghost";
  ghost.burst = 1.0f;
  ghost.lifetime = 1.6f;
  ghost.speed = 110.0f;
  ghost.size = 120.0f;
  // A cone with no angle and no radius leaves one path: straight up from the centre. At speed 110
  // for 1.6 s the ghost would climb 176 units, a little less with its drag.
  ghost.shape = Shape::Cone;
  ghost.coneAngle = 0.0f;
  ghost.radius = 0.0f;
  ghost.randomDirection = false;
  ghost.drag = 0.4f;
  // Grows from 120 * 0.6 = 72 to 120 * 1.25 = 150 and stays at full strength for the first 0.72 s
  // of its life.
  ghost.sizeStart = 0.6f;
  ghost.sizeEnd = 1.25f;
  ghost.fadeFrom = 0.45f;
  // This child's pointer is kept, unlike those of the systems below, because the component needs
  // the ghost apart from the stars.
  engine::ParticleSystem* psGhost = ghost.AddTo(root);
  Smoke(7, 120.0f, {0.95f, 0.9f, 1.0f, 0.5f}).AddTo(root);
  Sparks(Color::white(), GOLD, {16.0f, 22.0f}, {300.0f, 700.0f}).AddTo(root);
  Flash({1.0f, 1.0f, 0.95f, 0.95f}, 300.0f, 0.3f).AddTo(root);
  Shockwave({1.0f, 0.95f, 0.8f, 0.85f}, 90.0f, 6.0f, 0.5f).AddTo(root);
  auto* effect = root.AddComponent<EffectBossDie>();
  effect->particle = main;
  effect->psGhost = psGhost;
}

void EffectTemplates::MergeSuccess(GameObject& root) {
  root.set_name("EffectMergeSuccess");
  ParticleRecipe stars;
  stars.name = "Stars";
  stars.picture = "star";
  stars.burst = {12.0f, 16.0f};
  stars.lifetime = {0.5f, 0.8f};
  stars.speed = {150.0f, 340.0f};
  stars.size = {14.0f, 26.0f};
  stars.spin = {-300.0f, 300.0f};
  // With gravity left at zero, drag is what slows the stars, so they spread out evenly and hang
  // instead of raining down.
  stars.drag = 2.0f;
  stars.color = {GOLD, Color::white()};
  stars.sizeEnd = 0.2f;
  auto* main = Main(root, stars);
  Shockwave({1.0f, 0.85f, 0.4f, 0.9f}, 50.0f, 3.5f, 0.35f).AddTo(root);
  Flash({1.0f, 0.9f, 0.5f, 0.8f}, 120.0f, 0.2f).AddTo(root);
  root.AddComponent<EffectMergeSuccess>()->particle = main;
}

void EffectTemplates::SkillThunder(GameObject& root) {
  root.set_name("EffectSkillThunder");
  // Crackling sparks; each strike sets their noise anew.
  ParticleRecipe crackle = Sparks({0.7f, 0.92f, 1.0f, 1.0f}, Color::white(), {10.0f, 14.0f}, {60.0f, 220.0f});
  crackle.name = "Crackle";
  // Unlike the single bursts, this one keeps emitting: 50 a second for 0.6 s adds about 30 sparks
  // to the opening 10 to 14, well under the cap of 200 that Apply sets.
  crackle.duration = 0.6f;
  crackle.rate = 50.0f;
  crackle.radius = 30.0f;
  crackle.lifetime = {0.25f, 0.45f};
  // Replaces the 4.0 from Sparks, so the noise has moving sparks to bend for longer.
  crackle.drag = 1.0f;
  auto* main = Main(root, crackle);
  // ParticleRecipe has no noise field, so the module is switched on directly on the finished
  // system.
  main->noise().enabled = true;
  ParticleRecipe bolts;
  bolts.name = "Bolts";
  bolts.picture = "bolt";
  bolts.duration = 0.5f;
  // Two bolts at once, then 6 a second for 0.5 s, about 5 in a strike. Each lives 0.22 s at most
  // and does not move, so the strike flickers between bolts at new spots and angles.
  bolts.burst = 2.0f;
  bolts.rate = 6.0f;
  bolts.lifetime = {0.12f, 0.22f};
  bolts.speed = 0.0f;
  bolts.size = {56.0f, 84.0f};
  bolts.rotation = {-25.0f, 25.0f};
  bolts.radius = 14.0f;
  bolts.sizeStart = 1.0f;
  bolts.sizeEnd = 0.8f;
  bolts.fadeFrom = 0.3f;
  bolts.color = {Color{0.75f, 0.92f, 1.0f, 1.0f}, Color::white()};
  bolts.additive = true;
  bolts.AddTo(root);
  Flash({0.55f, 0.85f, 1.0f, 0.9f}, 170.0f, 0.2f).AddTo(root);
  root.AddComponent<EffectSkillThunder>()->particle = main;
}

void EffectTemplates::BrickDamage(GameObject& root) {
  root.set_name("EffectBrickDamage");
  auto* ani = root.AddComponent<engine::Animator>();
  ani->AddState(EffectBrickDamage::ANI_DAMAGE, DamageClip());
  // The manager's list of numbers in play poses the clip; the animator only holds it.
  ani->set_enabled(false);
  auto* effect = root.AddComponent<EffectBrickDamage>();
  effect->aniDamage = ani;
  // The clip moves and scales this node, which keeps text and shadow together, while it fades each
  // of the two by itself.
  GameObject* label = GameObject::Create("Label", root.transform());
  effect->textMinusShadow = AddText(*label, "Shadow", {2.0f, -2.5f, 0.05f}, 32, {0.22f, 0.04f, 0.16f, 0.85f});
  effect->textMinus = AddText(*label, "Text", {0.0f, 0.0f, 0.0f}, 32, {1.0f, 0.93f, 0.42f, 1.0f});
}

void EffectTemplates::SkillStop(GameObject& root) {
  root.set_name("EffectSkillStop");
  auto* ani = root.AddComponent<engine::Animator>();
  ani->AddState("stop_pulse", FrostClip());
  ani->set_defaultState("stop_pulse");
  engine::SpriteRenderer* frost = AddPicture(root, "Frost", "frost", {0.0f, 0.0f, 0.0f}, 1.0f);
  // Set after AddPicture, which takes one scale for both axes; the picture is stretched wider than
  // tall.
  frost->transform()->set_localScale({2.0f, 1.6f, 1.0f});
  frost->set_blendMode(engine::BlendMode::Additive);
  auto* effect = root.AddComponent<EffectSkillStop>();
  // The name "Seconds" is a path in the pulse clip. The clip scales this object but leaves its
  // position free.
  effect->textSeconds = AddText(root, "Seconds", {0.0f, 40.0f, -0.1f}, 44, {0.85f, 0.97f, 1.0f, 1.0f});
}

void EffectTemplates::MergeObject(GameObject& root) {
  root.set_name("EffectMergeObject");
  // The root flies at a quarter of its size, so these pieces are drawn large.
  engine::SpriteRenderer* glow = AddPicture(root, "Glow", "orb_glow", {0.0f, 0.0f, 0.1f}, 2.0f);
  // At scale 2.0 under a root at a quarter of its size, the glow shows at half its picture's size.
  glow->set_blendMode(engine::BlendMode::Additive);
  AddPicture(root, "Orb", "orb", {0.0f, 0.0f, 0.0f}, 1.0f);
  ParticleRecipe trail;
  trail.name = "Trail";
  trail.picture = "dot";
  trail.duration = 1.0f;
  trail.loop = true;
  // Zero keeps Apply from adding a burst, so the trail comes from the rate alone: 70 a second
  // living at most 0.4 s means about 28 dots alive at a time.
  trail.burst = 0.0f;
  trail.rate = 70.0f;
  trail.lifetime = {0.25f, 0.4f};
  trail.speed = {0.0f, 25.0f};
  trail.size = {10.0f, 18.0f};
  trail.radius = 8.0f;
  trail.color = {GOLD, WARM_WHITE};
  trail.additive = true;
  // World space leaves the dots where they were dropped as the root flies on; in local space they
  // would travel with it and form no trail.
  trail.world = true;
  trail.fadeFrom = 0.2f;
  trail.AddTo(root);
  auto* ani = root.AddComponent<engine::Animator>();
  ani->AddState("orb_spin", OrbClip());
  // This animator stays enabled and starts in the looping state, unlike the one in BrickDamage.
  ani->set_defaultState("orb_spin");
  root.AddComponent<EffectMergeObject>();
}

void EffectTemplates::FlyGoods(GameObject& root) {
  root.set_name("EffectFlyGoods");
  auto* effect = root.AddComponent<EffectFlyGoods>();
  // Coin and jewel are both built at the same spot, and the component receives the two objects so
  // it can show the one it needs.
  effect->goCoin = AddPicture(root, "Coin", "coin", {0.0f, 0.0f, 0.0f}, 0.7f)->gameObject();
  effect->goJewel = AddPicture(root, "Jewel", "jewel", {0.0f, 0.0f, 0.0f}, 0.7f)->gameObject();
  ParticleRecipe trail;
  trail.name = "Trail";
  trail.picture = "dot";
  trail.duration = 1.0f;
  trail.loop = true;
  trail.burst = 0.0f;
  trail.rate = 60.0f;
  trail.lifetime = {0.2f, 0.35f};
  trail.speed = {0.0f, 20.0f};
  trail.size = {10.0f, 16.0f};
  trail.color = {Color{0.8f, 0.45f, 1.0f, 1.0f}, Color::white()};
  trail.additive = true;
  trail.world = true;
  trail.fadeFrom = 0.2f;
  // The trail is handed over as an object, to be switched as a whole, whereas the burst below is
  // handed over as a particle system. The root has no system of its own here.
  effect->goFlyEffect = trail.AddTo(root)->gameObject();
  ParticleRecipe burst = Sparks({0.85f, 0.55f, 1.0f, 1.0f}, Color::white(), {10.0f, 14.0f}, {120.0f, 300.0f});
  burst.name = "Burst";
  effect->psEffect = burst.AddTo(root);
}

}  // namespace Vellmora::content
