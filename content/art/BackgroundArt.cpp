/*
 * Paints the floor tile, frame corner and two frame strips for each theme in a fixed table, and
 * registers the painters in a catalog. A theme's enum values pick a routine for the floor, the
 * scattered things and the frame, while its colours feed them. Randomness comes from a generator
 * seeded with the theme's name, so the same theme yields the same tile each time. What may cross a
 * tile edge goes through a helper that repeats it one tile away, and the strip patterns fit whole
 * periods into their length. Both strips share one routine, the side one through a mirrored
 * transform.
 */
#include "content/art/BackgroundArt.h"

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "content/art/ArtPalette.h"
#include "content/art/ArtRandom.h"
#include "content/art/ArtStyle.h"
#include "engine/art/ColorTools.h"

namespace Vellmora::content {

using engine::Color;
using engine::Vector2;
using namespace engine::art;
using Theme = BackgroundTheme;

namespace {

// The row position is the 0-based episode number. The colours follow the struct's order: floorA,
// floorB, decorColor, frameColor, accent. The name is also the random seed in DrawTile, so
// renaming a theme rearranges its tile.
constexpr std::array<Theme, BackgroundArt::EPISODE_COUNT> kEpisodes{{
    {"meadow", Theme::Floor::Checker, Theme::Decor::Grass, Theme::Frame::Planks, Color::Hex(0x8fd16a),
     Color::Hex(0x84c962), Color::Hex(0x5fa845), Color::Hex(0xb8865a), Color::Hex(0xffd23f)},
    {"desert", Theme::Floor::Plain, Theme::Decor::Pebbles, Theme::Frame::Bricks, Color::Hex(0xf2d39a),
     Color::Hex(0xe8c486), Color::Hex(0xc9a066), Color::Hex(0xd9a05b), Color::Hex(0x3fc8d6)},
    {"lagoon", Theme::Floor::Plain, Theme::Decor::Ripples, Theme::Frame::Rocks, Color::Hex(0x7fdcea),
     Color::Hex(0x6fd0e2), Color::Hex(0xe6fbff), Color::Hex(0xe8d7b0), Color::Hex(0xff8a6a)},
    {"forest", Theme::Floor::Checker, Theme::Decor::Leaves, Theme::Frame::Planks, Color::Hex(0x5fa36a),
     Color::Hex(0x579a62), Color::Hex(0x3f7d4c), Color::Hex(0x8a6240), Color::Hex(0xff6a5a)},
    {"snowfield", Theme::Floor::Checker, Theme::Decor::Snow, Theme::Frame::Ice, Color::Hex(0xeaf5ff),
     Color::Hex(0xdcecfb), Color::Hex(0xffffff), Color::Hex(0x9fd2ff), Color::Hex(0x5f7bff)},
    {"candy", Theme::Floor::Checker, Theme::Decor::Sprinkles, Theme::Frame::Stripes, Color::Hex(0xffd6e8),
     Color::Hex(0xffc8df), Color::Hex(0xff6fb5), Color::Hex(0xff8fc1), Color::Hex(0x7fe0ff)},
    {"volcano", Theme::Floor::Stones, Theme::Decor::Lava, Theme::Frame::Rocks, Color::Hex(0x6a4a48),
     Color::Hex(0x5e4140), Color::Hex(0xff7a2b), Color::Hex(0x4a3838), Color::Hex(0xff5a1f)},
    {"crystal cave", Theme::Floor::Stones, Theme::Decor::Crystals, Theme::Frame::Rocks, Color::Hex(0x6f5a9a),
     Color::Hex(0x675290), Color::Hex(0xc7a6ff), Color::Hex(0x4e4070), Color::Hex(0x7dfcff)},
    {"sky", Theme::Floor::Plain, Theme::Decor::Clouds, Theme::Frame::Studs, Color::Hex(0xa8dcff),
     Color::Hex(0x9ad4ff), Color::Hex(0xffffff), Color::Hex(0xf0f4fa), Color::Hex(0xffc93f)},
    {"space", Theme::Floor::Plain, Theme::Decor::Stars, Theme::Frame::Studs, Color::Hex(0x2b2a5a),
     Color::Hex(0x34306a), Color::Hex(0xfff6c0), Color::Hex(0x8a94b8), Color::Hex(0xff5ad6)},
    {"autumn", Theme::Floor::Planks, Theme::Decor::Leaves, Theme::Frame::Bricks, Color::Hex(0xe8b27a),
     Color::Hex(0xdea66e), Color::Hex(0xd9602a), Color::Hex(0xa65a3a), Color::Hex(0xffd23f)},
    {"temple", Theme::Floor::Stones, Theme::Decor::Glyphs, Theme::Frame::Bricks, Color::Hex(0xe6d3a8),
     Color::Hex(0xdcc89c), Color::Hex(0xb89a66), Color::Hex(0xc79a5a), Color::Hex(0x3fd68a)},
}};

constexpr Theme kDungeon{"dungeon",
                         Theme::Floor::Stones,
                         Theme::Decor::Moss,
                         Theme::Frame::Bricks,
                         Color::Hex(0x4a4660),
                         Color::Hex(0x433f58),
                         Color::Hex(0x6fa86a),
                         Color::Hex(0x3a3650),
                         Color::Hex(0xb45aff)};

// Calls draw at p and at its copies one tile away wherever they may show, so
// scattered things cross the tile's edges seamlessly.
void Wrapped(float size, Vector2 p, float reach, const std::function<void(Vector2)>& draw) {
  // reach must cover everything draw paints around its point, or a copy that should show at the
  // edge is skipped. With size 240, p.x 235 and reach 20, the copy at -5 is drawn because -5 + 20
  // is above 0, and the one at 475 is dropped because 475 - 20 is beyond 240.
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      Vector2 q{p.x + dx * size, p.y + dy * size};
      if (q.x + reach < 0 || q.y + reach < 0 || q.x - reach > size || q.y - reach > size) continue;
      draw(q);
    }
  }
}

