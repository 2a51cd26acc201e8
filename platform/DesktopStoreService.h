#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/services/StoreService.h"

namespace Vellmora {

// The desktop's in-app store: knows the six jewel products with localised
// prices (won for a Korean device, dollars otherwise), takes a moment to
// answer, and answers from a worker thread, as a phone store does. Its mode
// (ServiceModes "store") picks how it behaves; every call and answer goes to
// services.jsonl.
//
// Ownership: a bought purchase stays in <data>/store_pending.json (written
// atomically) until the game calls CompletePurchase, and is reported again at
// every initialisation until then, so it survives a relaunch. A purchase left
// pending goes through by the next initialisation. A damaged file is set aside
// with a clear message, and the store starts with nothing undelivered.
// Main thread only, except the listener, which runs on the worker thread.
class DesktopStoreService : public StoreService {
 public:
  static constexpr const char* SERVICE = "store";
  static constexpr const char* PENDING_FILE_NAME = "store_pending.json";
  static constexpr float INITIALIZE_SECONDS = 1.5f;
  static constexpr float PURCHASE_SECONDS = 1.0f;
  // "slow" answers this many times later: 6 s for an initialisation, past the game's 5 s guard.
  static constexpr float SLOW_FACTOR = 4.0f;
  // The product that "product_unavailable" lists as not for sale.
  static constexpr const char* UNAVAILABLE_PRODUCT = "jewel100";
  // The first is the default.
  static const std::vector<std::string>& Modes();

  // A purchase the game has not been paid out for yet.
  struct Entry {
    std::string productId;
    std::string transactionId;
    bool bPending = false;  // the payment is not finished
  };

  DesktopStoreService();
  ~DesktopStoreService() override;

  void Initialize(const std::vector<ProductDefinition>& arrProduct_, Listener listener_) override;
  void Purchase(const std::string& strProductId_) override;
  void ConfirmPendingPurchase(const std::string& strProductId_) override;
  void CompletePurchase(const Transaction& transaction_) override;

  // The undelivered purchases as last read or written, oldest first.
  const std::vector<Entry>& undelivered() const { return _listEntry; }
  // <data>/store_pending.json; empty without a data folder.
  static std::string PendingPath();
  // The desktop's price of a product in the device's currency; false for a product it does not sell.
  static bool FindPrice(const std::string& strProductId_, Product* pProduct_);

 private:
  // Reads the file again; a damaged one is set aside. Nothing undelivered without a file.
  void Load();
  void Save() const;
  Entry* FindEntry(const std::string& strProductId_);
  std::string NextTransactionId();
  void AnswerInitialize(const std::vector<ProductDefinition>& arrProduct_, const std::string& strMode_);
  void AnswerPurchase(const std::string& strProductId_, const std::string& strMode_);
  void Deliver(const Entry& entry_) const;
  void Fail(const std::string& strProductId_, E_PurchaseFailureReason eReason_) const;
  // Runs answer_ after seconds_ on the framework's routine host, at once without one.
  void Later(float fSeconds_, std::function<void()> answer_);
  static engine::Routine LaterRoutine(std::weak_ptr<int> alive_, float fSeconds_,
                                      std::function<void()> answer_);

  Listener _listener;
  std::vector<Entry> _listEntry;
  int64_t _nNext = 1;
  bool _bLoaded = false;
  // Answers still waiting in routines check it, so none runs after the store is gone.
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace Vellmora
