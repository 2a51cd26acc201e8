#pragma once
#include <string>

#include "content/script/ObjectPath.h"
#include "engine/core/Vector2.h"

namespace Vellmora::content {

// Where a script points: an object found by path, a place on a merge board
// (tile:KIND:ROW:COLUMN or slot:KIND, found when the line runs), or a point of
// the design screen (720 x 1280 units, origin at its centre, x right, y up, as
// the world).
struct ScriptPoint {
  enum class Board { None, Tile, Slot };
  ObjectPath path;
  engine::Vector2 at{};
  Board board = Board::None;
  int kind = 0;  // the board: 0 power, 1 speed, 2 rate of fire, 3 hit points
  int row = 0;
  int column = 0;
  bool byPath() const { return !path.empty(); }
  bool onBoard() const { return board != Board::None; }
};

// One line of a session script, checked and split when the script is read.
struct ScriptCommand {
  enum class Verb {
    Wait,         // wait S
    Frames,       // frames N
    Until,        // until PATH [active|inactive] [S]
    Tap,          // tap PATH|BOARDPOINT | tap-at X Y
    Drag,         // drag FROM TO [S]; each end a path, a board point or X Y
    KeyBack,      // key back
    Expect,       // expect PATH active|inactive
    ExpectText,   // expect-text PATH TEXT
    ExpectPref,   // expect-pref KEY VALUE
    ExpectFile,   // expect-file RELPATH
    Screenshot,   // screenshot FILE
    PrintPrefs,   // print prefs
    PrintPopups,  // print popups
    PrintTree,    // print tree [PATH]
    PrintBoard,   // print board KIND: the merge board's levels and its slot
    Bot,          // bot on|off
    Clock,        // clock +S | clock -S: the wall clock jumps while the game runs
    Focus,        // focus lost|back
    Relaunch,     // relaunch [S]: shut down as on quit, S seconds pass, start again
    Service,      // service NAME MODE
    Quit,         // quit
  };

  int line = 0;
  Verb verb = Verb::Quit;
  std::string source;  // the line as written, for messages
  double seconds = 0.0;
  int frames = 0;
  bool flag = false;  // expect, until: active; bot: on; focus: back
  ScriptPoint from;   // the object or point of tap, until, expect; where a drag starts
  ScriptPoint to;     // where a drag ends
  std::string key;    // pref key, file or text
  std::string value;  // pref value
};

}  // namespace Vellmora::content
