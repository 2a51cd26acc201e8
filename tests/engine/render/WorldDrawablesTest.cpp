/*
 * Draws text, tiled sprites and lines into a picture and checks which pixels light up, and checks
 * how an atlas packs its images. The drawing tests share one path: make a camera and an object,
 * set its properties, run a frame, then read the picture back through Lit or At. A property set
 * after a frame shows in the picture only once another frame has run. The atlas test needs no
 * scene and looks straight at the packed texture.
 */
#include <gtest/gtest.h>

#include "engine/art/Image.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/RenderTestFixture.h"

namespace {

using namespace engine;
using rendertest::Near;
using RenderWorld = rendertest::RenderFixture;

// Bounds of the bright pixels of the picture.
art::RectI Lit(const art::Image& img) {
  // The bounds start inside out, so the first bright pixel sets all four; r is still -1 at the end
  // only when nothing was bright.
  int l = img.width(), t = img.height(), r = -1, b = -1;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      // Only the red channel is tested: white text counts as lit, pure green or blue would not.
      if (img.At(x, y).r < 128) continue;
      l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
    }
  }
  // r and b are the last lit pixels themselves, hence the + 1: columns 3 to 5 give a width of 3.
  return r < 0 ? art::RectI{} : art::RectI{l, t, r - l + 1, b - t + 1};
}

// The flags name the sides of the origin the text must reach; a centred text reaches all four.
struct AnchorCase {
  TextAnchor anchor;
  bool rightOfOrigin, leftOfOrigin, belowOrigin, aboveOrigin;
};

TEST_F(RenderWorld, TextMeshAnchorPutsThatPointOfTheTextOnTheOrigin) {
  const AnchorCase cases[] = {
      {TextAnchor::UpperLeft, true, false, true, false},
      {TextAnchor::LowerRight, false, true, false, true},
      {TextAnchor::MiddleCenter, true, true, true, true},
  };
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    Reset();
    MakeCamera();
    auto* tm = GameObject::Create("t")->AddComponent<TextMesh>();
    tm->set_text("-12");
    tm->set_fontSize(60);
    tm->set_anchor(c.anchor);
    Frames(1);
    const art::RectI lit = Lit(Snapshot());
    ASSERT_FALSE(lit.empty());
    // The origin falls on pixel (360, 640), and picture rows count downwards, so "below" means a
    // larger y. The two pixels of slack keep soft glyph edges from counting as a crossing.
    EXPECT_EQ(lit.right() > 362, c.rightOfOrigin);
    EXPECT_EQ(lit.x < 358, c.leftOfOrigin);
    EXPECT_EQ(lit.bottom() > 642, c.belowOrigin);
    EXPECT_EQ(lit.y < 638, c.aboveOrigin);
  }
}

TEST_F(RenderWorld, TextMeshScalesWithCharacterSizeAndTransform) {
  MakeCamera();
  auto* tm = GameObject::Create("t")->AddComponent<TextMesh>();
  tm->set_text("HP");
  tm->set_fontSize(40);
  Frames(1);
  const int w1 = Lit(Snapshot()).width;
  tm->set_characterSize(2);
  Frames(1);
  const int w2 = Lit(Snapshot()).width;
  // Half scale undoes the doubled character size, so the third width must come back to the first.
  tm->transform()->set_localScale({0.5f, 0.5f, 1});
  Frames(1);
  const int w3 = Lit(Snapshot()).width;
  EXPECT_NEAR(w2, 2 * w1, 3);
  EXPECT_NEAR(w3, w1, 3);
}

TEST_F(RenderWorld, ZoomedOutTextIsRedrawnSmallerInTheSamePlace) {
  Camera* cam = MakeCamera();
  auto* tm = GameObject::Create("t")->AddComponent<TextMesh>();
  tm->set_text("Merge 30");
  tm->set_fontSize(60);
  tm->set_anchor(TextAnchor::MiddleLeft);
  Frames(1);
  const art::RectI full = Lit(Snapshot());
  // Twice the view: each unit is half a pixel, and glyphs are rasterised at half size.
  cam->set_orthographicSize(1280);
  Frames(1);
  const art::RectI half = Lit(Snapshot());
  EXPECT_NEAR(half.width, full.width / 2, 3);
  EXPECT_NEAR(half.height, full.height / 2, 3);
  EXPECT_NEAR(half.x, 360 + (full.x - 360) / 2, 2);  // the left edge stays at the origin
  // The distance of the text's middle from row 640 is halved too: a middle at 652 must move to
  // 646.
  EXPECT_NEAR(half.y + half.height / 2, full.y + full.height / 2 - (full.y + full.height / 2 - 640) / 2, 2);
}

