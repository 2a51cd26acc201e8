/*
 * Collects how a campaign playthrough went and turns it into a text table and a PNG chart. Try and
 * Continued add to per-stage records, which Entry creates on demand in separate lists for stages
 * and bosses. Try also hands its snapshot to Observe, which fills one row per hour played, so
 * snapshots have to arrive in order of time. Print and Plot only read those records, the hourly
 * rows and the last snapshot. Plot draws through the small Canvas helper, with NiceStep choosing
 * the distance between grid lines.
 */
#include "content/campaign/CampaignReport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/RgbImage.h"

namespace Vellmora::content {

namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

constexpr Rgb kBackground{250, 250, 246};
constexpr Rgb kAxis{60, 60, 60};
constexpr Rgb kGrid{222, 222, 214};
constexpr Rgb kStageLine{40, 110, 200};
constexpr Rgb kBossMark{200, 60, 50};
constexpr Rgb kTriesBar{230, 150, 40};

// Digits 0-9 in 3 x 5 cells, a row per 3 bits (top first).
constexpr std::uint16_t kDigits[10] = {0x7B6F, 0x2C97, 0x73E7, 0x73CF, 0x5BC9,
                                       0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF};

// Holds the image by reference, so the image must outlive it. All drawing ends in Dot, whose
// bounds check lets boxes, lines and digits run over the edge and simply be cut off.
class Canvas {
 public:
  explicit Canvas(engine::RgbImage& image) : image_(image) {}
  void Dot(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
    std::uint8_t* p = image_.Row(y) + x * 3;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
  }
  // Both corners are included and may come in either order: 3 to 5 fills three pixels.
  void Box(int x0, int y0, int x1, int y1, Rgb c) {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) Dot(x, y, c);
  }
  void Line(int x0, int y0, int x1, int y1, Rgb c, int width = 1) {
    // One step per pixel of the longer side leaves no gaps in the line. The minimum of 1 keeps the
    // divisions below valid when both ends are the same point.
    const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    for (int i = 0; i <= steps; ++i) {
      const int x = x0 + (x1 - x0) * i / steps;
      const int y = y0 + (y1 - y0) * i / steps;
      // The halves are split so that the stroke is exactly width pixels: 3 covers x-1 to x+1, 2
      // covers x-1 to x, 1 covers x alone.
      Box(x - width / 2, y - width / 2, x + (width - 1) / 2, y + (width - 1) / 2, c);
    }
  }
  // A whole number in the digit cells, scaled; x, y is its top left.
  void Number(int x, int y, long long value, Rgb c, int scale = 2) {
    const std::string text = std::to_string(value);
    for (char ch : text) {
      // Each character indexes the digit table, so value must be zero or more; a minus sign has no
      // entry.
      const std::uint16_t bits = kDigits[ch - '0'];
      // Bit 14 is the top left cell and bit 0 the bottom right, hence the countdown from 14.
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if ((bits >> (14 - row * 3 - col)) & 1)
            Box(x + col * scale, y + row * scale, x + col * scale + scale - 1, y + row * scale + scale - 1,
                c);
      // Three cells of digit and one blank, 8 pixels at scale 2.
      x += 4 * scale;
    }
  }

 private:
  engine::RgbImage& image_;
};

// Rounds range / marks up to 1, 2, 5 or 10 times a power of ten: 130 over 8 marks gives 16.25,
// power 10, so 20. The result is at least 1, which the grid loops rely on to advance.
long long NiceStep(double range, int marks) {
  const double raw = std::max(1.0, range / marks);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    if (m * power >= raw) return static_cast<long long>(m * power);
  }
  return static_cast<long long>(10.0 * power);
}

}  // namespace

// Numbers start at 1, and callers must check that first. Growing the list leaves default entries
// for skipped numbers and can invalidate references returned earlier.
CampaignReport::Stage& CampaignReport::Entry(int number, bool boss) {
  std::vector<Stage>& list = boss ? bosses_ : stages_;
  if (static_cast<int>(list.size()) < number) list.resize(static_cast<std::size_t>(number));
  Stage& s = list[static_cast<std::size_t>(number - 1)];
  s.number = number;
  s.boss = boss;
  return s;
}

void CampaignReport::Try(int number, bool boss, double playSeconds, bool cleared, const Snapshot& now) {
  if (number < 1) return;
  Stage& s = Entry(number, boss);
  // Replays of a stage already won (after the last stage) count apart.
  if (s.cleared) return;
  // The return above means a cleared entry never changes here again, so atClear stays the snapshot
  // of the first clear.
  ++s.tries;
  s.playSeconds += playSeconds;
  if (cleared) {
    s.cleared = true;
    s.atClear = now;
  }
  Observe(now);
}

void CampaignReport::Continued(int number, bool boss) {
  if (number >= 1) ++Entry(number, boss).continues;
}

// After a jump from 1.9 to 4.2 hours, rows 2, 3 and 4 are all copies of the snapshot at 1.9. That
// is why last_ is replaced only after the loop.
void CampaignReport::Observe(const Snapshot& now) {
  // An hour's row is the player as last seen before the hour ended.
  while (static_cast<double>(hours_.size() + 1) <= now.hours) {
    Snapshot row = last_;
    row.hours = static_cast<double>(hours_.size() + 1);
    hours_.push_back(row);
  }
  last_ = now;
}

