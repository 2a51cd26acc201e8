/*
 * Turns the text of a session script into a list of ScriptCommand values, or into one message
 * naming the line that stopped it. ParseFile checks and loads a file, then hands its text to
 * Parse, which goes line by line: StripComment cuts the comment, Split makes words, and a
 * LineReader picks a handler by the first word and fills the command in place. Handlers answer
 * with a string: empty means good, anything else is the reason, to which Parse adds the line
 * number. Nothing here looks at the scene, so a path that names no object is found out when the
 * line runs.
 */
#include "content/script/ScriptParser.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "game/merge/MergeInventory.h"

namespace Vellmora::content {

namespace {

using Verb = ScriptCommand::Verb;

// A script is a page of commands; anything this large is not one.
constexpr std::uintmax_t kMaxScriptBytes = 1u << 20;
constexpr double kDefaultUntilSeconds = 10.0;
constexpr double kDefaultDragSeconds = 0.5;
// Headless, game time costs real time frame by frame: an hour is longer than
// any session needs, and more would hold a run up for good.
constexpr double kMaxGameSeconds = 3600.0;
constexpr int kMaxFrames = 216000;  // an hour at 60 frames a second
// Wall-clock jumps stay within a century, so dates worked out from them stay real.
constexpr double kMaxClockSeconds = 100.0 * 365.25 * 24.0 * 3600.0;

// Splits at spaces; "double quotes" keep spaces inside one word. False on an unclosed quote.
bool Split(const std::string& line, std::vector<std::string>& words) {
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    // Spaces at the end of a line leave nothing to read; without this stop "quit " would gain an
    // empty second word and be refused.
    if (i >= line.size()) break;
    std::string word;
    if (line[i] == '"') {
      const std::size_t close = line.find('"', i + 1);
      if (close == std::string::npos) return false;
      word = line.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
    }
    // An empty pair of quotes gives an empty word, which is how expect-pref can ask for an empty
    // value.
    words.push_back(std::move(word));
  }
  return true;
}

// Drops a comment: '#' at the start of a word, outside quotes.
std::string StripComment(const std::string& line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    // Since '#' must open the line or follow a space, 'tap Item#2' stays whole while 'tap Item #2'
    // is cut after Item.
    if (!quoted && line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
      return line.substr(0, i);
  }
  return line;
}

// The whole word must be one number. '1.5s' is refused although out already holds 1.5, so callers
// must go by the answer and not by out. '+5' is refused too, as from_chars takes no plus sign, and
// isfinite turns away inf and nan, which from_chars does read.
bool Number(const std::string& word, double& out) {
  if (word.empty()) return false;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// '30' passes; '30.0' and a value too large for an int do not. Negative numbers pass, so the
// caller has to check the range.
bool Whole(const std::string& word, int& out) {
  if (word.empty()) return false;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// The boards as scripts name them, in the order of the game's kinds.
constexpr const char* kBoardKinds[] = {"power", "speed", "rateoffire", "hp"};
constexpr const char* kBoardKindList = "power, speed, rateoffire or hp";

// The index becomes ScriptPoint::kind, which the runner casts to E_Ability and uses to index its
// own names, so the order of kBoardKinds must match both. An unknown word gives -1.
int BoardKind(const std::string& word) {
  for (int i = 0; i < 4; ++i) {
    if (word == kBoardKinds[i]) return i;
  }
  return -1;
}

// Empty parts are kept: 'tile:hp::3' gives four parts, the third empty, which Whole then refuses.
// There is at least one part even without a colon, so parts[0] can be read unchecked.
std::vector<std::string> SplitColons(const std::string& word) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t colon; (colon = word.find(':', start)) != std::string::npos; start = colon + 1)
    parts.push_back(word.substr(start, colon - start));
  parts.push_back(word.substr(start));
  return parts;
}

// "tile:KIND:ROW:COLUMN" or "slot:KIND" into a point; "" when the word is
// neither, or why it is a bad one.
std::string BoardPoint(const std::string& word, ScriptPoint& point, bool& isBoard) {
  // isBoard tells the caller what an empty answer means: false, try the word as something else;
  // true, the point is filled in. It is true with an error as well.
  isBoard = word.starts_with("tile:") || word.starts_with("slot:");
  if (!isBoard) return "";
  const std::vector<std::string> parts = SplitColons(word);
  if (parts[0] == "slot") {
    if (parts.size() != 2) return "a slot is 'slot:KIND', not '" + word + "'";
    point.board = ScriptPoint::Board::Slot;
  } else {
    if (parts.size() != 4) return "a tile is 'tile:KIND:ROW:COLUMN', not '" + word + "'";
    point.board = ScriptPoint::Board::Tile;
    // Both numbers must parse before IsOverArea sees them. 'tile:hp:2:3' gives row 2 and column 3;
    // the row counts across the board and the column up it, hence the HORI count as the limit for
    // rows.
    if (!Whole(parts[2], point.row) || !Whole(parts[3], point.column) ||
        MergeInventory::IsOverArea(point.row, point.column)) {
      return "'" + word + "' is off the board: rows go 0 to " +
             std::to_string(MergeInventory::MERGE_HORI_TILE_COUNT - 1) + ", columns 0 to " +
             std::to_string(MergeInventory::MERGE_VERT_TILE_COUNT - 1);
    }
  }
  point.kind = BoardKind(parts[1]);
  if (point.kind < 0) return "the board '" + parts[1] + "' is not " + kBoardKindList;
  return "";
}

// One line's words into a command, or why not.
class LineReader {
 public:
  // The words must not be empty, as Read takes the first one as the verb; Parse skips lines
  // without words. The command is filled through a reference and has to outlive the reader.
  LineReader(std::vector<std::string> words, ScriptCommand& command)
      : words_(std::move(words)), c_(command) {}

