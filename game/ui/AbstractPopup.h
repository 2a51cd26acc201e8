#pragma once
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/framework/E_Resource.h"

namespace Vellmora {

// The base of every popup. A popup is made once by the popup host from its
// template, kept and reused: hidden means deactivated. Completion callbacks
// are one-shot (cleared when they fire). Callers configure a popup right after
// the host has shown it. Main thread only.
class AbstractPopup : public engine::Behaviour {
 public:
  using DelegateOnShowComplete = std::function<void()>;
  using DelegateOnHideComplete = std::function<void()>;

  DelegateOnShowComplete delegateOnShow;
  DelegateOnHideComplete delegateOnHide;
  bool bNowShow = false;

  E_Resource eResource() const { return _eResource; }
  void set_eResource(E_Resource value) { _eResource = value; }
  bool destroyAfterUse() const { return _bDestroyAfterUse; }
  void set_destroyAfterUse(bool value) { _bDestroyAfterUse = value; }
  // Shown every time this popup has hidden, until cleared.
  AbstractPopup* nextPopup() const { return _nextPopup.get(); }
  void set_nextPopup(AbstractPopup* value) { _nextPopup = value; }
  const std::string& assetBundleName() const { return _strAssetBundleName; }
  void set_assetBundleName(std::string value) { _strAssetBundleName = std::move(value); }
  bool isApplyAndroidBackButton() const { return _bApplyAndroidBackButton; }

  virtual void VellmoraAwake() {}
  virtual void Show();
  virtual void OnShow();
  virtual void Hide();
  virtual void HideImmediately();
  virtual void OnHide();
  // The back key's action when this popup is on top; popups refuse or redirect it.
  virtual void AndroidBackButton();
  virtual void VellmoraOnDisable();
  virtual void VellmoraOnDestroy();

  bool IsHide() const;
  void SetAsLastSibling();
  void SetAsFirstSibling();

 protected:
  void Awake() final;
  void OnDisable() final;
  void OnDestroy() final;

  engine::Ref<engine::Transform> _trans;
  engine::Vector3 _vecPosition;
  bool _bApplyAndroidBackButton = true;

 private:
  E_Resource _eResource = E_Resource::PopupCommon;
  bool _bDestroyAfterUse = false;
  engine::Ref<AbstractPopup> _nextPopup;
  std::string _strAssetBundleName;
};

}  // namespace Vellmora
