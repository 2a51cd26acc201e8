/*
 * Draws the stage's pictures with a painter, packs them into one atlas and hands out sprites by
 * name. Sprite asks the art set first for the names the table maps to it, and falls back to the
 * drawn atlas when that gives nothing. The art set pointer is shared by the whole process and read
 * again at each lookup, so it can be set before or after the atlas is built. The drawn images live
 * only inside the constructor; after that the atlas is what remains.
 */
#include "content/stage/StageArt.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/art/ArtSet.h"
#include "engine/art/Image.h"
#include "engine/art/Painter.h"
#include "engine/art/Path.h"

namespace Vellmora::content {

namespace {

using engine::Color;
using engine::Vector2;
using engine::art::Image;
using engine::art::Painter;
using engine::art::Paint;
using engine::art::RectF;
using engine::art::VerticalGradient;

constexpr Color kInk = Color::Hex(0x1c1230);
constexpr Color kCream = Color::Hex(0xfff4dc);
constexpr Color kShadow{0.05f, 0.02f, 0.10f, 0.45f};

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

// The board: a night-blue floor of soft tiles under a vignette. Drawn at half
// size and shown doubled.
Image Floor() {
  Image img(360, 640);
  Painter p(img);
  const RectF all{0, 0, 360, 640};
  p.FillRect(all, VerticalGradient(all, Color::Hex(0x34306e), Color::Hex(0x1c1b40)));
  // Six columns of 60 and ten rows of 64 fill the 360 by 640 image exactly. The inset of 3 on each
  // side of a tile leaves gaps of 6 between neighbours.
  const float tw = 60.0f, th = 64.0f;
  for (int row = 0; row < 10; ++row) {
    for (int col = 0; col < 6; ++col) {
      const RectF t{col * tw + 3.0f, row * th + 3.0f, tw - 6.0f, th - 6.0f};
      const float shade = ((row + col) % 2 == 0) ? 0.07f : 0.04f;
      p.FillRoundRect(t, 10, Color(1, 1, 1, shade));
      p.FillRoundRect({t.x + 6, t.y + 5, t.width - 12, 6}, 3, Color(1, 1, 1, shade * 0.9f));
    }
  }
  // The thrower's ground below the barricade: darker stone.
  const RectF ground{0, 504, 360, 136};
  // The ground runs from 504 to the bottom edge at 640 and is opaque, so it has to come after the
  // tiles: it hides the last two rows and cuts the eighth, which spans 451 to 509.
  p.FillRect(ground, VerticalGradient(ground, Color::Hex(0x211c45), Color::Hex(0x120f2a)));
  p.FillRect({0, 504, 360, 2}, Color(1, 1, 1, 0.08f));
  // Lighter in the middle where the action is, darker to the frame.
  p.FillRect(all, Paint::Radial({180, 300}, 420, Color(0.5f, 0.6f, 1.0f, 0.10f), Color(0.02f, 0.0f, 0.08f, 0.42f)));
  return img;
}

// The barricade the bricks crash into: hazard stripes between two rails.
Image Deadline() {
  Image img(360, 28);
  Painter p(img);
  p.Glow(6, Color(1.0f, 0.35f, 0.25f, 0.8f)).FillPill({4, 8, 352, 12}, Color::Hex(0x2a1830));
  // The slanted stripes run from x -14 to 364, past both ends of the bar, so that no gap shows
  // there; the clip trims them to the bar. It is lifted again before the outline, whose stroke
  // reaches outside that rectangle.
  p.Save().ClipRect({4, 8, 352, 12});
  for (int i = -1; i < 26; ++i) {
    const float x = static_cast<float>(i) * 14.0f;
    p.FillPolygon({{x, 20}, {x + 7, 20}, {x + 14, 8}, {x + 7, 8}}, Color::Hex(0xffc43d));
  }
  p.Restore();
  p.StrokeRoundRect({4, 8, 352, 12}, 6, 2, Color::Hex(0x1a0f24));
  p.FillPill({8, 9, 344, 3}, Color(1, 1, 1, 0.35f));
  return img;
}

// A red warning haze rising from the barricade.
Image Danger() {
  Image img(360, 80);
  Painter p(img);
  const RectF all{0, 0, 360, 80};
  // Both ends are the same red and only the alpha changes, so the haze fades out at the top
  // without an edge or a shift in colour.
  p.FillRect(all, VerticalGradient(all, Color(1.0f, 0.2f, 0.25f, 0.0f), Color(1.0f, 0.2f, 0.25f, 0.30f)));
  return img;
}

// The stone pad the thrower stands on.
Image Pad() {
  Image img(240, 100);
  Painter p(img);
  // This darker ellipse is larger and sits 4 lower than the top face drawn next, so its rim stays
  // visible and gives the pad its thickness.
  p.Shadow({0, 6}, 8, kShadow).FillEllipse({120, 52}, {108, 38}, Color::Hex(0x3b3468));
  p.FillEllipse({120, 48}, {100, 32}, VerticalGradient({20, 16, 200, 64}, Color::Hex(0x8e86d8), Color::Hex(0x4c4391)));
  p.StrokeEllipse({120, 48}, {100, 32}, 4, kInk);
  p.FillEllipse({120, 44}, {70, 18}, Color(1, 1, 1, 0.12f));
  p.StrokeEllipse({120, 48}, {84, 24}, 2, Color(1, 1, 1, 0.18f));
  return img;
}

// The thrower: a round fellow with a launcher on his head, facing up the board.
Image Turret() {
  Image img(128, 160);
  Painter p(img);
  const Vector2 body{64, 100};
  // Launcher barrel.
  p.Shadow({0, 4}, 5, kShadow).FillCapsule({64, 92}, {64, 26}, 17, Color::Hex(0x5b6bd6));
  p.FillCapsule({64, 92}, {64, 26}, 17, Paint::Linear({47, 0}, {81, 0}, Color::Hex(0x8fa0ff), Color::Hex(0x3d48a8)));
  // The outline matches the capsule above: a radius of 17 around the line from y 26 to 92 at x 64
  // covers x 47 to 81 and y 9 to 109. Change the two together.
  p.StrokePath(engine::art::Path().AddRoundRect({47, 9, 34, 100}, 17), 4, kInk);
  p.FillRoundRect({43, 18, 42, 14}, 6, VerticalGradient({43, 18, 42, 14}, Color::Hex(0xffe27a), Color::Hex(0xe09a1f)));
  p.StrokeRoundRect({43, 18, 42, 14}, 6, 3, kInk);
  p.FillCircle({64, 14}, 7, Color::Hex(0x1b1540));
  // Body.
  p.Shadow({0, 5}, 6, kShadow)
      .FillCircle(body, 46, Paint::Radial({52, 84}, 60, Color::Hex(0xffb36b), Color::Hex(0xe0562c)));
  p.StrokeCircle(body, 46, 4, kInk);
  p.FillEllipse({48, 80}, {16, 10}, Color(1, 1, 1, 0.45f));
  // Face: big eyes looking up the board.
  for (float side : {-1.0f, 1.0f}) {
    const Vector2 eye{64 + side * 17, 100};
    p.FillEllipse(eye, {11, 13}, Color::white());
    p.StrokeEllipse(eye, {11, 13}, 2.5f, kInk);
    p.FillCircle({eye.x, eye.y - 4}, 6, kInk);
    p.FillCircle({eye.x + 2, eye.y - 7}, 2.2f, Color::white());
  }
  p.StrokeArc({64, 118}, 9, 20, 140, 3, kInk);
  p.FillCircle({38, 118}, 6, Color(1.0f, 0.45f, 0.5f, 0.55f));
  p.FillCircle({90, 118}, 6, Color(1.0f, 0.45f, 0.5f, 0.55f));
  return img;
}

Image Ring() {
  Image img(48, 48);
  Painter p(img);
  p.Glow(4, Color(0.6f, 0.9f, 1.0f, 0.9f)).StrokeCircle({24, 24}, 15, 4, Color::white());
  p.FillCircle({24, 24}, 4, Color::white());
  return img;
}

Image Glow() {
  Image img(64, 64);
  // The gradient reaches zero alpha at the circle's own radius, so the glow has no visible rim. It
  // is plain white so that its users can tint it.
  Painter(img).FillCircle({32, 32}, 31, Paint::Radial({32, 32}, 31, Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0.0f)));
  return img;
}

Image Spark() {
  Image img(32, 32);
  Painter p(img);
  p.Glow(3, Color(1, 1, 0.8f, 0.8f)).FillStar({16, 16}, 4, 15, 4, Color::white());
  return img;
}

Image Pause() {
  Image img(96, 96);
  Painter p(img);
  p.Shadow({0, 4}, 5, kShadow).FillCircle({48, 46}, 40, Paint::Radial({40, 34}, 52, Color::Hex(0xa58bff), Color::Hex(0x5a3fc0)));
  p.StrokeCircle({48, 46}, 40, 4, kInk);
  p.FillEllipse({38, 28}, {16, 9}, Color(1, 1, 1, 0.35f));
  for (float x : {36.0f, 60.0f}) {
    p.FillRoundRect({x - 6, 28, 12, 36}, 5, kCream);
    p.StrokeRoundRect({x - 6, 28, 12, 36}, 5, 2.5f, kInk);
  }
  return img;
}

Image BarFrame() {
  Image img(64, 36);
  Painter p(img);
  p.Shadow({0, 2}, 3, kShadow).FillPill({2, 2, 60, 32}, Color::Hex(0x191233, 0.92f));
  p.StrokeRoundRect({2, 2, 60, 32}, 16, 3, Color::Hex(0x0c0818));
  p.StrokeRoundRect({4.5f, 4.5f, 55, 27}, 13.5f, 1.5f, Color(1, 1, 1, 0.18f));
  return img;
}

Image BarFill(Color top, Color bottom) {
  Image img(48, 24);
  Painter p(img);
  p.FillPill({1, 1, 46, 22}, VerticalGradient({1, 1, 46, 22}, top, bottom));
  p.FillPill({6, 4, 36, 6}, Color(1, 1, 1, 0.45f));
  return img;
}

// Two mirrored curves, from the bottom tip up to the notch and back, with y growing downwards. For
// c = (32, 34) and s = 26 the tip lies at y 57.4 and the notch at y 22.3.
engine::art::Path HeartPath(Vector2 c, float s) {
  engine::art::Path path;
  path.MoveTo({c.x, c.y + s * 0.9f});
  path.CubicTo({c.x - s * 1.4f, c.y - s * 0.1f}, {c.x - s * 0.9f, c.y - s * 1.1f}, {c.x, c.y - s * 0.45f});
  path.CubicTo({c.x + s * 0.9f, c.y - s * 1.1f}, {c.x + s * 1.4f, c.y - s * 0.1f}, {c.x, c.y + s * 0.9f});
  return path.Close();
}

Image Heart() {
  Image img(64, 64);
  Painter p(img);
  const engine::art::Path heart = HeartPath({32, 34}, 26);
  p.Shadow({0, 3}, 4, kShadow).FillPath(heart, Paint::Radial({24, 22}, 40, Color::Hex(0xff8a9a), Color::Hex(0xd81b3c)));
  p.StrokePath(heart, 3.5f, kInk);
  p.FillEllipse({22, 24}, {8, 5}, Color(1, 1, 1, 0.55f));
  return img;
}

Image Chest() {
  Image img(120, 108);
  Painter p(img);
  const Color wood = Color::Hex(0xb5652b), woodDark = Color::Hex(0x7a3c15);
  const Color gold = Color::Hex(0xffd24a), goldDark = Color::Hex(0xc98a12);
  // Body.
  p.Shadow({0, 5}, 6, kShadow).FillRoundRect({10, 46, 100, 56}, 10, VerticalGradient({10, 46, 100, 56}, wood, woodDark));
  p.StrokeRoundRect({10, 46, 100, 56}, 10, 4, kInk);
  // Lid.
  engine::art::Path lid;
  // The lid reaches down to y 50, past the top of the body at 46, so no gap opens between them;
  // the gold band from 46 to 54 later covers the seam.
  lid.MoveTo({10, 50}).LineTo({10, 34}).CubicTo({10, 4}, {110, 4}, {110, 34}).LineTo({110, 50}).Close();
  p.FillPath(lid, VerticalGradient({10, 10, 100, 40}, Mix(wood, Color::white(), 0.25f), wood));
  p.StrokePath(lid, 4, kInk);
  // Gold bands and lock.
  for (float x : {26.0f, 94.0f}) {
    // The bands end at 16 + 86 = 102, the bottom of the body, and are drawn after both lid and
    // body so that each runs unbroken across the two.
    p.FillRect({x - 6, 16, 12, 86}, VerticalGradient({x - 6, 16, 12, 86}, gold, goldDark));
    p.StrokeRect({x - 6, 16, 12, 86}, 2.5f, kInk);
  }
  p.FillRect({10, 46, 100, 8}, VerticalGradient({10, 46, 100, 8}, gold, goldDark));
  p.StrokeRect({10, 46, 100, 8}, 2.5f, kInk);
  p.FillRoundRect({48, 44, 24, 28}, 6, VerticalGradient({48, 44, 24, 28}, gold, goldDark));
  p.StrokeRoundRect({48, 44, 24, 28}, 6, 3, kInk);
  p.FillCircle({60, 55}, 4, kInk);
  p.FillRect({58.5f, 56, 3, 8}, kInk);
  p.FillEllipse({40, 22}, {18, 6}, Color(1, 1, 1, 0.30f));
  return img;
}

Image Badge(Color light, Color dark, bool horns) {
  Image img(80, 80);
  Painter p(img);
  if (horns) {
    // The horns come before the disc, which then hides their bases: both base corners lie within
    // its radius of 32, and only the tips stick out. The factor side mirrors one horn into the
    // other.
    for (float side : {-1.0f, 1.0f}) {
      p.FillPolygon({{40 + side * 14, 20}, {40 + side * 34, 2}, {40 + side * 28, 28}}, Color::Hex(0xf3e6c8));
      p.StrokePolygon({{40 + side * 14, 20}, {40 + side * 34, 2}, {40 + side * 28, 28}}, 2.5f, kInk);
    }
  }
  p.Shadow({0, 3}, 4, kShadow).FillCircle({40, 42}, 32, kCream);
  p.StrokeCircle({40, 42}, 32, 3.5f, kInk);
  p.FillCircle({40, 42}, 25, Paint::Radial({34, 34}, 34, light, dark));
  p.StrokeCircle({40, 42}, 25, 2, Mix(dark, kInk, 0.5f));
  p.FillEllipse({32, 30}, {10, 5}, Color(1, 1, 1, 0.4f));
  return img;
}

Image TopBar() {
  Image img(64, 64);
  Painter p(img);
  const RectF all{0, 0, 64, 64};
  p.FillRect(all, VerticalGradient(all, Color::Hex(0x140f2e, 0.92f), Color::Hex(0x231a4a, 0.86f)));
  p.FillRect({0, 58, 64, 3}, Color::Hex(0x8b7bff, 0.8f));
  p.FillRect({0, 61, 64, 3}, Color::Hex(0x0a0718, 0.9f));
  return img;
}

// A plain ball, for a power level that has no picture.
Image Ball() {
  Image img(96, 96);
  Painter p(img);
  p.FillCircle({48, 48}, 40, Paint::Radial({36, 32}, 56, Color::white(), Color::Hex(0xff9a2e)));
  p.StrokeCircle({48, 48}, 40, 6, kInk);
  return img;
}

// A drawn picture waiting to be packed. The defaults are for a picture that is centred on its
// position and has no border to keep when stretched.
struct Entry {
  const char* name;
  Image image;
  engine::SpriteBorder border{};
  Vector2 pivot{0.5f, 0.5f};
};

}  // namespace

