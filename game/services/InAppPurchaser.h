#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/framework/SingletonForSceneObject.h"
#include "game/services/InAppItem.h"
#include "game/services/StoreService.h"

namespace Vellmora {

// The shop's jewel packs in the platform's in-app store (StoreService):
// declares the six products, initialises the store on demand, gives the price
// texts, starts purchases and reports each delivered purchase by product id.
// Holds the input cover while the store works and shows a message for every
// store error. Main thread only; the store's answers arrive through the
// main-thread queue.
//
// The completion callback stays installed after a purchase: a purchase the
// store reports later (left pending, or bought while the game was closed) pays
// through the last callback given to Initialize or Purchase. A purchase counts
// as delivered (StoreService::CompletePurchase) only once that callback has run.
class InAppPurchaser : public SingletonForSceneObject<InAppPurchaser> {
 public:
  enum class E_ProductIndex : int32_t {
    NONE = -1,
    PRODUCT_ID_1 = 0,
    PRODUCT_ID_2 = 1,
    PRODUCT_ID_3 = 2,
    PRODUCT_ID_4 = 3,
    PRODUCT_ID_5 = 4,
    PRODUCT_ID_6 = 5,
  };
  using Callback = std::function<void()>;
  using PurchaseCallback = std::function<void(const std::string& strProductID)>;

  // The same ids in every store.
  static constexpr const char* PRODUCT_ID_1 = "jewel100";
  static constexpr const char* PRODUCT_ID_2 = "jewel330";
  static constexpr const char* PRODUCT_ID_3 = "jewel550";
  static constexpr const char* PRODUCT_ID_4 = "jewel1100";
  static constexpr const char* PRODUCT_ID_5 = "jewel3400";
  static constexpr const char* PRODUCT_ID_6 = "jewel6800";
  static constexpr int32_t NO_SHOP_ID = -999;
  static constexpr const char* NO_PRICE = "0";

  // Whatever the store has answered by then, the loading ends after this much game time.
  static constexpr float INITIALIZE_GUARD_SECONDS = 5.0f;
  static constexpr float LOADING_ICON_DELAY_SECONDS = 0.5f;
  // A purchase the store has not answered by then releases the input cover and
  // says it could not be completed; a later answer still pays.
  static constexpr float PURCHASE_ANSWER_SECONDS = 45.0f;
  static constexpr const char* INITIALIZE_FAILED_TEXT = "OnInitializeFailed InitializationFailureReason:";
  static constexpr const char* NO_PRODUCT_ID_ERROR = "strProductID is null!!!";

  InAppPurchaser();

  // Both callbacks replace earlier ones. onInitialize_ runs once, when the
  // store has answered (successfully or not) or the guard has fired; at once
  // when the store is ready already. bShowLoading_ holds the cover meanwhile.
  void Initialize(Callback onInitialize_, PurchaseCallback onCompletePurchase_, bool bShowLoading_);
  // Buys the product; onCompletePurchase_ runs with its id once it is paid for.
  // Every failure ends in a message and pays nothing.
  void Purchase(const std::string& productId_, PurchaseCallback onCompletePurchase_);

  // The store's localised price of the product, or the shop table's price text
  // of the shop id ("0" for NO_SHOP_ID) when the store has none.
  std::string GetPriceString(int32_t eProductIndex_, int32_t nShopId_) const;
  // Empty when no product has that shop id.
  std::string GetProductIdByShop(int32_t nShopId_) const;
  // NO_SHOP_ID when no product has that id.
  int32_t GetShopID(const std::string& strProductID_) const;
  // -1 (E_ProductIndex::NONE) when no product has that id.
  int32_t GetProductIndexByID(const std::string& strID_) const;

  bool IsInitialized() const;
  // Forgets the store's answer (the game restarts in place); the next
  // Initialize asks the store again.
  static void Clear();

  const std::vector<InAppItem>& inAppItems() const { return _listInAppItem; }

  // What the store last said of the product; null when not initialised or unknown.
  const StoreService::Product* FindProduct(const std::string& strProductID_) const;
  // Initialisation was answered successfully at least once by this component.
  bool wasInitialized() const { return _bInitialized; }
  // The store's last initialisation failure, or -1 when it has not failed.
  int32_t initializeFailReason() const { return _initializeFailReason; }
  // The text of the last store message shown, and how many were shown.
  const std::string& lastMessage() const { return _strLastMessage; }
  int32_t messageCount() const { return _nMessage; }

 private:
  // The store's answers, on the main thread. nInit_ is the initialisation asked for.
  void OnInitialized(uint32_t nInit_, std::vector<StoreService::Product> arrProduct_);
  void OnInitializeFailed(uint32_t nInit_, StoreService::E_InitializationFailureReason eReason_);
  void ProcessPurchase(const StoreService::Transaction& transaction_);
  void OnPurchaseFailed(const std::string& strProductID_, StoreService::E_PurchaseFailureReason eReason_);

  void StartPurchase(const std::string& productId_, PurchaseCallback onCompletePurchase_);
  void EndLoading();
  static StoreService::Listener MakeListener(uint32_t nInit_);
  void ShowStoreError(const std::string& strText_);
  void ShowStoreError(int32_t nStringId_);
  void ShowInitializeFailure(int32_t nReason_);
  engine::Routine GuardRoutine();
  engine::Routine PurchaseGuardRoutine(uint32_t nPurchase_);
  void EndPurchaseWait();

  std::vector<InAppItem> _listInAppItem;
  Callback _onInitialize;
  PurchaseCallback _onCompletePurchase;
  int32_t _initializeFailReason = -1;
  bool _bInitialized = false;
  std::vector<StoreService::ProductDefinition> builder;
  std::string _strLastMessage;
  int32_t _nMessage = 0;
  // The purchase being waited for (0: none); each purchase asked for counts up.
  uint32_t _nPurchase = 0;
  uint32_t _nAwaited = 0;

  // The store that answered the initialisation and what it said of the
  // products; initialised while it is still the current store. Cleared by Clear().
  static inline StoreService* storeController = nullptr;
  static inline std::vector<StoreService::Product> s_listProduct;
  // Each initialisation asked for; older answers are dropped.
  static inline uint32_t s_nInit = 0;
  // Transactions paid in this process: a purchase reported twice is paid once.
  static inline std::set<std::string> s_setPaid;
};

}  // namespace Vellmora
