/*
 * Turns both manifest layouts into AssetBundleManifest structures and back. The parsers cut the
 * text with Lines, check each line against its fixed place and indentation, and fill a local
 * result that is moved to the caller only after the last check, so a refused text leaves the
 * caller's object as it was. ParseMaster finishes with FindCycle, so what it accepts lists every
 * dependency and has no loops. GetMinimal stands apart: it picks out asset paths without checking
 * the rest.
 */
#include "game/data/AssetBundleManifestUtility.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "game/data/AssetBundleUtility.h"

namespace Vellmora {

namespace {

// Dropping the carriage return lets files with Windows line ends compare equal to the fixed
// strings. Blank lines at the end are removed, but those in the middle stay and make the parsers
// refuse the text.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// A line shorter than the prefix fails the comparison, so substr is never reached with too large
// an offset; rest is written only on success.
bool TakePrefixed(const std::string& line, const std::string& prefix, std::string& rest) {
  if (line.compare(0, prefix.size(), prefix) != 0) return false;
  rest = line.substr(prefix.size());
  return true;
}

bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

}  // namespace

// Works on the text as one string, so a path folded over two lines is joined again. For example
// "Assets:\n- a/b.json\nDependencies: []" becomes "?a/b.json" and gives one entry, "a/b.json".
std::vector<std::string> AssetBundleManifestUtility::GetMinimal(const std::string& text) {
  static const std::string kAssets = "Assets:\n";
  static const std::string kDependencies = "\nDependencies:";
  std::string normal = text;
  normal.erase(std::remove(normal.begin(), normal.end(), '\r'), normal.end());
  std::size_t begin = normal.find(kAssets);
  std::size_t end = normal.find(kDependencies);
  // With an empty list, the newline that ends "Assets:" is also the one that starts
  // "\nDependencies:". The - 1 lets that overlap through, and the block below then has length
  // zero.
  if (begin == std::string::npos || end == std::string::npos || end < begin + kAssets.size() - 1) return {};
  std::string block = normal.substr(begin + kAssets.size(), end + 1 - (begin + kAssets.size()));
  std::string joined;
  for (std::size_t i = 0; i < block.size(); ++i) {
    if (block.compare(i, 2, "- ") == 0) {
      joined.push_back('?');
      ++i;
    } else if (block[i] != '\n' && block[i] != ' ' && block[i] != '\t') {
      joined.push_back(block[i]);
    }
  }
  std::vector<std::string> entries;
  std::string part;
  std::istringstream in(joined);
  // The text before the first mark is an empty part, which is why empty parts are skipped.
  while (std::getline(in, part, '?')) {
    if (!part.empty()) entries.push_back(part);
  }
  return entries;
}

// The extension may stand anywhere in the line and its case counts: "shop.json" passes,
// "shop.JSON" does not.
bool AssetBundleManifestUtility::IsValid(const std::string& line) {
  if (line.empty()) return false;
  for (const char* ext : {".ogg", ".wav", ".otf", ".json", ".prefab"}) {
    if (line.find(ext) != std::string::npos) return true;
  }
  return false;
}

// The bundle's name is not written, as this layout has no place for it; the hash line's four-space
// indent is what GetAssetBundleHash searches for.
std::string AssetBundleManifestUtility::PrintBundle(const AssetBundleManifest::Info& info) {
  std::string out = "ManifestFileVersion: 0\nHashes:\n  AssetFileHash:\n    serializedVersion: 2\n    Hash: ";
  out += info.hash + "\nAssets:\n";
  for (const std::string& asset : info.assets) out += "- " + asset + "\n";
  if (info.dependencies.empty()) {
    out += "Dependencies: []\n";
  } else {
    out += "Dependencies:\n";
    for (const std::string& dep : info.dependencies) out += "- " + dep + "\n";
  }
  return out;
}

// Fills hash, assets and dependencies but leaves the name empty, since the text does not hold one;
// a caller that needs it must set it afterwards.
bool AssetBundleManifestUtility::ParseBundle(const std::string& text, AssetBundleManifest::Info& out,
                                             std::string* error) {
  std::vector<std::string> lines = Lines(text);
  if (lines.empty() || lines[0] != "ManifestFileVersion: 0")
    return Fail(error, "no \"ManifestFileVersion: 0\" line");
  AssetBundleManifest::Info info;
  info.hash = AssetBundleUtility::GetAssetBundleHash(text);
  if (info.hash.empty()) return Fail(error, "no 32-digit \"Hash:\" line");
  auto assets = std::find(lines.begin(), lines.end(), "Assets:");
  // Matches only the 13-character prefix, so both the "[]" form and the list form are found here
  // and told apart further down.
  auto deps = std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.compare(0, 13, "Dependencies:") == 0; });
  // The order check also protects the loop below, which would never meet deps if it stood before
  // assets.
  if (assets == lines.end() || deps == lines.end() || deps < assets) {
    return Fail(error, "no \"Assets:\" list followed by \"Dependencies:\"");
  }
  for (auto it = assets + 1; it != deps; ++it) {
    std::string path;
    if (!TakePrefixed(*it, "- ", path) || path.empty())
      return Fail(error, "asset line not of the form \"- path\": " + *it);
    info.assets.push_back(path);
  }
  if (*deps == "Dependencies: []") {
    // Lines has already dropped trailing blank lines, so anything left here is real content.
    if (deps + 1 != lines.end()) return Fail(error, "lines after \"Dependencies: []\"");
  } else if (*deps == "Dependencies:") {
    for (auto it = deps + 1; it != lines.end(); ++it) {
      std::string name;
      if (!TakePrefixed(*it, "- ", name))
        return Fail(error, "dependency line not of the form \"- name\": " + *it);
      if (!AssetBundleUtility::IsPlainBundleName(name))
        return Fail(error, "dependency is not a plain name: " + name);
      info.dependencies.push_back(name);
    }
  } else {
    return Fail(error, "bad dependency line: " + *deps);
  }
  out = std::move(info);
  return true;
}