// Counts the unbroken run from stage 1: with 1, 2 and 4 cleared the answer is 2. bossesCleared
// counts clears wherever they stand.
int CampaignReport::stagesCleared() const {
  int n = 0;
  while (n < static_cast<int>(stages_.size()) && stages_[static_cast<std::size_t>(n)].cleared) ++n;
  return n;
}

int CampaignReport::bossesCleared() const {
  int n = 0;
  for (const Stage& s : bosses_) n += s.cleared ? 1 : 0;
  return n;
}

int CampaignReport::mostTries() const {
  int most = 0;
  for (const Stage& s : stages_) most = std::max(most, s.tries);
  for (const Stage& s : bosses_) most = std::max(most, s.tries);
  return most;
}

// band is the number of stages summed in one row and must be at least 1, as the loop advances by
// it.
void CampaignReport::Print(std::FILE* out, int band) const {
  std::fprintf(out, "hour  stage  bosses  levels P/S/R/H  skills  coins  jewels\n");
  auto row = [out](const char* label, const Snapshot& s) {
    std::fprintf(out, "%4s  %5d  %6d  %14s  %6s  %5lld  %6lld\n", label, s.stage, s.bosses,
                 (std::to_string(s.levels[0]) + "/" + std::to_string(s.levels[1]) + "/" +
                  std::to_string(s.levels[2]) + "/" + std::to_string(s.levels[3]))
                     .c_str(),
                 (std::to_string(s.skills[0]) + "/" + std::to_string(s.skills[1]) + "/" +
                  std::to_string(s.skills[2]) + "/" + std::to_string(s.skills[3]))
                     .c_str(),
                 s.coins, s.jewels);
  };
  for (const Snapshot& h : hours_) row(std::to_string(static_cast<int>(h.hours)).c_str(), h);
  char end[32];
  std::snprintf(end, sizeof end, "%.1f", last_.hours);
  row(end, last_);

  std::fprintf(
      out, "\nstages    cleared  tries mean/max  continues  min/stage  cleared by (h)  levels at clear\n");
  for (std::size_t first = 0; first < stages_.size(); first += static_cast<std::size_t>(band)) {
    // The last band may be short: 45 stages in bands of 20 end with 41-45, averaged over 5.
    const std::size_t last = std::min(stages_.size(), first + static_cast<std::size_t>(band));
    int cleared = 0, tries = 0, most = 0, continues = 0;
    double seconds = 0.0, clearedBy = 0.0;
    const Snapshot* lastClear = nullptr;
    for (std::size_t i = first; i < last; ++i) {
      const Stage& s = stages_[i];
      cleared += s.cleared ? 1 : 0;
      tries += s.tries;
      most = std::max(most, s.tries);
      continues += s.continues;
      seconds += s.playSeconds;
      // Later stages overwrite earlier ones, so the row shows the highest cleared stage of the
      // band.
      if (s.cleared) {
        clearedBy = s.atClear.hours;
        lastClear = &s.atClear;
      }
    }
    const double n = static_cast<double>(last - first);
    std::string levels = "-";
    if (lastClear != nullptr) {
      levels = std::to_string(lastClear->levels[0]) + "/" + std::to_string(lastClear->levels[1]) + "/" +
               std::to_string(lastClear->levels[2]) + "/" + std::to_string(lastClear->levels[3]);
    }
    std::fprintf(out, "%3zu-%-4zu  %3d/%-3.0f  %6.1f/%-5d  %9d  %9.1f  %14.1f  %s\n", first + 1, last,
                 cleared, n, tries / n, most, continues, seconds / 60.0 / n, clearedBy, levels.c_str());
  }
  // The stages that took the most tries, hardest first.
  std::vector<const Stage*> hardest;
  for (const Stage& s : stages_) {
    if (s.tries > 1) hardest.push_back(&s);
  }
  // The stable sort keeps stages with equal tries in stage order.
  std::stable_sort(hardest.begin(), hardest.end(),
                   [](const Stage* a, const Stage* b) { return a->tries > b->tries; });
  if (hardest.size() > 8) hardest.resize(8);
  std::fprintf(out, "most tries:");
  for (const Stage* s : hardest) std::fprintf(out, " stage %d (%d)", s->number, s->tries);
  std::fprintf(out, "%s\n", hardest.empty() ? " none above one" : "");
  if (!bosses_.empty()) {
    std::fprintf(out, "\ndungeon  cleared  tries  min  cleared by (h)  at stage  levels at clear\n");
    for (const Stage& s : bosses_) {
      // Skips entries that exist only because a higher dungeon number grew the list, or that have
      // a continue but no finished try.
      if (s.tries == 0) continue;
      const Snapshot& a = s.atClear;
      std::fprintf(out, "%7d  %7s  %5d  %4.1f  %14.1f  %8d  %d/%d/%d/%d\n", s.number,
                   s.cleared ? "yes" : "no", s.tries, s.playSeconds / 60.0, s.cleared ? a.hours : 0.0,
                   s.cleared ? a.stage : 0, a.levels[0], a.levels[1], a.levels[2], a.levels[3]);
    }
  }
}