Color Vary(Color c, ArtRandom& rng, float amount) {
  // A negative t is flipped for Darken: with amount 0.06, a draw of -0.04 darkens by 0.04.
  float t = rng.Range(-amount, amount);
  return t > 0 ? Lighten(c, t) : Darken(c, -t);
}

// --- floors ---

void Checker(Painter& p, const Theme& t, float size) {
  p.FillRect({0, 0, size, size}, t.floorA);
  // The count of cells is even, so the alternation carries on across the tile edge: row 0
  // recolours cells 0 and 2, row 1 cells 1 and 3, and cell 4 would be cell 0 of the next tile.
  float cell = size / 4.0f;
  for (int y = 0; y < 4; ++y)
    for (int x = (y % 2); x < 4; x += 2) p.FillRect({x * cell, y * cell, cell, cell}, t.floorB);
}

void Stones(Painter& p, const Theme& t, float size, ArtRandom& rng) {
  Color mortar = Darken(t.floorA, 0.3f);
  p.FillRect({0, 0, size, size}, mortar);
  const int rows = 4;
  float h = size / rows, w = size / 3.0f;
  for (int r = 0; r < rows; ++r) {
    float off = (r % 2 == 1) ? w * 0.5f : 0.0f;
    // Runs one block past both ends, so some places are painted more than once. At size 240 an odd
    // row has centres 0, 80, 160, 240 and 320, and the copies of 240 land on 0 and 240. The later
    // block covers the earlier one at both edges alike, which keeps the seam closed.
    for (int c = -1; c < 4; ++c) {
      RectF block{off + c * w + 2.5f, r * h + 2.5f, w - 5.0f, h - 5.0f};
      // The colour is picked once, before Wrapped, so both halves of a block cut by the edge
      // match.
      Color col = Vary(r % 2 == 0 ? t.floorA : t.floorB, rng, 0.06f);
      Wrapped(size, block.center(), w, [&](Vector2 q) {
        RectF b = RectF::Centered(q, block.size());
        p.InnerShadow({0, -3}, 4, Darken(col, 0.25f).WithAlpha(0.6f)).FillRoundRect(b, 8, col);
        p.FillRoundRect({b.x + 6, b.y + 4, b.width - 12, 4}, 2, Lighten(col, 0.18f).WithAlpha(0.7f));
      });
    }
  }
}