  // A command refused halfway may already hold some fields; Parse drops it. A new verb needs a
  // line here, a case in the runner's Begin and a mention in Summary.
  std::string Read() {
    const std::string& verb = words_[0];
    if (verb == "wait") return Seconds(Verb::Wait);
    if (verb == "frames") return FrameCount();
    if (verb == "until") return Until();
    if (verb == "tap") return Tap();
    if (verb == "tap-at") return TapAt();
    if (verb == "drag") return Drag();
    if (verb == "key") return Key();
    if (verb == "expect") return Expect();
    if (verb == "expect-text") return ExpectText();
    if (verb == "expect-pref") return ExpectPref();
    if (verb == "expect-file") return ExpectFile();
    if (verb == "screenshot") return Screenshot();
    if (verb == "print") return Print();
    if (verb == "bot") return Bot();
    if (verb == "clock") return Clock();
    if (verb == "focus") return Focus();
    if (verb == "relaunch") return Relaunch();
    if (verb == "service") return Service();
    if (verb == "quit") return Exactly(1, Verb::Quit, "quit takes nothing");
    return "unknown command '" + verb + "' (" + ScriptParser::Summary() + ")";
  }

 private:
  std::string Exactly(std::size_t n, Verb verb, const char* usage) {
    c_.verb = verb;
    return words_.size() == n ? "" : usage;
  }

  std::string Seconds(Verb verb) {
    c_.verb = verb;
    if (words_.size() != 2 || !Number(words_[1], c_.seconds) || c_.seconds < 0.0)
      return "wait needs seconds of game time, as in 'wait 1.5'";
    if (c_.seconds > kMaxGameSeconds) return "wait takes at most 3600 seconds of game time";
    return "";
  }

  std::string FrameCount() {
    c_.verb = Verb::Frames;
    if (words_.size() != 2 || !Whole(words_[1], c_.frames) || c_.frames < 0)
      return "frames needs a whole number of frames, as in 'frames 30'";
    if (c_.frames > kMaxFrames) return "frames takes at most 216000 frames (an hour of game time)";
    return "";
  }

