/*
 * Writes the state of a running game to a stream as plain text: scene objects, popups, stored
 * settings and a merge board. Tree goes through the active objects with ObjectPath and has
 * PrintObject build the line for those it wants; given a path, it prints the subtree of a match.
 * The other printers read straight from the popup manager, the runtime's settings or the board
 * passed in.
 */
#include "content/script/ScriptPrinter.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "content/script/ObjectPath.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/merge/AbilitySlot.h"
#include "game/merge/MergeInventory.h"
#include "game/merge/MergeObject.h"
#include "game/ui/PopupManager.h"

namespace Vellmora::content {

namespace {

// A class's name without its namespaces.
std::string ClassName(const std::type_info& type) {
  int status = 0;
  // The demangled name is allocated with malloc, hence std::free as the deleter. If demangling
  // fails, the raw type name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Template arguments go first, as they may hold '::' of their own: a::Box<b::Item> becomes
  // a::Box and then Box, where the other order would leave Item>.
  if (const std::size_t angle = name.find('<'); angle != std::string::npos) name.erase(angle);
  if (const std::size_t colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
  return name;
}

void PrintObject(std::FILE* out, const engine::GameObject& object) {
  std::string line = ObjectPath::FullPath(object);
  // Managers made on demand sit on unnamed objects: say what they hold.
  if (object.name().empty()) {
    line += "(unnamed";
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
      const engine::Component* c = object.componentAt(i);
      if (c != object.transform()) line += " " + ClassName(typeid(*c));
    }
    line += ")";
  }
  if (object.GetComponent<engine::Button>() != nullptr)
    line += "  [button]";
  else if (object.GetComponent<engine::Collider2D>() != nullptr)
    line += "  [collider]";
  // Looks at the object's own components, unlike ObjectPath::TextOf, so a button whose label is a
  // child shows its text on the child's line.
  if (auto* text = object.GetComponent<engine::Text>())
    line += "  \"" + text->text() + "\"";
  else if (auto* mesh = object.GetComponent<engine::TextMesh>())
    line += "  \"" + mesh->text() + "\"";
  std::fprintf(out, "%s\n", line.c_str());
}

void PrintSubtree(std::FILE* out, engine::GameObject& root) {
  auto visit = [&](engine::GameObject& object, int) {
    PrintObject(out, object);
    return true;
  };
  // ForEach walks scenes; a subtree is walked the same way from its root.
  detail::VisitTree(&root, 0, visit, true);
}

}  // namespace

void ScriptPrinter::Tree(std::FILE* out, const ObjectPath* under) {
  if (under == nullptr) {
    ObjectPath::ForEach(
        [&](engine::GameObject& object, int) {
          PrintObject(out, object);
          return true;
        },
        true);
    return;
  }
  bool any = false;
  ObjectPath::ForEach(
      [&](engine::GameObject& object, int) {
        if (under->Matches(object)) {
          any = true;
          PrintSubtree(out, object);
        }
        return true;
      },
      true);
  // Inactive objects are passed over, so this line also appears when the path names an object that
  // exists but is not active.
  if (!any) std::fprintf(out, "(no active object at %s)\n", under->text().c_str());
}

void ScriptPrinter::Popups(std::FILE* out) {
  PopupManager* host = PopupManager::singletonInstance();
  if (host == nullptr || host->popups().empty()) {
    std::fprintf(out, "(no popup made yet)\n");
    return;
  }
  // This may be null, and then no line gets the mark; null entries in the map are skipped below.
  const AbstractPopup* top = host->currentPopup();
  for (const auto& [key, popup] : host->popups()) {
    if (!popup) continue;
    const bool shown = popup->gameObject()->activeInHierarchy();
    std::fprintf(out, "%s  %s%s\n", popup->gameObject()->name().c_str(), shown ? "shown" : "hidden",
                 popup.get() == top ? "  (on top)" : "");
  }
}

void ScriptPrinter::Prefs(std::FILE* out) {
  engine::Runtime* runtime = engine::Runtime::TryCurrent();
  if (runtime == nullptr) return;
  const engine::PrefsStore& prefs = runtime->prefs();
  for (const std::string& key : prefs.Keys()) {
    // A getter gives back its fallback when the value is of another type. Asking with 0 and 1
    // shows it: a stored 5 answers 5 both times, a stored string answers 0 and then 1. Integers
    // are tried first, then floats, and what is left is printed as a string.
    if (prefs.GetInt(key, 0) == prefs.GetInt(key, 1)) {
      std::fprintf(out, "%s = %d\n", key.c_str(), prefs.GetInt(key));
    } else if (prefs.GetFloat(key, 0.0f) == prefs.GetFloat(key, 1.0f)) {
      std::fprintf(out, "%s = %g (float)\n", key.c_str(), static_cast<double>(prefs.GetFloat(key)));
    } else {
      std::fprintf(out, "%s = \"%s\"\n", key.c_str(), prefs.GetString(key).c_str());
    }
  }
}

void ScriptPrinter::Board(std::FILE* out, const MergeInventory& board, const char* name) {
  // Columns climb the screen, so the last one is printed first, as it is seen.
  std::fprintf(out, "board %s: tile:%s:ROW:COLUMN, rows left to right, columns bottom to top\n", name, name);
  for (int32_t column = MergeInventory::MERGE_VERT_TILE_COUNT - 1; column >= 0; --column) {
    // The label takes four characters and a cell three, and the ruler and row numbers below use
    // the same widths; change one and the columns no longer line up.
    std::fprintf(out, "%2d |", column);
    for (int32_t row = 0; row < MergeInventory::MERGE_HORI_TILE_COUNT; ++row) {
      const MergeObject* item = board.GetObjectAt(row, column);
      if (item != nullptr)
        std::fprintf(out, " %2d", item->level());
      else
        std::fprintf(out, "  .");
    }
    std::fputc('\n', out);
  }
  std::fprintf(out, "   +");
  for (int32_t row = 0; row < MergeInventory::MERGE_HORI_TILE_COUNT; ++row) std::fprintf(out, "---");
  std::fprintf(out, "\n    ");
  for (int32_t row = 0; row < MergeInventory::MERGE_HORI_TILE_COUNT; ++row) std::fprintf(out, " %2d", row);
  // A board without a slot prints the same '.' as one whose slot is empty.
  const MergeObject* held = board.abilitySlot ? board.abilitySlot->GetMergeObject() : nullptr;
  if (held != nullptr)
    std::fprintf(out, "\nslot:%s %d\n", name, held->level());
  else
    std::fprintf(out, "\nslot:%s .\n", name);
}

}  // namespace Vellmora::content
