/*
 * Paints the interface skin in code and registers the pictures under "ui/" with their pixel sizes
 * and, for stretchable pieces, sprite borders. Panels, tabs, buttons, bars and the count badge
 * measure from the image's own pixels; the other badges and the skill parts draw in a 100-unit
 * square set up by FitDesign. Margins and corner radii go together with the borders given in
 * AddTo, because a curve that reaches past its border is stretched with the middle. Later fills
 * cover earlier ones, so the drawing order is part of each picture.
 */
#include "content/art/InterfaceArt.h"

#include <string>
#include <vector>

#include "content/art/ArtPalette.h"
#include "content/art/ArtStyle.h"
#include "content/art/IconArt.h"
#include "engine/art/ColorTools.h"

namespace Vellmora::content {

using engine::Color;
using engine::SpriteBorder;
using engine::Vector2;
using namespace engine::art;

namespace {

RectF Full(const Image& img) {
  return {0, 0, static_cast<float>(img.width()), static_cast<float>(img.height())};
}

// A raised slab: a darker base under the face makes it look pressable.
void Slab(Painter& p, const RectF& r, float radius, Color color, float depth, float outline) {
  // The face gives up depth pixels at the bottom, where the darker base drawn over the whole of r
  // stays visible. On a 200 by 96 button r is 80 high, so the face is 73 and a 7-pixel lip shows.
  Color ink = ArtStyle::InkFor(color);
  RectF face{r.x, r.y, r.width, r.height - depth};
  p.Shadow({0, 3}, 4, ArtStyle::Shadow(0.35f)).FillRoundRect(r.Inset(-outline), radius + outline, ink);
  p.FillRoundRect(r, radius, Darken(color, 0.3f));
  p.InnerShadow({0, -3}, 4, Darken(color, 0.25f).WithAlpha(0.6f))
      .FillRoundRect(face, radius, VerticalGradient(face, Lighten(color, 0.32f), color));
  // The fill is clear, so this pass adds just the white inner shadow along the top edge and keeps
  // the gradient underneath.
  p.InnerShadow({0, 2.5f}, 2.5f, Color(1, 1, 1, 0.6f)).FillRoundRect(face, radius, Color::clear());
  RectF gloss{face.x + radius * 0.6f, face.y + 5, face.width - radius * 1.2f, face.height * 0.32f};
  p.FillRoundRect(gloss, gloss.height * 0.5f, Color(1, 1, 1, 0.28f));
}

// The 10-pixel margin leaves room for the 5-pixel outline and the shadow. The face's corner ends
// 10 + 28 = 38 pixels in and the inner line's 17 + 22 = 39, both within the 56-pixel border, so
// slicing keeps their shape.
void Panel(Image& img) {
  Painter p(img);
  RectF r = Full(img).Inset(10);
  Color body = ArtPalette::CREAM;
  p.Shadow({0, 5}, 7, ArtStyle::Shadow(0.45f)).FillRoundRect(r.Inset(-5), 32, ArtStyle::INK);
  p.InnerShadow({0, -4}, 6, Color::Hex(0xd9c7a3, 0.9f)).FillRoundRect(r, 28, body);
  p.StrokeRoundRect(r.Inset(7), 22, 2.5f, Color::Hex(0xe6d6b6));
}

void Header(Image& img) {
  Painter p(img);
  RectF r = Full(img).Inset(6);
  Color c = Color::Hex(0x6a5cff);
  p.FillRoundRect(r.Inset(-4), CornerRadii::Top(26), ArtStyle::INK);
  p.InnerShadow({0, -3}, 4, Darken(c, 0.3f))
      .FillRoundRect(r, CornerRadii::Top(22), VerticalGradient(r, Lighten(c, 0.3f), c));
  p.FillRoundRect({r.x + 16, r.y + 6, r.width - 32, 8}, 4, Color(1, 1, 1, 0.3f));
}

void Inner(Image& img) {
  Painter p(img);
  RectF r = Full(img).Inset(6);
  p.InnerShadow({0, 4}, 5, Color::Hex(0xb89a6a, 0.8f)).FillRoundRect(r, 18, Color::Hex(0xf3e6cc));
}

void Dark(Image& img) {
  Painter p(img);
  RectF r = Full(img).Inset(6);
  p.InnerShadow({0, 3}, 5, Color(0, 0, 0, 0.5f)).FillRoundRect(r, 18, Color::Hex(0x241a3a, 0.78f));
}

void Card(Image& img) {
  Painter p(img);
  RectF r = Full(img).Inset(8);
  p.Shadow({0, 4}, 5, ArtStyle::Shadow(0.3f)).FillRoundRect(r.Inset(-3), 22, Color::Hex(0xb9a88a));
  p.FillRoundRect(r, 20, VerticalGradient(r, Color::white(), Color::Hex(0xf6efe2)));
}

void Ribbon(Image& img) {
  Painter p(img);
  Color c = Color::Hex(0xff5d6c);
  float w = static_cast<float>(img.width()), h = static_cast<float>(img.height());
  // One pass for each end, with dir pointing inwards from the outer edge. At 256 by 84 the left
  // tail runs from x 4 to 56 with its notch at (20, 48); the band, drawn afterwards from x 34,
  // hides the tail's inner end.
  for (float s : {0.0f, 1.0f}) {
    float x0 = s == 0 ? 4 : w - 4;
    float dir = s == 0 ? 1 : -1;
    std::vector<Vector2> tail = {{x0, 22},
                                 {x0 + dir * 52, 22},
                                 {x0 + dir * 52, h - 10},
                                 {x0, h - 10},
                                 {x0 + dir * 16, (22 + h - 10) * 0.5f}};
    ArtStyle::Piece(p, ArtStyle::Polygon(tail), Darken(c, 0.25f), PieceStyle{3.0f});
  }
  RectF band{34, 8, w - 68, h - 26};
  PieceStyle s;
  s.outline = 3.0f;
  s.gloss = false;
  ArtStyle::Piece(p, ArtStyle::RoundRect(band, 8), c, s);
  p.FillRoundRect({band.x + 10, band.y + 6, band.width - 20, 6}, 3, Color(1, 1, 1, 0.3f));
}

void Tab(Image& img, bool active) {
  Painter p(img);
  RectF r = Full(img);
  // The body runs down to the image's bottom edge, so the outline, 3 pixels larger, falls outside
  // there and the tab has no line along its foot.
  RectF body{r.x + 6, r.y + 8, r.width - 12, r.height - 8};
  Color c = active ? Color::Hex(0xffb347) : Color::Hex(0x8a7fb0);
  p.FillRoundRect(body.Inset(-3), CornerRadii::Top(22), ArtStyle::InkFor(c));
  p.InnerShadow({0, 3}, 3, Color(1, 1, 1, 0.5f))
      .FillRoundRect(body, CornerRadii::Top(20), VerticalGradient(body, Lighten(c, 0.3f), c));
  if (!active) p.FillRect({body.x, body.bottom() - 6, body.width, 6}, Color(0, 0, 0, 0.18f));
}

void Dot(Image& img) {
  Painter p(img);
  // Outlines are in design units here, so small pictures need larger values: 8 units on 32 pixels
  // come to about 2.6 pixels, while 5 units on the 112-pixel stage badge come to 5.6.
  ArtStyle::FitDesign(p, 100);
  ArtStyle::Piece(p, ArtStyle::Circle({50, 50}, 36), Color::Hex(0xff3d5a), PieceStyle{8.0f});
}

void CountBadge(Image& img) {
  Painter p(img);
  RectF r = Full(img).Inset(6);
  // The radius is half the 28-pixel height, so the round ends close 6 + 14 = 20 pixels in, exactly
  // at the side borders, and only the straight middle stretches.
  PieceStyle s;
  s.outline = 3.0f;
  ArtStyle::Piece(p, ArtStyle::RoundRect(r, r.height * 0.5f), Color::Hex(0xff3d5a), s);
}

void Exclaim(Image& img) {
  Painter p(img);
  ArtStyle::FitDesign(p, 100);
  ArtStyle::Piece(p, ArtStyle::Circle({50, 50}, 38), Color::Hex(0xff3d5a), PieceStyle{6.0f});
  p.FillRoundRect({43, 22, 14, 36}, 6, Color::white());
  p.FillCircle({50, 71}, 8, Color::white());
}

void NewBurst(Image& img) {
  Painter p(img);
  ArtStyle::FitDesign(p, 100);
  ArtStyle::Piece(p, ArtStyle::Star({50, 50}, 12, 44, 34), Color::Hex(0xff9640), PieceStyle{5.0f});
  ArtStyle::Twinkle(p, {50, 50}, 22, Color::white());
}

void LevelBadge(Image& img) {
  Painter p(img);
  ArtStyle::FitDesign(p, 100);
  // A five-pointed star reaches further up than down: centred at 54 with radius 46 it spans about
  // 8 to 91, which leaves nearly equal margins.
  ArtStyle::Piece(p, ArtStyle::Star({50, 54}, 5, 46, 26), Color::Hex(0x4c8dff), PieceStyle{5.0f});
}

void StageBadge(Image& img, bool boss) {
  Painter p(img);
  ArtStyle::FitDesign(p, 100);
  Color c = boss ? Color::Hex(0xff4d3c) : Color::Hex(0x4cb8ff);
  // The horns go down before the shield, which then covers their roots.
  if (boss) {
    for (float s : {-1.0f, 1.0f}) {
      std::vector<Vector2> horn = {{50 + s * 20, 18}, {50 + s * 44, 4}, {50 + s * 38, 30}};
      ArtStyle::Piece(p, ArtStyle::Polygon(horn), Color::Hex(0xfff1d0), PieceStyle{4.0f});
    }
  }
  Path shield;
  shield.MoveTo({14, 20});
  shield.QuadTo({50, 8}, {86, 20});
  shield.CubicTo({88, 60}, {72, 82}, {50, 94});
  shield.CubicTo({28, 82}, {12, 60}, {14, 20});
  shield.Close();
  ArtStyle::Piece(p, shield, c, PieceStyle{5.0f}, [&](Painter& q) {
    Path inner;
    inner.MoveTo({24, 27});
    inner.QuadTo({50, 18}, {76, 27});
    inner.CubicTo({77, 58}, {66, 74}, {50, 84});
    inner.CubicTo({34, 74}, {23, 58}, {24, 27});
    inner.Close();
    q.StrokePath(inner, 3.0f, Lighten(c, 0.5f));
  });
  if (boss) {
    // A small skull marks the boss stage.
    p.FillCircle({50, 48}, 17, ArtStyle::INK);
    // Both dark shapes come before the light ones and leave a rim of about 3 units; the jaw's ink
    // drawn after the light head would cut across it.
    p.FillRoundRect({40, 54, 20, 16}, 5, ArtStyle::INK);
    p.FillCircle({50, 48}, 14, Color::Hex(0xfff6ea));
    p.FillRoundRect({42.5f, 55, 15, 12}, 4, Color::Hex(0xfff6ea));
    p.FillCircle({44, 48}, 4.5f, ArtStyle::INK);
    p.FillCircle({56, 48}, 4.5f, ArtStyle::INK);
    p.FillRect({46, 61, 2, 6}, ArtStyle::INK);
    p.FillRect({52, 61, 2, 6}, ArtStyle::INK);
  }
}

void Track(Image& img) {
  Painter p(img);
  RectF r = Full(img).Inset(4);
  // This pill is 34 high and starts at x 3, so its round end closes at 3 + 17 = 20, the side
  // border given in AddTo.
  p.FillPill(r.Inset(-1), ArtStyle::INK);
  p.InnerShadow({0, 3}, 3, Color(0, 0, 0, 0.6f)).FillPill(r.Inset(3), Color::Hex(0x3a2c55));
}

void CoolDown(Image& img) {
  Painter p(img);
  ArtStyle::FitDesign(p, 100);
  // Radius 46 covers SkillFrame's disc and its gold ring, which ends at 45, but leaves the
  // outermost dark edge uncovered.
  p.FillCircle({50, 50}, 46, Color::Hex(0x140c22, 0.62f));
}

void SkillFrame(Image& img) {
  Painter p(img);
  ArtStyle::FitDesign(p, 100);
  p.Shadow({0, 3}, 4, ArtStyle::Shadow(0.4f)).FillRing({50, 50}, 48, 38, ArtStyle::INK);
  // Gold from 40 to 45 over ink from 38 to 48 leaves a dark edge of 3 units outside and 2 inside;
  // the disc then fills the hole.
  p.FillRing(
      {50, 50}, 45, 40,
      VerticalGradient({0, 5, 100, 90}, Lighten(ArtPalette::GOLD, 0.4f), Darken(ArtPalette::GOLD, 0.2f)));
  p.FillCircle({50, 50}, 38, RadialGradient({42, 40}, 50, Color::Hex(0x6a5cc8), Color::Hex(0x2b2150)));
}

struct Swatch {
  const char* name;
  std::uint32_t rgb;
};
constexpr Swatch kButtons[] = {{"green", 0x5fd35a}, {"blue", 0x3fa3ff},   {"yellow", 0xffc93f},
                               {"red", 0xff5a5a},   {"purple", 0xa86bff}, {"gray", 0xa9a4b8}};
constexpr Swatch kFills[] = {{"green", 0x7de04a}, {"yellow", 0xffd23f}, {"blue", 0x3fc2ff},
                             {"red", 0xff4d5e},   {"purple", 0xc77dff}, {"orange", 0xff9640}};

SpriteBorder Border(float all) { return {all, all, all, all}; }

}  // namespace

void InterfaceArt::DrawButton(Image& image, Color color, bool round) {
  Painter p(image);
  RectF r = Full(image).Inset(7);
  // Two more pixels stay free at the bottom, where the shadow falls. A round button on 96 pixels
  // is therefore 82 wide and 80 high, with radius 41.
  r.height -= 2;
  float radius = round ? r.width * 0.5f : r.height * 0.5f;
  Slab(p, r, radius, color, 7.0f, 3.0f);
}

void InterfaceArt::DrawBarFill(Image& image, Color color) {
  Painter p(image);
  // On the 28-pixel image the pill is 24 high and starts at 2, so its round end closes at 14, the
  // side border given in AddTo.
  RectF r = Full(image).Inset(2);
  p.InnerShadow({0, -2}, 3, Darken(color, 0.35f))
      .FillPill(r, VerticalGradient(r, Lighten(color, 0.35f), color));
  p.FillPill({r.x + r.height * 0.4f, r.y + 2.5f, r.width - r.height * 0.8f, r.height * 0.28f},
             Color(1, 1, 1, 0.45f));
}

void InterfaceArt::AddTo(ArtCatalog& catalog) {
  auto add = [&](std::string name, int w, int h, std::function<void(Image&)> draw, SpriteBorder border = {}) {
    catalog.Add("ui/" + std::move(name), ArtCategory::Interface, w, h, std::move(draw)).border = border;
  };
  add("panel/popup", 192, 192, Panel, Border(56));
  add("panel/header", 192, 80, Header, {48, 0, 48, 40});
  add("panel/inner", 96, 96, Inner, Border(30));
  add("panel/dark", 96, 96, Dark, Border(30));
  add("panel/card", 160, 112, Card, Border(40));
  add("panel/ribbon", 256, 84, Ribbon, {72, 0, 72, 0});
  for (const Swatch& b : kButtons) {
    // The painter takes its own copy of the colour, so it does not depend on the loop's variables
    // whenever it runs.
    Color c = Color::Hex(b.rgb);
    add(std::string("button/") + b.name, 200, 96, [c](Image& i) { DrawButton(i, c, false); },
        {46, 40, 46, 40});
  }
  for (const Swatch& b : kButtons) {
    // Comparing as string_view compares the text; comparing the plain pointers would not.
    if (std::string_view(b.name) == "purple" || std::string_view(b.name) == "gray") continue;
    Color c = Color::Hex(b.rgb);
    add(std::string("button/round_") + b.name, 96, 96, [c](Image& i) { DrawButton(i, c, true); });
  }
  add("tab/active", 160, 80, [](Image& i) { Tab(i, true); }, {36, 0, 36, 36});
  add("tab/inactive", 160, 80, [](Image& i) { Tab(i, false); }, {36, 0, 36, 36});
  add("badge/dot", 32, 32, Dot);
  add("badge/count", 56, 40, CountBadge, {20, 0, 20, 0});
  add("badge/exclaim", 48, 48, Exclaim);
  add("badge/new", 56, 56, NewBurst);
  add("badge/level", 64, 64, LevelBadge);
  add("badge/stage_normal", 112, 112, [](Image& i) { StageBadge(i, false); });
  add("badge/stage_boss", 112, 112, [](Image& i) { StageBadge(i, true); });
  add("bar/track", 160, 40, Track, {20, 0, 20, 0});
  for (const Swatch& f : kFills) {
    Color c = Color::Hex(f.rgb);
    add(std::string("bar/fill_") + f.name, 160, 28, [c](Image& i) { DrawBarFill(i, c); }, {14, 0, 14, 0});
  }
  add("skill/frame", 112, 112, SkillFrame);
  add("skill/cooldown", 112, 112, CoolDown);
  IconArt::AddTo(catalog);
}

}  // namespace Vellmora::content