void Planks(Painter& p, const Theme& t, float size, ArtRandom& rng) {
  const int count = 5;
  float w = size / count;
  for (int i = 0; i < count; ++i) {
    Color col = Vary(i % 2 == 0 ? t.floorA : t.floorB, rng, 0.05f);
    RectF plank{i * w, 0, w, size};
    p.FillRect(plank, col);
    p.FillRect({plank.x, 0, 2.5f, size}, Darken(col, 0.3f));
    // Grain lines and a joint at a different height per plank.
    for (int g = 0; g < 3; ++g) {
      float x = plank.x + w * (0.3f + 0.2f * g);
      p.FillRect({x, 0, 1.5f, size}, Darken(col, 0.08f));
    }
    float joint = rng.Range(0, size);
    // Only q.y is used: the joint wraps from top to bottom while its x stays on the plank. With a
    // joint at 238 of 240 the nails, 7 lower, fall outside, and the copy at -2 paints them at 5.
    Wrapped(size, {plank.center().x, joint}, w, [&](Vector2 q) {
      p.FillRect({plank.x, q.y - 1.5f, w, 3}, Darken(col, 0.3f));
      p.FillCircle({plank.x + 8, q.y + 7}, 2.2f, Darken(col, 0.4f));
      p.FillCircle({plank.right() - 8, q.y + 7}, 2.2f, Darken(col, 0.4f));
    });
  }
}

void Plain(Painter& p, const Theme& t, float size, ArtRandom& rng) {
  p.FillRect({0, 0, size, size}, t.floorA);
  for (int i = 0; i < 7; ++i) {
    Vector2 c{rng.Range(0, size), rng.Range(0, size)};
    float r = rng.Range(30, 60);
    // The blotch fades to zero alpha at radius r, so no rim shows and r is all the reach it needs.
    Wrapped(size, c, r, [&](Vector2 q) {
      p.FillCircle(q, r, RadialGradient(q, r, t.floorB.WithAlpha(0.9f), t.floorB.WithAlpha(0.0f)));
    });
  }
}

// --- scattered things ---

