#pragma once
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "game/services/StoreService.h"

namespace gametest {

// An in-app store the test drives: it records every call ("initialize",
// "purchase jewel330", "confirm jewel330", "complete t1") and answers only
// when told, from a worker thread, as a phone store does.
class FakeStoreService : public Vellmora::StoreService {
 public:
  void Initialize(const std::vector<ProductDefinition>& products, Listener listener) override {
    calls.push_back("initialize");
    definitions = products;
    listener_ = std::move(listener);
  }
  void Purchase(const std::string& id) override {
    calls.push_back("purchase " + id);
    if (throwOnPurchase) throw std::runtime_error("the store fell over");
  }
  void ConfirmPendingPurchase(const std::string& id) override { calls.push_back("confirm " + id); }
  void CompletePurchase(const Transaction& t) override { calls.push_back("complete " + t.transactionId); }

  // The six products at the given price texts (all for sale, in dollars).
  static std::vector<Product> Products(const std::vector<std::string>& prices = {"$1.11", "$2.22", "$3.33",
                                                                                 "$4.44", "$5.55", "$6.66"}) {
    static const char* ids[] = {"jewel100", "jewel330", "jewel550", "jewel1100", "jewel3400", "jewel6800"};
    std::vector<Product> out;
    for (std::size_t i = 0; i < prices.size() && i < 6; ++i)
      out.push_back({ids[i], true, 1.0, prices[i], "USD"});
    return out;
  }

  void Initialized(std::vector<Product> products) {
    FromWorker([&] { listener_.onInitialized(std::move(products)); });
  }
  void InitializeFailed(E_InitializationFailureReason reason) {
    FromWorker([&] { listener_.onInitializeFailed(reason); });
  }
  void Bought(const std::string& id, const std::string& transaction) {
    FromWorker([&] { listener_.onProcessPurchase({id, transaction}); });
  }
  void Failed(const std::string& id, E_PurchaseFailureReason reason) {
    FromWorker([&] { listener_.onPurchaseFailed(id, reason); });
  }

  std::vector<std::string> calls;
  std::vector<ProductDefinition> definitions;
  bool throwOnPurchase = false;

 private:
  template <typename F>
  static void FromWorker(F f) {
    std::thread(f).join();
  }
  Listener listener_;
};

}  // namespace gametest
