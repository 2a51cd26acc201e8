/*
 * Holds a table of service names, each with its permitted modes and the current one. Declare fills
 * it, Set accepts only what was declared, and LoadFile passes its entries through Set. Services
 * must therefore be declared before a file naming them is loaded.
 */
#include "game/services/ServiceModes.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Vellmora {

void ServiceModes::Declare(const std::string& strService_, const std::vector<std::string>& arrMode_) {
  // Keeps every stored list non-empty, which the front() call in ResetAll relies on.
  if (arrMode_.empty()) return;
  auto [it, added] = s_services.try_emplace(strService_);
  it->second.arrMode = arrMode_;
  // Declaring again keeps the current mode if the new list still has it: with "b" current, {"b",
  // "c"} leaves "b", while {"a", "c"} switches to "a".
  if (added || std::find(arrMode_.begin(), arrMode_.end(), it->second.strMode) == arrMode_.end())
    it->second.strMode = arrMode_.front();
}

bool ServiceModes::Set(const std::string& strService_, const std::string& strMode_, std::string* pError_) {
  auto it = s_services.find(strService_);
  if (it == s_services.end()) {
    if (pError_) {
      std::string known;
      for (const auto& [name, entry] : s_services) known += (known.empty() ? "" : ", ") + name;
      *pError_ = "unknown service \"" + strService_ + "\" (known: " + known + ")";
    }
    return false;
  }
  const auto& modes = it->second.arrMode;
  if (std::find(modes.begin(), modes.end(), strMode_) == modes.end()) {
    if (pError_) {
      std::string known;
      for (const auto& m : modes) known += (known.empty() ? "" : ", ") + m;
      *pError_ = "service \"" + strService_ + "\" has no mode \"" + strMode_ + "\" (modes: " + known + ")";
    }
    return false;
  }
  it->second.strMode = strMode_;
  return true;
}

std::string ServiceModes::Get(const std::string& strService_) {
  auto it = s_services.find(strService_);
  return it == s_services.end() ? std::string() : it->second.strMode;
}

bool ServiceModes::LoadFile(const std::string& strPath_, std::string* pError_) {
  std::ifstream in(strPath_);
  if (!in) {
    if (pError_) *pError_ = "cannot read " + strPath_;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  // The false argument turns off parse exceptions; malformed text comes back as a discarded value,
  // tested next.
  nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (pError_) *pError_ = strPath_ + " is not a JSON object of service names to modes";
    return false;
  }
  // Check everything first, so a bad file changes nothing.
  const auto saved = s_services;
  // Entries take effect as they are read, and the first bad one restores the saved table: a valid
  // first entry followed by an unknown service leaves both as before.
  for (const auto& [name, value] : j.items()) {
    std::string why;
    // A value that is not text never reaches Set, so why stays empty and the message is built
    // separately.
    if (!value.is_string() || !Set(name, value.get<std::string>(), &why)) {
      s_services = saved;
      if (pError_)
        *pError_ = strPath_ + ": " + (value.is_string() ? why : "the mode of \"" + name + "\" is not text");
      return false;
    }
  }
  return true;
}

void ServiceModes::ResetAll() {
  for (auto& [name, entry] : s_services) entry.strMode = entry.arrMode.front();
}

}  // namespace Vellmora