TEST_F(RenderWorld, TiledSpriteRepeatsItsPictureOverTheSize) {
  MakeCamera();
  // 20 x 20: left half red, right half blue.
  art::Image img(20, 20, Color::red());
  for (int y = 0; y < 20; ++y) {
    for (int x = 10; x < 20; ++x) img.At(x, y) = {0, 0, 255, 255};
  }
  auto* sr = GameObject::Create("floor")->AddComponent<SpriteRenderer>();
  // With the pivot at (0, 0) the sprite grows right and up from the origin, so the sample points
  // below read directly as distances into it.
  sr->set_sprite(Sprite::FromImage(img, {0, 0}));
  sr->set_drawMode(SpriteRenderer::DrawMode::Tiled);
  sr->set_size({95, 40});  // four whole copies across and a cut fifth
  Frames(1);
  // Each copy is sampled in its red half on the lower row (y 10) and in its blue half on the upper
  // row (y 30), which covers the repeat in both directions.
  for (int copy = 0; copy < 4; ++copy) {
    EXPECT_TRUE(Near(At(PixelX(copy * 20.0f + 5), PixelY(10)), 255, 0, 0)) << copy;
    EXPECT_TRUE(Near(At(PixelX(copy * 20.0f + 15), PixelY(30)), 0, 0, 255)) << copy;
  }
  EXPECT_TRUE(Near(At(PixelX(87), PixelY(10)), 255, 0, 0));  // the cut copy keeps its left part
  // x 97 lies past the width of 95, and y 45 on the next line past the height of 40, so both show
  // the background.
  EXPECT_TRUE(Near(At(PixelX(97), PixelY(10)), 0, 0, 0));
  EXPECT_TRUE(Near(At(PixelX(50), PixelY(45)), 0, 0, 0));
}

TEST_F(RenderWorld, LineRunsThroughItsPointsAtItsWidth) {
  MakeCamera();
  auto* line = GameObject::Create("l")->AddComponent<LineRenderer>();
  const Vector3 pts[] = {{-200, 0, 0}, {0, 0, 0}, {0, 200, 0}};
  line->SetPositions(pts);
  line->set_startWidth(20);
  line->set_endWidth(20);
  Frames(1);
  // A width of 20 reaches 10 to either side of the path: 8 away is lit, 12 away is not.
  EXPECT_TRUE(Near(At(PixelX(-100), PixelY(8)), 255, 255, 255));
  EXPECT_TRUE(Near(At(PixelX(-100), PixelY(12)), 0, 0, 0));
  EXPECT_TRUE(Near(At(PixelX(-8), PixelY(100)), 255, 255, 255));
  EXPECT_TRUE(Near(At(PixelX(-12), PixelY(100)), 0, 0, 0));
  // This point is right of where the first segment ends and below where the second starts, so only
  // the join can cover it.
  EXPECT_TRUE(Near(At(PixelX(7), PixelY(-7)), 255, 255, 255));  // the mitred corner is filled
  // Local points follow the object when useWorldSpace is off.
  line->set_useWorldSpace(false);
  line->transform()->set_position({0, -300, 0});
  Frames(1);
  EXPECT_TRUE(Near(At(PixelX(-100), PixelY(-300)), 255, 255, 255));
  EXPECT_TRUE(Near(At(PixelX(-100), PixelY(0)), 0, 0, 0));
}

TEST(RenderAtlas, PacksPicturesIntoOnePageWithTheirPivotsAndNames) {
  art::Image a(30, 20, Color::red()), b(10, 40, Color::green());
  const SpriteSource sources[] = {{"a", &a, {0, 0}}, {"b", &b, {0.5f, 1}, {2, 2, 2, 2}}};
  SpriteAtlas atlas = SpriteAtlas::Build(sources);
  ASSERT_EQ(atlas.pages().size(), 1u);
  const Sprite* sa = atlas.Find("a");
  ASSERT_NE(sa, nullptr);
  EXPECT_EQ(sa->rect().width, 30);
  EXPECT_EQ(sa->pivot(), Vector2(0, 0));
  Sprite sb = atlas.Get("b");
  EXPECT_EQ(sb.texture(), sa->texture());
  EXPECT_EQ(sb.border().left, 2.0f);
  EXPECT_EQ(sb.name(), "b");
  // The region holds the picture's pixels.
  const std::uint8_t* px = sb.texture()->pixels() + (sb.rect().y * sb.texture()->width() + sb.rect().x) * 4;
  // Pixels are four bytes each, so px[1] is the green of the region's first pixel; it would be 0
  // if the region pointed at the red picture.
  EXPECT_EQ(px[1], 255);
  EXPECT_FALSE(atlas.Get("missing"));
}

}  // namespace