// Entries and dependencies are numbered from 0 in list order. ParseMaster insists on that
// numbering, so the two must change together.
std::string AssetBundleManifestUtility::PrintMaster(const AssetBundleManifest& manifest) {
  std::string out = "ManifestFileVersion: 0\nAssetBundleManifest:\n  AssetBundleInfos:\n";
  for (std::size_t i = 0; i < manifest.infos.size(); ++i) {
    const AssetBundleManifest::Info& info = manifest.infos[i];
    out += "    Info_" + std::to_string(i) + ":\n";
    out += "      Name: " + info.name + "\n";
    out += "      Hash: " + info.hash + "\n";
    if (info.dependencies.empty()) {
      out += "      Dependencies: {}\n";
      continue;
    }
    out += "      Dependencies:\n";
    for (std::size_t d = 0; d < info.dependencies.size(); ++d) {
      out += "        Dependency_" + std::to_string(d) + ": " + info.dependencies[d] + "\n";
    }
  }
  return out;
}

// Each entry is four fixed lines, then its dependency lines if it has a list. With at = 3, the
// name is at index 4, the hash at 5, the dependencies at 6, and the next line to read is 7.
bool AssetBundleManifestUtility::ParseMaster(const std::string& text, AssetBundleManifest& out,
                                             std::string* error) {
  std::vector<std::string> lines = Lines(text);
  if (lines.size() < 3 || lines[0] != "ManifestFileVersion: 0" || lines[1] != "AssetBundleManifest:" ||
      lines[2] != "  AssetBundleInfos:") {
    return Fail(error, "the master manifest does not start with its three header lines");
  }
  AssetBundleManifest manifest;
  std::set<std::string> names;
  std::size_t at = 3;
  while (at < lines.size()) {
    const std::string where = " (line " + std::to_string(at + 1) + ")";
    AssetBundleManifest::Info info;
    // The number must equal the count of entries read so far, so a gap, a repeat or a changed
    // order is refused.
    if (lines[at] != "    Info_" + std::to_string(manifest.infos.size()) + ":") {
      return Fail(error, "expected \"Info_" + std::to_string(manifest.infos.size()) + ":\"" + where);
    }
    if (at + 2 >= lines.size() || !TakePrefixed(lines[at + 1], "      Name: ", info.name) ||
        !TakePrefixed(lines[at + 2], "      Hash: ", info.hash)) {
      return Fail(error, "entry without \"Name:\" and \"Hash:\"" + where);
    }
    if (!AssetBundleUtility::IsPlainBundleName(info.name)) {
      return Fail(error, "bundle name is not a plain file name: \"" + info.name + "\"" + where);
    }
    // The set serves twice: it refuses repeats here and answers the dependency check after the
    // loop.
    if (!names.insert(info.name).second) return Fail(error, "bundle listed twice: " + info.name);
    if (!AssetBundleUtility::IsHash(info.hash)) return Fail(error, "bad hash for " + info.name + where);
    // HashOf writes lower-case digits, so hashes are brought to the same form to compare as plain
    // strings.
    std::transform(info.hash.begin(), info.hash.end(), info.hash.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    if (at + 3 >= lines.size()) return Fail(error, "entry without \"Dependencies:\"" + where);
    const std::string& deps = lines[at + 3];
    at += 4;
    if (deps == "      Dependencies:") {
      // Eight spaces mark a dependency line; the next entry's "Info_" line has only four and ends
      // the list.
      while (at < lines.size() && lines[at].compare(0, 8, "        ") == 0) {
        std::string name;
        std::string prefix = "        Dependency_" + std::to_string(info.dependencies.size()) + ": ";
        if (!TakePrefixed(lines[at], prefix, name)) return Fail(error, "bad dependency line: " + lines[at]);
        if (!AssetBundleUtility::IsPlainBundleName(name))
          return Fail(error, "dependency is not a plain name: " + name);
        info.dependencies.push_back(name);
        ++at;
      }
      if (info.dependencies.empty()) return Fail(error, "empty dependency list for " + info.name);
    } else if (deps != "      Dependencies: {}") {
      return Fail(error, "bad dependency line for " + info.name + ": " + deps);
    }
    manifest.infos.push_back(std::move(info));
  }
  // Needs a second pass because an entry may depend on a bundle listed further down.
  for (const AssetBundleManifest::Info& info : manifest.infos) {
    for (const std::string& dep : info.dependencies) {
      if (!names.count(dep)) return Fail(error, info.name + " depends on an unlisted bundle: " + dep);
    }
  }
  std::string cycle = FindCycle(manifest);
  if (!cycle.empty()) return Fail(error, "dependency cycle: " + cycle);
  out = std::move(manifest);
  return true;
}

// Depth-first walk: Open means the bundle is on the current path, Done that everything below it
// was found free of cycles. Meeting an Open bundle again closes a loop. A bundle that depends on
// itself is reported as "a -> a".
std::string AssetBundleManifestUtility::FindCycle(const AssetBundleManifest& manifest) {
  enum class Mark { None, Open, Done };
  std::map<std::string, Mark> marks;
  std::vector<std::string> path;
  std::function<std::string(const std::string&)> visit = [&](const std::string& name) -> std::string {
    // The reference survives the insertions made by deeper calls, because std::map does not move
    // its elements.
    Mark& mark = marks[name];
    if (mark == Mark::Done) return {};
    if (mark == Mark::Open) {
      std::string text;
      // Starts at the first visit of the repeated name, leaving out the way that led there: with
      // path x, a, b and a met again, the text is "a -> b -> a".
      auto from = std::find(path.begin(), path.end(), name);
      for (auto it = from; it != path.end(); ++it) text += *it + " -> ";
      return text + name;
    }
    mark = Mark::Open;
    path.push_back(name);
    // A name without an entry has nothing to follow and is simply marked Done; ParseMaster has
    // refused such names before it calls this.
    if (const AssetBundleManifest::Info* info = manifest.Find(name)) {
      for (const std::string& dep : info->dependencies) {
        std::string found = visit(dep);
        if (!found.empty()) return found;
      }
    }
    path.pop_back();
    // Marking it Done means a dependency shared by several bundles is walked once.
    marks[name] = Mark::Done;
    return {};
  };
  for (const AssetBundleManifest::Info& info : manifest.infos) {
    std::string found = visit(info.name);
    if (!found.empty()) return found;
  }
  return {};
}

}  // namespace Vellmora
