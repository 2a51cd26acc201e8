/*
 * Lays every picture of an art set out on one wide sheet, with labels, and saves it as a PNG.
 * Compose first groups the pictures into sections and fixes each section's cell size, columns and
 * rows, because the sheet's height must be known before it is created. It then paints downwards,
 * mock-ups first and sections after them. Both passes use Section::height, so the space reserved
 * and the space painted agree. Sections only point at pictures, so the set must stay alive and
 * unchanged during the call.
 */
#include "content/art/ArtGallery.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "content/art/ArtPreview.h"
#include "content/art/ArtStyle.h"
#include "engine/art/Font.h"
#include "engine/art/FontLocator.h"
#include "engine/art/Painter.h"

namespace Vellmora::content {

using engine::Color;
using namespace engine::art;

namespace {

constexpr int kSheetWidth = 1800;
constexpr int kMargin = 16;
constexpr int kGap = 8;
constexpr int kLabelHeight = 16;
constexpr int kHeaderHeight = 34;

// Falls back to a font found for English when DejaVu Sans is missing. A failure at any step gives
// nullopt, which DrawText takes as "draw no text", so the sheet is still composed.
std::optional<Font> OpenFont(int size, bool bold) {
  Result<std::string> path = FontLocator::FindFamily("DejaVu Sans", bold);
  if (!path) path = FontLocator::FindForLanguage("en", bold);
  if (!path) return std::nullopt;
  Result<Font> font = Font::Open(*path, size);
  if (!font) return std::nullopt;
  return std::move(font).value();
}

// Cells fit the section's biggest picture, within limits: small pictures are
// shown at their own size, big ones shrunk.
int CellSize(const std::vector<const ArtPicture*>& pictures) {
  // The extra 8 leaves the biggest picture 4 pixels of air on each side. A biggest side of 128
  // gives a cell of 136, 40 gives 48 and is raised to 104, and 512 is held at 168, where Fit has
  // to shrink the picture.
  int side = 0;
  for (const ArtPicture* pic : pictures) side = std::max({side, pic->image.width(), pic->image.height()});
  return std::clamp(side + 8, 104, 168);
}

// The interface is long and mixed, so it is split by its second name part.
std::string GroupOf(const ArtPicture& pic) {
  if (pic.category != ArtCategory::Interface) return {};
  std::string_view name = pic.name;
  // For "ui/icon/coin" the slashes are at 2 and 7, so the group is the 4 characters from 3:
  // "icon". A name with fewer than two slashes has no group and stays under the plain category
  // title.
  std::size_t a = name.find('/');
  std::size_t b = a == std::string_view::npos ? a : name.find('/', a + 1);
  return a == std::string_view::npos || b == std::string_view::npos
             ? std::string{}
             : std::string(name.substr(a + 1, b - a - 1));
}

std::string Label(const ArtPicture& pic) {
  std::string_view name = pic.name;
  // Only the first part is dropped: "ui/icon/coin" becomes "icon/coin". A name without a slash is
  // kept whole.
  std::size_t slash = name.find('/');
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  std::string label(name);
  // "SPAWN_AFTER_DIE/1/walk0" would not fit its cell; "SPAWN_AFTER_DIE/1/0" does.
  if (std::size_t walk = label.find("/walk"); walk != std::string::npos) label.erase(walk + 1, 4);
  return label;
}

// The grouping loop in Compose fills title and pictures; cell, columns and rows stay zero until
// the loop after it, so height() means nothing before then.
struct Section {
  std::string title;
  std::vector<const ArtPicture*> pictures;
  int cell;
  int columns;
  int rows;
  // Two rows of 104 pixel cells take 34 + 2 * (104 + 16 + 8) + 8 = 298 pixels; the last gap parts
  // this section from the next.
  int height() const { return kHeaderHeight + rows * (cell + kLabelHeight + kGap) + kGap; }
};

Image Fit(const Image& image, int cell) {
  int w = image.width(), h = image.height();
  if (w <= cell && h <= cell) return image;
  // Scaling by the longer side keeps the proportions: 336 x 168 in a cell of 168 gives s = 0.5 and
  // 168 x 84. The lower bound of 1 keeps a very thin picture from rounding down to nothing.
  float s = static_cast<float>(cell) / static_cast<float>(std::max(w, h));
  return image.Scaled(std::max(1, static_cast<int>(w * s)), std::max(1, static_cast<int>(h * s)));
}

void DrawChecker(Image& sheet, RectI r) {
  Painter p(sheet);
  p.FillRect({static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
              static_cast<float>(r.height)},
             Color::Hex(0xe4e0ea));
  for (int y = 0; y < r.height; y += 8) {
    // Odd rows start 8 pixels in, which staggers the squares. The min calls below trim the last
    // ones: in a 108 pixel cell the square at 104 is only 4 wide.
    for (int x = (y / 8) % 2 * 8; x < r.width; x += 16) {
      p.FillRect(
          {static_cast<float>(r.x + x), static_cast<float>(r.y + y),
           static_cast<float>(std::min(8, r.width - x)), static_cast<float>(std::min(8, r.height - y))},
          Color::Hex(0xd2cdda));
    }
  }
}

void DrawText(Image& sheet, const std::optional<Font>& font, std::string text, int x, int y, int maxWidth,
              Color color) {
  if (!font) return;
  // Shortens the text from its end until it fits. The string is passed by value, so the caller's
  // copy keeps its full length; a failed measurement ends the loop as well.
  while (!text.empty()) {
    Result<SizeI> size = font->Measure(text);
    if (!size || size->width <= maxWidth) break;
    text.pop_back();
  }
  Result<Image> img = font->Render(text, color);
  if (img) sheet.Blit(*img, x, y);
}

}  // namespace

Image ArtGallery::Compose(const ArtSet& set) {
  std::optional<Font> label = OpenFont(11, false);
  std::optional<Font> header = OpenFont(18, true);
  std::vector<Section> sections;
  int height = kMargin;
  for (int c = 0; c < ART_CATEGORY_COUNT; ++c) {
    std::vector<const ArtPicture*> all = set.Pictures(static_cast<ArtCategory>(c));
    std::size_t first = sections.size();
    for (const ArtPicture* pic : all) {
      std::string title = std::string(ArtCategoryName(pic->category));
      std::string group = GroupOf(*pic);
      if (!group.empty()) title += ": " + group;
      // Only the latest section is compared, so a group that comes back after another one opens a
      // second section with the same title. The test against first starts a section for each
      // category that has pictures and keeps back() off an empty list.
      if (sections.size() == first || sections.back().title != title)
        sections.push_back({title, {}, 0, 0, 0});
      sections.back().pictures.push_back(pic);
    }
  }
  for (Section& s : sections) {
    s.cell = CellSize(s.pictures);
    // A row of n cells has only n - 1 gaps, so one gap is added to the width before dividing:
    // (1800 - 32 + 8) / (104 + 8) gives 15 columns.
    s.columns = std::max(1, (kSheetWidth - 2 * kMargin + kGap) / (s.cell + kGap));
    // Rounds up, so 16 pictures in 15 columns take 2 rows.
    s.rows = (static_cast<int>(s.pictures.size()) + s.columns - 1) / s.columns;
    height += s.height();
  }
  // Mock-ups first, at half size: the set put together as the game does.
  std::vector<Image> previews = {ArtPreview::Stage(set, 0), ArtPreview::Stage(set, 6),
                                 ArtPreview::Stage(set, -1), ArtPreview::MergeBoard(set)};
  for (Image& preview : previews) preview = preview.Scaled(preview.width() / 2, preview.height() / 2);
  // The first preview's height stands for all of them, which holds because each mock-up is painted
  // at the same size.
  const int previewHeight = kHeaderHeight + previews.front().height() + kGap * 2;
  height += kMargin + previewHeight;
  Image sheet(kSheetWidth, height, Color::Hex(0x2b2140));
  DrawText(sheet, header, "the set at work", kMargin, kMargin + 6, kSheetWidth, Color::Hex(0xffe9a8));
  for (std::size_t i = 0; i < previews.size(); ++i) {
    sheet.Blit(previews[i], kMargin + static_cast<int>(i) * (previews[i].width() + 16),
               kMargin + kHeaderHeight);
  }
  int y = kMargin + previewHeight;
  for (const Section& s : sections) {
    std::string title = s.title + "  (" + std::to_string(s.pictures.size()) + ")";
    DrawText(sheet, header, title, kMargin, y + 6, kSheetWidth, Color::Hex(0xffe9a8));
    int top = y + kHeaderHeight;
    for (std::size_t i = 0; i < s.pictures.size(); ++i) {
      int col = static_cast<int>(i) % s.columns, row = static_cast<int>(i) / s.columns;
      int x = kMargin + col * (s.cell + kGap);
      int cy = top + row * (s.cell + kLabelHeight + kGap);
      DrawChecker(sheet, {x, cy, s.cell, s.cell});
      Image shown = Fit(s.pictures[i]->image, s.cell);
      sheet.Blit(shown, x + (s.cell - shown.width()) / 2, cy + (s.cell - shown.height()) / 2);
      DrawText(sheet, label, Label(*s.pictures[i]), x, cy + s.cell + 1, s.cell, Color::Hex(0xd9d2ea));
    }
    // Must be the same height that was summed before the sheet was made, or the later sections
    // would run off its end.
    y += s.height();
  }
  return sheet;
}

Status ArtGallery::Write(const ArtSet& set, const std::string& path) {
  if (set.size() == 0) return Error{"the art set is empty"};
  return Compose(set).SavePng(path);
}

Status ArtGallery::WriteGallery(const std::string& path) { return Write(ArtSet::Build(), path); }

}  // namespace Vellmora::content