  std::string Until() {
    c_.verb = Verb::Until;
    c_.seconds = kDefaultUntilSeconds;
    c_.flag = true;
    static constexpr const char* USAGE =
        "until needs a path, may say inactive and may take seconds: 'until PATH [inactive] [S]'";
    if (words_.size() < 2 || words_.size() > 4) return USAGE;
    c_.from.path = ObjectPath(words_[1]);
    // at walks over the optional words in a fixed order, state before seconds. 'until A inactive
    // 5' moves it 2, 3, 4 and ends at the word count; 'until A 5 inactive' takes 5 as the limit,
    // stops at 3 of 4 words and gets the usage.
    std::size_t at = 2;
    if (at < words_.size() && (words_[at] == "active" || words_[at] == "inactive"))
      c_.flag = words_[at++] == "active";
    if (at < words_.size() && (!Number(words_[at++], c_.seconds) || c_.seconds < 0.0))
      return "until's time limit must be seconds, not '" + words_[at - 1] + "'";
    if (c_.seconds > kMaxGameSeconds) return "until's time limit is at most 3600 seconds";
    return at == words_.size() ? "" : USAGE;
  }

  std::string Tap() {
    c_.verb = Verb::Tap;
    // A word starting with tile: or slot: is settled here, good or bad, and does not fall through
    // to be taken as an object path.
    if (words_.size() == 2) {
      bool isBoard = false;
      if (std::string why = BoardPoint(words_[1], c_.from, isBoard); isBoard) return why;
    }
    if (words_.size() != 2 || (c_.from.path = ObjectPath(words_[1])).empty())
      return "tap needs one path, as in 'tap PopupGameReady/ButtonStart' (or tap-at X Y)";
    return "";
  }

  std::string TapAt() {
    c_.verb = Verb::Tap;
    std::size_t at = 1;
    std::string why;
    if (words_.size() != 3 || !Point(at, c_.from, why) || c_.from.byPath() || c_.from.onBoard())
      return "tap-at needs a point of the design screen: 'tap-at X Y'";
    return "";
  }

  std::string Drag() {
    c_.verb = Verb::Drag;
    c_.seconds = kDefaultDragSeconds;
    std::size_t at = 1;
    std::string why;
    // Point moves at past the end it read, so the second call starts where the first stopped. In
    // 'drag -100 50 slot:hp 1.5' at goes from 1 to 3 to 4, which leaves 1.5 as the time. An empty
    // why means an end was missing or half given, and the general usage is shown.
    if (!Point(at, c_.from, why) || !Point(at, c_.to, why))
      return why.empty() ? "drag needs two ends, each a path, a board point or 'X Y': 'drag FROM TO [S]'"
                         : why;
    if (at < words_.size()) {
      if (!Number(words_[at], c_.seconds) || c_.seconds < 0.0)
        return "drag's time must be seconds, not '" + words_[at] + "'";
      if (c_.seconds > kMaxGameSeconds) return "drag takes at most 3600 seconds";
      ++at;
    }
    return at == words_.size() ? "" : "drag takes FROM TO [S] and nothing more";
  }

  // A point: two numbers, a board point, or one path; why holds what is wrong with a bad board point.
  bool Point(std::size_t& at, ScriptPoint& point, std::string& why) {
    if (at >= words_.size()) return false;
    bool isBoard = false;
    why = BoardPoint(words_[at], point, isBoard);
    if (isBoard) {
      ++at;
      return why.empty();
    }
    double x = 0.0;
    // A word that reads as a number must have its y beside it, so an object whose name is a plain
    // number cannot be given as an end by that name alone.
    if (Number(words_[at], x)) {
      double y = 0.0;
      if (at + 1 >= words_.size() || !Number(words_[at + 1], y)) return false;
      point.at = {static_cast<float>(x), static_cast<float>(y)};
      at += 2;
      return true;
    }
    point.path = ObjectPath(words_[at++]);
    return !point.path.empty();
  }

