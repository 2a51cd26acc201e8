/*
 * Draws small UI scenes and compares single pixels of the rendered picture with the expected
 * colours. Tests place boxes on a canvas in units from the screen centre, run a frame so the scene
 * is drawn, and read pixels back through PixelX, PixelY and At. The probe points sit a few units
 * to either side of an edge, so an error in size, order or clipping changes the colour that is
 * read. A change to a component needs another frame before its pixels are read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestFixture.h"

namespace {

using namespace engine;
using rendertest::Near;
using uitest::Box;
using UiDrawing = uitest::UiFixture;

// Picture pixel of a canvas point (origin at the screen centre, y up).
struct Probe {
  Vector2 at;
  bool drawn;  // white drawn there, else the black background
};

struct FillCase {
  const char* name;
  Image::FillMethod method;
  // The meaning depends on the method: 0 is left and 1 is right for Horizontal, 0 is bottom and 1
  // is top for Vertical, and for Radial360 0 starts at the bottom and 2 at the top.
  int origin;
  float amount;
  std::vector<Probe> probes;
};

TEST_F(UiDrawing, FilledImagesShowOnlyTheirFillAmount) {
  // A 200 x 200 image at the centre; probes at +-50 reach into each half or quadrant.
  const FillCase cases[] = {
      {"horizontal_from_left", Image::FillMethod::Horizontal, 0, 0.5f, {{{-50, 0}, true}, {{50, 0}, false}}},
      {"horizontal_from_right", Image::FillMethod::Horizontal, 1, 0.25f, {{{75, 0}, true}, {{25, 0}, false}}},
      {"vertical_from_bottom", Image::FillMethod::Vertical, 0, 0.5f, {{{0, -50}, true}, {{0, 50}, false}}},
      {"vertical_from_top", Image::FillMethod::Vertical, 1, 0.3f, {{{0, 80}, true}, {{0, 20}, false}}},
      {"radial_quarter_from_top", Image::FillMethod::Radial360, 2, 0.25f,
       {{{50, 50}, true}, {{-50, 50}, false}, {{50, -50}, false}, {{-50, -50}, false}}},
      {"radial_three_quarters_from_bottom", Image::FillMethod::Radial360, 0, 0.75f,
       {{{-50, -50}, true}, {{-50, 50}, true}, {{50, 50}, true}, {{50, -50}, false}}},
      {"full", Image::FillMethod::Radial360, 0, 1.0f, {{{50, -50}, true}, {{-90, 90}, true}}},
      {"empty", Image::FillMethod::Horizontal, 0, 0.0f, {{{-90, 0}, false}}},
  };
  // The image spans -100 to 100. A quarter from the right covers x from 50 up, so 75 is drawn and
  // 25 is not; 0.3 from the top covers y from 40 up. Radial fills turn clockwise: a quarter from
  // the top is the upper right, and three quarters from the bottom leave out the lower right.
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's canvas, whose image would otherwise still be drawn under the new
    // one.
    Reset();
    Canvas* canvas = MakeCanvas();
    auto* image = Box(canvas->transform(), {0, 0}, {200, 200})->gameObject()->AddComponent<Image>();
    image->set_type(Image::Type::Filled);
    image->set_fillMethod(c.method);
    image->set_fillOrigin(c.origin);
    image->set_fillAmount(c.amount);
    Frames(1);
    for (const Probe& p : c.probes) {
      const int v = p.drawn ? 255 : 0;
      EXPECT_TRUE(Near(At(PixelX(p.at.x), PixelY(p.at.y)), v, v, v)) << "at " << p.at.x << ", " << p.at.y;
    }
  }
}

TEST_F(UiDrawing, SlicedImagesKeepTheirBorders) {
  // 30 x 30: a red 10-pixel frame around a blue middle.
  art::Image img(30, 30, Color::red());
  for (int y = 10; y < 20; ++y) {
    for (int x = 10; x < 20; ++x) img.At(x, y) = {0, 0, 255, 255};
  }
  Sprite sprite = Sprite::FromImage(img);
  // The borders match the painted frame, so the red corners and edges fall outside the part that
  // stretches.
  sprite.set_border({10, 10, 10, 10});
  Canvas* canvas = MakeCanvas();
  auto* image = Box(canvas->transform(), {0, 0}, {300, 100})->gameObject()->AddComponent<Image>();
  image->set_sprite(sprite);
  image->set_type(Image::Type::Sliced);
  Frames(1);
  // The image spans -150 to 150 across and -50 to 50 up, so each probe is 5 units from the outer
  // edge or 5 units past the border.
  EXPECT_TRUE(Near(At(PixelX(-145), PixelY(0)), 255, 0, 0));  // inside the 10-unit left border
  EXPECT_TRUE(Near(At(PixelX(-135), PixelY(0)), 0, 0, 255));  // the stretched middle starts 10 units in
  EXPECT_TRUE(Near(At(PixelX(0), PixelY(45)), 255, 0, 0));
  EXPECT_TRUE(Near(At(PixelX(0), PixelY(35)), 0, 0, 255));
  image->set_type(Image::Type::Simple);
  Frames(1);
  // The 30-pixel sprite now fills 300 units, so its 10-pixel left border grows to 100 units and
  // reaches x -50.
  EXPECT_TRUE(Near(At(PixelX(-135), PixelY(0)), 255, 0, 0));  // stretched whole, the border widens
}

TEST_F(UiDrawing, PreservedAspectFitsTheSpriteInsideTheRectangle) {
  Canvas* canvas = MakeCanvas();
  auto* image = Box(canvas->transform(), {0, 0}, {200, 200})->gameObject()->AddComponent<Image>();
  image->set_sprite(rendertest::SolidSprite(10, Color::white()));
  image->set_sprite(Sprite::FromImage(art::Image(100, 50, Color::white())));
  // The second sprite replaces the first, so its 2:1 shape counts. In a 200 x 200 rectangle it
  // becomes 200 x 100, which covers y 45 but not y 75.
  image->set_preserveAspect(true);
  Frames(1);
  EXPECT_TRUE(Near(At(PixelX(95), PixelY(45)), 255, 255, 255));
  EXPECT_TRUE(Near(At(PixelX(0), PixelY(75)), 0, 0, 0));
  // This resizes the rectangle itself to the sprite's 100 x 50, whereas preserving the aspect only
  // changes what is drawn inside it.
  image->SetNativeSize();
  EXPECT_EQ(image->rectTransform()->rect().size(), Vector2(100, 50));
}

TEST_F(UiDrawing, GroupsFadeAndMasksClipWhatIsBelowThem) {
  Canvas* canvas = MakeCanvas();
  RectTransform* faded = Box(canvas->transform(), {-200, 0}, {200, 200});
  faded->gameObject()->AddComponent<CanvasGroup>()->set_alpha(0.5f);
  RectTransform* inner = Box(faded->transform(), {0, 0}, {100, 100});
  inner->gameObject()->AddComponent<CanvasGroup>()->set_alpha(0.5f);
  inner->gameObject()->AddComponent<Image>();
  RectTransform* masked = Box(canvas->transform(), {200, 0}, {100, 100});
  masked->gameObject()->AddComponent<RectMask2D>();
  // The child spans x 50 to 350, but the mask lets through only x 150 to 250 and y -50 to 50. The
  // probes at y 60 and x 270 lie inside the child, so only clipping can make them black.
  Box(masked->transform(), {0, 0}, {300, 300})->gameObject()->AddComponent<Image>();
  Frames(1);
  // Half of a half of 255 is about 64 over the black background.
  EXPECT_TRUE(Near(At(PixelX(-200), PixelY(0)), 64, 64, 64));  // a quarter: groups multiply
  EXPECT_TRUE(Near(At(PixelX(200), PixelY(40)), 255, 255, 255));
  EXPECT_TRUE(Near(At(PixelX(200), PixelY(60)), 0, 0, 0));  // outside the mask
  EXPECT_TRUE(Near(At(PixelX(270), PixelY(0)), 0, 0, 0));
}

TEST_F(UiDrawing, CanvasesDrawOverTheWorldInSortingThenHierarchyOrder) {
  Camera* cam = MakeCamera();
  GameObject* world = GameObject::Create("sprite");
  world->transform()->set_position({0, 0, -100});  // as near as it gets: still under the UI
  // The sprite spans -150 to 150, so it lies behind both canvases' boxes and shows only where no
  // UI covers it, as at (-120, -100).
  world->AddComponent<SpriteRenderer>()->set_sprite(rendertest::SolidSprite(300, Color::red()));
  Canvas* camCanvas = MakeCanvas("camera canvas");
  camCanvas->set_renderMode(Canvas::RenderMode::ScreenSpaceCamera);
  camCanvas->set_worldCamera(cam);
  Box(camCanvas->transform(), {-50, 0}, {100, 100})->gameObject()->AddComponent<Image>()->set_color(Color::green());
  Canvas* overlay = MakeCanvas("overlay");
  Box(overlay->transform(), {50, 0}, {100, 100})->gameObject()->AddComponent<Image>()->set_color(Color::blue());
  // A nested canvas with its own, lower, sorting order draws before its parent's other content.
  RectTransform* holder = Box(overlay->transform(), {0, 100}, {100, 100}, "holder");
  auto* nested = holder->gameObject()->AddComponent<Canvas>();
  nested->set_overrideSorting(true);
  nested->set_sortingOrder(-1);
  holder->gameObject()->AddComponent<Image>()->set_color(Color::white());
  // This box covers x -20 to 20 and y 100 to 140, all inside the holder. The probe at (0, 120)
  // therefore finds both and must read blue, while (-40, 100) finds only the white holder.
  Box(overlay->transform(), {0, 120}, {40, 40})->gameObject()->AddComponent<Image>()->set_color(Color::blue());
  Frames(1);
  EXPECT_TRUE(Near(At(PixelX(-50), PixelY(0)), 0, 255, 0));
  EXPECT_TRUE(Near(At(PixelX(50), PixelY(0)), 0, 0, 255));
  EXPECT_TRUE(Near(At(PixelX(-120), PixelY(-100)), 255, 0, 0));
  EXPECT_TRUE(Near(At(PixelX(0), PixelY(120)), 0, 0, 255));
  EXPECT_TRUE(Near(At(PixelX(-40), PixelY(100)), 255, 255, 255));
}

TEST_F(UiDrawing, TextDrawsInItsRectangleAndOnlyWhereItsGlyphsAre) {
  Canvas* canvas = MakeCanvas();
  RectTransform* box = Box(canvas->transform(), {0, 0}, {400, 100});
  auto* text = box->gameObject()->AddComponent<Text>();
  text->set_text("벽돌 Bricks");
  text->set_fontSize(40);
  text->set_alignment(TextAnchor::MiddleCenter);
  Frames(1);
  art::Image shot = Snapshot();
  int inked = 0, outside = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      // Only pixels at least half bright count as ink, so the faint edges of glyphs are left out
      // of both totals.
      if (shot.At(x, y).r < 128) continue;
      // Picture rows run downwards while canvas y runs up, so the box's top edge at 50 gives the
      // smaller row number.
      const bool in = x >= PixelX(-200) && x < PixelX(200) && y >= PixelY(50) && y < PixelY(-50);
      (in ? inked : outside)++;
    }
  }
  EXPECT_GT(inked, 300);
  EXPECT_EQ(outside, 0);
  // The lower bound rules out a missing or tiny text, and the upper one shows that it fits the
  // 400-unit box on one line.
  EXPECT_GT(text->preferredWidth(), 150.0f);
  EXPECT_LT(text->preferredWidth(), 400.0f);
}

}  // namespace
