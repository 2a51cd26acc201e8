#pragma once
#include <cstdint>
#include <string>

namespace Vellmora {

// One skill's stored level; written under its key whenever it changes.
class SkillData {
 public:
  explicit SkillData(std::string strKey_);

  int32_t level = 1;

  // One level up, stored at once; there is no top level.
  void LevelUp();
  const std::string& key() const { return _strKey; }

 private:
  std::string _strKey;
};

}  // namespace Vellmora