void DecorAt(Painter& p, const Theme& t, Vector2 q, ArtRandom& rng, float scale) {
  // Sizes are multiples of scale, measured from q. Chance may come only from rng, since DrawTile
  // gives each wrapped copy a generator with the same seed; another source would make the copies
  // differ at the seam.
  Color c = t.decorColor;
  switch (t.decor) {
    case Theme::Decor::Grass:
      for (int b = -1; b <= 1; ++b) {
        float fb = static_cast<float>(b);
        Vector2 tip{q.x + fb * 4.0f * scale, q.y - (9.0f - std::fabs(fb) * 3.0f) * scale};
        p.Line({q.x + fb * 2.0f * scale, q.y}, tip, 2.6f * scale, c.WithAlpha(0.8f));
      }
      if (rng.Value() < 0.3f)
        p.FillCircle({q.x + 6 * scale, q.y - 8 * scale}, 2.5f * scale, Color::Hex(0xfff3a0));
      break;
    case Theme::Decor::Ripples:
      p.StrokeArc(q, 9.0f * scale, 200, 140, 2.2f * scale, c.WithAlpha(0.6f));
      p.StrokeArc({q.x + 10 * scale, q.y + 6 * scale}, 6.0f * scale, 200, 140, 2.0f * scale,
                  c.WithAlpha(0.45f));
      break;
    case Theme::Decor::Pebbles:
      p.FillEllipse(q, {5.0f * scale, 3.5f * scale}, c.WithAlpha(0.7f));
      p.FillEllipse({q.x - 1.5f * scale, q.y - 1.2f * scale}, {2.0f * scale, 1.2f * scale},
                    Lighten(c, 0.5f).WithAlpha(0.6f));
      break;
    case Theme::Decor::Leaves: {
      // Save and Restore keep the turn to this one leaf; otherwise it would carry over to whatever
      // is painted next.
      p.Save().RotateAround(q, rng.Range(0, 360));
      p.FillEllipse(q, {7.0f * scale, 3.5f * scale}, c.WithAlpha(0.7f));
      p.Line({q.x - 7 * scale, q.y}, {q.x + 6 * scale, q.y}, 1.0f * scale, Darken(c, 0.3f).WithAlpha(0.6f));
      p.Restore();
      break;
    }
    case Theme::Decor::Snow:
      ArtStyle::Twinkle(p, q, 6.0f * scale, Color::Hex(0xb9dcff, 0.9f));
      p.FillCircle(q, 1.5f * scale, c);
      break;
    case Theme::Decor::Sprinkles: {
      static const Color kSprinkle[4] = {Color::Hex(0xff6fb5), Color::Hex(0x7fe0ff), Color::Hex(0xffe066),
                                         Color::Hex(0x9be04a)};
      // Half a turn is enough, as a pill looks the same turned by 180 degrees.
      p.Save().RotateAround(q, rng.Range(0, 180));
      p.FillPill({q.x - 5 * scale, q.y - 1.6f * scale, 10 * scale, 3.2f * scale}, kSprinkle[rng.Below(4)]);
      p.Restore();
      break;
    }
    case Theme::Decor::Lava: {
      std::vector<Vector2> crack = {q,
                                    {q.x + 8 * scale, q.y + 4 * scale},
                                    {q.x + 12 * scale, q.y + 12 * scale},
                                    {q.x + 20 * scale, q.y + 14 * scale}};
      p.Glow(4, c.WithAlpha(0.6f)).StrokePolygon(crack, 2.6f * scale, c, false);
      break;
    }
    case Theme::Decor::Crystals: {
      Vector2 shard[4] = {
          {q.x, q.y - 10 * scale}, {q.x + 4 * scale, q.y}, {q.x, q.y + 4 * scale}, {q.x - 4 * scale, q.y}};
      p.FillPolygon(shard, c.WithAlpha(0.75f));
      Vector2 half[3] = {{q.x, q.y - 10 * scale}, {q.x + 4 * scale, q.y}, {q.x, q.y}};
      p.FillPolygon(half, Color(1, 1, 1, 0.4f));
      break;
    }
    case Theme::Decor::Clouds:
      for (auto [dx, dy, r] : {std::array{0.0f, 0.0f, 9.0f}, std::array{10.0f, 3.0f, 7.0f},
                               std::array{-10.0f, 3.0f, 6.5f}, std::array{4.0f, 6.0f, 7.0f}}) {
        p.FillCircle({q.x + dx * scale, q.y + dy * scale}, r * scale, c.WithAlpha(0.6f));
      }
      break;
    case Theme::Decor::Stars:
      if (rng.Value() < 0.3f) {
        ArtStyle::Twinkle(p, q, 6.0f * scale, c);
      } else {
        p.FillCircle(q, rng.Range(1.0f, 2.2f) * scale, c.WithAlpha(rng.Range(0.5f, 1.0f)));
      }
      break;
    case Theme::Decor::Glyphs:
      p.StrokeCircle(q, 6.0f * scale, 1.8f * scale, c.WithAlpha(0.6f));
      p.Line({q.x, q.y - 6 * scale}, {q.x, q.y + 6 * scale}, 1.8f * scale, c.WithAlpha(0.6f));
      break;
    case Theme::Decor::Moss:
      p.FillEllipse(q, {9.0f * scale, 4.0f * scale}, c.WithAlpha(0.55f));
      p.FillEllipse({q.x + 5 * scale, q.y - 2 * scale}, {5.0f * scale, 3.0f * scale}, c.WithAlpha(0.55f));
      break;
  }
}

