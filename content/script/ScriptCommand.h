#pragma once
#include <string>

#include "content/script/ObjectPath.h"
#include "engine/core/Vector2.h"

namespace Vellmora::content {

// Where a script points: an object found by path, or a point of the design
// screen (720 x 1280 units, origin at its centre, x right, y up, as the world).
struct ScriptPoint {
  ObjectPath path;
  engine::Vector2 at{};
  bool byPath() const { return !path.empty(); }
};

// One line of a session script, checked and split when the script is read.
struct ScriptCommand {
  enum class Verb {
    Wait,         // wait S
    Frames,       // frames N
    Until,        // until PATH [active|inactive] [S]
    Tap,          // tap PATH | tap-at X Y
    Drag,         // drag FROM TO [S]
    KeyBack,      // key back
    Expect,       // expect PATH active|inactive
    ExpectText,   // expect-text PATH TEXT
    ExpectPref,   // expect-pref KEY VALUE
    ExpectFile,   // expect-file RELPATH
    Screenshot,   // screenshot FILE
    PrintPrefs,   // print prefs
    PrintPopups,  // print popups
    PrintTree,    // print tree [PATH]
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
