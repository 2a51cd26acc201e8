/*
 * Finds scene objects by a slash-separated path of names and reads their text. The constructor
 * splits the path once, Matches compares it with an object and its parents from the last name
 * upwards, and Find runs that test over the objects ForEach visits. When a path finds nothing,
 * Nearest can offer full paths whose last name is spelt similarly.
 */
#include "content/script/ObjectPath.h"

#include <algorithm>
#include <utility>

#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"

namespace Vellmora::content {

namespace {

// Edit distance, case-insensitive, for suggesting names close to a misspelt one.
std::size_t Distance(const std::string& a, const std::string& b) {
  // One row of the edit table is enough: diagonal keeps the value up and to the left before it is
  // overwritten. "Buton" against "button" gives 1, for the missing letter.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

ObjectPath::ObjectPath(const std::string& text) : text_(text) {
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t slash = std::min(text.find('/', start), text.size());
    // Empty names are dropped, so "/Top//Option/" gives Top and Option, and a leading slash does
    // not tie the path to the root.
    if (slash > start) names_.push_back(text.substr(start, slash - start));
    start = slash + 1;
  }
}

// The object may have more parents than the path names, so "Menu/Title" matches at any depth. "*"
// stands for exactly one level, and an empty path matches nothing.
bool ObjectPath::Matches(const engine::GameObject& object) const {
  if (names_.empty()) return false;
  const engine::GameObject* at = &object;
  for (auto name = names_.rbegin(); name != names_.rend(); ++name) {
    if (at == nullptr) return false;
    if (*name != "*" && at->name() != *name) return false;
    engine::Transform* parent = at->transform()->parent();
    at = parent != nullptr ? parent->gameObject() : nullptr;
  }
  return true;
}

engine::GameObject* ObjectPath::Find(bool activeOnly) const {
  engine::GameObject* found = nullptr;
  ForEach(
      [&](engine::GameObject& object, int) {
        if (!Matches(object)) return true;
        found = &object;
        // Returning false ends the walk, so the first match in visiting order wins.
        return false;
      },
      activeOnly);
  return found;
}

engine::GameObject* ObjectPath::FindActive() const { return Find(true); }

engine::GameObject* ObjectPath::FindAny() const { return Find(false); }

std::vector<std::string> ObjectPath::Nearest(std::size_t count) const {
  if (names_.empty() || count == 0) return {};
  const std::string& last = names_.back();
  std::vector<std::pair<std::size_t, std::string>> ranked;
  ForEach(
      [&](engine::GameObject& object, int) {
        ranked.emplace_back(Distance(last, object.name()), FullPath(object));
        return true;
      },
      false);
  // Stable, so equally close names stay in visiting order.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (auto& [distance, path] : ranked) {
    // Siblings with the same name share a path, which is listed once and counted once.
    if (std::find(out.begin(), out.end(), path) != out.end()) continue;
    out.push_back(std::move(path));
    if (out.size() == count) break;
  }
  return out;
}

// The object's own text goes before that of its children. Null means no text component was found,
// which differs from an empty text.
const std::string* ObjectPath::TextOf(const engine::GameObject& object) {
  if (auto* text = object.GetComponent<engine::Text>()) return &text->text();
  if (auto* mesh = object.GetComponent<engine::TextMesh>()) return &mesh->text();
  if (auto* text = object.GetComponentInChildren<engine::Text>()) return &text->text();
  if (auto* mesh = object.GetComponentInChildren<engine::TextMesh>()) return &mesh->text();
  return nullptr;
}

std::string ObjectPath::FullPath(const engine::GameObject& object) {
  std::string path = object.name();
  for (engine::Transform* t = object.transform()->parent(); t != nullptr; t = t->parent()) {
    path = t->gameObject()->name() + "/" + path;
  }
  return path;
}

}  // namespace Vellmora::content
