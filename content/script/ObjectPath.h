#pragma once
#include <string>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

namespace Vellmora::content {

// A scene object named the way a script names it: object names joined by '/',
// matched against the end of an object's full path from its root, '*' standing
// for any one name. "PopupGameReady/ButtonStart" finds the button under any
// object called PopupGameReady, wherever that sits. The names are split once,
// so looking a path up each frame allocates nothing.
class ObjectPath {
 public:
  ObjectPath() = default;
  explicit ObjectPath(const std::string& text);

  const std::string& text() const { return text_; }
  bool empty() const { return names_.empty(); }

  // The first match active in the hierarchy, in scene and sibling order; null when none is.
  engine::GameObject* FindActive() const;
  // The first match, active or not; null when none exists.
  engine::GameObject* FindAny() const;
  bool Matches(const engine::GameObject& object) const;

  // Up to `count` paths of existing objects whose names are closest to the
  // last name of this path, for the message of a path that finds nothing.
  std::vector<std::string> Nearest(std::size_t count = 3) const;

  // The object's full path from its root: "PopupCanvas/PopupManager/PopupGameReady".
  static std::string FullPath(const engine::GameObject& object);
  // The text an object shows: its own label or the first one below it; null for none.
  static const std::string* TextOf(const engine::GameObject& object);
  // Calls visit(object, depth) for every object of every loaded scene, depth
  // first in sibling order; with activeOnly, inactive objects and what is under
  // them are passed over.
  template <typename F>
  static void ForEach(F&& visit, bool activeOnly);

 private:
  engine::GameObject* Find(bool activeOnly) const;

  std::string text_;
  std::vector<std::string> names_;
};

}  // namespace Vellmora::content

#include "content/script/ObjectPath.inl"