int DecorCount(Theme::Decor d) {
  switch (d) {
    case Theme::Decor::Stars:
      return 40;
    case Theme::Decor::Sprinkles:
      return 30;
    case Theme::Decor::Grass:
      return 18;
    case Theme::Decor::Clouds:
      return 5;
    case Theme::Decor::Lava:
      return 5;
    case Theme::Decor::Glyphs:
      return 6;
    // Ripples, pebbles, leaves, snow, crystals and moss land here, as would a new value without
    // its own case. The counts ignore the tile's size, so a larger tile would look sparser.
    default:
      return 12;
  }
}

// --- frame strips, drawn along x with the board below ---

void StripPattern(Painter& p, const Theme& t, float length, float wall) {
  // Fills the box from 0 to length and 0 to wall. Each pattern has to continue from x = length
  // into x = 0, or the joint between repeated strips shows.
  Color c = t.frameColor;
  switch (t.frame) {
    case Theme::Frame::Bricks: {
      p.FillRect({0, 0, length, wall}, Darken(c, 0.35f));
      float bh = wall / 2.0f, bw = length / 2.0f;
      for (int r = 0; r < 2; ++r) {
        // At length 96 a brick is 48 wide. The second row starts at -24, so half a brick shows at
        // either end and the halves join in the next repeat; the gradient runs only downwards, so
        // it matches there.
        for (int i = -1; i < 3; ++i) {
          float x = i * bw + (r == 1 ? bw * 0.5f : 0.0f);
          RectF b{x + 1.5f, r * bh + 1.5f, bw - 3, bh - 3};
          p.FillRoundRect(b, 3, VerticalGradient(b, Lighten(c, 0.18f), Darken(c, 0.05f)));
        }
      }
      break;
    }
    case Theme::Frame::Planks:
      for (int r = 0; r < 3; ++r) {
        RectF b{0, r * wall / 3.0f, length, wall / 3.0f};
        p.FillRect(b, r % 2 == 0 ? c : Darken(c, 0.08f));
        p.FillRect({0, b.bottom() - 1.5f, length, 1.5f}, Darken(c, 0.35f));
      }
      for (float x : {length * 0.25f, length * 0.75f}) {
        p.FillCircle({x, wall * 0.5f}, 2.2f, Darken(c, 0.45f));
      }
      break;
    case Theme::Frame::Studs: {
      p.FillRect({0, 0, length, wall},
                 VerticalGradient({0, 0, length, wall}, Lighten(c, 0.25f), Darken(c, 0.2f)));
      for (int i = 0; i < 4; ++i) {
        // At length 96 the centres are 12, 36, 60 and 84. Half a gap is left at either end, so the
        // spacing of 24 goes on across the joint.
        Vector2 s{length * (0.125f + 0.25f * i), wall * 0.5f};
        p.FillCircle(s, 4.0f, Darken(c, 0.4f));
        p.FillCircle({s.x - 0.8f, s.y - 0.8f}, 3.0f, Lighten(c, 0.5f));
      }
      break;
    }
    case Theme::Frame::Stripes: {
      p.FillRect({0, 0, length, wall}, Color::Hex(0xffffff));
      const float period = length / 4.0f;
      // Each band leans right by wall over its height, so some must start left of zero to fill the
      // lower left corner: at length 96 and wall 34, i = -1 starts at -24 and reaches 22 at the
      // bottom.
      for (int i = -2; i < 6; ++i) {
        float x = i * period;
        Vector2 band[4] = {
            {x, 0}, {x + period * 0.5f, 0}, {x + period * 0.5f + wall, wall}, {x + wall, wall}};
        p.FillPolygon(band, c);
      }
      break;
    }
    case Theme::Frame::Rocks: {
      p.FillRect({0, 0, length, wall}, Darken(c, 0.3f));
      const float step = length / 3.0f;
      for (int i = -1; i < 4; ++i) {
        for (int r = 0; r < 2; ++r) {
          // At length 96 the upper rocks at 0 and 96 are one rock cut by the joint. The lower row
          // ends at 0.75 + 0.3 = 1.05 of wall, slightly past it; Strip paints its dark lip
          // afterwards and covers that.
          Vector2 q{i * step + (r == 1 ? step * 0.5f : 0.0f), wall * (0.3f + 0.45f * r)};
          Color rc = r == 0 ? c : Darken(c, 0.08f);
          p.FillEllipse(q, {step * 0.55f, wall * 0.3f},
                        VerticalGradient({q.x, q.y - wall * 0.3f, 1, wall * 0.6f}, Lighten(rc, 0.2f), rc));
        }
      }
      break;
    }
    case Theme::Frame::Ice: {
      p.FillRect({0, 0, length, wall}, VerticalGradient({0, 0, length, wall}, Lighten(c, 0.5f), c));
      for (int i = 0; i < 2; ++i) {
        float x = i * length * 0.5f;
        p.FillRect({x, 0, 2, wall}, Lighten(c, 0.7f));
        Vector2 shine[4] = {{x + 10, 4}, {x + 18, 4}, {x + 8, wall - 4}, {x + 2, wall - 4}};
        p.FillPolygon(shine, Color(1, 1, 1, 0.45f));
      }
      break;
    }
  }
}

