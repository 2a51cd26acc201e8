#pragma once
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "game/framework/Singleton.h"
#include "game/services/ShareService.h"

namespace Vellmora {

// Turns a part of the drawn screen into a PNG file and hands it with a text
// to the share sheet. The picture is read once the frame has been drawn
// completely, so it is what the player sees. A screen that draws nothing (the
// null backend) gives no picture: the player is told, nothing is shared.
// Main thread only.
class ShareManager : public Singleton<ShareManager> {
 public:
  static constexpr const char* FOLDER_NAME = "ScreenShot";

  // imageArea_'s rectangle on screen becomes the picture, written (over any
  // old one) as strFileName_ in the data folder's FOLDER_NAME.
  void TakeScreenShotAndShare(engine::Image* imageArea_, const std::string& strFileName_,
                              const std::string& strShareDesc_);

  // The screen rectangle (pixels, origin bottom-left) of an image, through its canvas.
  static engine::Rect ScreenRect(engine::Image& image_);
  // <data folder>/ScreenShot/strFileName_.
  static std::string PicturePath(const std::string& strFileName_);

  // The file of the last picture written; empty before the first.
  const std::string& lastPicture() const { return _strLastPicture; }
  // How the last share ended; FAILED also when no picture could be made.
  ShareService::E_Result lastResult() const { return _eLastResult; }
  int32_t finishedCount() const { return _nFinished; }

 private:
  static engine::Routine ShareRoutine(engine::Ref<engine::Image> imageArea_, std::string strFileName_,
                                      std::string strShareDesc_);
  void Finish(ShareService::E_Result eResult_, int32_t nMessageId_);

  std::string _strLastPicture;
  ShareService::E_Result _eLastResult = ShareService::E_Result::CANCELLED;
  int32_t _nFinished = 0;
};

}  // namespace Vellmora
