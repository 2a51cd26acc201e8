#pragma once
#include <map>
#include <string>
#include <vector>

namespace Vellmora {

// How each desktop stand-in of a phone service behaves ("adverts" -> "no_fill"),
// so that a session can play the failures a phone meets. A stand-in declares its
// modes once; the host fills them from --services FILE, a session script with
// "service NAME MODE". Main thread only.
class ServiceModes {
 public:
  // The first mode is the default.
  static void Declare(const std::string& strService_, const std::vector<std::string>& arrMode_);
  // False (and why) for a service or mode nobody declared; the old mode stays.
  static bool Set(const std::string& strService_, const std::string& strMode_, std::string* pError_);
  // The current mode; empty for an undeclared service.
  static std::string Get(const std::string& strService_);
  // A JSON object of service names to modes, applied only when every entry is valid.
  static bool LoadFile(const std::string& strPath_, std::string* pError_);
  // Every declared service back to its default.
  static void ResetAll();

 private:
  struct Entry {
    std::vector<std::string> arrMode;
    std::string strMode;
  };
  static inline std::map<std::string, Entry> s_services;
};

}  // namespace Vellmora
