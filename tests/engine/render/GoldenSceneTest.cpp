/*
 * Draws one fixed scene offscreen and compares the picture with a stored PNG, so a change in how
 * sprites, lines, text or canvas elements render shows up as differing pixels. The art is painted
 * in code, packed into an atlas and looked up by name while the scene is built. Camera and scene
 * must exist before the frames run, because the snapshot holds the last drawn frame. An
 * environment variable rewrites the stored picture first, and a failed comparison leaves this
 * run's picture in the temp folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/art/ImageDiff.h"
#include "engine/art/Painter.h"
#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/render/RenderTestFixture.h"

namespace {

using namespace engine;
namespace art = engine::art;
using RenderGolden = rendertest::RenderFixture;

// The body ends at row 42 of 48, so 6 rows stay free below it against 2 above, room for the shadow
// that is shifted by 3.
art::Image Brick(Color top, Color bottom) {
  art::Image img(96, 48);
  art::Painter p(img);
  p.Shadow({0, 3}, 4, Color::Bytes(0, 0, 0, 110)).FillRoundRect({4, 2, 88, 40}, 10, art::VerticalGradient({4, 2, 88, 40}, top, bottom));
  p.StrokeRoundRect({4, 2, 88, 40}, 10, 3, Color::Bytes(30, 20, 60));
  return img;
}

art::Image Ball(Color c) {
  art::Image img(64, 64);
  art::Painter p(img);
  p.FillCircle({32, 32}, 28, art::RadialGradient({24, 22}, 36, Color::white(), c));
  return img;
}

art::Image Star() {
  art::Image img(80, 80);
  art::Painter p(img);
  p.FillStar({40, 40}, 5, 36, 15, Color::Hex(0xffd23f));
  p.StrokeStar({40, 40}, 5, 36, 15, 2, Color::Hex(0x8a5a00));
  return img;
}

art::Image Glow() {
  art::Image img(96, 96);
  art::Painter p(img);
  // The gradient reaches alpha 0 at radius 46, the radius of the circle itself, so the glow fades
  // out with no visible rim.
  p.FillCircle({48, 48}, 46, art::RadialGradient({48, 48}, 46, Color(1, 0.8f, 0.3f, 1), Color(1, 0.4f, 0.1f, 0)));
  return img;
}

art::Image Panel() {
  art::Image img(48, 48);
  art::Painter p(img);
  // Inset 1 plus corner radius 14 ends at pixel 15, so the round corners lie inside the 16 pixel
  // border that MakeArt sets for slicing.
  p.FillRoundRect({1, 1, 46, 46}, 14, Color::Bytes(250, 245, 235));
  p.StrokeRoundRect({1, 1, 46, 46}, 14, 3, Color::Bytes(120, 90, 60));
  return img;
}

struct Art {
  std::vector<art::Image> images;
  SpriteAtlas atlas;
};

Art MakeArt() {
  Art a;
  a.images = {Brick(Color::Hex(0xff8a80), Color::Hex(0xd32f2f)), Brick(Color::Hex(0x82b1ff), Color::Hex(0x1565c0)),
              Ball(Color::Hex(0x43a047)), Ball(Color::Hex(0xfb8c00)), Star(), Glow(), Panel()};
  // Matched to the images by index, so both lists must keep the same order and length.
  const char* names[] = {"brick_red", "brick_blue", "ball_green", "ball_orange", "star", "glow", "panel"};
  std::vector<SpriteSource> sources;
  // The sources point into a.images, so the vector must be complete by now: growing it later could
  // move the images and leave these pointers dangling.
  for (std::size_t i = 0; i < a.images.size(); ++i) sources.push_back({names[i], &a.images[i]});
  // The border belongs to the panel, which is found by being last. An image added after it would
  // take the border instead.
  sources.back().border = {16, 16, 16, 16};
  a.atlas = SpriteAtlas::Build(sources);
  return a;
}

GameObject* Put(const Sprite& s, Vector3 at, float rotation = 0, float scale = 1) {
  GameObject* go = GameObject::Create(s.name());
  go->transform()->set_position(at);
  go->transform()->set_localRotationZ(rotation);
  go->transform()->set_localScale({scale, scale, 1});
  go->AddComponent<SpriteRenderer>()->set_sprite(s);
  return go;
}

// With equal anchors the size is the node's own size. With anchors {0, 0} and {1, 1} it is added
// to the parent's size, so negative values make an inset.
RectTransform* UiNode(const char* name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pos,
                      Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchors(anchorMin, anchorMax);
  rt->set_sizeDelta(size);
  rt->set_anchoredPosition(pos);
  return rt;
}

void BuildScene(const Art& a) {
  // World: a grid of bricks, some rotated and scaled, overlapping balls ordered by z.
  for (int i = 0; i < 6; ++i) {
    // Even columns are red and odd ones blue, from x -250 for i = 0 to x 250 for i = 5.
    Put(a.atlas.Get(i % 2 ? "brick_blue" : "brick_red"), {-250.0f + 100.0f * i, 480, 0});
  }
  Put(a.atlas.Get("brick_red"), {-200, 340, 0}, 30);
  Put(a.atlas.Get("brick_blue"), {0, 340, 0}, -45, 1.5f);
  Put(a.atlas.Get("star"), {200, 340, 0}, 15, 1.4f);
  // Nearer (smaller z) is drawn on top whatever the creation order.
  Put(a.atlas.Get("ball_green"), {-40, 180, 1});
  // Created between the two green balls but nearest of the three, so it must cover both. Sorting
  // by creation order would put the last green ball on top.
  Put(a.atlas.Get("ball_orange"), {0, 180, -1});
  Put(a.atlas.Get("ball_green"), {40, 180, 0});
  GameObject* glow = Put(a.atlas.Get("glow"), {220, 170, -2}, 0, 1.5f);
  glow->GetComponent<SpriteRenderer>()->set_blendMode(BlendMode::Additive);
  GameObject* tinted = Put(a.atlas.Get("ball_orange"), {-230, 170, 0}, 0, 1.2f);
  // The tint is partly transparent, so this ball covers both colour multiplication and alpha
  // blending.
  tinted->GetComponent<SpriteRenderer>()->set_color(Color(0.4f, 0.6f, 1.0f, 0.7f));

  GameObject* line = GameObject::Create("aim");
  auto* lr = line->AddComponent<LineRenderer>();
  const Vector3 pts[] = {{-300, 40, 0}, {-100, 100, 0}, {100, 20, 0}, {300, 90, 0}};
  lr->SetPositions(pts);
  // Different widths and colours at the two ends make the picture depend on interpolation along
  // the line, not just on its points.
  lr->set_startWidth(6);
  lr->set_endWidth(18);
  lr->set_startColor(Color::Hex(0xffffff));
  lr->set_endColor(Color::Hex(0x4dd0e1, 0.6f));

  GameObject* label = GameObject::Create("label");
  label->transform()->set_position({0, -40, 0});
  auto* tm = label->AddComponent<TextMesh>();
  tm->set_text("Stage 12  벽돌 깨기");
  tm->set_fontSize(44);
  tm->set_color(Color::Hex(0xfff59d));

  // Canvas over the world: a panel partly over a world sprite, with wrapped text in two languages.
  Put(a.atlas.Get("star"), {-285, -125, 0}, 0, 1.5f);
  GameObject* canvasGo = GameObject::Create("Canvas");
  canvasGo->AddComponent<Canvas>();
  Transform* root = canvasGo->transform();
  RectTransform* panel = UiNode("panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -330}, {620, 420});
  auto* panelImage = panel->gameObject()->AddComponent<Image>();
  panelImage->set_sprite(a.atlas.Get("panel"));
  panelImage->set_type(Image::Type::Sliced);
  // Stretched over the panel and shrunk: 620 - 60 = 560 wide and 420 - 80 = 340 high, moved up by
  // 10.
  RectTransform* body = UiNode("body", panel->transform(), {0, 0}, {1, 1}, {0, 10}, {-60, -80});
  auto* text = body->gameObject()->AddComponent<Text>();
  text->set_text("공격력\n공 하나가 벽돌에 주는 피해량이에요. Power: the damage each ball deals.");
  text->set_fontSize(30);
  text->set_color(Color::Bytes(60, 40, 30));
  text->set_alignment(TextAnchor::UpperCenter);
  RectTransform* bar = UiNode("bar", panel->transform(), {0.5f, 0}, {0.5f, 0}, {-60, 50}, {400, 28});
  bar->gameObject()->AddComponent<Image>()->set_color(Color::Bytes(80, 60, 50));
  // Same size as the bar, so the visible length comes from the fill amount alone: 0.65 of 400 is
  // 260 units.
  RectTransform* fill = UiNode("fill", bar->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* fillImage = fill->gameObject()->AddComponent<Image>();
  fillImage->set_color(Color::Hex(0x66bb6a));
  fillImage->set_type(Image::Type::Filled);
  fillImage->set_fillMethod(Image::FillMethod::Horizontal);
  fillImage->set_fillAmount(0.65f);
  RectTransform* dial = UiNode("dial", panel->transform(), {1, 0}, {1, 0}, {-70, 55}, {80, 80});
  auto* dialImage = dial->gameObject()->AddComponent<Image>();
  dialImage->set_sprite(a.atlas.Get("ball_orange"));
  // No fill method is set here, so the dial shows the default one, in contrast to the horizontal
  // bar above.
  dialImage->set_type(Image::Type::Filled);
  dialImage->set_fillAmount(0.7f);
  RectTransform* faded = UiNode("faded", root, {0, 1}, {0, 1}, {130, -60}, {220, 70});
  faded->gameObject()->AddComponent<CanvasGroup>()->set_alpha(0.5f);
  faded->gameObject()->AddComponent<Image>()->set_color(Color::Hex(0x000000));
  // A child of the faded node, so the picture also shows whether the group's alpha reaches
  // descendants.
  RectTransform* fadedText = UiNode("caption", faded->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* caption = fadedText->gameObject()->AddComponent<Text>();
  caption->set_text("HP 3 / 5");
  caption->set_fontSize(34);
  caption->set_alignment(TextAnchor::MiddleCenter);
}

std::string GoldenPath(const char* name) { return std::string(FENNRICK_TEST_DATA_DIR) + "/golden/" + name; }

TEST_F(RenderGolden, SceneOfSpritesTextAndCanvasMatchesGolden) {
  Art a = MakeArt();
  // The batch limit at the end counts on one shared page. Sprites spread over several pages would
  // need texture changes, so stop here if the art outgrows it.
  ASSERT_EQ(a.atlas.pages().size(), 1u);
  MakeCamera(Color::Hex(0x22264a));
  BuildScene(a);
  Frames(2);
  art::Image shot = Snapshot();
  const std::string golden = GoldenPath("render_scene.png");
  // Being set is enough, whatever the value. The test then goes on to load and compare the file
  // just written, so an update run also checks that the PNG can be read back.
  if (std::getenv("FENNRICK_UPDATE_GOLDEN") != nullptr) {
    ASSERT_TRUE(shot.SavePng(golden).ok());
  }
  auto expected = art::Image::LoadPng(golden);
  const std::string actualPath = (std::filesystem::temp_directory_path() / "render_scene.actual.png").string();
  // A missing or unreadable golden fails the test, but this run's picture is saved first so that
  // it can be inspected.
  if (!expected) {
    (void)shot.SavePng(actualPath);
    FAIL() << expected.error() << " (this run's picture: " << actualPath << ")";
  }
  // Small tolerance: font rasterisers of other machines may shade edges differently.
  const art::ImageDiff diff = art::ImageDiff::Compare(shot, *expected, 24);
  // At 720 x 1280 the integer division allows 921600 / 500 = 1843 differing pixels. The mean limit
  // also catches a slight shift spread over the whole picture, which the per-pixel tolerance of 24
  // would let through.
  const bool ok = diff.sameSize && diff.differingPixels <= shot.width() * shot.height() / 500 && diff.meanChannel < 1.0;
  if (!ok) (void)shot.SavePng(actualPath);
  EXPECT_TRUE(ok) << "differing pixels " << diff.differingPixels << ", mean " << diff.meanChannel << ", max "
                  << diff.maxChannel << " (this run's picture: " << actualPath << ")";
  // Still checked when the picture differs, since the expectation above does not end the test.
  EXPECT_LE(render().stats().batches, 12) << "sprites of one atlas should batch";
}

}  // namespace
