/*
 * Builds and animates a self-contained scene that exercises sprites, lines, text and the canvas
 * without any art files. The pictures are painted in code and packed into one atlas on first use,
 * and the world and canvas objects take their sprites from it by name. Awake creates everything
 * once and keeps handles to the parts that move; Update then drives those parts from the frame
 * time. Bricks are scenery only, as balls turn at fixed limits and not on contact.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <string>

#include "engine/art/Painter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace fennrick {

namespace {

using namespace engine;

// Half of the 720 x 1280 field, whose origin is at its centre. Update takes its bounce limits from
// these.
constexpr float kHalfWidth = 360.0f;
constexpr float kHalfHeight = 640.0f;

// Keeps the painted images next to the atlas built from them. The sprite sources point at elements
// of the vector, so it must not grow or shrink before Build has run.
struct DemoArt {
  std::vector<art::Image> images;
  SpriteAtlas atlas;
};

// The rectangle leaves 4 pixels at each side, 3 before it in y and 7 after it, which makes room
// for a shadow shifted 3 in y.
art::Image Brick(Color top, Color bottom) {
  art::Image img(104, 52);
  art::Painter p(img);
  const art::RectF r{4, 3, 96, 42};
  p.Shadow({0, 3}, 4, Color::Bytes(0, 0, 0, 100)).FillRoundRect(r, 12, art::VerticalGradient(r, top, bottom));
  p.StrokeRoundRect(r, 12, 3, Color::Bytes(40, 24, 70));
  return img;
}

// The gradient is centred at 18, 16 and not at the circle's 24, 24, which puts the white highlight
// off to one side.
art::Image Ball(Color c) {
  art::Image img(48, 48);
  art::Painter(img).FillCircle({24, 24}, 21, art::RadialGradient({18, 16}, 28, Color::white(), c));
  return img;
}

// The points reach 50 from the centre at 60, leaving 10 pixels on each side for the glow.
art::Image Star() {
  art::Image img(120, 120);
  art::Painter p(img);
  p.Glow(8, Color(1.0f, 0.85f, 0.3f, 0.6f)).FillStar({60, 60}, 5, 50, 21, Color::Hex(0xffd54f));
  p.StrokeStar({60, 60}, 5, 50, 21, 3, Color::Hex(0x9c6b00));
  return img;
}

// The shape is inset by 2 and its corners have radius 14, so they end 16 pixels in. Art uses that
// 16 as the slicing border; change them together.
art::Image Panel(Color fill, Color edge) {
  art::Image img(48, 48);
  art::Painter p(img);
  p.FillRoundRect({2, 2, 44, 44}, 14, fill);
  p.StrokeRoundRect({2, 2, 44, 44}, 14, 3, edge);
  return img;
}

// The static is built by the first call and lives until the program ends, so later calls cost
// nothing and the reference stays valid.
const DemoArt& Art() {
  static const DemoArt art = [] {
    DemoArt a;
    a.images = {Brick(Color::Hex(0xff8a80), Color::Hex(0xc62828)), Brick(Color::Hex(0x80d8ff), Color::Hex(0x1565c0)),
                Brick(Color::Hex(0xccff90), Color::Hex(0x2e7d32)),  Ball(Color::Hex(0xff9800)),
                Star(),
                Panel(Color::Bytes(255, 248, 236), Color::Bytes(130, 96, 60)),
                Panel(Color::Hex(0x7e57c2), Color::Hex(0x311b92))};
    // Matched to the images by position: a picture added or moved above needs the same change
    // here, and in the indices 5 and 6 used for the borders below.
    const char* names[] = {"brick_red", "brick_blue", "brick_green", "ball", "star", "panel", "button"};
    std::vector<SpriteSource> sources;
    for (std::size_t i = 0; i < a.images.size(); ++i) sources.push_back({names[i], &a.images[i]});
    sources[5].border = sources[6].border = {16, 16, 16, 16};
    a.atlas = SpriteAtlas::Build(sources);
    return a;
  }();
  return art;
}

// The sprite name serves twice, as the object's name and as the key into the atlas, so it must be
// one of the names listed in Art.
GameObject* Place(const char* sprite, Vector3 at, float rotation = 0.0f) {
  GameObject* go = GameObject::Create(sprite);
  go->transform()->set_position(at);
  go->transform()->set_localRotationZ(rotation);
  go->AddComponent<SpriteRenderer>()->set_sprite(Art().atlas.Get(sprite));
  return go;
}

// Pins the node to a single anchor point of its parent. A caller that wants it stretched sets the
// anchors again afterwards, as the top bar and the progress fill do.
RectTransform* Node(const char* name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->set_sizeDelta(size);
  rt->set_anchoredPosition(pos);
  return rt;
}

// Fills the parent apart from the margin, which is negated on the right because that offset is
// measured from the far edge. The label is no raycast target, so a tap on a button's caption is
// left to the button.
Text* Label(Transform* parent, const char* text, int size, Color color, TextAnchor alignment, float margin = 0.0f) {
  GameObject* go = GameObject::Create("label", parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->Stretch();
  rt->set_offsetMin({margin, 0});
  rt->set_offsetMax({-margin, 0});
  auto* label = go->AddComponent<Text>();
  label->set_text(text);
  label->set_fontSize(size);
  label->set_color(color);
  label->set_alignment(alignment);
  label->set_raycastTarget(false);
  return label;
}

}  // namespace

DemoScene* DemoScene::Create() { return GameObject::Create("Demo")->AddComponent<DemoScene>(); }

// The camera stands at z -10. Bricks at 1, the star at 0, balls at -1 and the title at -2 are thus
// progressively nearer to it.
void DemoScene::Awake() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->set_tag("MainCamera");
  cam->transform()->set_position({0, 0, -10});
  cam->AddComponent<Camera>()->set_backgroundColor(Color::Hex(0x1f2344));
  BuildWorld();
  BuildCanvas();
}

void DemoScene::BuildWorld() {
  const char* bricks[] = {"brick_red", "brick_blue", "brick_green"};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 6; ++col) {
      // Adding row to col shifts the colours by one in each row, so direct neighbours always
      // differ. The columns run from -275 to 275, centred on the field.
      Place(bricks[(row + col) % 3], {-275.0f + 110.0f * col, 380.0f - 62.0f * row, 1});
    }
  }
  star_ = Place("star", {0, 120, 0})->transform();
  for (int i = 0; i < 12; ++i) {
    // The start area lies well inside the limits in Update. A ball starting far outside them would
    // have its velocity reversed frame after frame and never get back in.
    GameObject* ball = Place("ball", {Random::Range(-300.0f, 300.0f), Random::Range(-380.0f, 40.0f), -1});
    const float angle = Random::Range(0.0f, 6.2831853f);
    // Cosine and sine of one angle give every ball the same speed of 260 units per second,
    // whatever its direction; angle 0 gives 260, 0.
    balls_.push_back({ball->transform(), {std::cos(angle) * 260.0f, std::sin(angle) * 260.0f}});
  }
  GameObject* line = GameObject::Create("aim");
  auto* aim = line->AddComponent<LineRenderer>();
  // Update writes points 0, 1 and 2, so the count must stay at 3; the points themselves are not
  // set here.
  aim->set_positionCount(3);
  aim->set_startWidth(8);
  aim->set_endWidth(3);
  aim->set_startColor(Color(1, 1, 1, 0.9f));
  aim->set_endColor(Color(0.5f, 0.9f, 1.0f, 0.2f));
  aim_ = aim;
  GameObject* title = GameObject::Create("title");
  title->transform()->set_position({0, -40, -2});
  auto* mesh = title->AddComponent<TextMesh>();
  mesh->set_text("Fennrick  벽돌 깨기");
  mesh->set_fontSize(46);
  mesh->set_color(Color::Hex(0xfff59d));
}

void DemoScene::BuildCanvas() {
  GameObject* canvasGo = GameObject::Create("Canvas");
  canvasGo->AddComponent<Canvas>();
  Transform* root = canvasGo->transform();
  // Top bar across the screen.
  RectTransform* bar = Node("top bar", root, {0.5f, 1}, {0, 0}, {0, 110});
  // Replaces the single anchor from Node with the whole top edge, so the width of 0 means as wide
  // as the canvas. The pivot on the upper edge makes the bar hang down from there.
  bar->SetAnchors({0, 1}, {1, 1});
  bar->set_pivot({0.5f, 1});
  bar->set_anchoredPosition({0, 0});
  bar->gameObject()->AddComponent<Image>()->set_color(Color(0, 0, 0, 0.35f));
  Label(bar->transform(), "Stage 1", 40, Color::white(), TextAnchor::MiddleLeft, 28);
  Label(bar->transform(), "스테이지 1", 34, Color::Hex(0xb3e5fc), TextAnchor::MiddleRight, 28);
  // A progress bar that fills over time.
  RectTransform* track = Node("progress", root, {0.5f, 1}, {0, -150}, {560, 26});
  track->gameObject()->AddComponent<Image>()->set_color(Color::Bytes(20, 20, 40, 200));
  RectTransform* fill = Node("fill", track->transform(), {0.5f, 0.5f}, {0, 0}, {0, 0});
  // The fill always covers the whole track. How much of it shows comes from the fill amount that
  // Update sets, not from its size.
  fill->Stretch();
  auto* fillImage = fill->gameObject()->AddComponent<Image>();
  fillImage->set_color(Color::Hex(0x66bb6a));
  fillImage->set_type(Image::Type::Filled);
  fillImage->set_fillMethod(Image::FillMethod::Horizontal);
  bar_ = fillImage;
  // A panel with a button that counts taps.
  RectTransform* panel = Node("panel", root, {0.5f, 0}, {0, 230}, {600, 300});
  auto* panelImage = panel->gameObject()->AddComponent<Image>();
  panelImage->set_sprite(Art().atlas.Get("panel"));
  // Slicing keeps the 16-pixel corners in shape while the 48-pixel picture is spread over 600 x
  // 300.
  panelImage->set_type(Image::Type::Sliced);
  RectTransform* text = Node("message", panel->transform(), {0.5f, 1}, {0, -80}, {540, 120});
  counter_ = Label(text->transform(), "Tap the button / 버튼을 눌러 보세요", 30, Color::Bytes(70, 45, 30),
                   TextAnchor::MiddleCenter);
  RectTransform* buttonRt = Node("button", panel->transform(), {0.5f, 0}, {0, 80}, {300, 90});
  auto* buttonImage = buttonRt->gameObject()->AddComponent<Image>();
  buttonImage->set_sprite(Art().atlas.Get("button"));
  buttonImage->set_type(Image::Type::Sliced);
  auto* button = buttonRt->gameObject()->AddComponent<Button>();
  Label(buttonRt->transform(), "TAP  누르기", 36, Color::white(), TextAnchor::MiddleCenter);
  // The button may outlive this component: hold it by handle.
  button->onClick().AddListener([self = Ref<DemoScene>(this)] {
    DemoScene* demo = self.get();
    if (demo == nullptr) return;
    ++demo->taps_;
    const std::string n = std::to_string(demo->taps_);
    // The text has a handle of its own and may be gone while the scene lives; the tap is counted
    // even then.
    if (Text* t = demo->counter_.get()) t->set_text("Taps: " + n + "  /  누른 횟수 " + n);
  });
}

void DemoScene::Update() {
  const float dt = Time::deltaTime();
  // The star, the aim line and the bar are all computed from this clock, so they do not drift
  // apart when frames vary in length.
  clock_ += dt;
  for (Ball& b : balls_) {
    Transform* t = b.transform.get();
    // A destroyed ball is skipped and its entry stays in the list.
    if (t == nullptr) continue;
    Vector3 p = t->position();
    p.x += b.velocity.x * dt;
    p.y += b.velocity.y * dt;
    // The 24 is half the ball's 48-pixel picture, so balls turn at 336 either side and at -616
    // below. The upper limit of 300 is set directly. The test follows the move, so a ball may pass
    // a limit by up to one frame's travel.
    if (std::fabs(p.x) > kHalfWidth - 24.0f) b.velocity.x = -b.velocity.x;
    if (p.y > 300.0f || p.y < -kHalfHeight + 24.0f) b.velocity.y = -b.velocity.y;
    t->set_position(p);
  }
  // Set from the clock and not added up per frame: at clock 8 the angle is 360.
  if (Transform* s = star_.get()) s->set_localRotationZ(clock_ * 45.0f);
  if (LineRenderer* aim = aim_.get()) {
    // Swings 0.6 radians to either side of straight up. At clock 0 the direction is 0, 1, which
    // puts the three points at y -240, 20 and 160. Both segment lengths are fixed, and the bend is
    // just the x direction negated.
    const float a = 1.5707963f + 0.6f * std::sin(clock_ * 0.8f);
    const Vector2 d{std::cos(a), std::sin(a)};
    // From the thrower out to a wall, then bounced off it.
    const Vector2 from{0, -240}, hit = from + d * 260.0f, bounce = hit + Vector2{-d.x, d.y} * 140.0f;
    aim->SetPosition(0, from);
    aim->SetPosition(1, hit);
    aim->SetPosition(2, bounce);
  }
  // The remainder makes the bar start over every 5 seconds: at clock 6 the product is 1.2 and the
  // bar shows 0.2.
  if (Image* fill = bar_.get()) fill->set_fillAmount(std::fmod(clock_ * 0.2f, 1.0f));
}

}  // namespace fennrick
