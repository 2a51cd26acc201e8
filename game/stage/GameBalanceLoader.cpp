/*
 * Turns the balancing file into a GameBalance in steps: read the text, parse it, check the rules,
 * and hand the numbers on only if each step succeeded. LoadFile and Apply run through LoadText,
 * while ReadFile and Check offer the steps separately. A failure comes back as a result whose
 * message starts with the path or label, and the caller's out_ then stays as it was.
 */
#include "game/stage/GameBalanceLoader.h"

#include <filesystem>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "game/stage/GameBalanceReader.h"
#include "game/stage/GameBalanceValidator.h"
#include "game/stage/GameManager.h"

namespace Vellmora {

namespace {
// Enough to fix a broken file in one go without flooding the error screen.
constexpr std::size_t kShownProblems = 12;

BalanceLoadResult ReadWhole(const std::string& path_, std::string& text_) {
  std::string error;
  if (engine::AtomicFile::ReadText(path_, text_, &error)) return BalanceLoadResult::Success();
  return BalanceLoadResult::Failure(path_ + ": cannot be read" + (error.empty() ? "" : " (" + error + ")"));
}

}  // namespace

std::string GameBalanceLoader::DefaultPath() {
  return (std::filesystem::path(engine::Application::dataPath()) / FILE_NAME).string();
}

BalanceLoadResult GameBalanceLoader::LoadFile(const std::string& path_, int32_t nPlayableStages_, GameBalance& out_) {
  std::string text;
  if (BalanceLoadResult r = ReadWhole(path_, text); !r.ok) return r;
  return LoadText(path_, text, nPlayableStages_, out_);
}

BalanceLoadResult GameBalanceLoader::ReadFile(const std::string& path_, GameBalance& out_) {
  std::string text;
  if (BalanceLoadResult r = ReadWhole(path_, text); !r.ok) return r;
  // The tools start the game many times in one process: the same text reads
  // as the same numbers, so the last good read is kept (the file is always read).
  static std::string lastText;
  static GameBalance lastRead;
  static bool known = false;
  // The key is the text and not the path, so files with equal content share the kept numbers and
  // an edited file is parsed again.
  if (known && text == lastText) {
    out_ = lastRead;
    return BalanceLoadResult::Success();
  }
  BalanceLoadResult parsed = GameBalanceReader::Read(text, out_);
  // Returning here keeps the last good text and numbers together; a failed read replaces neither.
  if (!parsed.ok) return BalanceLoadResult::Failure(path_ + ": " + parsed.message);
  lastText = std::move(text);
  lastRead = out_;
  known = true;
  return parsed;
}

BalanceLoadResult GameBalanceLoader::Check(const std::string& label_, const GameBalance& balance_,
                                           int32_t nPlayableStages_) {
  std::vector<std::string> problems = GameBalanceValidator::Validate(balance_, nPlayableStages_);
  if (problems.empty()) return BalanceLoadResult::Success();
  std::string message;
  for (std::size_t i = 0; i < problems.size() && i < kShownProblems; ++i) {
    message += (i > 0 ? "\n" : "") + label_ + ": " + problems[i];
  }
  // With 15 problems the first 12 are listed and the last line reads "(3 more)"; with exactly 12
  // no such line is added.
  if (problems.size() > kShownProblems) {
    message += "\n(" + std::to_string(problems.size() - kShownProblems) + " more)";
  }
  return BalanceLoadResult::Failure(message);
}

BalanceLoadResult GameBalanceLoader::LoadText(const std::string& label_, std::string_view json_, int32_t nPlayableStages_,
                                              GameBalance& out_) {
  // Holds the parsed numbers apart until Check passes, since text that parses can still break a
  // rule.
  GameBalance read;
  BalanceLoadResult parsed = GameBalanceReader::Read(json_, read);
  if (!parsed.ok) return BalanceLoadResult::Failure(label_ + ": " + parsed.message);
  BalanceLoadResult checked = Check(label_, read, nPlayableStages_);
  if (checked.ok) out_ = std::move(read);
  return checked;
}

BalanceLoadResult GameBalanceLoader::Apply(GameManager& manager_, const std::string& path_, int32_t nPlayableStages_) {
  GameBalance read;
  BalanceLoadResult result = LoadFile(path_, nPlayableStages_, read);
  if (result.ok) manager_.ApplyBalance(read);
  return result;
}

}  // namespace Vellmora
