/*
 * Runs one share as a routine: wait for the end of the frame, read the pixels under an image,
 * write the PNG, then call the share service. Each way out ends in Finish, which records the
 * result and may show a message.
 */
#include "game/lobby/ShareManager.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/data/StringId.h"
#include "game/framework/Debug.h"
#include "game/framework/VellmoraSDK.h"
#include "game/lobby/Lobby.h"

namespace Vellmora {

void ShareManager::TakeScreenShotAndShare(engine::Image* imageArea_, const std::string& strFileName_,
                                          const std::string& strShareDesc_) {
  // On the framework's own host, so closing the popup that asked does not stop it.
  VellmoraSDK::Instance()->StartRoutine(
      ShareRoutine(engine::Ref<engine::Image>(imageArea_), strFileName_, strShareDesc_));
}

engine::Rect ShareManager::ScreenRect(engine::Image& image_) {
  // Only two opposite corners are used, so the rectangle fits an image whose sides are parallel to
  // the screen's.
  engine::Vector3 corners[4];
  image_.rectTransform()->GetWorldCorners(corners);
  engine::Canvas* canvas = image_.GetComponentInParent<engine::Canvas>();
  if (canvas == nullptr) return {};
  // The root canvas maps its world through the user-interface camera when it has one.
  canvas = canvas->rootCanvas();
  const engine::Vector2 min = canvas->WorldToScreenPoint({corners[0].x, corners[0].y});
  const engine::Vector2 max = canvas->WorldToScreenPoint({corners[2].x, corners[2].y});
  // Only the size is rounded to whole pixels: x from 10.2 to 110 gives a width of 100, while the
  // origin stays 10.2.
  return {min.x, min.y, std::round(max.x - min.x), std::round(max.y - min.y)};
}

std::string ShareManager::PicturePath(const std::string& strFileName_) {
  return (std::filesystem::path(engine::Application::persistentDataPath()) / FOLDER_NAME / strFileName_)
      .string();
}

// Takes its arguments by value because the routine goes on after the caller has returned;
// references to the caller's strings could dangle by then.
engine::Routine ShareManager::ShareRoutine(engine::Ref<engine::Image> imageArea_, std::string strFileName_,
                                           std::string strShareDesc_) {
  co_await engine::WaitForEndOfFrame{};
  ShareManager& self = Instance();
  engine::RgbImage picture;
  // The image may have been destroyed or hidden during the wait. The picture then stays empty and
  // the share ends as failed.
  if (imageArea_ && imageArea_->gameObject()->activeInHierarchy())
    picture = engine::ScreenCapture::ReadPixels(ScreenRect(*imageArea_));
  if (picture.empty()) {
    Debug::LogWarning("ShareManager: nothing drawn to take a picture of; " + strFileName_ + " not shared");
    self.Finish(ShareService::E_Result::FAILED, StringId::SHARE_NO_PICTURE);
    co_return;
  }
  const std::string path = PicturePath(strFileName_);
  // With an error code a folder that cannot be made does not throw, but ends in the same branch as
  // a failed write.
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::string error;
  if (ec || !picture.SavePng(path, &error)) {
    Debug::LogWarning("ShareManager: cannot write " + path + ": " + (ec ? ec.message() : error));
    self.Finish(ShareService::E_Result::FAILED, StringId::SHARE_FAILED);
    co_return;
  }
  // Set before sharing, so the path is known even if the player cancels.
  self._strLastPicture = path;
  ShareService::Share(path, strShareDesc_, [](ShareService::E_Result result_) {
    // Only a failure brings a message; for other results the id is 0, which Finish treats as
    // silence.
    Instance().Finish(result_, result_ == ShareService::E_Result::FAILED ? StringId::SHARE_FAILED : 0);
  });
}

void ShareManager::Finish(ShareService::E_Result eResult_, int32_t nMessageId_) {
  _eLastResult = eResult_;
  ++_nFinished;
  if (nMessageId_ != 0) Lobby::ShowMessage(nMessageId_);
}

}  // namespace Vellmora
