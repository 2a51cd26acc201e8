// The whole game played end to end, from the command line:
//
//   fennrick-bot --campaign [--hours H | --stages N] [--seed S] [--plot FILE.png] [--data-dir DIR] [--log]
//   fennrick-bot --soak N [--relaunch-every K] [--seed S] [--log]
//   fennrick-bot --monkey N [--seed S] [--from-stage N] [--log]
#include "tools/bot/CampaignCommand.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "content/campaign/CampaignBot.h"
#include "content/campaign/CampaignMonkey.h"
#include "engine/core/GameObject.h"  // DesktopAdvertService.h needs it whole
#include "engine/core/Log.h"
#include "game/services/AdvertService.h"
#include "game/services/AnalyticsKit.h"
#include "platform/DesktopAdvertService.h"
#include "platform/DesktopAnalyticsKit.h"

namespace fennrick::bot {

namespace {

constexpr const char* kUsage =
    "usage: fennrick-bot --campaign [--hours H | --stages N] [--seed S] [--band N] [--plot FILE.png] "
    "[--data-dir DIR] "
    "[--log]\n"
    "       fennrick-bot --soak N [--relaunch-every K] [--seed S] [--log]\n"
    "       fennrick-bot --monkey N [--seed S] [--from-stage N] [--log]\n";
constexpr const char* kHelp =
    "  --campaign          play the whole game from a fresh data folder through its screens, as a free "
    "player\n"
    "  --hours H           stop after H hours of play\n"
    "  --stages N          stop once stages 1 to N are cleared\n"
    "  --soak N            play N stages in one process, relaunching every few; check memory, objects, "
    "saves\n"
    "  --relaunch-every K  the soak's stages per launch (default 5)\n"
    "  --monkey N          N random taps, drags and back keys, services switched and relaunches at random\n"
    "  --from-stage N      the monkey's player starts at stage N with coins to spend\n"
    "  --seed S            the run's seed (default 1); a seed replays its run\n"
    "  --band N            stages per row of the table (default 10; 1 shows every stage)\n"
    "  --plot FILE.png     draw the stage reached against hours played and the tries per stage\n"
    "  --data-dir DIR      play in DIR (kept) instead of a temporary folder\n"
    "  --assets DIR        read the game's data files from DIR\n"
    "  --log               print every step of the player on the error output\n";

enum class Mode { Campaign, Soak, Monkey };

// What the command line asked for. A zero in hours, stages or fromStage means the option was not
// given, count is the soak's stages or the monkey's inputs, and a non-empty error means nothing
// may be played.
struct Options {
  Mode mode = Mode::Campaign;
  int count = 0;
  double hours = 0.0;
  int stages = 0;
  int relaunchEvery = 5;
  int fromStage = 0;
  int band = 10;
  std::uint32_t seed = 1;
  std::string plot;
  std::string dataDir;
  std::string assets;
  bool log = false;
  bool help = false;
  std::string error;
};

// The whole text has to be the number: "12x" stops at the x and fails, and so do an empty text, a
// leading space or plus sign, and a value too large for long long.
bool Whole(const std::string& text, long long& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// Parses into a wider type and checks the range first, so the cast to int loses nothing. On
// failure out keeps its value, which leaves the default in place.
bool Positive(const std::string& text, int& out) {
  long long v = 0;
  if (!Whole(text, v) || v < 1 || v > 100000000) return false;
  out = static_cast<int>(v);
  return true;
}

// The bounds also turn away what strtod accepts beyond plain numbers: infinity is not below
// 100000, and a comparison with NaN is false. Unlike Positive, this writes out even when it fails,
// so the result must be checked before out is used.
bool Hours(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end != text.c_str() && *end == '\0' && out > 0.0 && out < 100000.0;
}

// Reads the arguments from left to right and stops at the first error, so the message is about the
// earliest mistake. Options may come in any order, which is why the check on a pair of them waits
// until after the loop.
Options Parse(int argc, char** argv) {
  Options o;
  // Takes the next argument as the option's value and moves i past it, so the loop does not read
  // it as an option. In "--plot --log" the value was forgotten, and that is an error; a single
  // dash gets through, so "--soak -5" is refused later by the number check.
  auto value = [&](int& i, const std::string& name) -> std::string {
    if (i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0) {
      o.error = "option " + name + " needs a value";
      return "";
    }
    return argv[++i];
  };
  for (int i = 1; i < argc && o.error.empty(); ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--campaign") {
      // The last mode option given wins: "--soak 5 --campaign" plays a campaign and the count of 5
      // is not used.
      o.mode = Mode::Campaign;
    } else if (a == "--log") {
      o.log = true;
    } else if (a == "--soak" || a == "--monkey") {
      o.mode = a == "--soak" ? Mode::Soak : Mode::Monkey;
      const std::string v = value(i, a);
      // The error is looked at first here and in the branches below, so that "needs a value" is
      // not overwritten by a complaint about an empty text.
      if (o.error.empty() && !Positive(v, o.count)) o.error = a + " needs a count from 1, not '" + v + "'";
    } else if (a == "--hours") {
      const std::string v = value(i, a);
      if (o.error.empty() && !Hours(v, o.hours))
        o.error = "--hours needs a number of hours above 0, not '" + v + "'";
    } else if (a == "--stages") {
      const std::string v = value(i, a);
      if (o.error.empty() && !Positive(v, o.stages))
        o.error = "--stages needs a number of stages from 1, not '" + v + "'";
    } else if (a == "--relaunch-every") {
      const std::string v = value(i, a);
      if (o.error.empty() && !Positive(v, o.relaunchEvery))
        o.error = "--relaunch-every needs a number of stages from 1, not '" + v + "'";
    } else if (a == "--band") {
      const std::string v = value(i, a);
      if (o.error.empty() && !Positive(v, o.band))
        o.error = "--band needs a number of stages from 1, not '" + v + "'";
    } else if (a == "--from-stage") {
      const std::string v = value(i, a);
      if (o.error.empty() && !Positive(v, o.fromStage))
        o.error = "--from-stage needs a stage from 1, not '" + v + "'";
    } else if (a == "--seed") {
      const std::string v = value(i, a);
      long long s = 0;
      // The upper limit is the largest 32-bit value, so an accepted seed goes through the cast
      // below unchanged and two different seeds stay different.
      if (o.error.empty() && (!Whole(v, s) || s < 0 || s > 0xFFFFFFFFLL)) {
        o.error = "--seed needs a whole number from 0, not '" + v + "'";
      }
      o.seed = static_cast<std::uint32_t>(s);
    } else if (a == "--plot") {
      o.plot = value(i, a);
      std::error_code ec;
      const std::filesystem::path parent = std::filesystem::path(o.plot).parent_path();
      // Checked before the game is played, because the picture is drawn only at the end and hours
      // of play would come before the failure. A bare file name has an empty parent and means the
      // current folder, so it passes.
      if (o.error.empty() && !parent.empty() && !std::filesystem::is_directory(parent, ec))
        o.error = "--plot: the folder '" + parent.string() + "' does not exist";
    } else if (a == "--data-dir") {
      o.dataDir = value(i, a);
    } else if (a == "--assets") {
      o.assets = value(i, a);
      std::error_code ec;
      // The form taking an error code gives false for a path that cannot be looked at, where the
      // other form would throw.
      if (o.error.empty() && !std::filesystem::is_directory(o.assets, ec))
        o.error = "--assets needs an existing folder, not '" + o.assets + "'";
    } else {
      o.error = "unknown option '" + a + "'";
    }
  }
  // Each of the two sets where the run ends. Their defaults of 0 tell whether they were given,
  // since the parsers accept only values above 0.
  if (o.error.empty() && o.hours > 0.0 && o.stages > 0)
    o.error = "--hours and --stages cannot be given together";
  return o;
}

void PrintFaults(const std::vector<std::string>& faults) {
  for (const std::string& f : faults) std::printf("FAULT: %s\n", f.c_str());
}

// Plays both the campaign and the soak, which differ only in the two soak fields and the extra
// report at the end. The figures are read from the bot after Run, so it has to live until the last
// of them is printed.
int Campaign(const Options& o) {
  using Vellmora::content::CampaignBot;
  CampaignBot::Options co;
  co.dataDir = o.dataDir;
  co.assetsDir = o.assets;
  co.seed = o.seed;
  co.hours = o.hours;
  co.stages = o.stages;
  // A null log keeps the steps quiet. When asked for they go to the error output, apart from the
  // tables on the standard one.
  co.log = o.log ? stderr : nullptr;
  // Left at the bot's own defaults for a plain campaign, so --relaunch-every has no effect there.
  if (o.mode == Mode::Soak) {
    co.soak = o.count;
    co.relaunchEvery = o.relaunchEvery;
  }
  CampaignBot bot(co);
  const int status = bot.Run();
  bot.report().Print(stdout, o.band);
  std::printf(
      "\n%d stages cleared, %d boss dungeons; at most %d tries for one; %d relaunches, %d chests, %d clears"
      " doubled, %d continues, %d lesson steps, %d coin packs bought, %d free packs, %d unexpected screens"
      " handled\n",
      bot.report().stagesCleared(), bot.report().bossesCleared(), bot.report().mostTries(), bot.relaunches(),
      bot.chests(), bot.doubled(), bot.continues(), bot.lessons(), bot.packsBought(), bot.freePacks(),
      bot.strays());
  bot.ledger().Print(stdout);
  if (o.mode == Mode::Soak) bot.PrintSoak(stdout);
  // Drawn after the tables are printed, so a picture that cannot be written does not cost the
  // figures of the run.
  if (!o.plot.empty()) {
    std::string error;
    if (!bot.report().Plot(o.plot, &error)) {
      std::fprintf(stderr, "fennrick-bot: --plot: %s\n", error.c_str());
      return 1;
    }
  }
  PrintFaults(bot.faults());
  return status;
}

int Monkey(const Options& o) {
  using Vellmora::content::CampaignMonkey;
  CampaignMonkey::Options mo;
  mo.dataDir = o.dataDir;
  mo.assetsDir = o.assets;
  mo.seed = o.seed;
  mo.inputs = o.count;
  mo.startStage = o.fromStage;
  mo.log = o.log ? stderr : nullptr;
  // Hands the monkey each mode the desktop adverts offer, written as the service's name, a colon
  // and the mode, so a mode added to that service is picked up here without a change.
  for (const std::string& mode : Vellmora::DesktopAdvertService::Modes()) {
    mo.serviceModes.push_back(std::string(Vellmora::DesktopAdvertService::SERVICE) + ":" + mode);
  }
  CampaignMonkey monkey(mo);
  const int status = monkey.Run();
  std::fputs(monkey.Summary().c_str(), stdout);
  return status;
}

}  // namespace

// Looks at every argument, not just the first, so "--seed 3 --soak 10" is recognised too. The
// balancing report's main asks this before its own parsing, which knows none of these options and
// would refuse them.
bool IsCampaignCommand(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--campaign" || a == "--soak" || a == "--monkey") return true;
  }
  return false;
}

int RunCampaignCommand(int argc, char** argv) {
  const Options o = Parse(argc, argv);
  // Errors come before help: parsing goes on after --help, so "--help --nonsense" ends with 2 and
  // the usage, not with the help text.
  if (!o.error.empty()) {
    std::fprintf(stderr, "fennrick-bot: %s\n%s", o.error.c_str(), kUsage);
    return 2;
  }
  if (o.help) {
    std::printf("%s%s", kUsage, kHelp);
    return 0;
  }
  engine::Log::SetConsoleLevel(engine::Log::Level::Error);
  // The desktop's adverts and analytics, as the game has them.
  Vellmora::DesktopAdvertService adverts;
  Vellmora::DesktopAnalyticsKit analytics;
  // The services are locals of this function and are registered by address, so they have to
  // outlive the whole run.
  Vellmora::AdvertService::Set(&adverts);
  Vellmora::AnalyticsKit::Set(&analytics);
  const int status = o.mode == Mode::Monkey ? Monkey(o) : Campaign(o);
  // Both are unregistered before the return destroys them; otherwise the game's services would be
  // left pointing at dead objects.
  Vellmora::AnalyticsKit::Reset();
  Vellmora::AdvertService::Reset();
  return status;
}

}  // namespace fennrick::bot
