/*
 * Turns the argument list into a CommandLine and reports problems as text in its error field
 * rather than throwing or exiting. Parse walks the arguments once, storing values and checking
 * each on its own, and stops at the first one it cannot accept. Only when that walk leaves error
 * empty does Settle look at the options together, refuse contradictions and derive the backend.
 * Callers must therefore look at error before using the other fields, which may be half filled
 * after a failure. File and folder checks only query the disk.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace fennrick {

namespace {
// A phone's screen, in pixels, on either side.
constexpr int kMinScreen = 64;
// Both limits are inclusive, and --window is held to them as well as --screen.
constexpr int kMaxScreen = 8192;

// Accepts text only when the whole of it is one number that fits T: "12" passes, while "12x", "
// 12" and "+12" fail. The pointer check is what catches "12x", since from_chars happily reads the
// 12 and stops; out has then already been overwritten, so a caller must not use it after false.
// For an unsigned T a minus sign fails too.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// An option where a value should be is a forgotten value, not a file named "--data-dir".
// A negative number is not an option: the number checks refuse it with their own message.
bool LooksLikeOption(const std::string& text) { return text.rfind("--", 0) == 0 || text == "-h"; }

// Why a file cannot be written at path, or empty when it can be tried. Nothing is created:
// a mistyped folder is reported instead of growing folders anywhere.
std::string FileProblem(const std::string& option, const std::string& path) {
  namespace fs = std::filesystem;
  // The error_code overloads keep a failed query from throwing. The code itself is not read: a
  // path that cannot be queried counts as missing, or as not a folder.
  std::error_code ec;
  if (path.empty()) return option + " needs a file name";
  const fs::path file(path);
  // A path ending in a separator, such as "shots/", has no file name part and is refused even when
  // no such folder exists.
  if (!file.has_filename() || fs::is_directory(file, ec)) {
    return option + " needs a file name; '" + path + "' is a folder";
  }
  const fs::path parent = file.parent_path();
  // A bare name such as "out.png" has no parent and goes to the current folder, so there is
  // nothing further to check.
  if (parent.empty()) return {};
  if (!fs::exists(parent, ec)) return option + ": the folder '" + parent.string() + "' does not exist";
  if (!fs::is_directory(parent, ec)) return option + ": '" + parent.string() + "' is not a folder";
  return {};
}

// Why a folder cannot be made at path, or empty. A missing folder is made by the game,
// but not through a file standing where a folder should be.
std::string FolderProblem(const std::string& option, const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path existing(path);
  // Climbs to the nearest ancestor that exists. For "saves/a/b" with only saves present it tries
  // b, then a, and stops at saves. A relative path with no existing part ends up empty, which
  // counts as no problem.
  while (!existing.empty() && !fs::exists(existing, ec)) {
    // A root is its own parent, so without this break a root that does not exist would keep the
    // loop running forever.
    if (existing == existing.parent_path()) break;
    existing = existing.parent_path();
  }
  // The message names the ancestor that blocks the way, not the path as typed: for
  // "notes.txt/saves" it is "notes.txt" that is reported.
  if (!existing.empty() && fs::exists(existing, ec) && !fs::is_directory(existing, ec)) {
    return option + " needs a folder; '" + existing.string() + "' is a file";
  }
  return {};
}
}  // namespace

// A repeated option simply overwrites the earlier value, so the last one wins. Each failing branch
// sets error and breaks out of the loop; --help does not stop the walk, so a bad option after it
// is still reported.
CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLine cl;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the value of the current option and moves i past it, so the loop
    // does not read it again as an option. On failure it has already set error, and the caller
    // only needs to break. An empty string counts as a value here; the branches that cannot use
    // one refuse it themselves.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        cl.error = "option " + a + " needs a value";
        return false;
      }
      if (LooksLikeOption(args[i + 1])) {
        cl.error = "option " + a + " needs a value, not the option '" + args[i + 1] + "'";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--frames") {
      if (!value(v)) break;
      // Zero frames is a valid request. Negative counts must be refused because -1 in this field
      // means that the option was not given.
      if (!ParseNumber(v, cl.frames) || cl.frames < 0) {
        cl.error = "--frames needs a whole number of frames, not '" + v + "'";
        break;
      }
    } else if (a == "--seed") {
      if (!value(v)) break;
      // The field's unsigned 32-bit type sets the range: 4294967296 overflows and "-1" does not
      // parse, so both end here.
      if (!ParseNumber(v, cl.seed)) {
        cl.error = "--seed needs a whole number from 0 to 4294967295, not '" + v + "'";
        break;
      }
      // Zero is both a legal seed and the field's default, so only this flag tells --seed 0 from
      // no seed at all.
      cl.seedGiven = true;
    } else if (a == "--data-dir") {
      if (!value(cl.dataDir)) break;
      // FolderProblem finds nothing wrong with an empty path, so it has to be caught first.
      if (cl.dataDir.empty()) {
        cl.error = "--data-dir needs a folder";
        break;
      }
      // The check's result goes straight into error. That loses nothing, because error is still
      // empty whenever the loop gets this far, and an empty result leaves it so.
      if (cl.error = FolderProblem(a, cl.dataDir); !cl.error.empty()) break;
    } else if (a == "--assets") {
      if (!value(cl.assetsDir)) break;
      std::error_code ec;
      // Unlike the data folder, this one must already exist. An empty value fails the same test.
      if (!std::filesystem::is_directory(cl.assetsDir, ec)) {
        cl.error = "--assets needs an existing folder of the game's data files, not '" + cl.assetsDir + "'";
        break;
      }
    } else if (a == "--backend") {
      if (!value(v)) break;
      if (v == "window") {
        cl.backend = Backend::Window;
      } else if (v == "offscreen") {
        cl.backend = Backend::Offscreen;
      } else if (v == "null") {
        cl.backend = Backend::Null;
      } else {
        cl.error = "--backend takes window, offscreen or null, not '" + v + "'";
        break;
      }
      // Window is also the default, so Settle needs this flag to tell an explicit --backend window
      // from no choice.
      cl.backendGiven = true;
    } else if (a == "--screenshot") {
      if (!value(cl.screenshot)) break;
      if (cl.error = FileProblem(a, cl.screenshot); !cl.error.empty()) break;
    } else if (a == "--stage") {
      if (!value(v)) break;
      // Zero stands for no stage chosen and cannot be asked for. The upper end is not known here;
      // GameHost::RunStage compares it with the session's stage count.
      if (!ParseNumber(v, cl.stage) || cl.stage < 1) {
        cl.error = "--stage needs a stage number from 1, not '" + v + "'";
        break;
      }
    } else if (a == "--boss") {
      if (!value(v)) break;
      if (!ParseNumber(v, cl.boss) || cl.boss < 1) {
        cl.error = "--boss needs a boss dungeon number from 1, not '" + v + "'";
        break;
      }
    } else if (a == "--script") {
      if (!value(cl.script)) break;
      // Only the name is checked here. The file is opened and parsed later, by GameHost::RunStage.
      if (cl.script.empty()) {
        cl.error = "--script needs a file name";
        break;
      }
    } else if (a == "--bot") {
      cl.bot = true;
    } else if (a == "--monkey") {
      if (!value(v)) break;
      if (!ParseNumber(v, cl.monkey) || cl.monkey < 1) {
        cl.error = "--monkey needs a count of inputs from 1, not '" + v + "'";
        break;
      }
    } else if (a == "--demo") {
      cl.demo = true;
    } else if (a == "--gallery") {
      if (!value(cl.gallery)) break;
      if (cl.error = FileProblem(a, cl.gallery); !cl.error.empty()) break;
    } else if (a == "--screen") {
      if (!value(v)) break;
      const std::size_t x = v.find('x');
      // The test for a missing x must come first, as the substr calls rely on its position.
      // "1080x2340" splits at index 4 into 1080 and 2340; "1080x" fails on the empty second half,
      // and "1080x2340x1" because "2340x1" is not wholly a number.
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), cl.screenWidth) ||
          !ParseNumber(v.substr(x + 1), cl.screenHeight) || cl.screenWidth < kMinScreen ||
          cl.screenHeight < kMinScreen || cl.screenWidth > kMaxScreen || cl.screenHeight > kMaxScreen) {
        cl.error = "--screen needs a size in pixels such as 1080x2340 (each side " +
                   std::to_string(kMinScreen) + " to " + std::to_string(kMaxScreen) + "), not '" + v + "'";
        break;
      }
    } else if (a == "--window") {
      if (!value(v)) break;
      const std::size_t x = v.find('x');
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), cl.windowWidth) ||
          !ParseNumber(v.substr(x + 1), cl.windowHeight) || cl.windowWidth < kMinScreen ||
          cl.windowHeight < kMinScreen || cl.windowWidth > kMaxScreen || cl.windowHeight > kMaxScreen) {
        cl.error = "--window needs a size in points such as 540x960, not '" + v + "'";
        break;
      }
    } else if (a == "--open-links") {
      cl.openLinks = true;
    } else if (a == "--services") {
      if (!value(cl.services)) break;
      std::error_code ec;
      // Checks only that a regular file is there; its contents are read when the services are set
      // up.
      if (!std::filesystem::is_regular_file(cl.services, ec)) {
        cl.error = "--services needs a JSON file of service modes, not '" + cl.services + "'";
        break;
      }
    } else if (a == "--content-server") {
      if (!value(cl.contentServer)) break;
      const std::string& u = cl.contentServer;
      const bool scheme =
          u.rfind("http://", 0) == 0 || u.rfind("https://", 0) == 0 || u.rfind("file:///", 0) == 0;
      // The scheme match is case-sensitive and anchored at the start, and file needs all three
      // slashes. Blanks and line breaks are refused anywhere in the address.
      if (!scheme || u.find_first_of(" \t\r\n") != std::string::npos) {
        cl.error = "--content-server needs an http://, https:// or file:/// address, not '" + u + "'";
        break;
      }
      // Guarantees a trailing slash, so an address ending in "data" is stored ending in "data/".
      // The scheme test above ensures there is a last character to look at.
      if (u.back() != '/') cl.contentServer += '/';
    } else if (a == "--lang") {
      if (!value(cl.language)) break;
      if (cl.language != "ko" && cl.language != "en") {
        cl.error = "--lang takes ko or en, not '" + cl.language + "'";
        break;
      }
    } else {
      cl.error = "unknown option '" + a + "'";
      break;
    }
  }
  // Skipped after a failure, since Settle would judge half-read options and could replace the
  // first error with a misleading one.
  if (cl.error.empty()) Settle(cl);
  return cl;
}

// Fills in the backend the other options imply and rejects combinations that contradict.
void CommandLine::Settle(CommandLine& cl) {
  // The bot needs a stage to play; the first one unless told.
  if (cl.stage > 0 && cl.boss > 0) {
    cl.error = "--stage and --boss each start a stage; give one of them";
    return;
  }
  // With a script the stage is left at 0, because the script decides when a stage is played.
  if (cl.bot && cl.stage == 0 && cl.boss == 0 && cl.script.empty()) cl.stage = 1;
  if (cl.monkey > 0) {
    // Headless here means the option itself was typed: it is not derived from the backend until
    // the end of this function, so --backend null alone is not enough. A valid run does not return
    // but goes on to have its backend settled below.
    if (!cl.headless || cl.bot || !cl.script.empty() || cl.stage > 0 || cl.boss > 0 ||
        !cl.screenshot.empty() || cl.frames >= 0 || cl.demo || !cl.gallery.empty()) {
      cl.error =
          "--monkey plays the whole game headless by itself; give it with --headless (and --seed, "
          "--data-dir, --assets, --services) only";
      return;
    }
  }
  // Frames at 0 or above means --frames was given, so even --frames 0 conflicts with a script.
  if (!cl.script.empty() && (!cl.screenshot.empty() || cl.frames >= 0 || cl.demo || !cl.gallery.empty())) {
    cl.error =
        "--script runs until its script ends; take pictures with its screenshot command instead of "
        "--screenshot, --frames, --demo or --gallery";
    return;
  }
  if (!cl.screenshot.empty()) {
    // Only a backend that was asked for can conflict; the default Window is silently replaced.
    if (cl.backendGiven && cl.backend != Backend::Offscreen) {
      cl.error = std::string("--screenshot draws offscreen; it cannot be used with --backend ") +
                 BackendName(cl.backend);
      return;
    }
    // Returning here skips the --screen rule below, so --screenshot with --screen works without
    // --headless.
    cl.backend = Backend::Offscreen;
    cl.headless = true;
    return;
  }
  // Passes with --headless, or with an explicit offscreen or null backend. On its own --screen
  // would mean a window, and is refused.
  if (cl.screenWidth > 0 && !cl.headless && !(cl.backendGiven && cl.backend != Backend::Window) &&
      cl.screenshot.empty()) {
    cl.error = "--screen sets the size of a headless screen; use it with --headless or --backend offscreen";
    return;
  }
  if (cl.headless && cl.backendGiven && cl.backend == Backend::Window) {
    cl.error = "--headless cannot be used with --backend window";
    return;
  }
  // These two lines run in this order so that headless is true exactly when the backend is not
  // Window. Plain --headless picks Null; --backend offscreen skips the first line and turns
  // headless on in the second.
  if (!cl.backendGiven && cl.headless) cl.backend = Backend::Null;
  if (cl.backend != Backend::Window) cl.headless = true;
}

// Gives back the same words --backend accepts, so an error can quote the option as typed.
const char* CommandLine::BackendName(Backend backend) {
  switch (backend) {
    case Backend::Window:
      return "window";
    case Backend::Offscreen:
      return "offscreen";
    case Backend::Null:
      return "null";
  }
  // Reached only by a value outside the enumerators. The switch has no default, which lets
  // compilers warn when a new backend is not handled.
  return "window";
}

// The text is kept by hand beside the chain in Parse: a new option, default or limit has to be
// changed in both.
std::string CommandLine::Usage() {
  return "usage: fennrick [options]\n"
         "  --headless         run without a window (draws nothing unless --backend offscreen)\n"
         "  --backend KIND     window (default), offscreen (software, no display) or null\n"
         "  --frames N         run N frames, then quit (without a window: 1 unless given)\n"
         "  --screenshot FILE  draw offscreen and save the last frame as a PNG file\n"
         "  --data-dir DIR     keep saved games and settings in DIR\n"
         "  --assets DIR       read the game's data files from DIR\n"
         "  --seed N           fix the random seed (for reproducible runs)\n"
         "  --stage N          play normal stage N instead of the one reached (aim by dragging)\n"
         "  --boss N           play boss dungeon N, open or not\n"
         "  --monkey N         (with --headless) N random taps, drags and back keys on the whole\n"
         "                     game with its services switching modes; exits 1 at a broken invariant\n"
         "  --bot              let the bot play the stage; headless, it plays to the end and\n"
         "                     prints the outcome, the game time and the balls thrown\n"
         "                     (with --script: the bot aims whenever a stage is played)\n"
         "  --script FILE      play a session script against the game (headless or in a window);\n"
         "                     exit 0 when it ends, 1 at the first command that fails\n"
         "  --gallery FILE     write a contact sheet of every picture of the game as PNG, then quit\n"
         "  --demo             show the renderer's demo scene instead of the game\n"
         "  --screen WxH       headless or offscreen: a screen of W x H pixels (a phone's, e.g. 1080x2340)\n"
         "  --window WxH       the window's size at start (450x800 unless given)\n"
         "  --open-links       open store and web links in the browser (otherwise they are only logged)\n"
         "  --services FILE    how the desktop services behave, e.g. {\"adverts\": \"no_fill\"} (README "
         "\"Services\")\n"
         "  --content-server URL  read the tables from data bundles fetched from URL (http://, https://,\n"
         "                     file:///); the plain data files when it cannot be reached (README \"Data "
         "bundles\")\n"
         "  --lang ko|en       override the device language\n"
         "  --help             show this help\n";
}

}  // namespace fennrick
