// Checks the shipped text and shop tables against the ids the code names in StringId.h.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/StringId.h"
#include "game/data/Table_stringtableRow.h"

namespace Vellmora {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kBom = "\xEF\xBB\xBF";

fs::path TablePath(const std::string& name) {
  return fs::path(FENNRICK_ASSETS_DIR) / "Android" / (name + ".json");
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A table file as the loader sees it: the first three bytes are skipped before parsing.
struct TableFile {
  std::string bytes;
  json root;
  std::string parseError;  // empty when the text after the mark parsed
};

TableFile LoadTable(const std::string& name) {
  TableFile file;
  file.bytes = ReadBytes(TablePath(name));
  if (file.bytes.size() < kBom.size()) {
    file.parseError = "file missing or shorter than the byte-order mark";
    return file;
  }
  try {
    file.root = json::parse(file.bytes.begin() + static_cast<std::ptrdiff_t>(kBom.size()), file.bytes.end());
  } catch (const json::exception& e) {
    file.parseError = e.what();
  }
  return file;
}

const TableFile& StringTableFile() {
  static const TableFile file = LoadTable("stringtable");
  return file;
}

const TableFile& ShopFile() {
  static const TableFile file = LoadTable("shop");
  return file;
}

struct TextRow {
  std::string korean;
  std::string english;
};

// Rows by id; rows of the wrong shape are left out (the shape test reports them).
std::map<int32_t, TextRow> TextRows() {
  std::map<int32_t, TextRow> rows;
  const json& root = StringTableFile().root;
  if (!root.is_object() || !root.contains("liststringtableRow") || !root["liststringtableRow"].is_array()) {
    return rows;
  }
  for (const json& row : root["liststringtableRow"]) {
    if (row.is_object() && row.value("id", json()).is_number_integer() &&
        row.value("Korean", json()).is_string() && row.value("English", json()).is_string()) {
      rows[row["id"].get<int32_t>()] = {row["Korean"].get<std::string>(), row["English"].get<std::string>()};
    }
  }
  return rows;
}

struct ShopRow {
  int32_t id;
  int32_t priceAos;
  int32_t priceIos;
};

std::vector<ShopRow> ShopRows() {
  std::vector<ShopRow> rows;
  const json& root = ShopFile().root;
  if (!root.is_object() || !root.contains("listshopRow") || !root["listshopRow"].is_array()) return rows;
  for (const json& row : root["listshopRow"]) {
    rows.push_back({row.value("id", -1), row.value("price_cash_aos", -1), row.value("price_cash_ios", -1)});
  }
  return rows;
}

// The {n} / {n:format} placeholder indices of a text; nullopt when a brace does not belong to one,
// since the formatter would then fail or show the brace.
std::optional<std::set<int>> Placeholders(const std::string& text) {
  std::set<int> found;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '}') return std::nullopt;
    if (text[i] != '{') continue;
    const size_t close = text.find('}', i);
    if (close == std::string::npos) return std::nullopt;
    const std::string inner = text.substr(i + 1, close - i - 1);
    size_t digits = 0;
    while (digits < inner.size() && std::isdigit(static_cast<unsigned char>(inner[digits]))) ++digits;
    if (digits == 0 || (digits < inner.size() && inner[digits] != ':' && inner[digits] != ','))
      return std::nullopt;
    found.insert(std::stoi(inner.substr(0, digits)));
    i = close;
  }
  return found;
}

std::set<int> FirstIndices(int count) {
  std::set<int> indices;
  for (int i = 0; i < count; ++i) indices.insert(i);
  return indices;
}

bool ContainsHangul(const std::string& utf8) {
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if ((lead & 0xF0) != 0xE0 || i + 2 >= utf8.size()) continue;
    const uint32_t code = ((lead & 0x0Fu) << 12) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6) |
                          (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
    if (code >= 0xAC00 && code <= 0xD7A3) return true;
  }
  return false;
}

bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

bool IsNamed(int32_t id) {
  return std::find(StringId::ALL.begin(), StringId::ALL.end(), id) != StringId::ALL.end();
}

