/*
 * Turns the store's failure reasons into fixed English names, one overload for initialisation and
 * one for purchases. The results are string literals, so they stay valid for the whole run and
 * must not be freed.
 */
#include "game/services/StoreService.h"

namespace Vellmora {

const char* StoreService::ReasonName(E_InitializationFailureReason eReason_) {
  switch (eReason_) {
    case E_InitializationFailureReason::PURCHASING_UNAVAILABLE:
      return "PurchasingUnavailable";
    case E_InitializationFailureReason::NO_PRODUCTS_AVAILABLE:
      return "NoProductsAvailable";
    case E_InitializationFailureReason::APP_NOT_KNOWN:
      return "AppNotKnown";
    // Leaves the switch to share the final return with values outside the enum.
    case E_InitializationFailureReason::OTHER:
      break;
  }
  return "Other";
}

const char* StoreService::ReasonName(E_PurchaseFailureReason eReason_) {
  switch (eReason_) {
    case E_PurchaseFailureReason::EXISTING_PURCHASE_PENDING:
      return "ExistingPurchasePending";
    case E_PurchaseFailureReason::DUPLICATE_TRANSACTION:
      return "DuplicateTransaction";
    case E_PurchaseFailureReason::USER_CANCELLED:
      return "UserCancelled";
    case E_PurchaseFailureReason::PRODUCT_UNAVAILABLE:
      return "ProductUnavailable";
    case E_PurchaseFailureReason::PAYMENT_DECLINED:
      return "PaymentDeclined";
    case E_PurchaseFailureReason::PAYMENT_PENDING:
      return "PaymentPending";
    // The fallback text here is "Unknown", whereas the initialisation overload gives "Other"; code
    // comparing these names must not mix them.
    case E_PurchaseFailureReason::OTHER:
      break;
  }
  return "Unknown";
}

}  // namespace Vellmora
