/*
 * Feeds script text to ScriptParser and checks the commands or the error that come back; no
 * command is run. Parse gives a Result with one ScriptCommand for each line that holds a command,
 * or an error that begins with the line number. The fields of a command are shared between verbs,
 * so seconds, flag, key, from and to mean different things depending on the verb. Tables of lines
 * cover the accepted and the refused forms, and a new verb or limit belongs in both.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/script/ScriptParser.h"

namespace {

using Vellmora::content::ScriptCommand;
using Vellmora::content::ScriptParser;
using Vellmora::content::ScriptPoint;
using Verb = ScriptCommand::Verb;

struct GoodLine {
  const char* text;
  Verb verb;
};

TEST(ScriptParserTest, ReadsEveryCommand) {
  const GoodLine cases[] = {
      {"wait 1.5", Verb::Wait},
      {"frames 30", Verb::Frames},
      {"until PopupGameReady", Verb::Until},
      {"until PopupGameReady inactive 3", Verb::Until},
      {"tap PopupGameFail/Frame/ButtonRetry", Verb::Tap},
      {"tap-at -100 250.5", Verb::Tap},
      {"drag 0 -500 100 200 0.25", Verb::Drag},
      {"drag Board/Ball 0 0", Verb::Drag},
      {"key back", Verb::KeyBack},
      {"expect PopupGamePause inactive", Verb::Expect},
      {"expect-text PopupGameClear/Frame/StageNumber \"Stage 1\"", Verb::ExpectText},
      {"expect-pref uid_coin 130", Verb::ExpectPref},
      {"expect-file prefs.json", Verb::ExpectFile},
      {"screenshot out.png", Verb::Screenshot},
      {"print prefs", Verb::PrintPrefs},
      {"print popups", Verb::PrintPopups},
      {"print tree Game/GameUI", Verb::PrintTree},
      {"print board rateoffire", Verb::PrintBoard},
      {"drag tile:power:3:5 tile:power:4:5", Verb::Drag},
      {"drag tile:hp:9:13 slot:hp 1", Verb::Drag},
      {"tap slot:speed", Verb::Tap},
      {"bot on", Verb::Bot},
      {"clock +3600", Verb::Clock},
      {"focus lost", Verb::Focus},
      {"relaunch", Verb::Relaunch},
      {"relaunch 1800", Verb::Relaunch},
      {"quit", Verb::Quit},
  };
  for (const GoodLine& c : cases) {
    ScriptParser::Result r = ScriptParser::Parse(c.text);
    ASSERT_TRUE(r.ok()) << c.text << ": " << r.error;
    ASSERT_EQ(r.commands.size(), 1u) << c.text;
    EXPECT_EQ(r.commands[0].verb, c.verb) << c.text;
    // The command keeps its line as written, so it can be quoted later.
    EXPECT_EQ(r.commands[0].source, c.text);
  }
}

TEST(ScriptParserTest, KeepsArgumentsApart) {
  ScriptParser::Result r = ScriptParser::Parse(
      "  # a comment line\n"
      "\n"
      "until PopupGameReady 2.5   # waits at most 2.5 s\n"
      "drag 10 20 PopupGameReady/Frame 0.75\r\n"
      "expect-text A/B  two words\n"
      "expect-text A/B \"#not a comment\"\n"
      "until PopupGamePause inactive\n");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.commands.size(), 5u);
  EXPECT_EQ(r.commands[0].line, 3);
  EXPECT_EQ(r.commands[0].from.path.text(), "PopupGameReady");
  EXPECT_DOUBLE_EQ(r.commands[0].seconds, 2.5);
  // For until, flag says whether the object should be active. That is the default, and the last
  // line of the script turns it off with "inactive".
  EXPECT_TRUE(r.commands[0].flag);
  // Two numbers in a row are read as one point, so "10 20" is the first end of the drag and the
  // path after it the second.
  EXPECT_FALSE(r.commands[1].from.byPath());
  EXPECT_FLOAT_EQ(r.commands[1].from.at.x, 10.0f);
  EXPECT_FLOAT_EQ(r.commands[1].from.at.y, 20.0f);
  EXPECT_EQ(r.commands[1].to.path.text(), "PopupGameReady/Frame");
  // This line ends in a carriage return as well, which must not become part of the number.
  EXPECT_DOUBLE_EQ(r.commands[1].seconds, 0.75);
  // Without quotes the rest of the line is the text, and the two spaces in front of it are
  // dropped.
  EXPECT_EQ(r.commands[2].key, "two words");
  // Inside quotes a # is plain text and does not start a comment.
  EXPECT_EQ(r.commands[3].key, "#not a comment");
  EXPECT_FALSE(r.commands[4].flag);
  // No time was written here, so the default of 10 seconds applies.
  EXPECT_DOUBLE_EQ(r.commands[4].seconds, 10.0);
}

// kind is the board's number: power is 0, speed 1, rateoffire 2 and hp 3. A slot has no place on
// the grid, so its row and column stay 0.
struct BoardCase {
  const char* text;
  ScriptPoint::Board board;
  int kind;
  int row;
  int column;
};

// Board points are kept as written and found when the line runs.
TEST(ScriptParserTest, ReadsBoardPoints) {
  const BoardCase cases[] = {
      {"tap tile:power:3:5", ScriptPoint::Board::Tile, 0, 3, 5},
      {"tap tile:speed:0:0", ScriptPoint::Board::Tile, 1, 0, 0},
      {"tap tile:rateoffire:9:13", ScriptPoint::Board::Tile, 2, 9, 13},
      {"tap slot:hp", ScriptPoint::Board::Slot, 3, 0, 0},
      {"drag slot:speed 0 0", ScriptPoint::Board::Slot, 1, 0, 0},
  };
  for (const BoardCase& c : cases) {
    ScriptParser::Result r = ScriptParser::Parse(c.text);
    ASSERT_TRUE(r.ok()) << c.text << ": " << r.error;
    const ScriptPoint& p = r.commands[0].from;
    EXPECT_FALSE(p.byPath()) << c.text;
    EXPECT_EQ(p.board, c.board) << c.text;
    EXPECT_EQ(p.kind, c.kind) << c.text;
    EXPECT_EQ(p.row, c.row) << c.text;
    EXPECT_EQ(p.column, c.column) << c.text;
  }

  // One drag can mix the two sorts of end: here a path at the start and a tile at the finish, with
  // the time still read after them.
  ScriptParser::Result r =
      ScriptParser::Parse("drag Lobby/ButtonMerge tile:hp:2:7 0.25\nprint board speed\n");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.commands[0].from.path.text(), "Lobby/ButtonMerge");
  EXPECT_FALSE(r.commands[0].from.onBoard());
  EXPECT_EQ(r.commands[0].to.board, ScriptPoint::Board::Tile);
  EXPECT_EQ(r.commands[0].to.kind, 3);
  EXPECT_EQ(r.commands[0].to.row, 2);
  EXPECT_EQ(r.commands[0].to.column, 7);
  EXPECT_DOUBLE_EQ(r.commands[0].seconds, 0.25);
  // print board has no point to touch and keeps its board in from.kind, here 1 for speed.
  EXPECT_EQ(r.commands[1].from.kind, 1);
}

struct BadLine {
  const char* text;
  const char* says;  // part of the message
};

TEST(ScriptParserTest, RefusesABadLineWithItsNumber) {
  // What a word is taken for depends on the words before it. In "drag A B C D" both ends are
  // complete, so C is read as the time and refused; in "drag A B 1 2" the 1 is a good time and the
  // 2 is one word too many; "drag 1 2" is a single point, so the second end is lacking.
  const BadLine cases[] = {
      {"tapp Button", "unknown command 'tapp'"},
      {"wait", "wait needs seconds"},
      {"wait -1", "wait needs seconds"},
      {"wait nan", "wait needs seconds"},
      {"frames 1.5", "whole number"},
      {"until", "until needs a path"},
      {"until A soon", "seconds"},
      {"tap", "tap needs one path"},
      {"tap A B", "tap needs one path"},
      {"tap-at 10", "tap-at needs a point"},
      {"tap-at A", "tap-at needs a point"},
      {"drag 1 2", "drag needs two ends"},
      {"drag A B C D", "seconds, not 'C'"},
      {"drag A B 1 2", "nothing more"},
      {"key home", "key back"},
      {"expect A visible", "active or inactive"},
      {"expect-text A", "a path and a text"},
      {"expect-pref uid_coin", "a key and a value"},
      {"expect-file /etc/passwd", "inside the data folder"},
      {"expect-file ../prefs.json", "inside the data folder"},
      {"print everything", "prefs, popups or tree"},
      {"bot maybe", "on or off"},
      {"quit now", "quit takes nothing"},
      {"clock 3600", "signed seconds"},
      {"clock +", "signed seconds"},
      {"clock --5", "signed seconds"},
      {"clock +1h", "signed seconds"},
      {"focus away", "lost or back"},
      {"focus", "lost or back"},
      {"relaunch -5", "seconds the game stays closed"},
      {"relaunch 1 2", "seconds the game stays closed"},
      {"expect-text A \"open", "not closed"},
      {"print board", "print board needs one board"},
      {"print board power speed", "print board needs one board"},
      {"print board fire", "the board 'fire' is not power, speed"},
      {"drag tile:power:10:0 slot:power", "off the board: rows go 0 to 9, columns 0 to 13"},
      {"drag tile:power:0:14 slot:power", "off the board"},
      {"drag tile:power:-1:0 slot:power", "off the board"},
      {"drag tile:power:a:0 slot:power", "off the board"},
      {"drag tile:power:3 slot:power", "a tile is 'tile:KIND:ROW:COLUMN'"},
      {"drag slot:power tile:power:1:2:3", "a tile is"},
      {"tap slot:power:1", "a slot is 'slot:KIND'"},
      {"tap tile:mana:1:1", "the board 'mana' is not"},
      {"tap-at slot:power", "tap-at needs a point"},
      // Lengths that would hold a headless run up for good, or leave the calendar.
      {"wait 1e30", "at most 3600 seconds"},
      {"wait 3600.5", "at most 3600 seconds"},
      {"until A 1e30", "at most 3600 seconds"},
      {"until A inactive 99999", "at most 3600 seconds"},
      {"drag A B 1e30", "at most 3600 seconds"},
      {"frames 2147483647", "at most 216000 frames"},
      {"clock +1e300", "at most a century"},
      {"clock -1e300", "at most a century"},
      {"relaunch 1e300", "at most a century"},
  };
  for (const BadLine& c : cases) {
    ScriptParser::Result r = ScriptParser::Parse(std::string("wait 1\n") + c.text + "\n");
    ASSERT_FALSE(r.ok()) << c.text;
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the message begins with the number.
    EXPECT_EQ(r.error.rfind("2: ", 0), 0u) << c.text << " -> " << r.error;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << c.text << " -> " << r.error;
  }
}

TEST(ScriptParserTest, ReadsTheWallClockAndFocusArguments) {
  ScriptParser::Result r =
      ScriptParser::Parse("clock +90.5\nclock -30\nfocus back\nfocus lost\nrelaunch\nrelaunch 3600\n");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.commands.size(), 6u);
  EXPECT_DOUBLE_EQ(r.commands[0].seconds, 90.5);
  // The sign is kept in seconds, so a clock step backwards is a negative number.
  EXPECT_DOUBLE_EQ(r.commands[1].seconds, -30.0);
  // For focus, flag is true for back and false for lost.
  EXPECT_TRUE(r.commands[2].flag);
  EXPECT_FALSE(r.commands[3].flag);
  // A relaunch without a number means that no time passes while the game is closed.
  EXPECT_DOUBLE_EQ(r.commands[4].seconds, 0.0);
  EXPECT_DOUBLE_EQ(r.commands[5].seconds, 3600.0);
}

TEST(ScriptParserTest, AFileThatIsNoScriptIsAnError) {
  EXPECT_NE(ScriptParser::ParseFile("no/such/script.txt").error.find("no such file"), std::string::npos);
  // The current folder exists but is no file, so it must get another message than a missing path.
  EXPECT_NE(ScriptParser::ParseFile(".").error.find("not a regular file"), std::string::npos);
}

}  // namespace