// Stage pieces that the game's art set draws too.
constexpr std::pair<std::string_view, std::string_view> kFromArtSet[] = {
    {"turret", "thrower/idle"},           {"turret_throw", "thrower/throw"},
    {"ring", "thrower/bounce_marker"},    {"chest", "effect/chest_closed"},
    {"chest_open", "effect/chest_open"},  {"badge", "ui/badge/stage_normal"},
    {"badge_boss", "ui/badge/stage_boss"}, {"bar_frame", "ui/bar/track"},
    {"bar_hp", "ui/bar/fill_red"},        {"bar_progress", "ui/bar/fill_green"},
    {"heart", "ui/icon/heart"},           {"spark", "effect/sparkle"},
    {"pause", "ui/button/round_blue"},    {"pause_icon", "ui/icon/pause"},
};

void StageArt::UseArtSet(const ArtSet* art) { s_art = art; }

engine::Sprite StageArt::FromArtSet(std::string_view name) {
  // Null is a normal state here: each lookup then gives an empty sprite, and Sprite goes on to the
  // drawn pictures.
  if (s_art == nullptr) return {};
  const engine::Sprite* sprite = s_art->Find(name);
  return sprite != nullptr ? *sprite : engine::Sprite{};
}

engine::Sprite StageArt::Sprite(std::string_view name) const {
  for (const auto& [ours, theirs] : kFromArtSet) {
    if (ours != name) continue;
    if (engine::Sprite s = FromArtSet(theirs)) return s;
    // Each name stands in the table once, so after a miss in the art set there is no other row to
    // try and the drawn picture is next.
    break;
  }
  // The atlas holds no throwing turret and no open chest, so these names fall back to the resting
  // pictures instead of failing the lookup.
  if (name == "turret_throw") name = "turret";
  if (name == "chest_open") name = "chest";
  // There is no drawn glyph because the drawn "pause" button already has its two bars. The empty
  // sprite tells the HUD to leave the icon out.
  if (name == "pause_icon") return {};
  return atlas_.Get(name);
}