  std::string Key() {
    c_.verb = Verb::KeyBack;
    return words_.size() == 2 && words_[1] == "back" ? "" : "key knows only 'key back'";
  }

  std::string Expect() {
    c_.verb = Verb::Expect;
    if (words_.size() != 3 || (words_[2] != "active" && words_[2] != "inactive"))
      return "expect needs a path and active or inactive: 'expect PATH active'";
    c_.from.path = ObjectPath(words_[1]);
    c_.flag = words_[2] == "active";
    return c_.from.path.empty() ? "expect needs a path" : "";
  }

  std::string ExpectText() {
    c_.verb = Verb::ExpectText;
    if (words_.size() < 3) return "expect-text needs a path and a text";
    c_.from.path = ObjectPath(words_[1]);
    // Unquoted words are one text with single spaces between them.
    c_.key = words_[2];
    for (std::size_t i = 3; i < words_.size(); ++i) c_.key += " " + words_[i];
    return c_.from.path.empty() ? "expect-text needs a path" : "";
  }

  std::string ExpectPref() {
    c_.verb = Verb::ExpectPref;
    if (words_.size() != 3) return "expect-pref needs a key and a value: 'expect-pref uid_coin 120'";
    c_.key = words_[1];
    c_.value = words_[2];
    return "";
  }

  std::string ExpectFile() {
    c_.verb = Verb::ExpectFile;
    if (words_.size() != 2) return "expect-file needs a path inside the data folder";
    const std::filesystem::path rel(words_[1]);
    if (rel.is_absolute()) return "expect-file takes a path inside the data folder, not '" + words_[1] + "'";
    // The parts are compared whole: 'saves/../x' is refused, while a file called 'a..b' passes.
    for (const auto& part : rel) {
      if (part == "..") return "expect-file takes a path inside the data folder, not '" + words_[1] + "'";
    }
    c_.key = words_[1];
    return "";
  }

  std::string Screenshot() {
    c_.verb = Verb::Screenshot;
    if (words_.size() != 2) return "screenshot needs a file name";
    c_.key = words_[1];
    return "";
  }

  std::string Print() {
    if (words_.size() == 2 && words_[1] == "prefs") return Exactly(2, Verb::PrintPrefs, "");
    if (words_.size() == 2 && words_[1] == "popups") return Exactly(2, Verb::PrintPopups, "");
    if (words_.size() >= 2 && words_[1] == "tree") {
      c_.verb = Verb::PrintTree;
      if (words_.size() == 3) c_.from.path = ObjectPath(words_[2]);
      return words_.size() <= 3 ? "" : "print tree takes at most one path";
    }
    if (words_.size() >= 2 && words_[1] == "board") {
      c_.verb = Verb::PrintBoard;
      if (words_.size() != 3) return std::string("print board needs one board: ") + kBoardKindList;
      c_.from.kind = BoardKind(words_[2]);
      return c_.from.kind >= 0 ? "" : "the board '" + words_[2] + "' is not " + kBoardKindList;
    }
    return "print takes prefs, popups or tree [PATH], or board KIND";
  }

  std::string Bot() {
    c_.verb = Verb::Bot;
    if (words_.size() != 2 || (words_[1] != "on" && words_[1] != "off")) return "bot takes on or off";
    c_.flag = words_[1] == "on";
    return "";
  }

  std::string Clock() {
    c_.verb = Verb::Clock;
    static constexpr const char* USAGE = "clock needs signed seconds of wall-clock time, as in 'clock +3600'";
    // The sign is cut off before Number reads the rest, and a digit must follow it, so '+-5' and
    // '+.5' are refused.
    if (words_.size() != 2 || words_[1].size() < 2 || (words_[1][0] != '+' && words_[1][0] != '-'))
      return USAGE;
    // The sign is written, so a jump back is never a typo away from a jump ahead.
    if (!std::isdigit(static_cast<unsigned char>(words_[1][1])) || !Number(words_[1].substr(1), c_.seconds))
      return USAGE;
    // The limit is tested before the sign is put back, so it holds for jumps in both directions.
    if (c_.seconds > kMaxClockSeconds) return "clock jumps at most a century (3155760000 seconds)";
    if (words_[1][0] == '-') c_.seconds = -c_.seconds;
    return "";
  }

