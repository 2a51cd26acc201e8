#pragma once
#include <string>

namespace Vellmora {

// One advert unit of the publisher's account, named by its id.
class AdvertUnit {
 public:
  virtual ~AdvertUnit() = default;
  virtual void SetAdUnitID(const std::string& strAdUnitId_) { _strAdUnitId = strAdUnitId_; }
  const std::string& adUnitId() const { return _strAdUnitId; }

 protected:
  std::string _strAdUnitId;
};

}  // namespace Vellmora