void Strip(Painter& p, const Theme& t, float length, float thickness) {
  // Ten units below the wall are kept for the lip and its shadow. At thickness 44 the wall is 34
  // high, the lip ends at 37.5 and the shadow fades out over the last 6.5.
  const float wall = thickness - 10.0f;
  StripPattern(p, t, length, wall);
  // Light top edge, dark lip over the board, then the wall's shadow on the floor.
  p.FillRect({0, 0, length, 3}, ArtStyle::InkFor(t.frameColor));
  p.FillRect({0, 3, length, 2}, Color(1, 1, 1, 0.35f));
  p.FillRect({0, wall - 2, length, 2}, Lighten(t.frameColor, 0.35f));
  p.FillRect({0, wall, length, 3.5f}, ArtStyle::InkFor(t.frameColor));
  RectF shade{0, wall + 3.5f, length, thickness - wall - 3.5f};
  p.FillRect(shade, VerticalGradient(shade, ArtStyle::Shadow(0.4f), ArtStyle::Shadow(0.0f)));
}

}  // namespace

const BackgroundTheme& BackgroundArt::EpisodeTheme(int episode) {
  // An index outside the table falls back to episode 0. That includes negative ones, so a caller
  // who wants the dungeon has to use DungeonTheme, as AddTo does.
  return kEpisodes[static_cast<std::size_t>(episode < 0 || episode >= EPISODE_COUNT ? 0 : episode)];
}

const BackgroundTheme& BackgroundArt::DungeonTheme() { return kDungeon; }

std::string BackgroundArt::Prefix(int episode) {
  // Names count from 1: episode 0 gives "episode/1". There is no upper limit here, unlike the
  // lookup in EpisodeTheme.
  return episode < 0 ? std::string("dungeon") : "episode/" + std::to_string(episode + 1);
}

