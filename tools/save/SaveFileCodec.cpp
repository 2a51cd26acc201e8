/*
 * Turns save bytes into a SaveGraph and back, leaving the format itself to the game's readers and
 * writers. A file name or, without one, the root object's class decides the kind, and the kind
 * picks the reader. Reading makes a record-level pass first, because the library name and the
 * root's class are taken from there and not from the decoded content. Writing takes the kind from
 * the variant's active alternative and checks the library name before it encodes. Errors from the
 * readers are passed on with their text unchanged.
 */
#include "tools/save/SaveFileCodec.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/AtomicFile.h"
#include "game/save/LocalFileFormat.h"
#include "game/save/LocalFileStore.h"
#include "game/save/MergeData.h"
#include "game/save/nrbf/NrbfReader.h"
#include "game/save/nrbf/NrbfRecordReader.h"
#include "game/save/nrbf/NrbfSchema.h"
#include "game/save/nrbf/NrbfWriter.h"
#include "tools/save/DateTimeText.h"
#include "tools/save/SaveJson.h"

namespace Vellmora::savetool {

namespace {

namespace fs = std::filesystem;
using Kind = SaveGraph::Kind;
using Bytes = std::vector<std::uint8_t>;

std::string DatName(std::string_view typeName) { return std::string(typeName) + ".dat"; }

// The library the root's classes are filed under: the root's own, or, for a
// system class such as the platform's list, the one its members name.
std::string LibraryOf(const NrbfParsedStream& stream) {
  // Gives an empty name when the root is missing, is an array, or leads to no known library id.
  // The root's own id wins; otherwise the first class-typed member that carries one supplies it.
  const NrbfObject* root = stream.FindObject(stream.rootId());
  if (root == nullptr || root->kind != NrbfObject::Kind::Class) return {};
  const NrbfClassMetadata& metadata = stream.MetadataOf(*root);
  std::optional<std::int32_t> id = metadata.libraryId;
  for (std::size_t i = 0; !id && i < metadata.memberTypes.size(); ++i) {
    if (metadata.memberTypes[i].binaryType == NrbfBinaryType::Class) id = metadata.memberTypes[i].libraryId;
  }
  const std::string* name = id ? stream.FindLibrary(*id) : nullptr;
  return name != nullptr ? *name : std::string();
}

// Builds the full name of a timer list for each of the two list classes and compares it by
// SameTypeName, so either class counts as the same kind.
bool IsTimerList(std::string_view name, std::string_view library) {
  for (const std::string_view generic : {NrbfSchema::kSerializableList, NrbfSchema::kSystemList}) {
    if (NrbfSchema::SameTypeName(NrbfSchema::GenericName(generic, NrbfSchema::kTimerItem, library), name)) {
      return true;
    }
  }
  return false;
}

// The kind of the root object's class, for a stream whose file name says nothing.
NrbfResult<Kind> KindOfRoot(const NrbfParsedStream& stream) {
  const NrbfObject* root = stream.FindObject(stream.rootId());
  const std::string at = "offset " + std::to_string(root->offset) + ": ";
  if (root->kind != NrbfObject::Kind::Class) {
    return NrbfResult<Kind>::Failure(at + "the root object is an array, not one of the game's save graphs");
  }
  const std::string& name = stream.MetadataOf(*root).name;
  if (name == NrbfSchema::kMergeAbilityData) return NrbfResult<Kind>::Success(Kind::MergeAbility);
  if (name == NrbfSchema::kDateTime) return NrbfResult<Kind>::Success(Kind::DateTime);
  if (IsTimerList(name, NrbfSchema::kLibraryName)) return NrbfResult<Kind>::Success(Kind::TimerList);
  return NrbfResult<Kind>::Failure(at + "the root object is a " + name +
                                   ", not one of the game's save graphs");
}

// Wraps a reader's result as a graph. T selects the variant alternative, and so what kind()
// reports later; an error goes through as it is, with its offset.
template <class T>
NrbfResult<SaveGraph> Graph(NrbfResult<T> read, std::string library) {
  if (!read) return NrbfResult<SaveGraph>::Failure(read.error());
  return NrbfResult<SaveGraph>::Success(SaveGraph{std::move(read).value(), std::move(library)});
}

// A value outside the known abilities shows as its number: 0 gives POWER, 7 gives 7.
std::string AbilityText(std::int32_t value) {
  const std::string name = SaveJson::AbilityName(value);
  return name.empty() ? std::to_string(value) : name;
}

}  // namespace

// Compares whole names, case included, against those built from the game's own constants, so an
// ability added to MergeData::ABILITIES is recognised without a change here.
std::optional<Kind> SaveFileCodec::KindOfFileName(std::string_view fileName) {
  for (const E_Ability ability : MergeData::ABILITIES) {
    if (fileName == DatName(MergeData::FileName(ability))) return Kind::MergeAbility;
  }
  if (fileName == DatName(LocalFileFormat<NrbfDateTime>::TYPE_NAME)) return Kind::DateTime;
  if (fileName == DatName(LocalFileFormat<NrbfList<NrbfTimerItem>>::TYPE_NAME)) return Kind::TimerList;
  return std::nullopt;
}

NrbfResult<SaveGraph> SaveFileCodec::Read(std::span<const std::uint8_t> bytes, std::optional<Kind> kind) {
  // The record level first, for the library name and the root's class; the
  // game's reader below starts with the same pass, so it refuses nothing that
  // this one lets through.
  auto parsed = NrbfRecordReader::Read(bytes);
  if (!parsed) return NrbfResult<SaveGraph>::Failure(parsed.error());
  // A given kind is not compared with the root's class here; a mismatch is left for the reader of
  // that kind to judge.
  if (!kind) {
    auto found = KindOfRoot(parsed.value());
    if (!found) return NrbfResult<SaveGraph>::Failure(found.error());
    kind = found.value();
  }
  std::string library = LibraryOf(parsed.value());
  switch (*kind) {
    case Kind::MergeAbility:
      // What the game's decoder reads before it turns the record into its
      // board data, which keeps a null list apart from an empty one.
      return Graph(NrbfReader::ReadMergeAbility(bytes), std::move(library));
    case Kind::TimerList:
      return Graph(LocalFileFormat<NrbfList<NrbfTimerItem>>::Decode(bytes), std::move(library));
    case Kind::DateTime:
      return Graph(LocalFileFormat<NrbfDateTime>::Decode(bytes), std::move(library));
  }
  return NrbfResult<SaveGraph>::Failure("unknown kind of save");
}

NrbfResult<SaveGraph> SaveFileCodec::ReadFile(const std::string& path, std::optional<Kind> kind) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // A missing file can set ec as well, so this test has to come before the general one to keep its
  // own message.
  if (status.type() == fs::file_type::not_found) return NrbfResult<SaveGraph>::Failure("no such file");
  if (ec || status.type() != fs::file_type::regular) {
    return NrbfResult<SaveGraph>::Failure("not a regular file");
  }
  const std::uintmax_t size = fs::file_size(path, ec);
  // A size that cannot be had is passed over and the file left to the read below. A file of
  // exactly MAX_FILE_BYTES is still accepted; the offset named is that of the first byte beyond
  // the limit.
  if (!ec && size > LocalFileStore::MAX_FILE_BYTES) {
    return NrbfResult<SaveGraph>::Failure("offset " + std::to_string(LocalFileStore::MAX_FILE_BYTES) + ": " +
                                          std::to_string(size) + " bytes is too big for a save");
  }
  Bytes bytes;
  std::string error;
  if (!engine::AtomicFile::Read(path, bytes, &error)) return NrbfResult<SaveGraph>::Failure(error);
  if (bytes.empty()) {
    return NrbfResult<SaveGraph>::Failure("offset 0: the file is empty; the game reads it as no data");
  }
  return Read(bytes, kind);
}

