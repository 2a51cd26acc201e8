/*
 * Formats text in one shared buffer and copies folder trees, logging what fails. The argument-pack
 * overload in the header ends in the span overload here, and GetAnimateNumber supplies the label
 * text for the header's count-up routine.
 */
#include "game/framework/Utility.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "game/framework/CompositeFormatter.h"

namespace Vellmora {

namespace {
// Every formatting call reuses this one buffer; callers get a copy.
std::string stringBuilder;
}  // namespace

std::string Utility::UseStringBuilder(std::string_view strFormat_, std::span<const FormatArg> args_) {
  stringBuilder.clear();
  if (!CompositeFormatter::AppendFormat(stringBuilder, strFormat_, args_)) {
    Debug::LogError("UseStringBuilder: the format \"" + std::string(strFormat_) + "\" does not fit its " +
                    std::to_string(args_.size()) + " argument(s)");
    // Whatever a failed format left in the buffer is dropped: the caller gets an empty string.
    return std::string();
  }
  return stringBuilder;
}

std::string Utility::GetAnimateNumber(int nCount_, bool bComma_) {
  return bComma_ ? UseStringBuilder("{0:n0}", nCount_) : std::to_string(nCount_);
}

std::string Utility::GetDeviceID() { return engine::Application::deviceUniqueIdentifier(); }

void Utility::CopyAllFiles(const std::string& strFromPath_, const std::string& strDestinationPath_, bool bDelete_) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path from(strFromPath_);
  fs::path to(strDestinationPath_);
  if (bDelete_ && fs::exists(to, ec)) fs::remove_all(to, ec);
  fs::create_directories(to, ec);
  for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    // The walk gives a directory before its contents, so a file's folder is made before the file
    // is copied. From a, the file a/b/c.txt lands in b/c.txt under the destination.
    fs::path target = to / fs::relative(it->path(), from, ec);
    if (it->is_directory(ec)) {
      fs::create_directories(target, ec);
    } else {
      fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, ec);
    }
    if (ec) break;
  }
  if (ec) Debug::LogError("CopyAllFiles: " + strFromPath_ + " -> " + strDestinationPath_ + ": " + ec.message());
}

}  // namespace Vellmora