  std::string Focus() {
    c_.verb = Verb::Focus;
    if (words_.size() != 2 || (words_[1] != "lost" && words_[1] != "back")) return "focus takes lost or back";
    c_.flag = words_[1] == "back";
    return "";
  }

  std::string Relaunch() {
    c_.verb = Verb::Relaunch;
    c_.seconds = 0.0;
    if (words_.size() > 2 || (words_.size() == 2 && (!Number(words_[1], c_.seconds) || c_.seconds < 0.0)))
      return "relaunch may take the seconds the game stays closed, as in 'relaunch 3600'";
    if (c_.seconds > kMaxClockSeconds)
      return "relaunch keeps the game closed at most a century (3155760000 seconds)";
    return "";
  }

  // The name and mode are checked against the stand-ins when the line runs.
  std::string Service() {
    c_.verb = Verb::Service;
    if (words_.size() != 3) return "service needs a service and a mode: 'service adverts no_fill'";
    c_.key = words_[1];
    c_.value = words_[2];
    return "";
  }

  std::vector<std::string> words_;
  ScriptCommand& c_;
};

}  // namespace

// Stops at the first bad line, so error names one line while commands keeps those read before it;
// callers must look at ok() first. Blank and comment lines are counted but add no command.
ScriptParser::Result ScriptParser::Parse(const std::string& text) {
  Result result;
  std::istringstream in(text);
  std::string raw;
  for (int line = 1; std::getline(in, raw); ++line) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::vector<std::string> words;
    // The comment goes first, so a lone quote inside it does not count as unclosed.
    if (!Split(StripComment(raw), words)) {
      result.error = std::to_string(line) + ": a double quote is not closed";
      return result;
    }
    if (words.empty()) continue;
    ScriptCommand command;
    command.line = line;
    // At least one word was found, so both searches succeed. The text comes from raw, so a comment
    // at the end of the line shows up in failure messages too.
    const std::size_t first = raw.find_first_not_of(" \t");
    const std::size_t last = raw.find_last_not_of(" \t");
    command.source = raw.substr(first, last - first + 1);
    if (std::string why = LineReader(std::move(words), command).Read(); !why.empty()) {
      result.error = std::to_string(line) + ": " + why;
      return result;
    }
    result.commands.push_back(std::move(command));
  }
  return result;
}

ScriptParser::Result ScriptParser::ParseFile(const std::string& path) {
  Result bad;
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    bad.error = "cannot read the script '" + path + "': no such file";
    return bad;
  }
  // Tested before the file is opened, since opening a named pipe could wait for a writer and a
  // directory has no text to read.
  if (!std::filesystem::is_regular_file(status)) {
    bad.error = "cannot read the script '" + path + "': it is not a regular file";
    return bad;
  }
  if (std::filesystem::file_size(path, ec) > kMaxScriptBytes || ec) {
    bad.error = "cannot read the script '" + path + "': larger than a script can be";
    return bad;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // An empty file sets the fail bit on text, not on in, so it passes the check below and gives a
  // script with no commands. If the file did not open, in has failed already and the check reports
  // it.
  text << in.rdbuf();
  if (!in && !in.eof()) {
    bad.error = "cannot read the script '" + path + "'";
    return bad;
  }
  return Parse(text.str());
}

const char* ScriptParser::Summary() {
  return "wait, frames, until, tap, tap-at, drag, key back, expect, expect-text, expect-pref, expect-file, "
         "screenshot, print prefs|popups|tree|board, bot on|off, clock +S, focus lost|back, relaunch [S], "
         "service NAME MODE, quit";
}

}  // namespace Vellmora::content
