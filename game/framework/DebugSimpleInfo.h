#pragma once
#include <string>

#include "game/framework/SingletonForSceneObject.h"

namespace Vellmora {

// An on-screen line of build and user facts for testers. Nothing in the game
// shows it; a scene may place it. GetGUIText() is what it draws.
class DebugSimpleInfo : public SingletonForSceneObject<DebugSimpleInfo> {
 public:
  void SetServer(const std::string& strServer_) { _strServer = strServer_; }
  void SetUID(const std::string& strUID_) { _strUID = strUID_; }
  void Reset() { _strUID.clear(); }
  void SetActive(bool bActive_) { _bShowDebugGUI = bActive_; }

  // "{0},{1},{2},{3},uid:{4}" with "", the server, "aos", the version and the
  // user id; empty while hidden.
  std::string GetGUIText() const;

 private:
  std::string _strServer;
  bool _bShowDebugGUI = true;
  std::string _strUID;
};

}  // namespace Vellmora
