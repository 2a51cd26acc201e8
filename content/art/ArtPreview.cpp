/*
 * Paints mock game screens at fixed coordinates from the pictures of an ArtSet. Pictures are
 * looked up by name, and Put, PutSliced and Tile skip what is absent, so a gap in the set leaves a
 * hole instead of stopping the preview. Put scales a picture about its centre, PutSliced stretches
 * a bordered one and Tile repeats one over an area. Nothing is sorted by depth: later calls cover
 * earlier ones, so the order of the calls is the layering, from the floor up to the HUD.
 */
#include "content/art/ArtPreview.h"

#include <cmath>
#include <string>

#include "content/art/BackgroundArt.h"
#include "content/art/CreatureArt.h"
#include "engine/art/Painter.h"
#include "game/stage/BrickKindNames.h"

namespace Vellmora::content {

using engine::Color;
using engine::Vector2;
using namespace engine::art;

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// The blank image is static so that a reference to it can be returned for an unknown name.
// Otherwise the reference points into the set and lasts only as long as the set does.
const Image& Pic(const ArtSet& set, const std::string& name) {
  static const Image kNone;
  const ArtPicture* pic = set.FindPicture(name);
  return pic != nullptr ? pic->image : kNone;
}

// Centred at c, scaled to the given width (height kept in proportion).
void Put(Image& dst, const Image& src, Vector2 c, float width) {
  // This test has to come before the division by the source width.
  if (src.empty()) return;
  float s = width / static_cast<float>(src.width());
  int w = std::max(1, static_cast<int>(std::lround(src.width() * s)));
  int h = std::max(1, static_cast<int>(std::lround(src.height() * s)));
  // A picture already at the wanted size is blitted as it is, without resampling.
  Image scaled = (w == src.width() && h == src.height()) ? src : src.Scaled(w, h);
  dst.Blit(scaled, static_cast<int>(c.x) - w / 2, static_cast<int>(c.y) - h / 2);
}

// A sliced piece stretched to rect, keeping its borders.
void PutSliced(Image& dst, const ArtPicture* pic, RectI r) {
  if (pic == nullptr) return;
  const Image& src = pic->image;
  engine::SpriteBorder b = pic->sprite.border();
  int l = static_cast<int>(b.left), rt = static_cast<int>(b.right), t = static_cast<int>(b.top),
      bt = static_cast<int>(b.bottom);
  // Cut lines in the source and where they land in r. Corners keep their size and only the middle
  // strips stretch: a 48 pixel wide source with 16 pixel side borders drawn 100 wide turns columns
  // of 16, 16, 16 into 16, 68, 16.
  int xs[4] = {0, l, src.width() - rt, src.width()};
  int ys[4] = {0, t, src.height() - bt, src.height()};
  int xd[4] = {r.x, r.x + l, r.right() - rt, r.right()};
  int yd[4] = {r.y, r.y + t, r.bottom() - bt, r.bottom()};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      int sw = xs[i + 1] - xs[i], sh = ys[j + 1] - ys[j], dw = xd[i + 1] - xd[i], dh = yd[j + 1] - yd[j];
      // A zero border gives an empty strip, and a rect narrower than its two borders gives a
      // negative middle; neither can be cropped or scaled.
      if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
      Image part = src.Crop({xs[i], ys[j], sw, sh});
      if (dw != sw || dh != sh) part = part.Scaled(dw, dh);
      dst.Blit(part, xd[i], yd[j]);
    }
}

void Tile(Image& dst, const Image& tile, RectI area) {
  // The loops step by the tile's size, so a tile of size zero would never let them end.
  if (tile.empty()) return;
  for (int y = area.y; y < area.bottom(); y += tile.height())
    for (int x = area.x; x < area.right(); x += tile.width()) {
      // Trims the tiles at the far edges so that nothing is painted outside the area: with 128
      // pixel tiles over 720, the last column starts at 640 and is cut to 80.
      Image part = tile.Crop(
          {0, 0, std::min(tile.width(), area.right() - x), std::min(tile.height(), area.bottom() - y)});
      dst.Blit(part, x, y);
    }
}