NrbfResult<Bytes> SaveFileCodec::Write(const SaveGraph& graph) {
  // The writers below get only the content, so a different library name would be lost without a
  // word; it is refused instead. A date-time must have an empty name, the other two kinds exactly
  // kLibraryName.
  const bool system = graph.kind() == Kind::DateTime;
  if (system ? !graph.library.empty() : graph.library != NrbfSchema::kLibraryName) {
    return NrbfResult<Bytes>::Failure(system ? "a date-time belongs to no library"
                                             : "the game writes its classes only into the library \"" +
                                                   std::string(NrbfSchema::kLibraryName) + "\"");
  }
  // kind() is the index of the active alternative, so the std::get in each case matches it and
  // does not throw.
  switch (graph.kind()) {
    case Kind::MergeAbility:
      return NrbfWriter::WriteMergeAbility(std::get<NrbfMergeAbility>(graph.content));
    case Kind::TimerList:
      return LocalFileFormat<NrbfList<NrbfTimerItem>>::Encode(
          std::get<NrbfList<NrbfTimerItem>>(graph.content));
    case Kind::DateTime:
      return LocalFileFormat<NrbfDateTime>::Encode(std::get<NrbfDateTime>(graph.content));
  }
  return NrbfResult<Bytes>::Failure("unknown kind of save");
}

std::string SaveFileCodec::Describe(const SaveGraph& graph) {
  std::string text(SaveGraph::TypeName(graph.kind()));
  switch (graph.kind()) {
    case Kind::MergeAbility: {
      const auto& data = std::get<NrbfMergeAbility>(graph.content);
      text += " " + AbilityText(data.eAbilityType) + ", ";
      const auto& list = data.mergeObjectDataList;
      // A null list reads as "no list", an empty one as "0 items".
      text += list ? std::to_string(list->items.size()) + (list->items.size() == 1 ? " item" : " items")
                   : std::string("no list");
      break;
    }
    case Kind::TimerList: {
      const std::size_t count = std::get<NrbfList<NrbfTimerItem>>(graph.content).items.size();
      text += ", " + std::to_string(count) + (count == 1 ? " timer" : " timers");
      break;
    }
    case Kind::DateTime:
      text += " " + DateTimeText::Iso(std::get<NrbfDateTime>(graph.content));
      break;
  }
  return text;
}

}  // namespace Vellmora::savetool
