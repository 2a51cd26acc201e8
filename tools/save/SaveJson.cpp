/*
 * Translates a SaveGraph to JSON and back, so that what is printed can be edited and read in
 * again. ToJson adds members in the order they are to appear, and JsonLayout prints them. On the
 * way in, the "type" member picks one reader, which refuses unknown keys, fills in defaults for
 * absent optional ones and cross-checks values given in more than one form. The readers share a
 * Problems object that keeps the first failure with its path; they return false at once, and
 * FromJson turns the message into the result.
 */
#include "tools/save/SaveJson.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>

#include "game/save/VersionedList.h"
#include "game/save/nrbf/NrbfSchema.h"
#include "tools/save/DateTimeText.h"
#include "tools/save/JsonLayout.h"

namespace Vellmora::savetool {

namespace {

using Json = nlohmann::json;
using OJson = nlohmann::ordered_json;
using Kind = SaveGraph::Kind;

// Used in both directions: to name a stored number and to read a name back. A number not listed
// here stays a number in the JSON.
constexpr std::pair<std::int32_t, std::string_view> kAbilities[] = {
    {-1, "NONE"}, {0, "POWER"}, {1, "SPEED"}, {2, "RATE_OF_FIRE"}, {3, "HP"}};
// ToJson indexes this by the numeric value of the kind, so the entries must keep the order of
// those values. The value 3 has no name and is written as a number.
constexpr std::pair<NrbfDateTime::Kind, std::string_view> kKinds[] = {
    {NrbfDateTime::Kind::Unspecified, "Unspecified"},
    {NrbfDateTime::Kind::Utc, "Utc"},
    {NrbfDateTime::Kind::Local, "Local"}};

std::string Hex(std::uint64_t value, int digits) {
  char text[24];
  std::snprintf(text, sizeof(text), "0x%0*llX", digits, static_cast<unsigned long long>(value));
  return text;
}

// The float in its shortest round-trip form, as a JSON number; null when it
// has none (its bits beside it carry it).
OJson SingleJson(float value) {
  if (!std::isfinite(value)) return nullptr;
  char text[32];
  // Casting to double directly would print 0.1f as 0.10000000149011612; going through the shortest
  // text "0.1" gives a double that prints as 0.1.
  const auto end = std::to_chars(text, text + sizeof(text), value).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

OJson AbilityJson(std::int32_t value) {
  const std::string name = SaveJson::AbilityName(value);
  return name.empty() ? OJson(value) : OJson(name);
}

// Called before the items are added, because ordered_json keeps members in the order of insertion.
template <class T>
void ListJson(OJson& out, const NrbfList<T>& list) {
  out["size"] = list.items.size();
  out["capacity"] = list.capacity;
  out["version"] = list.version;
}

// --- reading ---

// The first problem found while reading a document, with the path to it.
class Problems {
 public:
  // Returns false so that a reader can fail and return in one statement. A later failure does not
  // replace the first.
  bool Fail(const std::string& path, const std::string& message) {
    if (error_.empty()) error_ = (path.empty() ? std::string() : path + ": ") + message;
    return false;
  }
  const std::string& error() const { return error_; }

 private:
  std::string error_;
};

std::string Join(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// An object whose keys must all be among the allowed ones.
bool CheckObject(const Json& value, const std::string& path, std::initializer_list<std::string_view> allowed,
                 Problems& problems) {
  if (!value.is_object()) return problems.Fail(path, "must be an object");
  // Unknown keys are refused because a misspelt optional one would otherwise go unnoticed and its
  // default be used.
  for (const auto& member : value.items()) {
    bool known = false;
    for (const std::string_view name : allowed) known = known || member.key() == name;
    if (!known) return problems.Fail(Join(path, member.key()), "is not a field of this record");
  }
  return true;
}

// Null means the key is absent; a key holding JSON null gives a pointer to that null. The pointer
// leads into the document and lives no longer than it.
const Json* Find(const Json& object, std::string_view key) {
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

bool Integer(const Json& value, const std::string& path, std::int64_t low, std::int64_t high,
             std::int64_t& out, Problems& problems) {
  // A number with a decimal point is refused even when whole, as 3.0 is.
  if (!value.is_number_integer()) return problems.Fail(path, "must be a whole number");
  // Compared as unsigned before the conversion: 18446744073709551615 would turn into -1 as a
  // signed number and pass the Int32 range. This needs a high that is not negative, as it is in
  // the calls here.
  const bool tooBig =
      value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(high);
  out = tooBig ? 0 : value.get<std::int64_t>();
  if (tooBig || out < low || out > high) {
    return problems.Fail(path, value.dump() + " is out of range (" + std::to_string(low) + " to " +
                                   std::to_string(high) + ")");
  }
  return true;
}

bool Int32(const Json& value, const std::string& path, std::int32_t& out, Problems& problems) {
  std::int64_t wide = 0;
  if (!Integer(value, path, std::numeric_limits<std::int32_t>::min(),
               std::numeric_limits<std::int32_t>::max(), wide, problems)) {
    return false;
  }
  out = static_cast<std::int32_t>(wide);
  return true;
}

// An optional Int32 member; `out` keeps its value when the member is absent.
bool OptionalInt32(const Json& object, const std::string& path, std::string_view key, std::int32_t& out,
                   Problems& problems) {
  // Present but null is not absent: Int32 refuses it as no whole number.
  const Json* value = Find(object, key);
  return value == nullptr || Int32(*value, Join(path, key), out, problems);
}

bool RequiredInt32(const Json& object, const std::string& path, std::string_view key, std::int32_t& out,
                   Problems& problems) {
  if (Find(object, key) == nullptr) return problems.Fail(Join(path, key), "is missing");
  return OptionalInt32(object, path, key, out, problems);
}

// Takes a name in its exact spelling or a number. Numbers need only fit Int32, so an ability
// without a name, which AbilityJson writes as a number, can be read back.
bool Ability(const Json& value, const std::string& path, std::int32_t& out, Problems& problems) {
  if (value.is_string()) {
    for (const auto& [number, name] : kAbilities) {
      if (value.get<std::string>() == name) {
        out = number;
        return true;
      }
    }
    return problems.Fail(path, value.dump() + " is not an ability (NONE, POWER, SPEED, RATE_OF_FIRE, HP)");
  }
  if (!value.is_number_integer()) return problems.Fail(path, "must be an ability name or a number");
  return Int32(value, path, out, problems);
}

// "0x" and up to `digits` hex digits.
bool HexNumber(const Json& value, const std::string& path, int digits, std::uint64_t& out,
               Problems& problems) {
  const std::string text = value.is_string() ? value.get<std::string>() : std::string();
  // At least one digit must follow the prefix. The limit on digits also bounds the value: 8 digits
  // fit 32 bits, so the pattern that TimerItemFrom narrows loses nothing.
  const bool shaped = text.size() > 2 && text.size() <= 2 + static_cast<std::size_t>(digits) &&
                      text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const auto parsed = shaped ? std::from_chars(text.data() + 2, text.data() + text.size(), out, 16)
                             : std::from_chars_result{nullptr, std::errc::invalid_argument};
  // from_chars stops at the first character that is no hex digit, so the end is compared too:
  // "0x12G4" stops at the G and is refused.
  if (!shaped || parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) {
    return problems.Fail(path, "must be a string \"0x\" and up to " + std::to_string(digits) + " hex digits");
  }
  return true;
}

bool Library(const Json& object, SaveGraph& out, Problems& problems) {
  const Json* library = Find(object, "library");
  // An absent library means the game's own. Another name is accepted here and refused later by
  // SaveFileCodec::Write.
  out.library = NrbfSchema::kLibraryName;
  if (library == nullptr) return true;
  if (!library->is_string()) return problems.Fail("library", "must be a string");
  out.library = library->get<std::string>();
  return true;
}

// The capacity a list reaches when its items are added one by one.
std::int32_t GrownCapacity(std::size_t count) {
  // Stays 0 for an empty list, otherwise doubles from DEFAULT_CAPACITY until count fits. The
  // 64-bit counter leaves room for a doubling past Int32 before the cap is applied.
  std::int64_t capacity = 0;
  while (capacity < static_cast<std::int64_t>(count)) {
    capacity = capacity == 0 ? VersionedList<int>::DEFAULT_CAPACITY : capacity * 2;
  }
  return static_cast<std::int32_t>(std::min<std::int64_t>(capacity, VersionedList<int>::MAX_CAPACITY));
}

// items, size, capacity and version of a list; readItem fills one item.
template <class T, class ReadItem>
bool ListFrom(const Json& object, NrbfList<T>& out, Problems& problems, ReadItem readItem) {
  const Json* items = Find(object, "items");
  if (items == nullptr) return problems.Fail("items", "is missing");
  if (!items->is_array()) return problems.Fail("items", "must be an array");
  const std::size_t count = items->size();
  if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    return problems.Fail("items", "too many items");
  }
  out.items.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (!readItem((*items)[i], "items[" + std::to_string(i) + "]", out.items[i])) return false;
  }
  // The defaults go in first, since OptionalInt32 leaves them alone when a member is absent. Three
  // items with nothing else given get size 3, version 3 and the capacity that three additions
  // reach.
  std::int32_t size = static_cast<std::int32_t>(count);
  out.capacity = GrownCapacity(count);
  out.version = size;
  if (!OptionalInt32(object, "", "size", size, problems) ||
      !OptionalInt32(object, "", "capacity", out.capacity, problems) ||
      !OptionalInt32(object, "", "version", out.version, problems)) {
    return false;
  }
  if (size != static_cast<std::int32_t>(count)) {
    return problems.Fail("size", std::to_string(size) + " but there are " + std::to_string(count) + " items");
  }
  // As size equals the item count by now, this also refuses a negative capacity.
  if (out.capacity < size) {
    return problems.Fail("capacity", std::to_string(out.capacity) + " is smaller than the " +
                                         std::to_string(count) + " items");
  }
  return true;
}

bool MergeAbilityFrom(const Json& document, SaveGraph& graph, Problems& problems) {
  if (!CheckObject(document, "", {"type", "library", "eAbilityType", "size", "capacity", "version", "items"},
                   problems) ||
      !Library(document, graph, problems)) {
    return false;
  }
  NrbfMergeAbility data;
  const Json* kind = Find(document, "eAbilityType");
  if (kind == nullptr) return problems.Fail("eAbilityType", "is missing");
  // Read before the items, because an item without an eAbility of its own takes this one.
  if (!Ability(*kind, "eAbilityType", data.eAbilityType, problems)) return false;
  const Json* items = Find(document, "items");
  // A null here stands for a null list, which the graph keeps as an unset optional, apart from an
  // empty one. An absent member is no null: ListFrom reports it as missing.
  if (items != nullptr && items->is_null()) {
    for (const char* key : {"size", "capacity", "version"}) {
      if (Find(document, key) != nullptr) return problems.Fail(key, "a null list has none");
    }
    graph.content = std::move(data);
    return true;
  }
  const auto readItem = [&](const Json& value, const std::string& path, NrbfMergeItem& item) {
    item.eAbility = data.eAbilityType;
    // The lookup runs before CheckObject has confirmed an object, so it has to test for one
    // itself.
    const Json* ability = value.is_object() ? Find(value, "eAbility") : nullptr;
    return CheckObject(value, path, {"level", "row", "column", "eAbility"}, problems) &&
           RequiredInt32(value, path, "level", item.level, problems) &&
           OptionalInt32(value, path, "row", item.row, problems) &&
           OptionalInt32(value, path, "column", item.column, problems) &&
           (ability == nullptr || Ability(*ability, Join(path, "eAbility"), item.eAbility, problems));
  };
  if (!ListFrom(document, data.mergeObjectDataList.emplace(), problems, readItem)) return false;
  graph.content = std::move(data);
  return true;
}

// Takes the seconds as a number, as bits or as both. The bits decide when present, because they
// can carry infinities and NaN, which a JSON number cannot; the number then serves as a check.
bool TimerItemFrom(const Json& value, const std::string& path, NrbfTimerItem& item, Problems& problems) {
  if (!CheckObject(value, path, {"id", "remainSeconds", "remainSecondsBits"}, problems) ||
      !RequiredInt32(value, path, "id", item.id, problems)) {
    return false;
  }
  const Json* seconds = Find(value, "remainSeconds");
  const Json* bits = Find(value, "remainSecondsBits");
  std::optional<float> fromSeconds;
  if (seconds != nullptr && !seconds->is_null()) {
    if (!seconds->is_number()) return problems.Fail(Join(path, "remainSeconds"), "must be a number");
    // Past the midpoint between the largest Single and infinity, a value rounds to infinity.
    constexpr double kRoundsToInfinity = 0x1.ffffffp127;
    const double wide = seconds->get<double>();
    // The midpoint itself is included: a tie rounds to the even neighbour, which is infinity here.
    if (std::abs(wide) >= kRoundsToInfinity) {
      return problems.Fail(Join(path, "remainSeconds"), "is out of the range of a Single");
    }
    fromSeconds = static_cast<float>(wide);
  }
  if (bits == nullptr) {
    if (!fromSeconds) return problems.Fail(Join(path, "remainSeconds"), "is missing");
    item.remainSeconds = *fromSeconds;
    return true;
  }
  std::uint64_t pattern = 0;
  if (!HexNumber(*bits, Join(path, "remainSecondsBits"), 8, pattern, problems)) return false;
  item.remainSeconds = std::bit_cast<float>(static_cast<std::uint32_t>(pattern));
  // SingleJson writes null for infinity and NaN only, so null beside finite bits is a
  // contradiction.
  if (seconds != nullptr && seconds->is_null() && std::isfinite(item.remainSeconds)) {
    return problems.Fail(Join(path, "remainSeconds"), "is null but its bits are a finite number");
  }
  // Compares bits and not floats, because 0.0 equals -0.0 while their bits 0x00000000 and
  // 0x80000000 differ. For 1.5 the bits must be 0x3FC00000.
  if (fromSeconds && std::bit_cast<std::uint32_t>(*fromSeconds) != pattern) {
    return problems.Fail(Join(path, "remainSeconds"),
                         seconds->dump() + " disagrees with its bits " + bits->dump());
  }
  return true;
}

bool TimerListFrom(const Json& document, SaveGraph& graph, Problems& problems) {
  if (!CheckObject(document, "", {"type", "library", "size", "capacity", "version", "items"}, problems) ||
      !Library(document, graph, problems)) {
    return false;
  }
  NrbfList<NrbfTimerItem> list;
  const auto readItem = [&](const Json& value, const std::string& path, NrbfTimerItem& item) {
    return TimerItemFrom(value, path, item, problems);
  };
  // A timer list has no null form; ListFrom refuses null items as not an array.
  if (!ListFrom(document, list, problems, readItem)) return false;
  graph.content = std::move(list);
  return true;
}

bool DateKind(const Json& value, NrbfDateTime::Kind& out, Problems& problems) {
  if (value.is_string()) {
    for (const auto& [kind, name] : kKinds) {
      if (value.get<std::string>() == name) {
        out = kind;
        return true;
      }
    }
  } else if (value.is_number_integer()) {
    std::int64_t number = 0;
    if (!Integer(value, "kind", 0, 3, number, problems)) return false;
    out = static_cast<NrbfDateTime::Kind>(number);
    return true;
  }
  return problems.Fail("kind", "must be Unspecified, Utc, Local or a number from 0 to 3");
}

// The ticks, and the kind when the form carries one, of one of the date-time's forms.
struct DateForm {
  const char* key;
  std::int64_t ticks = 0;
  std::optional<NrbfDateTime::Kind> kind;
};

// Collects each form the document gives, then requires them to agree on the ticks and, where they
// carry one, on the kind. One form is enough, so an edited date-time can be cut down to the member
// that was changed.
bool DateTimeFrom(const Json& document, SaveGraph& graph, Problems& problems) {
  if (!CheckObject(document, "", {"type", "ticks", "kind", "dateData", "dateDataHex", "iso"}, problems)) {
    return false;
  }
  std::vector<DateForm> forms;
  if (const Json* ticks = Find(document, "ticks")) {
    DateForm& form = forms.emplace_back(DateForm{"ticks"});
    if (!Integer(*ticks, "ticks", 0, NrbfDateTime::kMaxTicks, form.ticks, problems)) return false;
  }
  for (const char* key : {"dateData", "dateDataHex"}) {
    const Json* value = Find(document, key);
    if (value == nullptr) continue;
    std::uint64_t dateData = 0;
    if (key == std::string_view("dateData")) {
      // Read as unsigned, because the kind sits in the top two bits and can push the number past
      // the signed range.
      if (!value->is_number_unsigned()) return problems.Fail(key, "must be a whole number from 0");
      dateData = value->get<std::uint64_t>();
    } else if (!HexNumber(*value, key, 16, dateData, problems)) {
      return false;
    }
    const auto ticks = static_cast<std::int64_t>(dateData & NrbfDateTime::kTicksMask);
    if (ticks > NrbfDateTime::kMaxTicks) return problems.Fail(key, "holds ticks past the year 9999");
    // Shifting by 62 leaves the top two bits, so the kind is 0 to 3: 0x4000000000000000 gives 1.
    forms.push_back({key, ticks, static_cast<NrbfDateTime::Kind>(dateData >> 62)});
  }
  if (const Json* iso = Find(document, "iso")) {
    if (!iso->is_string()) return problems.Fail("iso", "must be a string");
    auto ticks = DateTimeText::ParseIso(iso->get<std::string>());
    if (!ticks) return problems.Fail("iso", ticks.error());
    // The text carries no kind, even with a Z. If nothing else names one, time.kind keeps the
    // value it has in a fresh NrbfDateTime.
    forms.push_back({"iso", ticks.value(), std::nullopt});
  }
  if (forms.empty()) return problems.Fail("ticks", "is missing (or give dateData, dateDataHex or iso)");
  NrbfDateTime time;
  std::optional<NrbfDateTime::Kind> kind;
  if (const Json* value = Find(document, "kind")) {
    if (!DateKind(*value, time.kind, problems)) return false;
    kind = time.kind;
  }
  // The first form collected is the measure for the rest, in the order ticks, dateData,
  // dateDataHex, iso. The match is exact to the tick, so dropping nonzero fraction digits from iso
  // makes it disagree.
  time.ticks = forms.front().ticks;
  for (const DateForm& form : forms) {
    if (form.ticks != time.ticks) {
      return problems.Fail(form.key, "says " + std::to_string(form.ticks) + " ticks, " + forms.front().key +
                                         " says " + std::to_string(time.ticks));
    }
    if (form.kind && kind && *form.kind != *kind) return problems.Fail(form.key, "disagrees with the kind");
    // The kind found in one form becomes the measure for the next, so dateData and dateDataHex
    // must agree even without a "kind" member.
    if (form.kind) kind = time.kind = *form.kind;
  }
  graph.content = time;
  return true;
}

}  // namespace

std::string SaveJson::AbilityName(std::int32_t value) {
  for (const auto& [number, name] : kAbilities) {
    if (number == value) return std::string(name);
  }
  return {};
}

OJson SaveJson::ToJson(const SaveGraph& graph) {
  OJson out;
  out["type"] = SaveGraph::TypeName(graph.kind());
  switch (graph.kind()) {
    case Kind::MergeAbility: {
      const auto& data = std::get<NrbfMergeAbility>(graph.content);
      out["library"] = graph.library;
      out["eAbilityType"] = AbilityJson(data.eAbilityType);
      if (!data.mergeObjectDataList) {
        out["items"] = nullptr;
        break;
      }
      ListJson(out, *data.mergeObjectDataList);
      // items is the last member added. ordered_json stores members in a vector, so adding another
      // while this reference is in use could leave it dangling.
      OJson& items = out["items"] = OJson::array();
      for (const NrbfMergeItem& item : data.mergeObjectDataList->items) {
        items.push_back({{"level", item.level},
                         {"row", item.row},
                         {"column", item.column},
                         {"eAbility", AbilityJson(item.eAbility)}});
      }
      break;
    }
    case Kind::TimerList: {
      const auto& list = std::get<NrbfList<NrbfTimerItem>>(graph.content);
      out["library"] = graph.library;
      ListJson(out, list);
      OJson& items = out["items"] = OJson::array();
      for (const NrbfTimerItem& item : list.items) {
        items.push_back({{"id", item.id},
                         {"remainSeconds", SingleJson(item.remainSeconds)},
                         {"remainSecondsBits", Hex(std::bit_cast<std::uint32_t>(item.remainSeconds), 8)}});
      }
      break;
    }
    case Kind::DateTime: {
      const auto& time = std::get<NrbfDateTime>(graph.content);
      // Writes the same moment in several forms; after editing one, the others must be changed or
      // removed, or DateTimeFrom refuses the document.
      out["ticks"] = time.ticks;
      const auto kind = static_cast<std::size_t>(time.kind);
      out["kind"] = kind < std::size(kKinds) ? OJson(kKinds[kind].second) : OJson(kind);
      out["dateData"] = time.dateData();
      out["dateDataHex"] = Hex(time.dateData(), 16);
      out["iso"] = DateTimeText::Iso(time);
      break;
    }
  }
  return out;
}

NrbfResult<SaveGraph> SaveJson::FromJson(const Json& document) {
  Problems problems;
  if (!document.is_object()) return NrbfResult<SaveGraph>::Failure("the document must be a JSON object");
  const Json* type = Find(document, "type");
  if (type == nullptr || !type->is_string()) {
    return NrbfResult<SaveGraph>::Failure(
        "type: must be MergeAbilityData, SerializableList<TimerItem> or DateTime");
  }
  SaveGraph graph;
  bool read = false;
  const std::string name = type->get<std::string>();
  if (name == SaveGraph::TypeName(Kind::MergeAbility)) {
    read = MergeAbilityFrom(document, graph, problems);
  } else if (name == SaveGraph::TypeName(Kind::TimerList)) {
    read = TimerListFrom(document, graph, problems);
  } else if (name == SaveGraph::TypeName(Kind::DateTime)) {
    read = DateTimeFrom(document, graph, problems);
  } else {
    problems.Fail("type", type->dump() + " is not MergeAbilityData, SerializableList<TimerItem> or DateTime");
  }
  if (!read) return NrbfResult<SaveGraph>::Failure(problems.error());
  return NrbfResult<SaveGraph>::Success(std::move(graph));
}

NrbfResult<SaveGraph> SaveJson::Parse(std::string_view text) {
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::parse_error& e) {
    // The library counts bytes from 1; offsets here count from 0, as in saves.
    const std::size_t at = e.byte > 0 ? e.byte - 1 : 0;
    // An e.byte of 13 is reported as offset 12; 0 stays 0.
    return NrbfResult<SaveGraph>::Failure("offset " + std::to_string(at) + ": not valid JSON (" + e.what() +
                                          ")");
  }
  return FromJson(document);
}

std::string SaveJson::Print(const SaveGraph& graph) { return JsonLayout::Print(ToJson(graph)); }

}  // namespace Vellmora::savetool
