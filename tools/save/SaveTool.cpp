/*
 * Turns a command line into one of three operations on save files and reports the outcome as an
 * exit status. Run checks the arguments and hands the paths to a single handler, which passes them
 * through the codec, the JSON form or the folder check. Results go to one stream and complaints to
 * the other, and a handler's failures leave through Refuse, so its message and status stay alike.
 * No state is kept between calls.
 */
#include "tools/save/SaveTool.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/AtomicFile.h"
#include "tools/save/DataFolderCheck.h"
#include "tools/save/SaveFileCodec.h"
#include "tools/save/SaveJson.h"

namespace Vellmora::savetool {

namespace {

namespace fs = std::filesystem;

// A description of one save is small; this keeps a wrong file from filling memory.
constexpr std::uintmax_t kMaxJsonBytes = std::uintmax_t{64} << 20;

// Keeps the last path component only, so "saves/a.dat" gives "a.dat" and folder names have no say
// in which kind of save is assumed.
std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }

}  // namespace

const char* SaveTool::Usage() {
  return "usage: fennrick-save dump FILE.dat\n"
         "       fennrick-save write FILE.json OUT.dat\n"
         "       fennrick-save check DIR\n"
         "\n"
         "  dump   print a save file as JSON\n"
         "  write  write the save that a JSON file describes (the form dump prints); OUT.dat\n"
         "         is replaced only once the whole description has been read and encoded\n"
         "  check  read every save and settings file of the data folder DIR as the game\n"
         "         does, and say of each whether it is good, damaged (why, at which byte)\n"
         "         or unknown; nothing in DIR is changed\n"
         "\n"
         "Saves are read and written by the game's own code, so the tool accepts exactly\n"
         "what the game accepts. Exit status: 0 done (check: nothing damaged), 1 a file\n"
         "was refused or is damaged, 2 bad arguments.\n";
}

int SaveTool::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // A help request wins wherever it stands, even beside arguments that would otherwise be refused,
  // so this search comes before the other checks.
  if (std::find_if(args.begin(), args.end(),
                   [](const std::string& a) { return a == "--help" || a == "-h"; }) != args.end()) {
    out << Usage();
    return kDone;
  }
  const auto bad = [&](const std::string& problem) {
    err << "fennrick-save: " << problem << "\n" << Usage();
    return kBadArguments;
  };
  if (args.empty()) return bad("no command given");
  // Starts after the command, so a leading "-x" is reported as an unknown command instead. A file
  // whose name begins with a dash has to be given as "./-name".
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i].starts_with("-")) return bad("unknown option " + args[i]);
  }
  const std::string& command = args[0];
  // Cannot wrap below zero, since an empty list has already returned. For "write a.json b.dat" it
  // is 2.
  const std::size_t operands = args.size() - 1;
  if (command == "dump" || command == "check") {
    if (operands != 1) return bad(command + " takes one " + (command == "dump" ? "file" : "folder"));
    return command == "dump" ? Dump(args[1], out, err) : Check(args[1], out, err);
  }
  if (command == "write") {
    if (operands != 2) return bad("write takes a JSON file and the save file to write");
    return Write(args[1], args[2], out, err);
  }
  return bad("unknown command " + command);
}

// Returns the status as well as printing, so that a caller can report and leave in one statement.
int SaveTool::Refuse(const std::string& what, const std::string& why, std::ostream& err) {
  err << "fennrick-save: " << what << ": " << why << "\n";
  return kRefused;
}

int SaveTool::Dump(const std::string& file, std::ostream& out, std::ostream& err) {
  // A name the game files a graph under decides the reader, as in the game.
  auto read = SaveFileCodec::ReadFile(file, SaveFileCodec::KindOfFileName(FileName(file)));
  if (!read) return Refuse(file, read.error(), err);
  out << SaveJson::Print(read.value());
  return kDone;
}

int SaveTool::Write(const std::string& jsonFile, const std::string& saveFile, std::ostream& out,
                    std::ostream& err) {
  std::error_code ec;
  // Follows symbolic links, so a link to a regular file is accepted. With the error code passed
  // in, a failed query does not throw: a missing file gets its own message, and other failures
  // fall to the next test.
  const fs::file_status status = fs::status(jsonFile, ec);
  if (status.type() == fs::file_type::not_found) return Refuse(jsonFile, "no such file", err);
  if (status.type() != fs::file_type::regular) return Refuse(jsonFile, "not a regular file", err);
  // Exactly 64 MiB still passes. If the size cannot be had, file_size returns the largest
  // uintmax_t value, so that case is refused here too.
  if (fs::file_size(jsonFile, ec) > kMaxJsonBytes) {
    return Refuse(jsonFile, "too big for the description of a save", err);
  }
  std::string text;
  std::string error;
  if (!engine::AtomicFile::ReadText(jsonFile, text, &error)) return Refuse(jsonFile, error, err);
  auto graph = SaveJson::Parse(text);
  if (!graph) return Refuse(jsonFile, graph.error() + "; " + saveFile + " left as it was", err);
  auto bytes = SaveFileCodec::Write(graph.value());
  if (!bytes) return Refuse(jsonFile, bytes.error() + "; " + saveFile + " left as it was", err);
  // What the game's writer made must read back as the same graph; anything
  // else is a fault of ours, and no file is better than a file the game refuses.
  const SaveGraph::Kind kind = graph.value().kind();
  // Both graphs are compared as printed text, so a difference counts only if the JSON form shows
  // it. This must stay ahead of the write to saveFile, as the refusal promises an untouched file.
  auto reread = SaveFileCodec::Read(bytes.value(), kind);
  if (!reread || SaveJson::Print(reread.value()) != SaveJson::Print(graph.value())) {
    return Refuse(jsonFile,
                  "the written stream does not read back the same (" +
                      (reread ? "content differs" : reread.error()) + "); " + saveFile + " left as it was",
                  err);
  }
  // A path that does not exist yet is no directory and goes on to be created.
  if (fs::is_directory(saveFile, ec)) return Refuse(saveFile, "is a folder", err);
  if (!engine::AtomicFile::Write(saveFile, bytes.value(), &error)) return Refuse(saveFile, error, err);
  out << "wrote " << saveFile << " (" << bytes.value().size() << " bytes, "
      << SaveFileCodec::Describe(graph.value()) << ")\n";
  // Only a note: the file is already written and the status stays kDone. A name that maps to no
  // kind gives no note.
  const auto named = SaveFileCodec::KindOfFileName(FileName(saveFile));
  if (named && *named != kind) {
    err << "fennrick-save: note: the game reads a file named " << FileName(saveFile) << " as a "
        << SaveGraph::TypeName(*named) << ", and will refuse this one\n";
  }
  return kDone;
}

int SaveTool::Check(const std::string& folder, std::ostream& out, std::ostream& err) {
  auto report = DataFolderCheck::Run(folder);
  if (!report) return Refuse(folder, report.error(), err);
  out << report.value().Text();
  // Damage found is a finished check, so the report goes to out and only the status tells; a check
  // that could not run goes through Refuse above.
  return report.value().AnyDamaged() ? kRefused : kDone;
}

}  // namespace Vellmora::savetool
