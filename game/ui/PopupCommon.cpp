/*
 * Fills one reusable message box and runs its buttons. The SetType and Set overloads store
 * callbacks and then go through Apply, which picks the frame and decides which buttons and
 * captions that frame shows. Both frames' buttons lead to the same handlers, and a handler hides
 * the box before it runs the one callback that belongs to it. The timed variant ends through Hide,
 * the same path as X.
 */
#include "game/ui/PopupCommon.h"

#include <utility>

#include "game/audio/SoundManager.h"
#include "game/data/StringId.h"

namespace Vellmora {

namespace {

// A button the scene leaves unset is skipped, so a box with only one of the two frames still wires
// up.
void Hook(engine::Button* button_, std::function<void()> action_) {
  if (button_ != nullptr) button_->onClick().AddListener(std::move(action_));
}

void SetShown(engine::Component* component_, bool bShown_) {
  if (component_ != nullptr) component_->gameObject()->SetActive(bShown_);
}

// The id is stored even on an inactive label; only the immediate refresh needs the label to be
// active in the hierarchy.
void SetCaption(LocalizationText* text_, int32_t nStringId_) {
  if (text_ == nullptr) return;
  text_->stringTableID = nStringId_;
  if (text_->gameObject()->activeInHierarchy()) text_->LocalizationLanguage();
}

}  // namespace

void PopupCommon::VellmoraAwake() {
  AnimatorPopup::VellmoraAwake();
  for (engine::Button* x : {buttonSmallX.get(), buttonLargeX.get()}) Hook(x, [this] { Hide(); });
  for (engine::Button* b : {buttonSmallOne.get(), buttonLargeOne.get()}) Hook(b, [this] { OnOneButton(); });
  for (engine::Button* b : {buttonSmallCancel.get(), buttonLargeCancel.get()}) Hook(b, [this] { OnLeftButton(); });
  for (engine::Button* b : {buttonSmallApply.get(), buttonLargeApply.get()}) Hook(b, [this] { OnRightButton(); });
  set_destroyAfterUse(false);
}

void PopupCommon::Show() {
  AnimatorPopup::Show();
  // Cleared after the base call, so callbacks stored before or during AnimatorPopup::Show are
  // dropped too.
  ClearCallbacks();
}

void PopupCommon::Hide() {
  SoundManager::Instance()->sfx()->Play(E_SFX::button);
  if (_closeRoutine) StopRoutine(_closeRoutine);
  HideImmediately();
  // The slot is emptied before the call, so a callback that shows the box again and stores a new
  // _onClose does not have it wiped afterwards.
  if (auto callback = std::exchange(_onClose, nullptr)) callback();
}

void PopupCommon::SetType(const std::string& strText_) {
  ClearCallbacks();
  Apply(E_Size::SMALL, E_Button::OK, true);
  SetText(strText_);
}

void PopupCommon::SetType(const std::string& strText_, Delegate onOneButton_) {
  // One callback goes into both slots, so OK and X do the same thing. A press still runs it once,
  // because PressButton leaves _onClose alone.
  _onOneButton = onOneButton_;
  _onClose = std::move(onOneButton_);
  Apply(E_Size::SMALL, E_Button::OK, true);
  SetText(strText_);
}

void PopupCommon::SetType(const std::string& strText_, Delegate onOkButton_, Delegate onCloseButton_) {
  _onOneButton = std::move(onOkButton_);
  _onClose = std::move(onCloseButton_);
  Apply(E_Size::SMALL, E_Button::OK, true);
  SetText(strText_);
}

void PopupCommon::SetType(const std::string& strText_, Delegate onLeftButton_, Delegate onRightButton_,
                          Delegate onCloseButton_) {
  _onLeftButton = std::move(onLeftButton_);
  _onRightButton = std::move(onRightButton_);
  _onClose = std::move(onCloseButton_);
  Apply(E_Size::SMALL, E_Button::CANCEL_OK, true);
  SetText(strText_);
}

// Left and right callbacks are not touched here; the OK layout hides the buttons that would run
// them.
PopupCommon* PopupCommon::Set(const std::string& strDesc_) {
  SetText(strDesc_);
  _onClose = nullptr;
  _onOneButton = nullptr;
  Apply(E_Size::SMALL, E_Button::OK, true);
  return this;
}

// Leaves the text as it was; the returned pointer lets the caller chain SetText.
PopupCommon* PopupCommon::Set(E_Size eSize_, E_Button eButtonType_, Delegate delegateOnOneButton_,
                              Delegate delegateOnClose_) {
  _onOneButton = std::move(delegateOnOneButton_);
  _onClose = std::move(delegateOnClose_);
  Apply(eSize_, eButtonType_, true);
  return this;
}

PopupCommon* PopupCommon::Set(E_Size eSize_, E_Button eButtonType_, Delegate delegateOnLeftButton_,
                              Delegate delegateOnRightButton_, Delegate delegateOnClose_) {
  _onLeftButton = std::move(delegateOnLeftButton_);
  _onRightButton = std::move(delegateOnRightButton_);
  _onClose = std::move(delegateOnClose_);
  Apply(eSize_, eButtonType_, true);
  return this;
}

PopupCommon* PopupCommon::Set(E_Size eSize_, float fCloseTime_, Delegate delegateOnClose_) {
  _onClose = std::move(delegateOnClose_);
  Apply(eSize_, E_Button::NONE, false);
  // The timer starts only on an active box, so the box must be shown before this call for the time
  // limit to apply.
  if (gameObject()->activeInHierarchy()) _closeRoutine = StartRoutine(CloseRoutine(fCloseTime_));
  return this;
}

engine::Routine PopupCommon::CloseRoutine(float fCloseTime_) {
  co_await engine::WaitForSeconds{fCloseTime_};
  // Emptied before Hide, which would otherwise stop the very routine that is calling it.
  _closeRoutine = {};
  Hide();
}

PopupCommon* PopupCommon::SetText(const std::string& str_) {
  if (descText) {
    descText->stringTableID = 0;
    descText->set_text(str_);
  }
  return this;
}

void PopupCommon::OnOneButton() { PressButton(_onOneButton); }
void PopupCommon::OnLeftButton() { PressButton(_onLeftButton); }
void PopupCommon::OnRightButton() { PressButton(_onRightButton); }

// Takes the slot by reference so that it can empty the member itself. An empty slot still plays
// the sound and hides the box, and _onClose is not run.
void PopupCommon::PressButton(Delegate& callback_) {
  SoundManager::Instance()->sfx()->Play(E_SFX::button);
  if (_closeRoutine) StopRoutine(_closeRoutine);
  // Taken before hiding: whatever runs on hide cannot reach it.
  Delegate callback = std::exchange(callback_, nullptr);
  // Hidden before the callback runs, so a callback that shows this same box again is not undone by
  // the hide.
  HideImmediately();
  if (callback) callback();
}

void PopupCommon::ClearCallbacks() {
  _onClose = nullptr;
  _onOneButton = nullptr;
  _onLeftButton = nullptr;
  _onRightButton = nullptr;
}

void PopupCommon::Apply(E_Size eSize_, E_Button eButton_, bool bCaptions_) {
  // Must come first: IsSmall, and through it buttonOne, textOne and the other accessors used
  // below, choose the frame by _eSize.
  _eSize = eSize_;
  if (smallObject) smallObject->SetActive(IsSmall());
  if (largeObject) largeObject->SetActive(!IsSmall());
  ApplyButtons(eButton_, bCaptions_);
}

// Example: CANCEL_RETRY makes two and retry true, so the single button is hidden, cancel and apply
// are shown, and they read CANCEL and RETRY. NONE makes both flags false and hides all three; X is
// not touched here.
void PopupCommon::ApplyButtons(E_Button eButton_, bool bCaptions_) {
  bool one = eButton_ == E_Button::OK || eButton_ == E_Button::RETRY;
  bool two = eButton_ == E_Button::CANCEL_OK || eButton_ == E_Button::CANCEL_RETRY;
  // A value outside the table changes the frame only.
  if (!one && !two && eButton_ != E_Button::NONE) return;
  _eButtonCurrent = eButton_;
  SetShown(buttonOne(), one);
  SetShown(buttonCancel(), two);
  SetShown(buttonApply(), two);
  if (!bCaptions_) return;
  bool retry = eButton_ == E_Button::RETRY || eButton_ == E_Button::CANCEL_RETRY;
  if (one) SetCaption(textOne(), retry ? StringId::RETRY : StringId::OK);
  if (two) {
    SetCaption(textCancel(), StringId::CANCEL);
    SetCaption(textApply(), retry ? StringId::RETRY : StringId::OK);
  }
}

// These accessors follow the current frame and may return null for a widget the scene lacks, which
// SetShown and SetCaption accept.
engine::Button* PopupCommon::buttonX() const { return IsSmall() ? buttonSmallX.get() : buttonLargeX.get(); }
engine::Button* PopupCommon::buttonOne() const { return IsSmall() ? buttonSmallOne.get() : buttonLargeOne.get(); }
engine::Button* PopupCommon::buttonCancel() const {
  return IsSmall() ? buttonSmallCancel.get() : buttonLargeCancel.get();
}
engine::Button* PopupCommon::buttonApply() const {
  return IsSmall() ? buttonSmallApply.get() : buttonLargeApply.get();
}
LocalizationText* PopupCommon::textOne() const { return IsSmall() ? textSmallOne.get() : textLargeOne.get(); }
LocalizationText* PopupCommon::textCancel() const {
  return IsSmall() ? textSmallCancel.get() : textLargeCancel.get();
}
LocalizationText* PopupCommon::textApply() const {
  return IsSmall() ? textSmallApply.get() : textLargeApply.get();
}

}  // namespace Vellmora