TEST(StringTableDataTest, FilesStartWithByteOrderMarkAndParseAfterIt) {
  const struct {
    const char* name;
    const TableFile& file;
  } cases[] = {{"shop", ShopFile()}, {"stringtable", StringTableFile()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GE(c.file.bytes.size(), kBom.size()) << TablePath(c.name);
    EXPECT_EQ(c.file.bytes.substr(0, 3), kBom);
    EXPECT_NE(c.file.bytes.substr(3, 3), kBom) << "a second mark would reach the parser";
    EXPECT_EQ(c.file.parseError, "");
  }
}

TEST(StringTableDataTest, RowsHaveExactlyTheRecordFields) {
  enum class Kind { INTEGER, STRING };
  const struct {
    const TableFile& file;
    const char* list;
    std::map<std::string, Kind> fields;
  } shapes[] = {
      {ShopFile(),
       "listshopRow",
       {{"id", Kind::INTEGER}, {"price_cash_aos", Kind::INTEGER}, {"price_cash_ios", Kind::INTEGER}}},
      {StringTableFile(),
       "liststringtableRow",
       {{"id", Kind::INTEGER}, {"Korean", Kind::STRING}, {"English", Kind::STRING}}},
  };
  for (const auto& shape : shapes) {
    SCOPED_TRACE(shape.list);
    const json& root = shape.file.root;
    ASSERT_TRUE(root.is_object());
    EXPECT_EQ(root.size(), 1u) << "only the row list is read; anything else is a typo";
    ASSERT_TRUE(root.contains(shape.list) && root[shape.list].is_array());
    ASSERT_FALSE(root[shape.list].empty());
    for (const json& row : root[shape.list]) {
      ASSERT_TRUE(row.is_object()) << row.dump();
      EXPECT_EQ(row.size(), shape.fields.size()) << row.dump();
      for (const auto& [field, kind] : shape.fields) {
        ASSERT_TRUE(row.contains(field)) << field << " missing in " << row.dump();
        if (kind == Kind::STRING) {
          EXPECT_TRUE(row[field].is_string()) << row.dump();
        } else {
          ASSERT_TRUE(row[field].is_number_integer()) << row.dump();
          EXPECT_GE(row[field].get<int64_t>(), std::numeric_limits<int32_t>::min()) << row.dump();
          EXPECT_LE(row[field].get<int64_t>(), std::numeric_limits<int32_t>::max()) << row.dump();
        }
      }
    }
  }
}

TEST(StringTableDataTest, RowIdsAreUnique) {
  const struct {
    const TableFile& file;
    const char* list;
  } tables[] = {{ShopFile(), "listshopRow"}, {StringTableFile(), "liststringtableRow"}};
  for (const auto& table : tables) {
    SCOPED_TRACE(table.list);
    ASSERT_TRUE(table.file.root.contains(table.list));
    std::set<int64_t> seen;
    for (const json& row : table.file.root[table.list]) {
      const int64_t id = row.value("id", int64_t{-1});
      EXPECT_TRUE(seen.insert(id).second) << "id " << id << " appears twice; the load would stop";
    }
  }
}

TEST(StringTableDataTest, NamedIdsAreDistinctAndAllListed) {
  const std::set<int32_t> distinct(StringId::ALL.begin(), StringId::ALL.end());
  EXPECT_EQ(distinct.size(), StringId::ALL.size()) << "two names share one id";

  // A constant left out of ALL would escape every check below, so read the header itself.
  const std::string header = ReadBytes(fs::path(FENNRICK_ASSETS_DIR) / ".." / "game" / "data" / "StringId.h");
  const std::regex constant(R"(static constexpr int32_t (\w+) = (-?\d+);)");
  size_t declared = 0;
  for (auto it = std::sregex_iterator(header.begin(), header.end(), constant); it != std::sregex_iterator();
       ++it) {
    ++declared;
    EXPECT_TRUE(IsNamed(std::stoi((*it)[2].str()))) << (*it)[1].str() << " is not in StringId::ALL";
  }
  EXPECT_EQ(declared, StringId::ALL.size());
}

TEST(StringTableDataTest, TheRowsNamedIdsAreStringIdsOwn) {
  // One definition: the row's names are the very constants of StringId, not copies that could drift.
  const int32_t* const rowNames[] = {&Table_stringtableRow::OK, &Table_stringtableRow::CANCEL,
                                     &Table_stringtableRow::RETRY, &Table_stringtableRow::PURCHASE_CANCEL,
                                     &Table_stringtableRow::NETWORK_ERROR};
  const int32_t* const own[] = {&StringId::OK, &StringId::CANCEL, &StringId::RETRY,
                                &StringId::PURCHASE_CANCEL, &StringId::NETWORK_ERROR};
  for (std::size_t i = 0; i < std::size(own); ++i) EXPECT_EQ(rowNames[i], own[i]) << *own[i];
}

TEST(StringTableDataTest, EveryNamedIdHasKoreanAndEnglishText) {
  const auto rows = TextRows();
  for (int32_t id : StringId::ALL) {
    const auto it = rows.find(id);
    ASSERT_NE(it, rows.end()) << "no row for id " << id;
    EXPECT_FALSE(IsBlank(it->second.korean)) << "id " << id;
    EXPECT_FALSE(IsBlank(it->second.english)) << "id " << id;
  }
  for (int32_t phase = 0; phase < 18; ++phase) {
    EXPECT_TRUE(rows.count(StringId::TutorialLesson(phase))) << "tutorial lesson " << phase;
  }
}

TEST(StringTableDataTest, EveryRowIsNamedInCode) {
  for (const auto& [id, row] : TextRows()) {
    EXPECT_TRUE(IsNamed(id)) << "row " << id << " (" << row.english << ") has no name in StringId";
  }
}

TEST(StringTableDataTest, PlaceholdersAreWellFormedAndAgreeBetweenLanguages) {
  for (const auto& [id, row] : TextRows()) {
    const auto korean = Placeholders(row.korean);
    const auto english = Placeholders(row.english);
    ASSERT_TRUE(korean.has_value()) << "stray brace in Korean of " << id << ": " << row.korean;
    ASSERT_TRUE(english.has_value()) << "stray brace in English of " << id << ": " << row.english;
    EXPECT_EQ(*korean, *english) << "id " << id;
    EXPECT_EQ(*english, FirstIndices(static_cast<int>(english->size())))
        << "gap in the placeholders of " << id;
  }
}

TEST(StringTableDataTest, FormattedTextsCarryTheArgumentsTheirCallersPass) {
  // Argument counts of the texts that code formats; every other text is shown as it is.
  const std::map<int32_t, int> arguments = {
      {StringId::BOSS_DUNGEON_LOCKED, 1},    {StringId::BOSS_DUNGEON_NEED_PREVIOUS, 1},
      {StringId::SKILL_LOCKED, 1},           {StringId::MERGE_MAX_LEVEL, 1},
      {StringId::SHOP_INVENTORY_WARNING, 1}, {StringId::EPISODE_LOCKED, 1},
      {StringId::SHARE_PICTURE_KEPT, 1},
  };
  for (const auto& [id, row] : TextRows()) {
    const auto it = arguments.find(id);
    const std::set<int> expected = FirstIndices(it == arguments.end() ? 0 : it->second);
    EXPECT_EQ(Placeholders(row.korean), expected) << "Korean of " << id << ": " << row.korean;
    EXPECT_EQ(Placeholders(row.english), expected) << "English of " << id << ": " << row.english;
  }
}

TEST(StringTableDataTest, EachLanguageIsInItsOwnColumn) {
  // Texts that read the same in both languages: names of languages and marks, and prices.
  const std::set<int32_t> sameInBoth = {StringId::LANGUAGE_ENGLISH, StringId::CAPTION_NEW,
                                        StringId::CAPTION_HP, StringId::EPISODE_SHORT};
  const auto isPrice = [](int32_t id) {
    return id >= StringId::PRICE_AOS_JEWEL100 && id <= StringId::PRICE_IOS_JEWEL6800;
  };
  for (const auto& [id, row] : TextRows()) {
    if (!sameInBoth.count(id) && !isPrice(id)) {
      EXPECT_TRUE(ContainsHangul(row.korean)) << "Korean of " << id << ": " << row.korean;
    }
    if (id != StringId::LANGUAGE_KOREAN) {
      EXPECT_FALSE(ContainsHangul(row.english)) << "English of " << id << ": " << row.english;
    }
  }
}

TEST(StringTableDataTest, ShopHasTheSixProductsWithTheirPriceTexts) {
  const auto rows = TextRows();
  const auto shop = ShopRows();
  ASSERT_EQ(shop.size(), 6u) << "one row per store product";
  for (int32_t shopId = 0; shopId < 6; ++shopId) {
    SCOPED_TRACE("shop id " + std::to_string(shopId));
    EXPECT_EQ(shop[static_cast<size_t>(shopId)].id, shopId) << "rows follow the shop ids";
    for (int32_t priceId :
         {shop[static_cast<size_t>(shopId)].priceAos, shop[static_cast<size_t>(shopId)].priceIos}) {
      const auto it = rows.find(priceId);
      ASSERT_NE(it, rows.end()) << "price text " << priceId << " missing";
      for (const std::string& text : {it->second.korean, it->second.english}) {
        EXPECT_TRUE(std::any_of(text.begin(), text.end(),
                                [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            << "price text " << priceId << " shows no amount: " << text;
      }
    }
  }
}

}  // namespace
}  // namespace Vellmora
