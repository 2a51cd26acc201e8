/*
 * Applies a language choice at once and keeps no copy of it. A click stores the language in
 * LocalizationManager, refreshes the labels and the stage list, and then moves the mark; the mark
 * is read back from the manager, so Show and a click end in the same state.
 */
#include "game/lobby/PopupLanguage.h"

#include "game/audio/SoundManager.h"
#include "game/data/FontManager.h"
#include "game/data/LocalizationManager.h"
#include "game/lobby/Lobby.h"

namespace Vellmora {

namespace {
constexpr int32_t ENGLISH_INDEX = 0;
constexpr int32_t KOREAN_INDEX = 1;

void PlayButtonSound() { SoundManager::Instance()->sfx()->Play(E_SFX::button); }
}  // namespace

void PopupLanguage::VellmoraAwake() {
  if (buttonClose) buttonClose->onClick().AddListener([this] { OnClickClose(); });
  for (std::size_t i = 0; i < arrButtonLanguage.size(); ++i) {
    // Captured by value, so the listener keeps its own button number after the loop has moved on.
    const auto index = static_cast<int32_t>(i);
    if (arrButtonLanguage[i])
      arrButtonLanguage[i]->onClick().AddListener([this, index] { OnClickLanguage(index); });
  }
}

void PopupLanguage::Show() {
  AnimatorPopup::Show();
  RefreshSelect();
}

// Every language but Korean counts as English, so the result is 0 or 1.
int32_t PopupLanguage::SelectedIndex() {
  return LocalizationManager::Instance().GetCurrentLanguage() == LocalizationManager::LANGUAGE_KOREAN
             ? KOREAN_INDEX
             : ENGLISH_INDEX;
}

void PopupLanguage::OnClickLanguage(int32_t nIndex_) {
  PlayButtonSound();
  LocalizationManager& language = LocalizationManager::Instance();
  // The language has to be set before the refresh below, which would otherwise redraw the old one.
  // An index of 2 matches neither line and leaves the language as it is.
  if (nIndex_ == ENGLISH_INDEX) language.SetCurrentLanuage(LocalizationManager::LANGUAGE_ENGLISH);
  if (nIndex_ == KOREAN_INDEX) language.SetCurrentLanuage(LocalizationManager::LANGUAGE_KOREAN);
  // Every active label rewrites itself in this frame; the stage list formats its own texts.
  FontManager::Instance()->SetFont();
  if (Lobby* lobby = Lobby::singletonInstance()) lobby->ReloadStageScroll();
  RefreshSelect();
}

void PopupLanguage::OnClickClose() {
  PlayButtonSound();
  Hide();
}

void PopupLanguage::RefreshSelect() {
  const int32_t selected = SelectedIndex();
  for (std::size_t i = 0; i < arrImageSelect.size(); ++i) {
    // With Korean selected, mark 1 is on and the others are off.
    if (arrImageSelect[i]) arrImageSelect[i]->SetActive(static_cast<int32_t>(i) == selected);
  }
}

}  // namespace Vellmora