const StageArt& StageArt::Get() {
  // A local static is built on the first call, and the language guarantees that this happens once
  // even if threads arrive together. Later calls cost just the check.
  static const StageArt art;
  return art;
}

StageArt::StageArt() {
  std::vector<Entry> entries;
  entries.push_back({"floor", Floor()});
  entries.push_back({"deadline", Deadline()});
  entries.push_back({"danger", Danger()});
  entries.push_back({"pad", Pad()});
  // The pivot is the centre of the body: Turret draws it 100 down in a picture 160 high, so 60
  // from the bottom, and 60 / 160 = 0.375. If the body moves in the drawing, this value has to
  // follow.
  entries.push_back({"turret", Turret(), {}, {0.5f, 0.375f}});
  entries.push_back({"ring", Ring()});
  entries.push_back({"glow", Glow()});
  entries.push_back({"spark", Spark()});
  entries.push_back({"pause", Pause()});
  // The frame's pill starts 2 in and has a radius of 16, so its round ends stop 18 from the sides.
  // That border keeps them whole while the 28 columns between them stretch.
  entries.push_back({"bar_frame", BarFrame(), {18, 17, 18, 17}});
  entries.push_back({"bar_hp", BarFill(Color::Hex(0xff7a8a), Color::Hex(0xd3173f)), {11, 11, 11, 11}});
  entries.push_back({"bar_progress", BarFill(Color::Hex(0xd7ff6b), Color::Hex(0x38b54a)), {11, 11, 11, 11}});
  entries.push_back({"heart", Heart()});
  entries.push_back({"chest", Chest()});
  entries.push_back({"badge", Badge(Color::Hex(0x6fc8ff), Color::Hex(0x2a5fd6), false)});
  entries.push_back({"badge_boss", Badge(Color::Hex(0xff7b6b), Color::Hex(0xb5162e), true)});
  // The two lines along the bottom edge take up the last 6 rows and fall inside the border, so
  // they keep their thickness when the band is stretched.
  entries.push_back({"topbar", TopBar(), {4, 8, 4, 24}});
  entries.push_back({"ball", Ball()});
  entries.push_back({"white", Image(8, 8, Color::white())});
  std::vector<engine::SpriteSource> sources;
  sources.reserve(entries.size());
  // The sources point at the images inside entries, so they are taken only after the last
  // push_back, which could have moved them, and entries has to live until Build returns.
  for (const Entry& e : entries) sources.push_back({e.name, &e.image, e.pivot, e.border});
  atlas_ = engine::SpriteAtlas::Build(sources);
}

}  // namespace Vellmora::content
