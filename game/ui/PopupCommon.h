#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "game/data/LocalizationText.h"
#include "game/ui/AnimatorPopup.h"

namespace Vellmora {

// The one generic message box: a text, up to two buttons, a small or large
// frame. Reused for every message. Show clears every callback, so callers
// configure it right after the host has shown it; each callback fires once.
class PopupCommon : public AnimatorPopup {
 public:
  enum class E_Size : int32_t { SMALL = 0, LARGE = 1 };
  enum class E_Button : int32_t { NONE = 0, OK = 1, RETRY = 2, CANCEL_OK = 3, CANCEL_RETRY = 4 };
  using Delegate = std::function<void()>;

  // Set in the scene.
  engine::Ref<engine::GameObject> smallObject;
  engine::Ref<engine::GameObject> largeObject;
  engine::Ref<LocalizationText> descText;
  engine::Ref<engine::Button> buttonSmallX, buttonLargeX;
  engine::Ref<engine::Button> buttonSmallOne, buttonSmallCancel, buttonSmallApply;
  engine::Ref<LocalizationText> textSmallOne, textSmallCancel, textSmallApply;
  engine::Ref<engine::Button> buttonLargeOne, buttonLargeCancel, buttonLargeApply;
  engine::Ref<LocalizationText> textLargeOne, textLargeCancel, textLargeApply;

  void VellmoraAwake() override;
  void Show() override;
  void Hide() override;

  void SetType(const std::string& strText_);
  void SetType(const std::string& strText_, Delegate onOneButton_);
  void SetType(const std::string& strText_, Delegate onOkButton_, Delegate onCloseButton_);
  void SetType(const std::string& strText_, Delegate onLeftButton_, Delegate onRightButton_, Delegate onCloseButton_);
  PopupCommon* Set(const std::string& strDesc_);
  PopupCommon* Set(E_Size eSize_, E_Button eButtonType_, Delegate delegateOnOneButton_, Delegate delegateOnClose_);
  PopupCommon* Set(E_Size eSize_, E_Button eButtonType_, Delegate delegateOnLeftButton_,
                   Delegate delegateOnRightButton_, Delegate delegateOnClose_);
  // No buttons but X; closes by itself after fCloseTime_ seconds as X does.
  PopupCommon* Set(E_Size eSize_, float fCloseTime_, Delegate delegateOnClose_);
  PopupCommon* SetText(const std::string& str_);

  void OnOneButton();
  void OnLeftButton();
  void OnRightButton();

  E_Size eSize() const { return _eSize; }
  E_Button eButtonCurrent() const { return _eButtonCurrent; }
  engine::Button* buttonX() const;
  engine::Button* buttonOne() const;
  engine::Button* buttonCancel() const;
  engine::Button* buttonApply() const;
  LocalizationText* textOne() const;
  LocalizationText* textCancel() const;
  LocalizationText* textApply() const;

 private:
  void Apply(E_Size eSize_, E_Button eButton_, bool bCaptions_);
  void ApplyButtons(E_Button eButton_, bool bCaptions_);
  void ClearCallbacks();
  void PressButton(Delegate& callback_);
  engine::Routine CloseRoutine(float fCloseTime_);
  bool IsSmall() const { return _eSize == E_Size::SMALL; }

  E_Button _eButtonCurrent = E_Button::OK;
  E_Size _eSize = E_Size::SMALL;
  Delegate _onClose, _onOneButton, _onLeftButton, _onRightButton;
  engine::RoutineHandle _closeRoutine;
};

}  // namespace Vellmora
