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
}

std::string GameBalanceLoader::DefaultPath() {
  return (std::filesystem::path(engine::Application::dataPath()) / FILE_NAME).string();
}

BalanceLoadResult GameBalanceLoader::LoadFile(const std::string& path_, int32_t nPlayableStages_, GameBalance& out_) {
  std::string text;
  std::string error;
  if (!engine::AtomicFile::ReadText(path_, text, &error)) {
    return BalanceLoadResult::Failure(path_ + ": cannot be read" + (error.empty() ? "" : " (" + error + ")"));
  }
  return LoadText(path_, text, nPlayableStages_, out_);
}

BalanceLoadResult GameBalanceLoader::LoadText(const std::string& label_, std::string_view json_, int32_t nPlayableStages_,
                                              GameBalance& out_) {
  GameBalance read;
  BalanceLoadResult parsed = GameBalanceReader::Read(json_, read);
  if (!parsed.ok) return BalanceLoadResult::Failure(label_ + ": " + parsed.message);
  std::vector<std::string> problems = GameBalanceValidator::Validate(read, nPlayableStages_);
  if (!problems.empty()) {
    std::string message;
    for (std::size_t i = 0; i < problems.size() && i < kShownProblems; ++i) message += (i > 0 ? "\n" : "") + label_ + ": " + problems[i];
    if (problems.size() > kShownProblems) message += "\n(" + std::to_string(problems.size() - kShownProblems) + " more)";
    return BalanceLoadResult::Failure(message);
  }
  out_ = std::move(read);
  return BalanceLoadResult::Success();
}

BalanceLoadResult GameBalanceLoader::Apply(GameManager& manager_, const std::string& path_, int32_t nPlayableStages_) {
  GameBalance read;
  BalanceLoadResult result = LoadFile(path_, nPlayableStages_, read);
  if (result.ok) manager_.ApplyBalance(read);
  return result;
}

}  // namespace Vellmora
