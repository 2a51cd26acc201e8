#pragma once
#include <map>

#include "engine/core/Ref.h"
#include "game/framework/E_Resource.h"
#include "game/framework/SingletonForSceneObject.h"
#include "game/ui/AbstractPopup.h"

namespace Vellmora {

// The popup host: one kept popup per E_Resource, made on first use and reused.
// Until popup templates exist, a popup is made as a bare AbstractPopup under
// the host, so flows that show and hide popups already run.
class PopupManager : public SingletonForSceneObject<PopupManager> {
 public:
  template <typename POPUP_TYPE = AbstractPopup>
  POPUP_TYPE* Show(E_Resource eResource_) {
    AbstractPopup* popup = Get(eResource_);
    if (popup == nullptr) return nullptr;
    popup->transform()->SetAsLastSibling();
    popup->Show();
    return dynamic_cast<POPUP_TYPE*>(popup);
  }
  AbstractPopup* Get(E_Resource eResource_);
  void Hide(E_Resource eResource_);
  bool IsShow(E_Resource eResource_) const;
  const std::map<E_Resource, engine::Ref<AbstractPopup>>& popups() const { return dicPopups; }

 private:
  std::map<E_Resource, engine::Ref<AbstractPopup>> dicPopups;
};

}  // namespace Vellmora