void Frame(Image& dst, const ArtSet& set, const std::string& prefix, int top) {
  const Image& h = Pic(set, prefix + "/horizontal");
  const Image& v = Pic(set, prefix + "/vertical");
  const Image& corner = Pic(set, prefix + "/corner");
  Tile(dst, h, {0, top, kWidth, h.height()});
  // Flipped on a copy, because v refers to the picture inside the set.
  Image right = v;
  right.FlipHorizontal();
  Tile(dst, v, {0, top, v.width(), kHeight - top});
  Tile(dst, right, {kWidth - right.width(), top, right.width(), kHeight - top});
  Image mirrored = corner;
  mirrored.FlipHorizontal();
  // The corners go on after the rails to cover the joints, and reach 8 pixels past the side and 16
  // above the top of the frame.
  dst.Blit(corner, -8, top - 16);
  dst.Blit(mirrored, kWidth - mirrored.width() + 8, top - 16);
}

void Hud(Image& dst, const ArtSet& set) {
  PutSliced(dst, set.FindPicture("ui/panel/dark"), {0, 0, kWidth, 150});
  PutSliced(dst, set.FindPicture("ui/bar/track"), {150, 78, 420, 40});
  // Inset 4 pixels from the track's left end. It stops at x = 404 while the track runs to 570, so
  // the bar shows as partly filled.
  PutSliced(dst, set.FindPicture("ui/bar/fill_green"), {154, 84, 250, 28});
  Put(dst, Pic(set, "ui/badge/stage_normal"), {130, 96}, 92);
  Put(dst, Pic(set, "ui/badge/stage_normal"), {590, 96}, 92);
  Put(dst, Pic(set, "ui/button/round_yellow"), {660, 36}, 64);
  Put(dst, Pic(set, "ui/icon/pause"), {660, 32}, 34);
  PutSliced(dst, set.FindPicture("ui/panel/inner"), {20, 14, 190, 46});
  Put(dst, Pic(set, "ui/icon/coin"), {44, 36}, 44);
  PutSliced(dst, set.FindPicture("ui/panel/inner"), {230, 14, 170, 46});
  Put(dst, Pic(set, "ui/icon/jewel"), {254, 36}, 44);
}

void Skills(Image& dst, const ArtSet& set) {
  const char* icons[4] = {"skill_thunder", "skill_fire", "skill_rock", "skill_stop"};
  for (int i = 0; i < 4; ++i) {
    // The centres are at x = 150, 290, 430 and 570, which is symmetric about the screen's middle
    // at 360.
    Vector2 c{150.0f + 140.0f * i, 1195};
    Put(dst, Pic(set, "ui/skill/frame"), c, 112);
    Put(dst, Pic(set, std::string("ui/icon/") + icons[i]), c, 64);
    // Only the last slot gets the overlay, so both looks of a skill button can be compared.
    if (i == 3) Put(dst, Pic(set, "ui/skill/cooldown"), c, 100);
  }
  PutSliced(dst, set.FindPicture("ui/bar/track"), {210, 1100, 300, 34});
  PutSliced(dst, set.FindPicture("ui/bar/fill_red"), {214, 1104, 200, 26});
  Put(dst, Pic(set, "hp/1"), {200, 1116}, 52);
}

}  // namespace

