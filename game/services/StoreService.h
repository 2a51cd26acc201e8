#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/services/ServiceHook.h"

namespace Vellmora {

// The platform's in-app store in the roles the game relies on: initialise with
// the products, buy one, confirm a purchase left pending, and be told that a
// bought consumable has been delivered. The store answers on any thread it
// likes, through the listener given to Initialize; InAppPurchaser brings every
// answer back to the main thread. Calls are made on the main thread.
//
// A purchase the store reports (ProcessPurchase) counts as undelivered until
// the game calls CompletePurchase with it: the store keeps it and reports it
// again at the next initialisation, so jewels bought while the game was closed
// still arrive.
class StoreService : public ServiceHook<StoreService> {
 public:
  enum class E_InitializationFailureReason : int32_t {
    PURCHASING_UNAVAILABLE = 0,  // purchases switched off, or no store account
    NO_PRODUCTS_AVAILABLE = 1,   // none of the products is known to the store
    APP_NOT_KNOWN = 2,           // this build is not registered with the store
    OTHER = 3,
  };
  enum class E_PurchaseFailureReason : int32_t {
    EXISTING_PURCHASE_PENDING = 0,  // an earlier purchase of the product is not finished
    DUPLICATE_TRANSACTION = 1,
    USER_CANCELLED = 2,
    PRODUCT_UNAVAILABLE = 3,
    PAYMENT_DECLINED = 4,
    // The payment is not finished (it waits on the player or the bank); the
    // store reports the purchase once it is, at the latest at the next start.
    PAYMENT_PENDING = 5,
    OTHER = 6,
  };

  // A consumable to offer, with its id in each store ("GooglePlay", "AppleAppStore").
  struct ProductDefinition {
    std::string id;
    std::map<std::string, std::string> storeIds;
  };
  // What the store knows of a product after initialisation.
  struct Product {
    std::string id;
    bool availableToPurchase = false;
    double localizedPrice = 0.0;
    std::string localizedPriceString;  // "₩1,200", "$0.99"
    std::string isoCurrencyCode;       // "KRW", "USD"
  };
  // A bought product waiting to be delivered.
  struct Transaction {
    std::string productId;
    std::string transactionId;
  };

  // Every member may run on any thread, or never. Each one is optional.
  struct Listener {
    std::function<void(std::vector<Product>)> onInitialized;
    std::function<void(E_InitializationFailureReason)> onInitializeFailed;
    std::function<void(Transaction)> onProcessPurchase;
    std::function<void(std::string productId, E_PurchaseFailureReason)> onPurchaseFailed;
  };

  virtual ~StoreService() = default;

  // Replaces the listener of any earlier initialisation; undelivered purchases
  // are reported (onProcessPurchase) after the answer.
  virtual void Initialize(const std::vector<ProductDefinition>& arrProduct_, Listener listener_) = 0;
  // Answers onProcessPurchase or onPurchaseFailed for the product.
  virtual void Purchase(const std::string& strProductId_) = 0;
  // Finishes a purchase of the product that was left pending; it is then
  // reported through onProcessPurchase.
  virtual void ConfirmPendingPurchase(const std::string& strProductId_) = 0;
  // The game has paid for the purchase: the store forgets it.
  virtual void CompletePurchase(const Transaction& transaction_) = 0;

  // The names the stores give the reasons, as the player's message shows them.
  static const char* ReasonName(E_InitializationFailureReason eReason_);
  static const char* ReasonName(E_PurchaseFailureReason eReason_);
};

}  // namespace Vellmora