void BackgroundArt::DrawTile(Image& image, const Theme& t) {
  Painter p(image);
  // The width stands for both sides, so the image has to be square.
  const float size = static_cast<float>(image.width());
  // One generator serves the floor and then the decor, so a floor routine that takes more or fewer
  // numbers moves all the decor after it.
  ArtRandom rng(std::string_view(t.name));
  switch (t.floor) {
    case Theme::Floor::Checker:
      Checker(p, t, size);
      break;
    case Theme::Floor::Stones:
      Stones(p, t, size, rng);
      break;
    case Theme::Floor::Planks:
      Planks(p, t, size, rng);
      break;
    case Theme::Floor::Plain:
      Plain(p, t, size, rng);
      break;
  }
  int count = DecorCount(t.decor);
  for (int i = 0; i < count; ++i) {
    Vector2 q{rng.Range(0, size), rng.Range(0, size)};
    float scale = rng.Range(0.8f, 1.3f);
    // Position, scale and seed are settled before wrapping. The drawing then has its own
    // generator, so how many numbers a leaf or star takes doesn't shift the next thing.
    std::uint64_t seed = rng.Next();
    // The reach has to exceed the largest decor, a lava crack whose line ends 20 units right of
    // its point before scaling. A wider one could be cut at the tile edge.
    Wrapped(size, q, 24.0f * scale, [&](Vector2 at) {
      ArtRandom local(seed);  // every copy draws the same thing
      DecorAt(p, t, at, local, scale);
    });
  }
}

void BackgroundArt::DrawHorizontal(Image& image, const Theme& t) {
  Painter p(image);
  Strip(p, t, static_cast<float>(image.width()), static_cast<float>(image.height()));
}

void BackgroundArt::DrawVertical(Image& image, const Theme& t) {
  Painter p(image);
  // The top strip mirrored across the diagonal: the board ends up on the right.
  p.SetTransform({0, 1, 1, 0, 0, 0});
  // Length and thickness swap along with the axes: a point at (10, 40) in the strip lands at (40,
  // 10) in the image, so the strip runs down the image's height.
  Strip(p, t, static_cast<float>(image.height()), static_cast<float>(image.width()));
}

void BackgroundArt::DrawCorner(Image& image, const Theme& t) {
  Painter p(image);
  ArtStyle::FitDesign(p, 72.0f);
  Color c = t.frameColor;
  PieceStyle s;
  s.outline = 3.0f;
  ArtStyle::Piece(p, ArtStyle::RoundRect({5, 5, 60, 60}, 12), Darken(c, 0.1f), s, [&](Painter& q) {
    q.StrokeRoundRect({13, 13, 44, 44}, 8, 2.0f, Darken(c, 0.35f));
  });
  PieceStyle gem;
  gem.outline = 2.4f;
  // Four sides around (35, 35), the middle of the block, which spans 5 to 65. The theme's accent
  // colour is used for this gem alone.
  ArtStyle::Piece(p, ArtStyle::RegularPolygon({35, 35}, 4, 15), t.accent, gem);
  ArtStyle::Twinkle(p, {30, 29}, 5, Color::white());
}

void BackgroundArt::AddTo(ArtCatalog& catalog) {
  for (int e = -1; e < EPISODE_COUNT; ++e) {
    // Episodes first, the dungeon last.
    int episode = e + 1 < EPISODE_COUNT ? e + 1 : -1;
    const Theme& theme = episode < 0 ? DungeonTheme() : EpisodeTheme(episode);
    ArtCategory category = episode < 0 ? ArtCategory::Dungeon : ArtCategory::Episode;
    std::string prefix = Prefix(episode);
    // Capturing the theme by reference holds up however late the painter runs, as both getters
    // return constants that last for the whole program.
    catalog.Add(prefix + "/tile", category, TILE_SIZE, TILE_SIZE,
                [&theme](Image& img) { DrawTile(img, theme); });
    catalog.Add(prefix + "/corner", category, CORNER_SIZE, CORNER_SIZE,
                [&theme](Image& img) { DrawCorner(img, theme); });
    catalog.Add(prefix + "/horizontal", category, STRIP_LENGTH, STRIP_THICKNESS,
                [&theme](Image& img) { DrawHorizontal(img, theme); });
    catalog.Add(prefix + "/vertical", category, STRIP_THICKNESS, STRIP_LENGTH,
                [&theme](Image& img) { DrawVertical(img, theme); });
  }
}

}  // namespace Vellmora::content
