#pragma once
#include <cstdio>

namespace Vellmora {
class MergeInventory;
}  // namespace Vellmora

namespace Vellmora::content {

class ObjectPath;

// What a script's print command shows: written for a script's author looking
// for the names to use, one line per thing.
class ScriptPrinter {
 public:
  // Active objects with their full paths, what they are (button, text) and
  // their text; with a path, only what lies under the objects it finds.
  static void Tree(std::FILE* out, const ObjectPath* under);
  // Every popup made so far, shown or hidden, and which one is on top.
  static void Popups(std::FILE* out);
  // The stored settings, sorted by key, with their types.
  static void Prefs(std::FILE* out);
  // A merge board as it looks: its top line first, each tile's level in two
  // characters ("." for an empty tile), then the slot's level.
  static void Board(std::FILE* out, const MergeInventory& board, const char* name);
};

}  // namespace Vellmora::content