// A negative episode gives the boss layout and any other the brick layout. Floor and frame come
// from the episode's prefix in both cases, and so do the same aim, effects and HUD.
Image ArtPreview::Stage(const ArtSet& set, int episode) {
  Image img(kWidth, kHeight, Color::black());
  std::string prefix = BackgroundArt::Prefix(episode);
  Tile(img, Pic(set, prefix + "/tile"), {0, 0, kWidth, kHeight});
  Frame(img, set, prefix, 150);
  if (episode < 0) {
    // The boss in the middle column, escorts in its look at escort size.
    Put(img, Pic(set, "boss/2/walk0"), {360, 330}, 200);
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < 7; ++col) {
        // Keeps the boss's column free and thins out the rest: the first row keeps columns 1, 2, 4
        // and 5, the second 0, 1, 4 and 6.
        if (col == 3 || (row + col) % 3 == 0) continue;
        Put(img, Pic(set, "boss/2/walk" + std::to_string(col % 2)),
            {80.0f + 93.0f * col, 520.0f + 100.0f * row}, 80);
      }
  } else {
    // Rows of bricks, the way the spawner lays them out.
    for (int row = 0; row < 4; ++row) {
      for (int col = 0; col < 7; ++col) {
        // Leaves scattered holes: column 3 in the first row, columns 1 and 6 in the second.
        if ((row * 7 + col) % 5 == 3) continue;
        // The uneven steps for row and column vary the kinds among neighbours. The remainder is a
        // valid kind because episode is not negative in this branch.
        int kind = (row * 4 + col * 3 + episode) % BrickKindNames::KIND_COUNT;
        Vector2 c{80.0f + 93.0f * col, 300.0f + 100.0f * row};
        Put(img, Pic(set, CreatureArt::Name(kind, (row + col) % 2, col % 2)), c, 88);
      }
    }
  }
  // Balls in flight along the aim, the aiming dots, then the thrower.
  Vector2 from{360, 1000}, dir = Vector2{0.35f, -1.0f}.normalized();
  // dir has length 1, so the factors are pixels from the thrower: dots from 40 to 520, balls from
  // 120 to 595, the marker at 580 and the spark at 700. Its negative y points up the screen.
  for (int i = 1; i < 14; ++i) Put(img, Pic(set, "thrower/aim_dot"), from + dir * (40.0f * i), 14);
  for (int i = 0; i < 6; ++i) Put(img, Pic(set, "power/12"), from + dir * (120.0f + 95.0f * i), 30);
  Put(img, Pic(set, "effect/hit_spark"), {from.x + dir.x * 700, from.y + dir.y * 700}, 60);
  Put(img, Pic(set, "thrower/aim_marker"), from + dir * 580.0f, 48);
  Put(img, Pic(set, "thrower/idle"), from, 128);
  Put(img, Pic(set, "effect/explosion"), {150, 600}, 110);
  Put(img, Pic(set, "effect/coin"), {520, 700}, 44);
  Hud(img, set);
  Skills(img, set);
  return img;
}

Image ArtPreview::MergeBoard(const ArtSet& set) {
  Image img(kWidth, kHeight, Color::Hex(0x2b2140));
  Tile(img, Pic(set, "episode/6/tile"), {0, 0, kWidth, kHeight});
  PutSliced(img, set.FindPicture("ui/panel/popup"), {20, 120, 680, 1040});
  PutSliced(img, set.FindPicture("ui/panel/header"), {40, 80, 640, 80});
  const char* tabs[4] = {"power", "speed", "rate_of_fire", "hp"};
  for (int i = 0; i < 4; ++i) {
    RectI r{50 + 155 * i, 170, 150, 72};
    // The first tab is drawn as the chosen one, the other three as inactive.
    PutSliced(img, set.FindPicture(i == 0 ? "ui/tab/active" : "ui/tab/inactive"), r);
    std::string piece = i == 3 ? std::string("hp/1") : std::string(tabs[i]) + "/8";
    Put(img, Pic(set, piece), {r.x + 75.0f, r.y + 40.0f}, 54);
  }
  PutSliced(img, set.FindPicture("ui/panel/inner"), {50, 250, 620, 720});
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 8; ++c) {
      Vector2 at{92.0f + 76.0f * c, 290.0f + 70.0f * r};
      Put(img, Pic(set, "merge_tile/power"), at, 70);
      int level = (r * 8 + c) % 23;
      // The 80 cells count through 0 to 22 again and again, and 18 to 22 leave the tile empty.
      // Every three rows add 4 to the picture number: row 3, column 1 is cell 25, so level is 2
      // and the picture is "power/7".
      if (level < 18) Put(img, Pic(set, "power/" + std::to_string(level + 1 + (r / 3) * 4)), at, 62);
    }
  PutSliced(img, set.FindPicture("ui/button/green"), {80, 1000, 260, 96});
  PutSliced(img, set.FindPicture("ui/button/blue"), {380, 1000, 260, 96});
  Put(img, Pic(set, "ui/icon/sort"), {210, 1044}, 56);
  Put(img, Pic(set, "ui/icon/merge"), {510, 1044}, 56);
  // Centred near the blue button's top right corner, so it has to follow the button.
  Put(img, Pic(set, "ui/badge/count"), {630, 1000}, 56);
  return img;
}

}  // namespace Vellmora::content
