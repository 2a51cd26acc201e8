/*
 * Draws the interface icons and registers one catalog picture for each name in kNames. AddTo hands
 * the catalog a closure per name; the closure prepares a Painter in 100-unit design space and
 * calls Draw, which picks the shapes by comparing the name. Draw can also be used directly on a
 * painter that is already scaled this way. The name list and the branches in Draw are separate, so
 * a new icon needs an entry in both.
 */
#include "content/art/IconArt.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/ArtPalette.h"
#include "content/art/ArtStyle.h"
#include "content/art/EffectArt.h"
#include "engine/art/ColorTools.h"

namespace Vellmora::content {

using engine::Color;
using engine::Vector2;
using namespace engine::art;

namespace {

const Color kWhite = Color::Hex(0xfdfbff);
const Color kRed = Color::Hex(0xff4d5e);
const Color kGreen = Color::Hex(0x5fd35a);
const Color kSilver = Color::Hex(0xc9d3e0);

PieceStyle Icon(float outline = 5.0f) {
  PieceStyle s;
  s.outline = outline;
  s.shadowAlpha = 0.35f;
  return s;
}

// Takes no callback for inner details, unlike the full ArtStyle call. Icons therefore add their
// marks on p afterwards, over the finished piece.
void Piece(Painter& p, const Path& path, Color c, float outline = 5.0f) {
  ArtStyle::Piece(p, path, c, Icon(outline));
}

Path Poly(std::initializer_list<Vector2> pts) {
  std::vector<Vector2> v(pts);
  return ArtStyle::Polygon(v);
}

// Makes two bars of half-length arm and half-thickness half, turned by 45 and -45 degrees about c;
// 0.017453292 converts degrees to radians. For centre (50, 50), arm 38 and half 10, the corner
// (38, -10) lands at about (83.9, 69.8). Rotation keeps the corner order, so both bars wind the
// same way where they overlap.
Path Cross(Vector2 c, float arm, float half) {
  Path path;
  for (float deg : {45.0f, -45.0f}) {
    std::vector<Vector2> bar;
    for (Vector2 corner :
         {Vector2{-arm, -half}, Vector2{arm, -half}, Vector2{arm, half}, Vector2{-arm, half}}) {
      float a = deg * 0.017453292f;
      bar.push_back({c.x + corner.x * std::cos(a) - corner.y * std::sin(a),
                     c.y + corner.x * std::sin(a) + corner.y * std::cos(a)});
    }
    path.AddPolygon(bar);
  }
  return path;
}

void Speaker(Painter& p) {
  Piece(p, Poly({{14, 38}, {30, 38}, {50, 20}, {50, 80}, {30, 62}, {14, 62}}), kWhite);
}

void Note(Painter& p, Color c) {
  Path note;
  note.AddEllipse({30, 72}, {13, 10});
  note.AddEllipse({70, 64}, {13, 10});
  // One polygon forms both stems and the slanted beam. The stems end at y 72 and 64, the centre
  // heights of the two note heads, so they join without a gap.
  note.AddPolygon(
      std::vector<Vector2>{{37, 72}, {37, 24}, {77, 14}, {77, 64}, {71, 64}, {71, 28}, {43, 35}, {43, 72}});
  Piece(p, note, c);
}

void Gear(Painter& p) {
  std::vector<Vector2> pts;
  const int teeth = 8;
  // Each tooth takes four vertices, two at radius 42 and two at 32, which gives 32 vertices 11.25
  // degrees apart. Subtracting half a step, 5.625 degrees, puts the first two at -95.625 and
  // -84.375, so one tooth is centred at the top.
  for (int i = 0; i < teeth * 4; ++i) {
    float a = -90.0f + 360.0f * static_cast<float>(i) / (teeth * 4) - 360.0f / (teeth * 8);
    float r = (i % 4 == 0 || i % 4 == 1) ? 42.0f : 32.0f;
    pts.push_back(ArtStyle::OnCircle({50, 50}, r, a));
  }
  Path gear = ArtStyle::Polygon(pts);
  gear.AddCircle({50, 50}, 13, true);
  Piece(p, gear, kSilver);
}

void Lock(Painter& p) {
  // The shackle is stroked twice, 17 wide in ink and 7 wide in silver, which leaves 5 units of ink
  // on each side to match the default outline. All ink strokes come before the silver ones, so ink
  // from the straight legs cannot cover silver where they meet the arc. The body is drawn
  // afterwards and hides the leg ends.
  p.StrokeArc({50, 42}, 18, 180, 180, 17, ArtStyle::INK);
  p.StrokeArc({50, 42}, 18, 180, 180, 7, kSilver);
  p.Line({32, 42}, {32, 48}, 17, ArtStyle::INK);
  p.Line({68, 42}, {68, 48}, 17, ArtStyle::INK);
  p.Line({32, 42}, {32, 48}, 7, kSilver);
  p.Line({68, 42}, {68, 48}, 7, kSilver);
  Piece(p, ArtStyle::RoundRect({20, 44, 60, 44}, 10), ArtPalette::GOLD);
  p.FillCircle({50, 62}, 6, ArtStyle::INK);
  p.FillRect({47, 62, 6, 14}, ArtStyle::INK);
}

void Gift(Painter& p) {
  Piece(p, ArtStyle::RoundRect({16, 42, 68, 44}, 6), kRed);
  Piece(p, ArtStyle::RoundRect({12, 30, 76, 16}, 5), Lighten(kRed, 0.1f));
  // The ribbon runs from y 30 to 86, the top of the lid to the bottom of the box, so it must
  // follow both pieces.
  p.FillRect({44, 30, 12, 56}, ArtPalette::GOLD);
  // The sign mirrors the bow: the loops are centred at x 37 and 63 with half-width 13, so they
  // meet at x 50.
  for (float s : {-1.0f, 1.0f}) {
    Path bow;
    bow.AddEllipse({50 + s * 13, 22}, {13, 8});
    Piece(p, bow, ArtPalette::GOLD, 4.0f);
  }
}

void Home(Painter& p) {
  Piece(p, Poly({{22, 48}, {22, 86}, {78, 86}, {78, 48}}), kWhite);
  Piece(p, Poly({{10, 52}, {50, 14}, {90, 52}, {80, 60}, {50, 32}, {20, 60}}), kRed);
  p.FillRoundRect({42, 62, 16, 24}, 3, Color::Hex(0xc0763a));
}

void Bag(Painter& p) {
  p.StrokeArc({50, 38}, 14, 180, 180, 14, ArtStyle::INK);
  p.StrokeArc({50, 38}, 14, 180, 180, 5, Color::Hex(0xc0763a));
  Piece(p, ArtStyle::RoundRect({18, 36, 64, 50}, 12), Color::Hex(0xff9640));
  p.FillStar({50, 60}, 5, 11, 5, Color::Hex(0xfff3a0));
}

void Video(Painter& p) {
  Piece(p, ArtStyle::RoundRect({10, 28, 58, 44}, 10), Color::Hex(0x4cb8ff));
  Piece(p, Poly({{66, 44}, {90, 30}, {90, 70}, {66, 56}}), Color::Hex(0x4cb8ff));
  p.FillPolygon({{32, 40}, {50, 50}, {32, 60}}, kWhite);
}

// The points describe the left arrow. For the right one each x becomes 100 - x, which moves the
// tip from 24 to 76.
void Arrow(Painter& p, bool right) {
  std::vector<Vector2> pts = {{62, 14}, {24, 50}, {62, 86}, {74, 74}, {48, 50}, {74, 26}};
  if (right) {
    for (Vector2& v : pts) v.x = 100 - v.x;
  }
  Piece(p, ArtStyle::Polygon(pts), kWhite);
}

void Hourglass(Painter& p) {
  Color glass = Color::Hex(0x9fe4ff);
  Piece(p, Poly({{28, 20}, {72, 20}, {56, 50}, {72, 80}, {28, 80}, {44, 50}}), glass);
  p.FillPolygon({{36, 30}, {64, 30}, {50, 48}}, Color::Hex(0xffd23f));
  p.FillPolygon({{50, 58}, {64, 76}, {36, 76}}, Color::Hex(0xffd23f));
  // The end caps are drawn after the glass and overlap it by 2 units at the top and bottom,
  // covering its flat edges.
  Piece(p, ArtStyle::RoundRect({20, 12, 60, 10}, 4), Color::Hex(0xc0763a), 4.0f);
  Piece(p, ArtStyle::RoundRect({20, 78, 60, 10}, 4), Color::Hex(0xc0763a), 4.0f);
}

void Flame(Painter& p) {
  Path flame;
  flame.MoveTo({50, 8});
  flame.QuadTo({60, 30}, {72, 36});
  flame.CubicTo({92, 54}, {80, 90}, {50, 90});
  flame.CubicTo({20, 90}, {8, 54}, {30, 36});
  flame.QuadTo({36, 46}, {42, 42});
  flame.QuadTo({38, 22}, {50, 8});
  flame.Close();
  // The gradient box covers y 8 to 90, the full height of the path, so the colour stops fall on
  // its tip and base.
  ArtStyle::PaintedPiece(p, flame,
                         VerticalGradient({0, 8, 100, 82}, Color::Hex(0xffe066), Color::Hex(0xff3d1f)),
                         Color::Hex(0x4a160e), Icon());
  p.FillEllipse({50, 68}, {14, 15}, Color::Hex(0xfff6c0));
}

void Bolt(Painter& p) {
  Path bolt = Poly({{54, 6}, {78, 6}, {58, 40}, {80, 40}, {34, 94}, {44, 54}, {22, 54}});
  ArtStyle::PaintedPiece(p, bolt,
                         VerticalGradient({0, 6, 100, 88}, Color::Hex(0xfffbe0), Color::Hex(0xffc21f)),
                         Color::Hex(0x4a3210), Icon());
}

void Boulder(Painter& p) {
  Color c = Color::Hex(0xa89a90);
  Piece(p, Poly({{24, 40}, {40, 16}, {68, 18}, {86, 40}, {82, 72}, {60, 88}, {30, 82}, {14, 60}}), c);
  p.Line({42, 42}, {50, 56}, 3.5f, Darken(c, 0.4f));
  p.Line({50, 56}, {46, 68}, 3.5f, Darken(c, 0.4f));
}

void Sort(Painter& p) {
  // Widths grow 30, 46, 62 while x is derived from the width, so every bar stays centred on 50.
  // The colour array has three entries and is indexed by i, so more bars need more colours.
  for (int i = 0; i < 3; ++i) {
    float w = 30.0f + 16.0f * i;
    Piece(p, ArtStyle::RoundRect({50 - w * 0.5f, 20.0f + 22.0f * i, w, 14}, 6),
          std::array{kGreen, Color::Hex(0x4cb8ff), Color::Hex(0xffd23f)}[static_cast<std::size_t>(i)], 4.0f);
  }
}

void Trophy(Painter& p) {
  // The handles are centred just outside the cup's rim and drawn first, so the cup covers their
  // inner parts. Ink of width 12 under gold of width 5 leaves a 3.5-unit edge on each side.
  for (float s : {-1.0f, 1.0f}) {
    p.StrokeCircle({50 + s * 26, 36}, 10, 12, ArtStyle::INK);
    p.StrokeCircle({50 + s * 26, 36}, 10, 5, ArtPalette::GOLD);
  }
  Path cup;
  cup.MoveTo({26, 18});
  cup.LineTo({74, 18});
  cup.CubicTo({74, 50}, {62, 62}, {50, 62});
  cup.CubicTo({38, 62}, {26, 50}, {26, 18});
  cup.Close();
  Piece(p, cup, ArtPalette::GOLD);
  Piece(p, ArtStyle::RoundRect({42, 60, 16, 14}, 2), Darken(ArtPalette::GOLD, 0.1f), 4.0f);
  Piece(p, ArtStyle::RoundRect({28, 72, 44, 14}, 5), Color::Hex(0xc0763a), 4.0f);
  p.FillStar({50, 36}, 5, 10, 4.5f, Color::white());
}

// The array size is written out. Too many names will not compile, but too few leave empty entries
// at the end, which AddTo would register as well.
constexpr std::array<std::string_view, 32> kNames{
    "coin",          "jewel",      "settings",   "pause",       "play", "sound_on", "sound_off", "music_on",
    "music_off",     "close",      "lock",       "check",       "star", "plus",     "minus",     "heart",
    "home",          "ad",         "arrow_left", "arrow_right", "info", "shop",     "gift",      "trophy",
    "skill_thunder", "skill_fire", "skill_rock", "skill_stop",  "sort", "merge",    "chest",     "life"};

}  // namespace

// The span and its views refer to static storage and string literals, so callers may keep them.
std::span<const std::string_view> IconArt::Names() { return kNames; }

// Expects p to map a 100-unit box onto the target. An unknown name returns false with nothing
// drawn.
bool IconArt::Draw(Painter& p, std::string_view name) {
  if (name == "coin" || name == "jewel" || name == "chest") {
    // Reuse the effect pictures at icon size: the same coin everywhere.
    Image art(static_cast<int>(100 * p.transform().MeanScale()),
              static_cast<int>(100 * p.transform().MeanScale()));
    // The scratch image gets about as many pixels as the icon will cover, so little resampling is
    // needed: a mean scale of 1.5 gives 150 by 150. The effect functions set up their own Painter
    // on it, so p influences them through that size alone.
    if (name == "coin")
      EffectArt::DrawCoin(art, false);
    else if (name == "jewel")
      EffectArt::DrawJewel(art);
    else
      EffectArt::DrawChest(art, false);
    p.DrawImageScaled(art, {0, 0, 100, 100});
  } else if (name == "settings") {
    Gear(p);
  } else if (name == "pause") {
    Path bars;
    bars.AddRoundRect({24, 18, 18, 64}, 6);
    bars.AddRoundRect({58, 18, 18, 64}, 6);
    Piece(p, bars, kWhite);
  } else if (name == "play") {
    Piece(p, Poly({{28, 14}, {84, 50}, {28, 86}}), kWhite);
  } else if (name == "sound_on") {
    Speaker(p);
    // The waves have radii 16 and 30 and sweep from -50 to 50 degrees, opening to the right. With
    // ink 12 wide, the first ends at 22 and the second begins at 24, so the second ink stroke does
    // not touch the first wave.
    for (int i = 0; i < 2; ++i) {
      float r = 16.0f + 14.0f * i;
      p.StrokeArc({52, 50}, r, -50, 100, 12, ArtStyle::INK);
      p.StrokeArc({52, 50}, r, -50, 100, 5, kWhite);
    }
  } else if (name == "sound_off") {
    Speaker(p);
    Piece(p, Cross({72, 50}, 16, 5), kRed, 4.5f);
  } else if (name == "music_on") {
    Note(p, kWhite);
  } else if (name == "music_off") {
    Note(p, Color::Hex(0xc8c4d2));
    Piece(p, Cross({70, 72}, 15, 5), kRed, 4.5f);
  } else if (name == "close") {
    Piece(p, Cross({50, 50}, 38, 10), kWhite);
  } else if (name == "lock") {
    Lock(p);
  } else if (name == "check") {
    Piece(p, Poly({{10, 52}, {24, 38}, {40, 54}, {76, 16}, {90, 30}, {40, 82}}), kGreen);
  } else if (name == "star") {
    Piece(p, ArtStyle::Star({50, 53}, 5, 44, 20), ArtPalette::GOLD);
  } else if (name == "plus" || name == "minus") {
    Path plus;
    // Both icons share the horizontal bar. The upright joins the same path, so plus is still
    // painted as one piece.
    plus.AddRoundRect({12, 40, 76, 20}, 6);
    if (name == "plus") plus.AddRoundRect({40, 12, 20, 76}, 6);
    Piece(p, plus, name == "plus" ? kGreen : kRed);
  } else if (name == "heart" || name == "life") {
    Path heart;
    // The right half mirrors the left about x 50, for example 16 against 84 and 6 against 94, so
    // edits must be made in pairs.
    heart.MoveTo({50, 88});
    heart.CubicTo({18, 66}, {6, 44}, {16, 28});
    heart.CubicTo({26, 12}, {44, 14}, {50, 30});
    heart.CubicTo({56, 14}, {74, 12}, {84, 28});
    heart.CubicTo({94, 44}, {82, 66}, {50, 88});
    heart.Close();
    // Index 3 needs at least four ability colours in the palette.
    Piece(p, heart, name == "heart" ? ArtPalette::AbilityColors()[3] : Color::Hex(0xff5d5d));
    if (name == "life") p.FillStar({50, 50}, 5, 14, 6, Color::white());
  } else if (name == "home") {
    Home(p);
  } else if (name == "ad") {
    Video(p);
  } else if (name == "arrow_left" || name == "arrow_right") {
    Arrow(p, name == "arrow_right");
  } else if (name == "info") {
    Piece(p, ArtStyle::Circle({50, 50}, 40), Color::Hex(0x4cb8ff));
    p.FillCircle({50, 30}, 7, kWhite);
    p.FillRoundRect({43, 42, 14, 34}, 5, kWhite);
  } else if (name == "shop") {
    Bag(p);
  } else if (name == "gift") {
    Gift(p);
  } else if (name == "trophy") {
    Trophy(p);
  } else if (name == "skill_thunder") {
    Bolt(p);
  } else if (name == "skill_fire") {
    Flame(p);
  } else if (name == "skill_rock") {
    Boulder(p);
  } else if (name == "skill_stop") {
    Hourglass(p);
  } else if (name == "sort") {
    Sort(p);
  } else if (name == "merge") {
    // The circles span x 14 to 54 and 46 to 86, so they overlap by 8 units with the right one on
    // top.
    Piece(p, ArtStyle::Circle({34, 40}, 20), Color::Hex(0xff9640));
    Piece(p, ArtStyle::Circle({66, 40}, 20), Color::Hex(0xff9640));
    Piece(p, Poly({{42, 62}, {58, 62}, {58, 72}, {68, 72}, {50, 92}, {32, 72}, {42, 72}}), kGreen, 4.0f);
  } else {
    return false;
  }
  return true;
}

void IconArt::AddTo(ArtCatalog& catalog) {
  for (std::string_view name : kNames) {
    // The closure copies the view, and the literal behind it lasts for the whole program, so it
    // stays valid even if the catalog runs it later. Capturing by reference would tie it to the
    // loop variable.
    catalog.Add("ui/icon/" + std::string(name), ArtCategory::Interface, ICON_SIZE, ICON_SIZE,
                [name](Image& img) {
                  Painter p(img);
                  // The design fit comes first so that the following offset and scale work in
                  // design units. Together they map 0..100 to 6..94 across and 5..93 down, leaving
                  // slightly more room below than above.
                  ArtStyle::FitDesign(p, 100);
                  // Icons are drawn a little inside so outlines and shadows fit.
                  p.Translate({6, 5}).Scale(0.88f);
                  // The result can be ignored because each name in kNames has a branch in Draw.
                  Draw(p, name);
                });
  }
}

}  // namespace Vellmora::content
