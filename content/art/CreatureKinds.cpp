/*
 * Describes the look of each brick kind as a CreatureFigure: body, face and drawing layers for one
 * look and one walk frame. Figure picks a maker function by kind index and hands it the look's
 * palette colour; the maker sets the numbers and stores its extra parts as lambdas. Those lambdas
 * run after the maker has returned, so they capture what they need by value. The frame is fixed
 * when the figure is made, so each walk frame needs a figure of its own. One index reads both the
 * colour table and the maker table, so their orders must agree.
 */
#include "content/art/CreatureKinds.h"

#include <array>
#include <cmath>
#include <vector>

#include "content/art/ArtPalette.h"
#include "engine/art/ColorTools.h"

namespace Vellmora::content {

using engine::Color;
using engine::Vector2;
using namespace engine::art;
using Eye = ArtFace::Eye;
using Mouth = ArtFace::Mouth;

namespace {

// Palette index of each kind's two looks.
constexpr int kLookColors[15][2] = {
    {6, 3}, {0, 11}, {2, 1}, {4, 7}, {3, 5}, {1, 6},  {7, 5},  {8, 9},
    {1, 0}, {10, 4}, {2, 7}, {9, 2}, {5, 8}, {11, 6}, {10, 3},
};

const Color kSteel = Color::Hex(0xc9d3e0);
const Color kBone = Color::Hex(0xfff1d0);
const Color kWhite = Color::Hex(0xffffff);
const Color kRed = Color::Hex(0xff4057);

// Style for the added parts: the outline varies from part to part, while the shadow stays at the
// 0.25 alpha that the feet also use.
PieceStyle Small(float outline = 2.6f) {
  PieceStyle s;
  s.outline = outline;
  s.shadowAlpha = 0.25f;
  return s;
}

// Parts that also need a decoration, such as the spotted cap in SpawnIdle, call ArtStyle::Piece
// directly.
void Piece(Painter& p, const Path& path, Color c, float outline = 2.6f) {
  ArtStyle::Piece(p, path, c, Small(outline));
}

// Copies the braced points into a vector for ArtStyle::Polygon, which lets callers write the
// corners inline.
Path Poly(std::initializer_list<Vector2> pts) {
  std::vector<Vector2> v(pts);
  return ArtStyle::Polygon(v);
}

// --- shared accessories ---

void Leaf(Painter& p, Vector2 base, float size, float degrees, Color color) {
  // The leaf is drawn upright and turned about its base, so the base stays put at any angle. The
  // tip lies 1.3 sizes above it: size 11 gives 14.3 units.
  p.Save().RotateAround(base, degrees);
  Path leaf;
  leaf.MoveTo(base);
  leaf.QuadTo({base.x - size * 0.7f, base.y - size * 0.6f}, {base.x, base.y - size * 1.3f});
  leaf.QuadTo({base.x + size * 0.7f, base.y - size * 0.6f}, base);
  leaf.Close();
  Piece(p, leaf, color, 2.4f);
  // The vein stops at 1.0 of the size, short of the tip at 1.3.
  p.Line({base.x, base.y - size * 0.15f}, {base.x, base.y - size * 1.0f}, 1.6f, Darken(color, 0.45f));
  p.Restore();
}

void Hand(Painter& p, Vector2 c, float r, Color color) { Piece(p, ArtStyle::Circle(c, r), color, 2.6f); }

// Scatters spots without random numbers, so the same arguments give the same spots and they do not
// jump between walk frames. seed is the starting angle in radians, and each spot adds 2.4 to it.
void Spots(Painter& p, const RectF& b, Color color, int count, float size, float seed) {
  for (int i = 0; i < count; ++i) {
    float a = seed + static_cast<float>(i) * 2.4f;
    // The factors keep spot centres between 0.12 and 0.88 of the width and 0.14 and 0.86 of the
    // height. With seed 0.7 and the rectangle {20, 24, 60, 52}, the first centre is at about (67,
    // 65).
    float x = b.x + b.width * (0.5f + 0.38f * std::cos(a));
    float y = b.y + b.height * (0.5f + 0.36f * std::sin(a * 1.3f));
    // The radius varies between 0.7 and 1.0 of size.
    p.FillCircle({x, y}, size * (0.7f + 0.3f * std::fabs(std::sin(a * 3.0f))), color);
  }
}

// --- the kinds ---

CreatureFigure Normal(int look, Color c, int) {
  // The frame is not used here: the walk comes entirely from the feet and the bob that CreatureArt
  // adds.
  CreatureFigure f;
  f.color = c;
  if (look == 1) {
    f.front = [c](Painter& p) {
      p.Line({50, 25}, {50, 17}, 3.0f, ArtStyle::INK);
      Leaf(p, {50, 19}, 11, 35, Color::Hex(0x5fd35a));
      Leaf(p, {50, 19}, 9, -40, Color::Hex(0x8ee35c));
      (void)c;
    };
  }
  return f;
}

CreatureFigure Strong(int look, Color c, int frame) {
  CreatureFigure f;
  f.color = c;
  // This body is 68 wide instead of the default 60, and the feet are spread to 18 instead of 15 to
  // go with it.
  f.body = {16, 26, 68, 50};
  f.roundness = 0.6f;
  f.eye = Eye::Angry;
  f.mouth = Mouth::Grin;
  f.mouthWidth = 16.0f;
  f.cheeks = false;
  f.feetSpread = 18.0f;
  if (look == 0) {
    f.front = [](Painter& p) {
      // Helmet with horns.
      for (float s : {-1.0f, 1.0f}) {
        // s mirrors the horn about x = 50, which puts the tips at x 12 and 88. The horns are drawn
        // before the helmet so that it covers their roots.
        Path horn;
        horn.MoveTo({50 + s * 22, 30});
        horn.QuadTo({50 + s * 40, 26}, {50 + s * 38, 8});
        horn.QuadTo({50 + s * 32, 22}, {50 + s * 16, 24});
        horn.Close();
        Piece(p, horn, kBone);
      }
      Path helm;
      helm.MoveTo({22, 34});
      // A cubic with both control points at one height rises only three quarters of the way to
      // them, so the top of the helmet is at 34 - 0.75 * 22 = 17.5, not at 12.
      helm.CubicTo({22, 12}, {78, 12}, {78, 34});
      helm.Close();
      Piece(p, helm, kSteel, 2.8f);
      p.FillRect({22, 30, 56, 5}, Darken(kSteel, 0.3f));
      for (float x : {30.0f, 42.0f, 58.0f, 70.0f}) p.FillCircle({x, 32.5f}, 1.6f, kWhite);
    };
  } else {
    f.markings = [](Painter& p) {
      // Rivets and a plate.
      p.FillRoundRect({16, 58, 68, 6}, 3, Color(0, 0, 0, 0.18f));
    };
    f.front = [frame](Painter& p) {
      // The hands move against each other: the left is at y 56 and the right at 60 in frame 0, and
      // they swap in frame 1.
      float swing = frame == 0 ? -2.0f : 2.0f;
      Hand(p, {13, 58 + swing}, 8.5f, Color::Hex(0xffd1a8));
      Hand(p, {87, 58 - swing}, 8.5f, Color::Hex(0xffd1a8));
      // Bandage on the head.
      p.Save().RotateAround({66, 30}, 30);
      // Each strip is centred on the pivot (66, 30), so the turns of 30 and -30 degrees make a
      // cross. The ink rectangle is one unit larger on every side and shows as the outline.
      p.FillRoundRect({56, 26, 20, 8}, 3, ArtStyle::INK);
      p.FillRoundRect({57, 27, 18, 6}, 2.5f, kWhite);
      p.Restore();
      p.Save().RotateAround({66, 30}, -30);
      p.FillRoundRect({56, 26, 20, 8}, 3, ArtStyle::INK);
      p.FillRoundRect({57, 27, 18, 6}, 2.5f, kWhite);
      p.Restore();
    };
  }
  return f;
}

CreatureFigure Zigzag(int look, Color c, int frame) {
  CreatureFigure f;
  f.color = c;
  f.eye = look == 0 ? Eye::Dizzy : Eye::Round;
  f.look = {frame == 0 ? -1.0f : 1.0f, 0};
  f.mouth = Mouth::Wavy;
  // The lean and the glance change sign together, so the creature sways from side to side as the
  // frames alternate.
  f.tilt = frame == 0 ? -5.0f : 5.0f;
  Color stripe = Lighten(c, 0.55f);
  f.markings = [stripe](Painter& p) {
    std::vector<Vector2> z;
    // Nine points run from x 14 to 86, with y going between 62 and 54. The ends pass the body's 20
    // to 80 on purpose of a full-width stripe; markings are cut to the body shape.
    for (int i = 0; i <= 8; ++i) z.push_back({14.0f + 9.0f * i, i % 2 == 0 ? 62.0f : 54.0f});
    p.StrokePolygon(z, 5.0f, stripe, false);
  };
  if (look == 1) {
    f.front = [c](Painter& p) {
      std::vector<Vector2> ant = {{50, 25}, {45, 20}, {54, 16}, {47, 12}};
      // An open stroke gets its outline from a wider ink stroke beneath it: 5.0 under 2.2 leaves
      // 1.4 of ink on each side. The lines in the other kinds are outlined the same way, so the
      // ink has to come first.
      p.StrokePolygon(ant, 5.0f, ArtStyle::INK, false);
      p.StrokePolygon(ant, 2.2f, Darken(c, 0.1f), false);
      Piece(p, ArtStyle::Circle({47, 11}, 4.0f), ArtPalette::GOLD, 2.2f);
    };
  }
  return f;
}

// y is the top of the belt, which is 14 high; the wheels sit on its middle line.
void Tread(Painter& p, float y, int frame) {
  RectF t{20, y, 60, 14};
  Piece(p, ArtStyle::RoundRect(t, 7), Color::Hex(0x5b5566), 2.8f);
  for (int i = 0; i < 4; ++i) {
    Vector2 w{29.0f + 14.0f * i, y + 7};
    p.FillCircle(w, 4.2f, Color::Hex(0x9a94a8));
    p.FillCircle(w, 1.6f, ArtStyle::INK);
  }
  // Tread marks shift by half a pitch per frame.
  for (int i = 0; i < 9; ++i) {
    // The marks are 7 apart and odd frames move them by 3.5. Two such steps make one whole pitch,
    // so the two-frame walk loops without a jump.
    float x = 22.0f + 7.0f * i + (frame % 2 == 1 ? 3.5f : 0.0f);
    // Drops the mark that would run off the belt's right end at x 80: the ninth would start at 78
    // in even frames and at 81.5 in odd ones. Eight marks remain in both.
    if (x < 76) p.FillRect({x, y + 0.5f, 2.5f, 2.5f}, Color::Hex(0x34303c));
  }
}

CreatureFigure Tanker(int look, Color c, int frame) {
  CreatureFigure f;
  f.color = c;
  f.body = {18, 22, 64, 50};
  f.roundness = 0.45f;
  f.feet = false;
  f.eye = Eye::Angry;
  f.mouth = Mouth::Flat;
  f.cheeks = false;
  // The tread takes the place of the feet. As a behind layer it is drawn before the bob is
  // applied, so it stays on the ground while the body moves.
  f.behind = [frame](Painter& p) { Tread(p, 76, frame); };
  if (look == 0) {
    f.front = [c](Painter& p) {
      Piece(p, ArtStyle::RoundRect({44, 10, 12, 16}, 3), Darken(c, 0.25f), 2.6f);
      // The rim comes after the pipe and is wider, 18 against 12, so it covers the pipe's upper
      // end.
      Piece(p, ArtStyle::RoundRect({41, 8, 18, 6}, 2), Darken(c, 0.4f), 2.4f);
    };
  } else {
    f.front = [c](Painter& p) {
      Path helm;
      helm.MoveTo({20, 32});
      helm.CubicTo({22, 10}, {78, 10}, {80, 32});
      helm.Close();
      Piece(p, helm, Darken(c, 0.35f), 2.8f);
      p.FillStar({50, 22}, 5, 6.5f, 2.8f, ArtPalette::GOLD);
    };
  }
  return f;
}

CreatureFigure WallClimbing(int look, Color c, int frame) {
  CreatureFigure f;
  f.color = c;
  f.eye = Eye::Slit;
  f.eyeGlow = Color::Hex(0xfff06a);
  f.mouth = look == 0 ? Mouth::Smile : Mouth::Tongue;
  f.cheeks = false;
  Color dark = Darken(c, 0.25f);
  f.behind = [c, frame](Painter& p) {
    Path tail;
    // Only the outer points of the tail use sway, lifting it by 6 in frame 1. The points at (66,
    // 66) and (62, 58) stay fixed, so the root does not slide along the body.
    float sway = frame == 0 ? 0.0f : 6.0f;
    tail.MoveTo({66, 66});
    tail.QuadTo({94, 70 - sway}, {88, 46 - sway});
    tail.QuadTo({86, 40 - sway}, {82, 44 - sway});
    tail.QuadTo({86, 62}, {62, 58});
    tail.Close();
    Piece(p, tail, Darken(c, 0.1f), 2.8f);
  };
  if (look == 0) {
    // The rectangle repeats CreatureFigure's default body, which this kind keeps. If the body
    // changes, this has to change with it.
    f.markings = [dark](Painter& p) { Spots(p, {20, 24, 60, 52}, dark, 6, 4.0f, 0.7f); };
  } else {
    f.markings = [dark](Painter& p) {
      for (int i = 0; i < 3; ++i) p.FillRoundRect({16, 50.0f + 8.0f * i, 68, 3.5f}, 1.7f, dark);
    };
  }
  f.front = [c, frame](Painter& p) {
    // Sticky pads at the sides, climbing in turn.
    float up = frame == 0 ? -3.0f : 3.0f;
    Color pad = Lighten(c, 0.3f);
    // The pads take turns: left at y 37 and right at 43 in frame 0, then the reverse in frame 1.
    for (auto [x, y] : {std::pair{15.0f, 40.0f + up}, std::pair{85.0f, 40.0f - up}}) {
      Piece(p, ArtStyle::Circle({x, y}, 5.5f), pad, 2.4f);
      p.FillCircle({x - 3.5f, y - 4.5f}, 2.2f, pad);
      p.FillCircle({x + 3.5f, y - 4.5f}, 2.2f, pad);
    }
  };
  return f;
}

CreatureFigure SpeedUp(int look, Color c, int frame) {
  CreatureFigure f;
  f.color = c;
  // The lean is the same in both frames, unlike Zigzag's; the streaks and, in look 0, the
  // headband's ends supply the extra movement.
  f.tilt = 9.0f;
  f.mouth = Mouth::Open;
  f.footColor = kWhite;
  f.look = {1, 0};
  f.behind = [frame](Painter& p) {
    for (int i = 0; i < 3; ++i) {
      float y = 38.0f + 12.0f * i;
      // The middle streak is set in by 3 and frame 1 shifts all of them by 2, so in frame 1 the
      // middle one runs from x 9 to 21.
      float x0 = 4.0f + (frame == 1 ? 2.0f : 0.0f) + 3.0f * (i % 2);
      p.Line({x0, y}, {x0 + 12, y}, 5.0f, ArtStyle::INK);
      p.Line({x0, y}, {x0 + 12, y}, 2.2f, kWhite);
    }
  };
  if (look == 0) {
    f.front = [frame](Painter& p) {
      // Headband with flying ends.
      p.FillRect({20, 31, 60, 7}, ArtStyle::INK);
      p.FillRect({20, 32.5f, 60, 4}, kRed);
      float flap = frame == 0 ? 0.0f : 4.0f;
      // Only the three outer points use flap. The two at x 21 stay on the headband, so the ends
      // flutter without coming loose.
      Path tails = Poly({{21, 33}, {8, 26 + flap}, {10, 34 + flap}, {6, 40 + flap}, {21, 37}});
      Piece(p, tails, kRed, 2.2f);
    };
  } else {
    f.eye = Eye::Round;
    f.front = [](Painter& p) {
      p.FillRoundRect({18, 35, 64, 6}, 3, ArtStyle::INK);
      for (float x : {39.0f, 61.0f}) {
        p.FillCircle({x, 41}, 10.5f, ArtStyle::INK);
        p.FillCircle({x, 41}, 8.0f, Color::Hex(0x9be7ff, 0.55f));
        p.FillEllipse({x - 3, 38}, {3, 2}, Color(1, 1, 1, 0.8f));
      }
    };
  }
  return f;
}

CreatureFigure Shield(int look, Color c, int frame) {
  CreatureFigure f;
  f.color = c;
  f.eye = Eye::Angry;
  f.mouth = Mouth::Flat;
  f.look = {-0.5f, 0};
  // lift moves only the shield, not the helmet. The front layer already takes part in the body's
  // bob of -2, so in frame 1 the shield rises by 4 in all.
  float lift = frame == 0 ? 0.0f : -2.0f;
  if (look == 0) {
    f.front = [lift](Painter& p) {
      Vector2 s{68, 60 + lift};
      Piece(p, ArtStyle::Circle(s, 16), Color::Hex(0xd9a24a), 3.0f);
      p.StrokeCircle(s, 11, 2.2f, Darken(Color::Hex(0xd9a24a), 0.4f));
      Piece(p, ArtStyle::Star(s, 5, 8, 3.6f), ArtPalette::GOLD, 2.0f);
    };
  } else {
    f.front = [lift, c](Painter& p) {
      Path kite;
      float y = 44 + lift;
      // The kite hangs from its top edge at y, so the bars below are also placed from y and follow
      // the lift.
      kite.MoveTo({56, y});
      kite.LineTo({84, y});
      kite.QuadTo({84, y + 24}, {70, y + 34});
      kite.QuadTo({56, y + 24}, {56, y});
      kite.Close();
      Piece(p, kite, kSteel, 3.0f);
      p.FillRect({68, y + 4, 4, 24}, Darken(c, 0.1f));
      p.FillRect({60, y + 11, 20, 4}, Darken(c, 0.1f));
      // A visor helmet.
      Path helm;
      helm.MoveTo({22, 34});
      helm.CubicTo({22, 14}, {78, 14}, {78, 34});
      helm.Close();
      Piece(p, helm, kSteel, 2.8f);
      Piece(p, Poly({{50, 12}, {56, 20}, {50, 24}, {44, 20}}), kRed, 2.2f);
    };
  }
  return f;
}

CreatureFigure Cloaking(int look, Color c, int frame) {
  CreatureFigure f;
  f.color = c;
  // An alpha below 1 also makes CreatureArt::Draw leave out the body's shadow.
  f.bodyAlpha = 0.72f;
  f.feet = false;
  f.eye = look == 0 ? Eye::Sleepy : Eye::Round;
  f.mouth = Mouth::Oh;
  f.mouthWidth = 9.0f;
  float sway = frame == 0 ? 0.0f : 1.0f;
  // A ghost: round head, wavy hem.
  Path g;
  float top = 20, bottom = 82;
  g.MoveTo({20, 50});
  g.CubicTo({20, top - 6}, {80, top - 6}, {80, 50});
  g.LineTo({80, bottom - 6});
  // The hem runs from right to left in four scallops of 15 units, from x 80 back to 20. The dips
  // alternate between 8 and 3, and adding the frame swaps them, so the hem ripples.
  for (int i = 0; i < 4; ++i) {
    float x0 = 80.0f - 15.0f * i;
    float dip = ((i + frame) % 2 == 0) ? 8.0f : 3.0f;
    g.QuadTo({x0 - 7.5f, bottom + dip}, {x0 - 15.0f, bottom - 6 + sway});
  }
  g.Close();
  f.customBody = g;
  // customBody gives the outline, but the face is still placed from body, so both must be set.
  // Here the middle is at y 50 and faceY moves the face to 44.
  f.body = {20, 22, 60, 56};
  f.faceY = -6.0f;
  if (look == 0) {
    f.front = [c](Painter& p) {
      // A hood.
      Path hood;
      hood.MoveTo({18, 48});
      hood.CubicTo({16, 10}, {84, 10}, {82, 48});
      // The second curve returns under the first, which leaves a crescent around the head and
      // keeps the face open.
      hood.CubicTo({78, 26}, {22, 26}, {18, 48});
      hood.Close();
      Piece(p, hood, Darken(c, 0.45f), 2.6f);
    };
  } else {
    f.front = [](Painter& p) {
      p.FillRoundRect({18, 30, 64, 14}, 5, ArtStyle::INK);
      p.FillRoundRect({19.5f, 31.5f, 61, 11}, 4, Color::Hex(0x3a2b52));
      for (float x : {39.0f, 61.0f}) {
        p.FillEllipse({x, 37}, {6, 4}, kWhite);
        p.FillCircle({x + 1, 37}, 2.6f, ArtStyle::INK);
      }
      p.Line({82, 35}, {90, 30}, 3.0f, ArtStyle::INK);
      p.Line({82, 38}, {91, 40}, 3.0f, ArtStyle::INK);
    };
    // The mask paints its own eyes, so the figure's eyes are shrunk to almost nothing. Their line
    // is at y 41, beneath the mask, which covers 30 to 44.
    f.eye = Eye::Happy;
    f.eyeRadius = 0.1f;
  }
  return f;
}

void Palm(Painter& p, Vector2 c, float degrees, Color color) {
  // Moving to c, scaling and moving back keeps c in place, so the hand shrinks to 0.85 about its
  // own centre and the caller's position still holds.
  p.Save().RotateAround(c, degrees).Translate(c).Scale(0.85f).Translate(-c);
  Path hand;
  hand.AddRoundRect({c.x - 8, c.y - 6, 16, 16}, 6);
  for (int i = 0; i < 4; ++i) {
    float x = c.x - 7.0f + 4.7f * i;
    // The fabs term is 3, 1, 1, 3 across the four fingers, so the outer two start 2 units lower
    // than the middle ones. Their lower ends reach past the palm's top edge at c.y - 6, so no gap
    // opens.
    hand.AddRoundRect({x - 2.2f, c.y - 16.0f + std::fabs(1.5f - i) * 2.0f, 4.4f, 14}, 2.2f);
  }
  hand.AddRoundRect({c.x + 6, c.y - 2, 10, 5}, 2.5f);
  Piece(p, hand, color, 2.6f);
  p.Restore();
}

CreatureFigure PalmBlast(int look, Color c, int frame) {
  CreatureFigure f;
  f.color = c;
  f.mouth = Mouth::Open;
  f.eye = Eye::Angry;
  f.brows = false;
  f.cheeks = false;
  // Both hands move together, 3 units up in frame 1, and the glow of look 1 uses the same push to
  // stay with them.
  float push = frame == 0 ? 0.0f : -3.0f;
  Color skin = Color::Hex(0xffd9b0);
  f.front = [push, skin, look](Painter& p) {
    if (look == 1) {
      // The glow is painted before the palms so that it lies behind them.
      ArtStyle::Halo(p, {17, 38 + push}, 16, Color::Hex(0x6fe3ff, 0.8f));
      ArtStyle::Halo(p, {83, 38 + push}, 16, Color::Hex(0x6fe3ff, 0.8f));
    }
    Palm(p, {17, 46 + push}, -15, skin);
    Palm(p, {83, 46 + push}, 15, skin);
    // Karate band.
    p.FillRect({22, 27, 56, 7}, ArtStyle::INK);
    p.FillRect({22, 28.5f, 56, 4}, look == 1 ? Color::Hex(0x2f6bff) : kWhite);
  };
  return f;
}

CreatureFigure Heal(int look, Color c, int) {
  CreatureFigure f;
  f.color = c;
  f.eye = Eye::Happy;
  f.mouth = Mouth::Smile;
  if (look == 0) {
    f.front = [](Painter& p) {
      Path cap;
      cap.MoveTo({30, 30});
      cap.LineTo({32, 14});
      cap.QuadTo({50, 10}, {68, 14});
      cap.LineTo({70, 30});
      cap.QuadTo({50, 26}, {30, 30});
      cap.Close();
      Piece(p, cap, kWhite, 2.6f);
      p.FillRect({47.5f, 14, 5, 13}, kRed);
      p.FillRect({43.5f, 18, 13, 5}, kRed);
    };
  } else {
    // The ring is in the behind layer, so it does not follow the bob: the head moves beneath it
    // while the ring keeps still.
    f.behind = [](Painter& p) {
      p.StrokeEllipse({50, 16}, {17, 5}, 5.0f, ArtStyle::INK);
      p.StrokeEllipse({50, 16}, {17, 5}, 2.6f, ArtPalette::GOLD);
    };
    f.markings = [](Painter& p) {
      Path heart;
      heart.MoveTo({50, 75});
      heart.CubicTo({41, 70}, {39, 64}, {43.5f, 62});
      heart.CubicTo({46, 61}, {49, 62.5f}, {50, 64.5f});
      heart.CubicTo({51, 62.5f}, {54, 61}, {56.5f, 62});
      heart.CubicTo({61, 64}, {59, 70}, {50, 75});
      p.FillPath(heart, Color::Hex(0xff4f7b));
    };
    // Raises the face to make room for the heart: the mouth moves from y 59 to 54, and the heart
    // starts at about 61.
    f.faceY = -5.0f;
  }
  return f;
}

void Wheel(Painter& p, Vector2 c, float r, int frame) {
  Piece(p, ArtStyle::Circle(c, r), Color::Hex(0x4a4455), 2.6f);
  p.FillCircle(c, r * 0.5f, kSteel);
  for (int i = 0; i < 3; ++i) {
    // Three lines through the centre make six spokes 60 degrees apart. The odd frame's turn of 30
    // is half that gap, so alternating the two frames reads as steady rolling.
    float a = 60.0f * i + (frame % 2 == 1 ? 30.0f : 0.0f);
    Vector2 d = ArtStyle::OnCircle({0, 0}, r * 0.5f, a);
    p.Line(c - d, c + d, 1.6f, ArtStyle::INK);
  }
}

CreatureFigure Vehicle(int look, Color c, int frame) {
  CreatureFigure f;
  f.color = c;
  // The body ends at y 60 while the cart starts at 56, so the cart, drawn in the front layer,
  // hides the body's lower edge and the creature seems to sit inside.
  f.body = {26, 16, 48, 44};
  f.feet = false;
  f.eyeRadius = 6.0f;
  f.eyeSpacing = 18.0f;
  f.mouth = Mouth::Open;
  f.mouthWidth = 10.0f;
  Color car = look == 0 ? Color::Hex(0xff5d5d) : Color::Hex(0x3fcf7a);
  f.front = [car, frame, look](Painter& p) {
    Path cart;
    cart.MoveTo({10, 56});
    cart.LineTo({90, 56});
    cart.QuadTo({92, 76}, {80, 78});
    cart.LineTo({20, 78});
    cart.QuadTo({8, 76}, {10, 56});
    cart.Close();
    ArtStyle::Piece(p, cart, car, Small(3.0f));
    p.FillRoundRect({16, 62, 14, 6}, 3, Lighten(car, 0.5f));
    if (look == 0) {
      Piece(p, ArtStyle::Circle({84, 62}, 4), ArtPalette::GOLD, 2.0f);
    } else {
      p.FillStar({50, 67}, 5, 6, 2.6f, kWhite);
    }
    // The wheels are drawn after the cart so that they overlap its lower edge. Being in the front
    // layer, they bob along with it.
    Wheel(p, {28, 80}, 9, frame);
    Wheel(p, {72, 80}, 9, frame);
  };
  return f;
}

CreatureFigure SpawnAfterDie(int look, Color c, int frame) {
  CreatureFigure f;
  f.color = c;
  f.eye = Eye::Round;
  f.mouth = Mouth::Oh;
  f.mouthWidth = 9.0f;
  if (look == 0) {
    f.feet = true;
    f.front = [](Painter& p) {
      // The lower half of a cracked egg shell.
      std::vector<Vector2> shell = {{16, 58}, {24, 52}, {31, 59}, {39, 51}, {47, 59},
                                    {55, 51}, {63, 59}, {71, 51}, {78, 57}, {84, 58}};
      Path egg;
      egg.MoveTo(shell[0]);
      // The ten points form the jagged rim from left to right, and the two curves below lead back
      // to the first point. If shell[0] moves, the end of the last curve has to move too.
      for (std::size_t i = 1; i < shell.size(); ++i) egg.LineTo(shell[i]);
      egg.CubicTo({86, 80}, {72, 86}, {50, 86});
      egg.CubicTo({28, 86}, {14, 80}, {16, 58});
      egg.Close();
      Piece(p, egg, Color::Hex(0xfff7e6), 3.0f);
      p.FillCircle({32, 72}, 3, Color::Hex(0xffb3c8));
      p.FillCircle({64, 76}, 2.5f, Color::Hex(0x9be7ff));
    };
  } else {
    Color baby = Lighten(c, 0.25f);
    f.front = [baby, frame](Painter& p) {
      // hop is added to the small one's body, eyes and mouth alike, so its face stays in place.
      // Together with the big body's bob it rises by 4.5 in frame 1.
      float hop = frame == 0 ? 0.0f : -2.5f;
      RectF bb{38, 9 + hop, 24, 19};
      ArtStyle::Piece(p, ArtStyle::Blob(bb, 0.9f, 0.06f), baby, Small(2.4f));
      ArtFace::DrawEyes(p, {50, 17 + hop}, 9, 3.0f, Eye::Round);
      ArtFace::DrawMouth(p, {50, 23 + hop}, 5, Mouth::Smile);
    };
  }
  return f;
}

CreatureFigure HoldOn(int look, Color c, int frame) {
  CreatureFigure f;
  f.color = c;
  f.body = {20, 30, 60, 48};
  f.eye = Eye::Round;
  f.look = {0, -1};
  f.mouth = Mouth::Grin;
  f.mouthWidth = 12.0f;
  float swing = frame == 0 ? -2.0f : 2.0f;
  Color arm = Darken(c, 0.15f);
  // The ring or rope is drawn in the behind layer and so keeps still while the body bobs below it.
  // The arms start inside the body at y 42, where the body painted later covers their roots.
  f.behind = [arm, swing, look](Painter& p) {
    if (look == 0) {
      p.StrokeCircle({50, 15}, 8, 7.0f, ArtStyle::INK);
      p.StrokeCircle({50, 15}, 8, 3.4f, ArtPalette::GOLD);
    } else {
      // A rope with a knot at its end.
      p.Line({50, 8}, {50, 20}, 6.0f, ArtStyle::INK);
      p.Line({50, 8}, {50, 20}, 3.0f, Color::Hex(0xd9b26a));
      Piece(p, ArtStyle::Circle({50, 9}, 3.6f), Color::Hex(0xd9b26a), 2.0f);
    }
    for (float s : {-1.0f, 1.0f}) {
      // swing moves the two hands in opposite directions: in frame 0 the left ends at y 22 and the
      // right at 18.
      Vector2 from{50 + s * 24, 42}, to{50 + s * 6, 20 + s * swing};
      p.Line(from, to, 9.0f, ArtStyle::INK);
      p.Line(from, to, 4.5f, arm);
    }
  };
  f.front = [arm, swing](Painter& p) {
    // The hands are in the front layer and bob by 2 while the arms behind do not. Their radius of
    // 5.5 is large enough to cover the arm ends all the same.
    for (float s : {-1.0f, 1.0f}) Hand(p, {50 + s * 6, 20 + s * swing}, 5.5f, arm);
  };
  return f;
}

CreatureFigure ClosedSpace(int look, Color c, int frame) {
  CreatureFigure f;
  f.color = c;
  f.customBody = ArtStyle::RoundRect({18, 22, 64, 54}, 8);
  // Repeats the rectangle of customBody, because the face and feet are placed from body and not
  // from the path. Look 1 below replaces both for the same reason.
  f.body = {18, 22, 64, 54};
  f.cheeks = false;
  f.mouth = Mouth::Flat;
  f.mouthWidth = 0.0f;
  f.eyeRadius = 5.0f;
  f.eyeSpacing = 18.0f;
  f.faceY = -6.0f;
  f.look = {frame == 0 ? -1.0f : 1.0f, 0};
  Color tape = Color::Hex(0xf2d07a);
  if (look == 0) {
    // Markings are painted before the face, so the dark slit lies under the eyes. It spans y 28 to
    // 46 and the eye line is at 40.
    f.markings = [tape, c](Painter& p) {
      p.FillRect({44, 22, 12, 54}, tape);
      p.FillRect({18, 22, 64, 4}, Darken(c, 0.2f));
      // Peeking slit over the eyes.
      p.FillRoundRect({24, 28, 52, 18}, 6, ArtStyle::INK);
    };
  } else {
    f.customBody = ArtStyle::RoundRect({20, 28, 60, 48}, 14);
    f.body = {20, 28, 60, 48};
    f.faceY = 0.0f;
    f.mouth = Mouth::Oh;
    f.mouthWidth = 8.0f;
    f.front = [](Painter& p) {
      // A glass jar over the creature, with its lid.
      PieceStyle glass;
      glass.outline = 2.8f;
      glass.shadow = false;
      glass.gloss = false;
      // The fill has an alpha of 0.28, so the creature stays visible through the jar drawn over
      // it. The jar's rectangle is larger than the body on every side, which keeps the creature
      // inside.
      ArtStyle::PaintedPiece(p, ArtStyle::RoundRect({14, 18, 72, 62}, 16), Color::Hex(0xdff6ff, 0.28f),
                             Color::Hex(0x2a4a66), glass);
      p.FillRoundRect({22, 22, 6, 40}, 3, Color(1, 1, 1, 0.55f));
      Piece(p, ArtStyle::RoundRect({22, 10, 56, 10}, 4), Color::Hex(0xb07a48), 2.6f);
    };
  }
  return f;
}

CreatureFigure SpawnIdle(int look, Color c, int frame) {
  CreatureFigure f;
  // In look 0 the palette colour goes to the cap and the body is cream, so here the figure's
  // colour differs from what LookColor returns.
  f.color = look == 0 ? Color::Hex(0xfff0d8) : c;
  f.body = {26, 40, 48, 38};
  f.eyeRadius = 5.5f;
  f.eyeSpacing = 17.0f;
  f.mouthWidth = 9.0f;
  f.faceY = 1.0f;
  f.feetSpread = 12.0f;
  if (look == 0) {
    f.footColor = Color::Hex(0xd8c2a0);
    f.front = [c, frame](Painter& p) {
      // In frame 1 the cap sinks by 1.5 while the body rises by 2, so the cap itself goes up by
      // only 0.5 and seems to press down on the head.
      float squash = frame == 0 ? 0.0f : 1.5f;
      Path cap;
      cap.MoveTo({10, 44 + squash});
      cap.CubicTo({10, 6 + squash}, {90, 6 + squash}, {90, 44 + squash});
      cap.QuadTo({50, 50 + squash}, {10, 44 + squash});
      cap.Close();
      // The spots are passed as the piece's decoration, the way CreatureArt::Draw passes markings,
      // and they use the same squash so that they move with the cap.
      ArtStyle::Piece(p, cap, c, Small(3.0f), [squash](Painter& q) {
        q.FillEllipse({30, 28 + squash}, {6, 5}, Color(1, 1, 1, 0.9f));
        q.FillEllipse({56, 20 + squash}, {7, 5}, Color(1, 1, 1, 0.9f));
        q.FillEllipse({74, 34 + squash}, {5, 4}, Color(1, 1, 1, 0.9f));
      });
    };
  } else {
    f.body = {26, 30, 48, 48};
    f.markings = [c](Painter& p) {
      for (float x : {36.0f, 50.0f, 64.0f}) p.Line({x, 32}, {x, 76}, 2.0f, Darken(c, 0.2f));
    };
    f.front = [](Painter& p) {
      // A flower on top.
      for (int i = 0; i < 5; ++i) {
        // Five petals at steps of 72 degrees close the full circle. The centre is painted after
        // them to cover the place where they meet.
        Vector2 q = ArtStyle::OnCircle({50, 24}, 6, -90.0f + 72.0f * i);
        Piece(p, ArtStyle::Circle(q, 5), Color::Hex(0xff8fc1), 2.0f);
      }
      Piece(p, ArtStyle::Circle({50, 24}, 4), ArtPalette::GOLD, 2.0f);
      // Little spines.
      for (auto [x, y] : {std::pair{22.0f, 46.0f}, std::pair{78.0f, 52.0f}, std::pair{24.0f, 64.0f},
                          std::pair{77.0f, 68.0f}}) {
        // Points each spine away from the middle, to the left for x below 50 and to the right
        // otherwise.
        float s = x < 50 ? -1.0f : 1.0f;
        p.Line({x, y}, {x + s * 5, y - 2}, 1.8f, ArtStyle::INK);
      }
    };
  }
  return f;
}

}  // namespace

Color CreatureKinds::LookColor(int kindIndex, int look) {
  const auto& palette = ArtPalette::BrickColors();
  // An index outside the table falls back to kind 0 instead of reading past its end.
  int k = kindIndex < 0 || kindIndex >= 15 ? 0 : kindIndex;
  // Kind 3 with look 1 reads palette entry 7. Any look other than 1 uses the first column. The
  // largest entry in the table is 11, so the palette needs at least 12 colours.
  return palette[static_cast<std::size_t>(kLookColors[k][look == 1 ? 1 : 0])];
}

CreatureFigure CreatureKinds::Figure(int kindIndex, int look, int frame) {
  using Maker = CreatureFigure (*)(int, engine::Color, int);
  // The position in this list is the kind index, matching the rows of kLookColors. A new kind
  // needs an entry at the same place in both, and the bound of 15 raised in both range checks.
  static constexpr std::array<Maker, 15> kMakers{Normal,  Strong,        Zigzag,   Tanker,      WallClimbing,
                                                 SpeedUp, Shield,        Cloaking, PalmBlast,   Heal,
                                                 Vehicle, SpawnAfterDie, HoldOn,   ClosedSpace, SpawnIdle};
  int k = kindIndex < 0 || kindIndex >= 15 ? 0 : kindIndex;
  // look should be 0 or 1. It reaches the makers unchanged, and some test for 0 while others test
  // for 1, so another value could pair one look's shape with the other's colour.
  return kMakers[static_cast<std::size_t>(k)](look, LookColor(k, look), frame);
}

}  // namespace Vellmora::content