bool CampaignReport::Plot(const std::string& path, std::string* error) const {
  constexpr int kWidth = 960, kHeight = 720;
  constexpr int kLeft = 70, kRight = 20, kTop = 20, kSplit = 470, kGap = 50, kBottom = 40;
  engine::RgbImage image(kWidth, kHeight);
  Canvas c(image);
  c.Box(0, 0, kWidth - 1, kHeight - 1, kBackground);

  // Above: the stage reached against the hours played.
  const double maxHours = std::max(1.0, last_.hours);
  int maxStage = 1;
  for (const Snapshot& h : hours_) maxStage = std::max(maxStage, h.stage);
  maxStage = std::max(maxStage, last_.stage);
  const int plotW = kWidth - kLeft - kRight;
  const int topH = kSplit - kTop;
  // Hours run from x = 70 to 940. Stages run upwards, so sy subtracts: stage 0 is at y = 470 and
  // maxStage at 20.
  auto hx = [&](double hours) { return kLeft + static_cast<int>(hours / maxHours * plotW); };
  auto sy = [&](double stage) { return kSplit - static_cast<int>(stage / maxStage * topH); };
  const long long hourStep = NiceStep(maxHours, 10);
  for (long long h = 0; h <= static_cast<long long>(maxHours); h += hourStep) {
    c.Line(hx(static_cast<double>(h)), kTop, hx(static_cast<double>(h)), kSplit, kGrid);
    c.Number(hx(static_cast<double>(h)) - 4, kSplit + 6, h, kAxis);
  }
  const long long stageStep = NiceStep(maxStage, 8);
  for (long long s = 0; s <= maxStage; s += stageStep) {
    c.Line(kLeft, sy(static_cast<double>(s)), kLeft + plotW, sy(static_cast<double>(s)), kGrid);
    c.Number(8, sy(static_cast<double>(s)) - 5, s, kAxis);
  }
  // The climb, from each stage's clear.
  int px = hx(0.0), py = sy(1.0);
  for (const Stage& s : stages_) {
    if (!s.cleared) continue;
    // Clearing stage n puts the player on n + 1. The line runs level to the time of the clear,
    // then straight up: with maxStage 9, clearing stage 4 lifts it from y = 270 to 220.
    const int x = hx(s.atClear.hours), y = sy(s.number + 1);
    c.Line(px, py, x, py, kStageLine, 3);
    c.Line(x, py, x, y, kStageLine, 3);
    px = x;
    py = y;
  }
  // Carries the last height on to the present, so time spent stuck shows as a flat end.
  c.Line(px, py, hx(maxHours), py, kStageLine, 3);
  for (const Stage& b : bosses_) {
    if (!b.cleared) continue;
    c.Box(hx(b.atClear.hours) - 4, sy(b.atClear.stage) - 4, hx(b.atClear.hours) + 4, sy(b.atClear.stage) + 4,
          kBossMark);
  }
  c.Line(kLeft, kTop, kLeft, kSplit, kAxis, 2);
  c.Line(kLeft, kSplit, kLeft + plotW, kSplit, kAxis, 2);

  // Below: tries per stage.
  const int barTop = kSplit + kGap, barBottom = kHeight - kBottom;
  const int stages = std::max(1, static_cast<int>(stages_.size()));
  int most = 1;
  for (const Stage& s : stages_) most = std::max(most, s.tries);
  auto bx = [&](int stage) { return kLeft + (stage - 1) * plotW / stages; };
  // Scaled so that the stage with the most tries fills the full 160 pixels; with most at 4, one
  // try is 40 high.
  auto ty = [&](int tries) { return barBottom - tries * (barBottom - barTop) / most; };
  for (int t = 0; t <= most; t += static_cast<int>(NiceStep(most, 5))) {
    c.Line(kLeft, ty(t), kLeft + plotW, ty(t), kGrid);
    c.Number(8, ty(t) - 5, t, kAxis);
  }
  for (const Stage& s : stages_) {
    if (s.tries == 0) continue;
    // Leaves a small gap before the next bar. With many stages the slots get narrower than the
    // gap, and the max keeps each bar at least one pixel wide.
    c.Box(bx(s.number), ty(s.tries), std::max(bx(s.number), bx(s.number + 1) - 2), barBottom, kTriesBar);
  }
  const long long labelStep = NiceStep(stages, 10);
  // Starts at labelStep rather than 0 because there is no stage 0.
  for (long long s = labelStep; s <= stages; s += labelStep)
    c.Number(bx(static_cast<int>(s)) - 4, barBottom + 6, s, kAxis);
  c.Line(kLeft, barTop, kLeft, barBottom, kAxis, 2);
  c.Line(kLeft, barBottom, kLeft + plotW, barBottom, kAxis, 2);
  return image.SavePng(path, error);
}

}  // namespace Vellmora::content
