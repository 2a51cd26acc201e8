#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/art/Image.h"
#include "engine/core/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/Texture.h"
#include "engine/render/TriangleSplitter.h"

namespace {

using engine::TriangleSplitter;

SDL_Vertex V(float x, float y, float u, float v, Uint8 shade = 255) {
  return {{x, y}, {shade, shade, 0, 255}, {u, v}};
}

float Area(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  return std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                   (c.position.x - a.position.x) * (b.position.y - a.position.y)) *
         0.5f;
}

struct Case {
  const char* name;
  std::vector<SDL_Vertex> vertices;
  bool cut;
  float area;          // the drawn area once cut (what lies on the 1080 x 1920 target)
  int texture = 2046;  // the larger side of the texture
};

TEST(TriangleSplitterTest, CutsOnlyLargeTrianglesAndKeepsTheirArea) {
  const Case cases[] = {
      {"small: drawn as it is", {V(0, 0, 0, 0), V(300, 0, 1, 0), V(0, 300, 0, 1)}, false, 0},
      {"the crash's size from a small texture: drawn as it is",
       {V(175, 1652, 0, 1), V(905, 1652, 1, 1), V(905, 268, 1, 0)},
       false,
       0,
       100},
      {"the stretched panel that crashed SDL",
       {V(175, 1652, 0, 1), V(905, 1652, 1, 1), V(905, 268, 1, 0)},
       true,
       730.0f * 1384.0f / 2.0f},
      {"a full screen quad",
       {V(0, 0, 0, 0), V(1080, 0, 1, 0), V(1080, 1920, 1, 1), V(0, 0, 0, 0), V(1080, 1920, 1, 1),
        V(0, 1920, 0, 1)},
       true,
       1080.0f * 1920.0f},
      {"a huge triangle reaching far off screen",
       {V(0, 0, 0, 0), V(1e7f, 0, 1, 0), V(0, 1e7f, 0, 1)},
       true,
       1080.0f * 1920.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> indices(c.vertices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
    TriangleSplitter splitter;
    ASSERT_EQ(splitter.Split(c.vertices, indices, 0, static_cast<int>(indices.size()), 1080, 1920, c.texture),
              c.cut);
    if (!c.cut) continue;
    const auto v = splitter.vertices();
    const auto ix = splitter.indices();
    ASSERT_EQ(ix.size() % 3, 0u);
    float area = 0.0f;
    float onScreen = 0.0f;
    for (std::size_t i = 0; i < ix.size(); i += 3) {
      const SDL_Vertex& a = v[static_cast<std::size_t>(ix[i])];
      const SDL_Vertex& b = v[static_cast<std::size_t>(ix[i + 1])];
      const SDL_Vertex& d = v[static_cast<std::size_t>(ix[i + 2])];
      const float w = std::max({a.position.x, b.position.x, d.position.x}) -
                      std::min({a.position.x, b.position.x, d.position.x});
      const float h = std::max({a.position.y, b.position.y, d.position.y}) -
                      std::min({a.position.y, b.position.y, d.position.y});
      EXPECT_LE(w * h, TriangleSplitter::MaxBoxPixels(c.texture));
      area += Area(a, b, d);
      // Pieces only touching the screen are kept whole; count what is on it for the huge case.
      onScreen += Area(a, b, d) * (std::min({a.position.x, b.position.x, d.position.x}) < 1080.0f &&
                                           std::min({a.position.y, b.position.y, d.position.y}) < 1920.0f
                                       ? 1.0f
                                       : 0.0f);
    }
    if (c.vertices[1].position.x < 1e6f) {
      EXPECT_NEAR(area, c.area, c.area * 1e-4f) << "nothing lost, nothing drawn twice";
    } else {
      EXPECT_GE(onScreen, c.area) << "the whole screen still covered";
      EXPECT_LT(ix.size(), 3000u) << "pieces off the screen are dropped";
    }
  }
}

TEST(TriangleSplitterTest, PiecesFollowTheSameTextureMapAndColours) {
  const std::vector<SDL_Vertex> v = {V(0, 0, 0.0f, 0.0f, 0), V(2000, 0, 1.0f, 0.0f, 200),
                                     V(0, 2000, 0.0f, 1.0f, 0)};
  const std::vector<int> ix = {0, 1, 2};
  TriangleSplitter splitter;
  ASSERT_TRUE(splitter.Split(v, ix, 0, 3, 4000, 4000, 2046));
  for (const SDL_Vertex& p : splitter.vertices()) {
    // u = x / 2000 and v = y / 2000 on the original triangle; the red shade follows u.
    EXPECT_NEAR(p.tex_coord.x, p.position.x / 2000.0f, 1e-5f);
    EXPECT_NEAR(p.tex_coord.y, p.position.y / 2000.0f, 1e-5f);
    EXPECT_NEAR(p.color.r, 200.0f * p.position.x / 2000.0f, 1.5f);
  }
}

TEST(TriangleSplitterTest, ABatchIsReadFromItsOwnRange) {
  // Two quads in one list; only the second, large one is looked at and cut.
  const std::vector<SDL_Vertex> v = {V(0, 0, 0, 0), V(10, 0, 1, 0),   V(0, 10, 0, 1),
                                     V(0, 0, 0, 0), V(1000, 0, 1, 0), V(0, 1000, 0, 1)};
  const std::vector<int> ix = {0, 1, 2, 3, 4, 5};
  TriangleSplitter splitter;
  EXPECT_FALSE(splitter.Split(v, ix, 0, 3, 1080, 1920, 2046));
  ASSERT_TRUE(splitter.Split(v, ix, 3, 3, 1080, 1920, 2046));
  for (const SDL_Vertex& p : splitter.vertices()) EXPECT_LE(p.position.x, 1000.0f);
}

// The panel middle that crashed SDL's software renderer on a 1080 x 1920
// offscreen screen: a textured quad from a 2046 x 1878 art page (SDL 2.26
// overflows on such a product of area and texture size). Cut, it is drawn.
TEST(SoftwareRendering, ALargeTexturedTriangleOnAPhoneSizedScreenIsDrawn) {
  std::string error;
  auto backend = engine::OffscreenBackend::Create(1080, 1920, &error);
  ASSERT_NE(backend, nullptr) << error;
  auto page = engine::Texture::FromImage(engine::art::Image(2046, 1878, engine::Color::red()));
  engine::DrawList list;
  // Half of the panel's middle, alone: SDL draws a pair of triangles that form
  // an upright rectangle as a copy, which does not overflow.
  const SDL_Vertex half[3] = {V(175.44f, 1651.72f, 0.42669f, 0.33280f),
                              V(904.56f, 1651.72f, 0.46579f, 0.33280f),
                              V(904.56f, 268.28f, 0.46579f, 0.29020f)};
  const int first = list.Reserve(page.get(), engine::BlendMode::Alpha, 3, 3);
  int* ix = list.indexEnd(3);
  for (int k = 0; k < 3; ++k) {
    *list.vertexAt(first + k) = half[k];
    ix[k] = first + k;
  }
  backend->BeginFrame();
  backend->Submit(list);
  const SDL_Surface* s = backend->surface();
  const auto* pixel = static_cast<const std::uint8_t*>(s->pixels) + 1500 * s->pitch + 800 * 4;
  EXPECT_EQ(pixel[0], 255);  // red: SDL_PIXELFORMAT_RGBA32 puts red first in memory
  EXPECT_EQ(pixel[1], 0);
}

}  // namespace
