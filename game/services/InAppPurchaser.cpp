/*
 * Connects the shop to the platform store: it loads the product list, starts purchases, pays them
 * out and looks up prices and shop ids. Initialize hands the store a catalogue and a listener,
 * whose answers are queued to the main thread and find the current component there. Once
 * OnInitialized has stored the product list, StartPurchase can ask for a product, and the outcome
 * arrives in ProcessPurchase or OnPurchaseFailed. The number in s_nInit sorts out late
 * initialisation answers, and _nAwaited names the purchase whose timeout still counts.
 */
#include "game/services/InAppPurchaser.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "game/data/StringId.h"
#include "game/data/TableManager.h"
#include "game/data/Table_shopRow.h"
#include "game/framework/Debug.h"
#include "game/framework/EngineThread.h"
#include "game/lobby/CoverManager.h"
#include "game/lobby/Lobby.h"
#include "game/ui/PopupCommon.h"
#include "game/ui/PopupManager.h"

namespace Vellmora {

namespace {
using InitFailure = StoreService::E_InitializationFailureReason;
using PurchaseFailure = StoreService::E_PurchaseFailureReason;

constexpr const char* STORE_GOOGLE = "GooglePlay";
constexpr const char* STORE_APPLE = "AppleAppStore";

void HideCover(CoverManager::E_Type eType_) {
  if (CoverManager* cover = CoverManager::singletonInstance()) cover->Hide(eType_);
}
}  // namespace

// Shop ids count from 0 while the product names count from 1, so shop id 3 sells PRODUCT_ID_4. The
// lookups at the end of the file all search this list.
InAppPurchaser::InAppPurchaser()
    : _listInAppItem{
          {PRODUCT_ID_1, static_cast<int32_t>(E_ProductIndex::PRODUCT_ID_1), 0},
          {PRODUCT_ID_2, static_cast<int32_t>(E_ProductIndex::PRODUCT_ID_2), 1},
          {PRODUCT_ID_3, static_cast<int32_t>(E_ProductIndex::PRODUCT_ID_3), 2},
          {PRODUCT_ID_4, static_cast<int32_t>(E_ProductIndex::PRODUCT_ID_4), 3},
          {PRODUCT_ID_5, static_cast<int32_t>(E_ProductIndex::PRODUCT_ID_5), 4},
          {PRODUCT_ID_6, static_cast<int32_t>(E_ProductIndex::PRODUCT_ID_6), 5},
      } {}

// --- initialisation ---

void InAppPurchaser::Initialize(Callback onInitialize_, PurchaseCallback onCompletePurchase_,
                                bool bShowLoading_) {
  // Both callbacks are replaced even if the store is ready already; an earlier initialise callback
  // that is still waiting will not run.
  _onInitialize = std::move(onInitialize_);
  _onCompletePurchase = std::move(onCompletePurchase_);
  // With the store ready, the callback runs before this method returns.
  if (IsInitialized()) {
    EndLoading();
    return;
  }
  if (bShowLoading_) {
    if (CoverManager* cover = CoverManager::singletonInstance())
      cover->ShowDelay(CoverManager::E_Type::PURCHASE_INITIALIZE, true, LOADING_ICON_DELAY_SECONDS);
  }
  std::sort(_listInAppItem.begin(), _listInAppItem.end(),
            [](const InAppItem& a, const InAppItem& b) { return a.eProductIndex < b.eProductIndex; });
  // A repeated Initialize would otherwise list each product twice.
  builder.clear();
  for (const InAppItem& item : _listInAppItem)
    builder.push_back({item.productID, {{STORE_GOOGLE, item.productID}, {STORE_APPLE, item.productID}}});
  // Taken before the store is asked, so an answer to an earlier initialisation no longer matches.
  const uint32_t init = ++s_nInit;
  if (StoreService* store = StoreService::Current()) {
    store->Initialize(builder, MakeListener(init));
  } else {
    Debug::LogWarning("InAppPurchaser: no store on this platform");
  }
  // Started without a store as well: nothing will answer then, and this routine is what takes the
  // cover down and runs the callback.
  StartRoutine(GuardRoutine());
}

StoreService::Listener InAppPurchaser::MakeListener(uint32_t nInit_) {
  // The answers may come on any thread and after this component is gone: they
  // carry values only and find the current component on the main thread.
  StoreService::Listener listener;
  listener.onInitialized = [nInit_](std::vector<StoreService::Product> products) {
    EngineThread::AddThread([nInit_, products = std::move(products)]() mutable {
      if (InAppPurchaser* self = singletonInstance()) self->OnInitialized(nInit_, std::move(products));
    });
  };
  listener.onInitializeFailed = [nInit_](InitFailure reason) {
    EngineThread::AddThread([nInit_, reason] {
      if (InAppPurchaser* self = singletonInstance()) self->OnInitializeFailed(nInit_, reason);
    });
  };
  // Unlike the initialisation answers, purchase answers carry no number, so a purchase is handled
  // whichever initialisation its listener came from.
  listener.onProcessPurchase = [](StoreService::Transaction transaction) {
    EngineThread::AddThread([transaction = std::move(transaction)] {
      if (InAppPurchaser* self = singletonInstance()) {
        self->ProcessPurchase(transaction);
      } else {
        // Left undelivered: the store reports it again at the next initialisation.
        Debug::LogWarning("InAppPurchaser: a purchase of " + transaction.productId + " arrived with no shop");
      }
    });
  };
  listener.onPurchaseFailed = [](std::string productId, PurchaseFailure reason) {
    EngineThread::AddThread([productId = std::move(productId), reason] {
      if (InAppPurchaser* self = singletonInstance()) self->OnPurchaseFailed(productId, reason);
    });
  };
  return listener;
}

void InAppPurchaser::OnInitialized(uint32_t nInit_, std::vector<StoreService::Product> arrProduct_) {
  if (nInit_ != s_nInit) return;  // asked for before a restart or a newer initialisation
  _bInitialized = true;
  storeController = StoreService::Current();
  // The list must be in place before EndLoading, whose callback may already ask for prices.
  s_listProduct = std::move(arrProduct_);
  EndLoading();
}

void InAppPurchaser::OnInitializeFailed(uint32_t nInit_, InitFailure eReason_) {
  if (nInit_ != s_nInit) return;
  // Kept so that a later purchase attempt can show the same reason again.
  _initializeFailReason = static_cast<int32_t>(eReason_);
  ShowInitializeFailure(_initializeFailReason);
  EndLoading();
}

// OTHER, and a value without a case of its own, gets the general text with the reason's name
// added.
void InAppPurchaser::ShowInitializeFailure(int32_t nReason_) {
  switch (static_cast<InitFailure>(nReason_)) {
    case InitFailure::PURCHASING_UNAVAILABLE:
      ShowStoreError(StringId::PURCHASE_LOGIN_AT_DEVICE);
      return;
    case InitFailure::NO_PRODUCTS_AVAILABLE:
      ShowStoreError(StringId::PURCHASE_NO_PRODUCT);
      return;
    case InitFailure::APP_NOT_KNOWN:
      ShowStoreError(StringId::PURCHASE_UPLOADED_INCORRECT);
      return;
    case InitFailure::OTHER:
      break;
  }
  ShowStoreError(std::string(INITIALIZE_FAILED_TEXT) +
                 StoreService::ReasonName(static_cast<InitFailure>(nReason_)));
}

// Reached from success, failure, the guard and an Initialize on a ready store. The callback is
// cleared before it runs, so the later calls find none, and it may itself start a new Initialize.
void InAppPurchaser::EndLoading() {
  HideCover(CoverManager::E_Type::PURCHASE_INITIALIZE);
  if (_onInitialize) {
    Callback done = std::move(_onInitialize);
    _onInitialize = nullptr;
    done();
  }
}

// The timeout only ends the loading. It leaves s_nInit alone, so a store that answers later still
// becomes ready.
engine::Routine InAppPurchaser::GuardRoutine() {
  co_await engine::WaitForSeconds{INITIALIZE_GUARD_SECONDS};
  EndLoading();
}

// A store that was taken away or replaced since it answered counts as not initialised.
bool InAppPurchaser::IsInitialized() const {
  return storeController != nullptr && storeController == StoreService::Current();
}

void InAppPurchaser::Clear() {
  storeController = nullptr;
  s_listProduct.clear();
  // Makes a pending answer stale; otherwise it would bring back the store and product list just
  // dropped.
  ++s_nInit;
}

// --- purchases ---

void InAppPurchaser::Purchase(const std::string& productId_, PurchaseCallback onCompletePurchase_) {
  try {
    StartPurchase(productId_, std::move(onCompletePurchase_));
  } catch (const std::exception& e) {
    Debug::LogError(std::string("InAppPurchaser: ") + e.what());
    // Also ends the purchase wait, so an exception thrown after the cover went up does not leave
    // the cover standing.
    ShowStoreError(StringId::PURCHASE_EXCEPTION);
  }
}

void InAppPurchaser::StartPurchase(const std::string& productId_, PurchaseCallback onCompletePurchase_) {
  if (IsInitialized()) {
    const StoreService::Product* product = FindProduct(productId_);
    // Refused before _onCompletePurchase is replaced, so the callback set earlier stays in force.
    if (product == nullptr || !product->availableToPurchase) {
      ShowStoreError(StringId::PURCHASE_NOT_AVAILABLE);
      return;
    }
    _onCompletePurchase = std::move(onCompletePurchase_);
    if (CoverManager* cover = CoverManager::singletonInstance())
      cover->ShowImmediately(CoverManager::E_Type::IN_APP_PURCHASE, true);
    // The guard gets this number. If purchase 1 is answered and purchase 2 begins, the guard of 1
    // wakes up, sees 2 and does nothing.
    _nAwaited = ++_nPurchase;
    StartRoutine(PurchaseGuardRoutine(_nAwaited));
    storeController->Purchase(productId_);
    return;
  }
  // Ready once in this run, or asked but never answered: the player can only reopen the shop.
  if (_bInitialized || _initializeFailReason < 0) {
    ShowStoreError(StringId::PURCHASE_NOT_INITIALIZE);
    return;
  }
  // The store reported a failure earlier, so the player sees that reason instead of the general
  // message.
  ShowInitializeFailure(_initializeFailReason);
}

// Giving up ends the wait and shows the message but keeps _onCompletePurchase, so a purchase that
// arrives afterwards is still paid.
engine::Routine InAppPurchaser::PurchaseGuardRoutine(uint32_t nPurchase_) {
  co_await engine::WaitForSeconds{PURCHASE_ANSWER_SECONDS};
  if (_nAwaited != nPurchase_) co_return;
  Debug::LogWarning("InAppPurchaser: the store did not answer the purchase in time");
  ShowStoreError(StringId::PURCHASE_CANCEL);
}

void InAppPurchaser::EndPurchaseWait() {
  _nAwaited = 0;
  HideCover(CoverManager::E_Type::IN_APP_PURCHASE);
}

// Ends in one of three ways: paid and completed, completed without payment (no product id, or paid
// before), or left open because there is no callback to pay it. Completing tells the store that
// the transaction is finished, so the open case must not do it.
void InAppPurchaser::ProcessPurchase(const StoreService::Transaction& transaction_) {
  EndPurchaseWait();
  StoreService* store = StoreService::Current();
  if (transaction_.productId.empty()) {
    // Nothing can be paid for it; let the store forget it.
    Debug::LogError(NO_PRODUCT_ID_ERROR);
    if (store != nullptr) store->CompletePurchase(transaction_);
    return;
  }
  // If the store reports transaction T1 twice, the second report finds it in s_setPaid and is only
  // completed. Empty ids are left out of the set, since they would make unrelated purchases look
  // like repeats.
  if (!transaction_.transactionId.empty() && s_setPaid.count(transaction_.transactionId) != 0) {
    if (store != nullptr) store->CompletePurchase(transaction_);
    return;
  }
  if (!_onCompletePurchase) {
    Debug::LogWarning("InAppPurchaser: nobody to pay " + transaction_.productId + " to; kept for later");
    return;
  }
  // Recorded before the callback runs, so the same transaction coming in again meanwhile is not
  // paid twice.
  if (!transaction_.transactionId.empty()) s_setPaid.insert(transaction_.transactionId);
  // Copied: the callback may install another one.
  PurchaseCallback pay = _onCompletePurchase;
  pay(transaction_.productId);
  // Last on purpose: the store keeps the transaction open until the goods have been handed over.
  if (store != nullptr) store->CompletePurchase(transaction_);
}

// The purchase callback is not told of a failure; it stays installed for later purchases.
void InAppPurchaser::OnPurchaseFailed(const std::string& strProductID_, PurchaseFailure eReason_) {
  EndPurchaseWait();
  switch (eReason_) {
    // No message here: the store is asked to confirm the purchase it already holds for this
    // product.
    case PurchaseFailure::EXISTING_PURCHASE_PENDING:
      if (StoreService* store = StoreService::Current()) store->ConfirmPendingPurchase(strProductID_);
      return;
    case PurchaseFailure::DUPLICATE_TRANSACTION:
      ShowStoreError(StringId::PURCHASE_DUPLICATION_TRANSACTION);
      return;
    case PurchaseFailure::PAYMENT_PENDING:
      ShowStoreError(StringId::PURCHASE_RETRY_AGAIN);
      return;
    default:
      ShowStoreError(StringId::PURCHASE_CANCEL);
      return;
  }
}

// --- messages ---

void InAppPurchaser::ShowStoreError(int32_t nStringId_) { ShowStoreError(Lobby::GetLocalString(nStringId_)); }

// The wait ends first so that the purchase cover is down before the popup opens. The text and the
// counter are updated even when no popup can be shown.
void InAppPurchaser::ShowStoreError(const std::string& strText_) {
  EndPurchaseWait();
  _strLastMessage = strText_;
  ++_nMessage;
  Debug::Log("InAppPurchaser: " + strText_);
  if (!PopupManager::HasTemplate(E_Resource::PopupCommon)) return;
  if (auto* popup = PopupManager::Instance()->Show<PopupCommon>(E_Resource::PopupCommon))
    popup->SetType(strText_);
}

// --- products and prices ---

const StoreService::Product* InAppPurchaser::FindProduct(const std::string& strProductID_) const {
  // The result points into s_listProduct, so it must not be kept past a new OnInitialized or a
  // Clear.
  if (!IsInitialized()) return nullptr;
  auto it = std::find_if(s_listProduct.begin(), s_listProduct.end(),
                         [&](const StoreService::Product& p) { return p.id == strProductID_; });
  return it == s_listProduct.end() ? nullptr : &*it;
}

// The store's own price wins if it has both a text and a currency. Otherwise the shop table's
// price is used: shop id 2 before the store is ready gives the price in row 2. NO_SHOP_ID gives
// NO_PRICE, and a missing table or row an empty string.
std::string InAppPurchaser::GetPriceString(int32_t eProductIndex_, int32_t nShopId_) const {
  auto item = std::find_if(_listInAppItem.begin(), _listInAppItem.end(),
                           [&](const InAppItem& i) { return i.eProductIndex == eProductIndex_; });
  if (item != _listInAppItem.end()) {
    const StoreService::Product* product = FindProduct(item->productID);
    if (product != nullptr && !product->localizedPriceString.empty() && !product->isoCurrencyCode.empty())
      return product->localizedPriceString;
  }
  if (nShopId_ == NO_SHOP_ID) return NO_PRICE;
  TableManager* tables = TableManager::singletonInstance();
  const Table_shopRow* row = tables != nullptr ? tables->GetshopRow(nShopId_) : nullptr;
  return row != nullptr ? row->GetPriceCash() : std::string();
}

std::string InAppPurchaser::GetProductIdByShop(int32_t nShopId_) const {
  for (const InAppItem& item : _listInAppItem)
    if (item.nShopID == nShopId_) return item.productID;
  return {};
}

// The reverse of GetProductIdByShop. An unknown product gives NO_SHOP_ID, which GetPriceString
// accepts as having no table price.
int32_t InAppPurchaser::GetShopID(const std::string& strProductID_) const {
  for (const InAppItem& item : _listInAppItem)
    if (item.productID == strProductID_) return item.nShopID;
  return NO_SHOP_ID;
}

int32_t InAppPurchaser::GetProductIndexByID(const std::string& strID_) const {
  for (const InAppItem& item : _listInAppItem)
    if (item.productID == strID_) return item.eProductIndex;
  return static_cast<int32_t>(E_ProductIndex::NONE);
}

}  // namespace Vellmora
