/*
 * Simulates an in-app store whose undelivered purchases survive a restart. Initialize and Purchase
 * log the call, wait through Later, then answer through the listener on ServiceThread. A purchase
 * is entered in _listEntry and saved before it is delivered, and it stays there until
 * CompletePurchase names its transaction, so a purchase the game did not complete is delivered
 * again by the next successful Initialize. Lambdas given to ServiceThread::Deliver capture locals
 * by reference and rely on being run before that call returns.
 */
#include "platform/DesktopStoreService.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "game/framework/Debug.h"
#include "game/framework/VellmoraSDK.h"
#include "game/services/ServiceModes.h"
#include "platform/ServiceLog.h"
#include "platform/ServiceThread.h"

namespace Vellmora {

namespace {
using InitFailure = StoreService::E_InitializationFailureReason;
using PurchaseFailure = StoreService::E_PurchaseFailureReason;

// One product in both currencies; FindPrice picks the pair to show by system language.
struct Price {
  const char* productId;
  double won;
  const char* wonText;
  double dollars;
  const char* dollarText;
};
// The usual store price tiers; a phone's store supplies its own.
constexpr std::array<Price, 6> kPrices = {{
    {"jewel100", 1200, "₩1,200", 0.99, "$0.99"},
    {"jewel330", 3900, "₩3,900", 2.99, "$2.99"},
    {"jewel550", 6500, "₩6,500", 4.99, "$4.99"},
    {"jewel1100", 12000, "₩12,000", 9.99, "$9.99"},
    {"jewel3400", 39000, "₩39,000", 29.99, "$29.99"},
    {"jewel6800", 79000, "₩79,000", 59.99, "$59.99"},
}};

// These words are stored in the pending file. Changing one makes files already written fail
// ParsePending and be set aside as damaged.
constexpr const char* STATE_BOUGHT = "bought";
constexpr const char* STATE_PENDING = "pending";

// Transaction ids never repeat in one process, even when the file was set aside.
int64_t g_nProcessNext = 1;

// Read once per request: Initialize and Purchase pass the value on to their delayed answer, so a
// mode changed during the wait affects only later requests.
std::string Mode() { return ServiceModes::Get(DesktopStoreService::SERVICE); }

// Why the text is not a pending file; empty when it is one.
std::string ParsePending(const std::string& text, std::vector<DesktopStoreService::Entry>& entries,
                         int64_t& next) {
  // Exceptions are off, so bad text gives a discarded value instead of a throw.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return "not JSON";
  if (!j.is_object()) return "not a JSON object";
  // A missing "next" is accepted and leaves the caller's number as it was; a present one must be
  // an integer of at least 1.
  if (j.contains("next")) {
    if (!j["next"].is_number_integer() || j["next"].get<int64_t>() < 1)
      return "\"next\" is not a positive integer";
    next = j["next"].get<int64_t>();
  }
  if (!j.contains("purchases") || !j["purchases"].is_array()) return "no \"purchases\" list";
  for (const auto& row : j["purchases"]) {
    if (!row.is_object()) return "a purchase is not an object";
    const auto product = row.find("product");
    const auto transaction = row.find("transaction");
    const auto state = row.find("state");
    if (product == row.end() || !product->is_string() || product->get<std::string>().empty())
      return "a purchase has no product";
    if (transaction == row.end() || !transaction->is_string() || transaction->get<std::string>().empty())
      return "a purchase has no transaction";
    if (state == row.end() || !state->is_string() ||
        (state->get<std::string>() != STATE_BOUGHT && state->get<std::string>() != STATE_PENDING))
      return "a purchase's state is neither \"bought\" nor \"pending\"";
    // Rows are added as they pass, so a bad third row leaves two entries behind. The caller must
    // drop the list when a reason is returned.
    entries.push_back({product->get<std::string>(), transaction->get<std::string>(),
                       state->get<std::string>() == STATE_PENDING});
  }
  return {};
}
}  // namespace

const std::vector<std::string>& DesktopStoreService::Modes() {
  // AnswerInitialize and AnswerPurchase compare these strings literally. "buy" has no branch of
  // its own and so takes the normal path.
  static const std::vector<std::string> modes = {
      "buy",       "unavailable", "no_products", "app_not_known", "init_other",   "product_unavailable",
      "cancelled", "duplicate",   "pending",     "slow",          "never_answers"};
  return modes;
}

DesktopStoreService::DesktopStoreService() { ServiceModes::Declare(SERVICE, Modes()); }

DesktopStoreService::~DesktopStoreService() = default;

std::string DesktopStoreService::PendingPath() {
  const std::string& dir = engine::Application::persistentDataPath();
  // An empty path means there is nowhere to keep the file: Load then starts with no entries and
  // Save does nothing.
  if (dir.empty()) return {};
  return (std::filesystem::path(dir) / PENDING_FILE_NAME).string();
}

// Also serves as a plain "is it sold here" test when pProduct_ is null, as in AnswerPurchase.
bool DesktopStoreService::FindPrice(const std::string& strProductId_, Product* pProduct_) {
  auto it = std::find_if(kPrices.begin(), kPrices.end(),
                         [&](const Price& p) { return strProductId_ == p.productId; });
  if (it == kPrices.end()) return false;
  if (pProduct_ != nullptr) {
    const bool won = engine::Application::systemLanguage() == engine::SystemLanguage::Korean;
    pProduct_->id = strProductId_;
    pProduct_->availableToPurchase = true;
    pProduct_->localizedPrice = won ? it->won : it->dollars;
    pProduct_->localizedPriceString = won ? it->wonText : it->dollarText;
    pProduct_->isoCurrencyCode = won ? "KRW" : "USD";
  }
  return true;
}

// --- the pending file ---

void DesktopStoreService::Load() {
  // Set before anything can fail, so a missing or damaged file also counts as loaded and is not
  // read again by Purchase, ConfirmPendingPurchase or CompletePurchase.
  _bLoaded = true;
  _listEntry.clear();
  const std::string path = PendingPath();
  std::error_code ec;
  // symlink_status looks at the link itself, so a link with no target counts as present and goes
  // down the damaged path, not the "no file yet" one.
  if (path.empty() || !std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;
  std::string text, why;
  std::vector<Entry> entries;
  int64_t next = _nNext;
  // After a good read the parser's verdict replaces why; after a failed one why keeps the read
  // error. Empty therefore means both steps passed.
  if (engine::AtomicFile::ReadText(path, text, &why)) why = ParsePending(text, entries, next);
  if (why.empty()) {
    _listEntry = std::move(entries);
    // The counter only moves forward: with 5 in memory and 3 in the file it stays 5, so numbers
    // already given out are not reused.
    _nNext = std::max(_nNext, next);
    return;
  }
  // Moved away first because the next Save writes to this same path.
  const std::string aside = engine::AtomicFile::SetAside(path, "damaged");
  Debug::LogError("DesktopStoreService: " + path + " is damaged (" + why + "); " +
                  (aside.empty() ? "it could not be moved aside" : "kept as " + aside) +
                  "; the store starts with no undelivered purchases");
  ServiceLog::Answer(SERVICE, "pending_file_damaged", {{"reason", why}, {"kept_as", aside}});
}

// Writes the whole list and counter afresh, for example "next" 8 with one row for "desktop-7". A
// failed write is only logged, and the entries in memory stay valid for this run.
void DesktopStoreService::Save() const {
  const std::string path = PendingPath();
  if (path.empty()) return;
  nlohmann::json rows = nlohmann::json::array();
  for (const Entry& e : _listEntry)
    rows.push_back({{"product", e.productId},
                    {"transaction", e.transactionId},
                    {"state", e.bPending ? STATE_PENDING : STATE_BOUGHT}});
  const nlohmann::json file = {{"next", _nNext}, {"purchases", rows}};
  std::string why;
  if (!engine::AtomicFile::Write(path, file.dump(2) + "\n", &why))
    Debug::LogWarning("DesktopStoreService: undelivered purchases not saved: " + why);
}

// The pointer leads into the vector, so it must not be kept across anything that adds or removes
// entries.
DesktopStoreService::Entry* DesktopStoreService::FindEntry(const std::string& strProductId_) {
  auto it = std::find_if(_listEntry.begin(), _listEntry.end(),
                         [&](const Entry& e) { return e.productId == strProductId_; });
  return it == _listEntry.end() ? nullptr : &*it;
}

std::string DesktopStoreService::NextTransactionId() {
  // Takes the higher counter and moves both past it: with 3 here and 8 for the process, the id is
  // "desktop-8" and both become 9. The caller has to Save for the new number to reach the file.
  const int64_t n = std::max(_nNext, g_nProcessNext);
  _nNext = n + 1;
  g_nProcessNext = n + 1;
  return "desktop-" + std::to_string(n);
}

// --- answers ---

void DesktopStoreService::Later(float fSeconds_, std::function<void()> answer_) {
  // With no host to run a routine, the answer comes at once, inside the caller's own call.
  if (VellmoraSDK* host = VellmoraSDK::singletonInstance()) {
    host->StartRoutine(LaterRoutine(_alive, fSeconds_, std::move(answer_)));
  } else {
    answer_();
  }
}

// Takes its arguments by value because the coroutine outlives the call that started it.
engine::Routine DesktopStoreService::LaterRoutine(std::weak_ptr<int> alive_, float fSeconds_,
                                                  std::function<void()> answer_) {
  co_await engine::WaitForSecondsRealtime{fSeconds_};
  // The answers capture the service's this pointer, so they must not run once _alive has gone with
  // the service.
  if (alive_.expired()) co_return;
  answer_();
}

void DesktopStoreService::Deliver(const Entry& entry_) const {
  // Listener and transaction are copied first: the callback may call CompletePurchase, which
  // erases the entry that entry_ can refer to, or Initialize, which replaces _listener.
  Listener listener = _listener;
  Transaction transaction{entry_.productId, entry_.transactionId};
  ServiceThread::Deliver([&] {
    ServiceLog::Answer(SERVICE, "process_purchase",
                       {{"product", transaction.productId}, {"transaction", transaction.transactionId}});
    if (listener.onProcessPurchase) listener.onProcessPurchase(transaction);
  });
}

void DesktopStoreService::Fail(const std::string& strProductId_, E_PurchaseFailureReason eReason_) const {
  Listener listener = _listener;
  ServiceThread::Deliver([&] {
    ServiceLog::Answer(SERVICE, "purchase_failed",
                       {{"product", strProductId_}, {"reason", ReasonName(eReason_)}});
    if (listener.onPurchaseFailed) listener.onPurchaseFailed(strProductId_, eReason_);
  });
}

// --- calls ---

void DesktopStoreService::Initialize(const std::vector<ProductDefinition>& arrProduct_, Listener listener_) {
  const std::string mode = Mode();
  nlohmann::json ids = nlohmann::json::array();
  for (const ProductDefinition& p : arrProduct_) ids.push_back(p.id);
  ServiceLog::Call(SERVICE, "initialize", {{"products", ids}, {"mode", mode}});
  // Stored before the wait, so the delayed answer and any later purchase use the newest listener.
  _listener = std::move(listener_);
  if (mode == "never_answers") return;
  const float seconds = mode == "slow" ? INITIALIZE_SECONDS * SLOW_FACTOR : INITIALIZE_SECONDS;
  // Products and mode are captured by copy, since the caller's list may be gone when the wait
  // ends.
  Later(seconds, [this, arrProduct_, mode] { AnswerInitialize(arrProduct_, mode); });
}

void DesktopStoreService::AnswerInitialize(const std::vector<ProductDefinition>& arrProduct_,
                                           const std::string& strMode_) {
  std::vector<Product> products;
  for (const ProductDefinition& definition : arrProduct_) {
    Product product;
    if (!FindPrice(definition.id, &product)) continue;  // a product this store does not sell
    if (strMode_ == "product_unavailable" && product.id == UNAVAILABLE_PRODUCT)
      product.availableToPurchase = false;
    products.push_back(std::move(product));
  }
  // Later tests override earlier ones: "unavailable" with no known product reports
  // NO_PRODUCTS_AVAILABLE, while "app_not_known" with none still reports APP_NOT_KNOWN.
  std::optional<InitFailure> failure;
  if (strMode_ == "unavailable") failure = InitFailure::PURCHASING_UNAVAILABLE;
  if (strMode_ == "no_products" || products.empty()) failure = InitFailure::NO_PRODUCTS_AVAILABLE;
  if (strMode_ == "app_not_known") failure = InitFailure::APP_NOT_KNOWN;
  if (strMode_ == "init_other") failure = InitFailure::OTHER;
  Listener listener = _listener;
  if (failure) {
    ServiceThread::Deliver([&] {
      ServiceLog::Answer(SERVICE, "initialize_failed", {{"reason", ReasonName(*failure)}});
      if (listener.onInitializeFailed) listener.onInitializeFailed(*failure);
    });
    // Leaves before Load, so a failed start neither changes the pending file nor delivers anything
    // from it.
    return;
  }
  // What the last run left behind; a pending payment went through meanwhile.
  Load();
  bool settled = false;
  for (Entry& e : _listEntry) {
    // Remembers whether an entry changed from pending to bought, so the file is rewritten only
    // then.
    settled = settled || e.bPending;
    e.bPending = false;
  }
  if (settled) Save();
  nlohmann::json listed = nlohmann::json::array();
  for (const Product& p : products)
    listed.push_back({{"id", p.id}, {"available", p.availableToPurchase}, {"price", p.localizedPriceString}});
  // onInitialized goes out ahead of the leftover purchases, so the game has its product list
  // before the first onProcessPurchase.
  ServiceThread::Deliver([&] {
    ServiceLog::Answer(SERVICE, "initialized", {{"products", listed}});
    if (listener.onInitialized) listener.onInitialized(products);
  });
  // Loops over a copy because a listener that completes a purchase during delivery erases from
  // _listEntry, which would break iteration over the list itself.
  for (const Entry& e : std::vector<Entry>(_listEntry)) Deliver(e);
}

void DesktopStoreService::Purchase(const std::string& strProductId_) {
  const std::string mode = Mode();
  ServiceLog::Call(SERVICE, "purchase", {{"product", strProductId_}, {"mode", mode}});
  // A purchase may come before a successful Initialize; the saved entries are needed to spot one
  // still open for this product.
  if (!_bLoaded) Load();
  if (mode == "never_answers") return;
  const float seconds = mode == "slow" ? PURCHASE_SECONDS * SLOW_FACTOR : PURCHASE_SECONDS;
  Later(seconds, [this, strProductId_, mode] { AnswerPurchase(strProductId_, mode); });
}

void DesktopStoreService::AnswerPurchase(const std::string& strProductId_, const std::string& strMode_) {
  // The order of tests decides the answer: an unknown product fails as unavailable in any mode,
  // and an open purchase is reported before "cancelled" or "duplicate" is considered.
  if (!FindPrice(strProductId_, nullptr) ||
      (strMode_ == "product_unavailable" && strProductId_ == UNAVAILABLE_PRODUCT)) {
    Fail(strProductId_, E_PurchaseFailureReason::PRODUCT_UNAVAILABLE);
    return;
  }
  // One open purchase per product, as the phones' stores have it.
  if (FindEntry(strProductId_) != nullptr) {
    Fail(strProductId_, E_PurchaseFailureReason::EXISTING_PURCHASE_PENDING);
    return;
  }
  if (strMode_ == "cancelled") {
    Fail(strProductId_, E_PurchaseFailureReason::USER_CANCELLED);
    return;
  }
  if (strMode_ == "duplicate") {
    Fail(strProductId_, E_PurchaseFailureReason::DUPLICATE_TRANSACTION);
    return;
  }
  const bool pending = strMode_ == "pending";
  _listEntry.push_back({strProductId_, NextTransactionId(), pending});
  // Saved before delivery: if the game stops in between, the entry is still in the file for the
  // next run.
  Save();
  // The entry stays listed although the listener hears a failure. ConfirmPendingPurchase or the
  // next successful Initialize turns it into a bought one and delivers it.
  if (pending) {
    Fail(strProductId_, E_PurchaseFailureReason::PAYMENT_PENDING);
    return;
  }
  Deliver(_listEntry.back());
}

// Settles a pending payment, or delivers an already bought entry again under the same transaction
// id, so the receiver can recognise a repeat.
void DesktopStoreService::ConfirmPendingPurchase(const std::string& strProductId_) {
  ServiceLog::Call(SERVICE, "confirm_pending", {{"product", strProductId_}});
  if (!_bLoaded) Load();
  Entry* entry = FindEntry(strProductId_);
  if (entry == nullptr) {
    ServiceLog::Answer(SERVICE, "nothing_pending", {{"product", strProductId_}});
    return;
  }
  if (entry->bPending) {
    entry->bPending = false;
    Save();
  }
  Deliver(*entry);
}

void DesktopStoreService::CompletePurchase(const Transaction& transaction_) {
  ServiceLog::Call(SERVICE, "complete",
                   {{"product", transaction_.productId}, {"transaction", transaction_.transactionId}});
  if (!_bLoaded) Load();
  const auto before = _listEntry.size();
  // Matched by transaction, not product, so a late completion of "desktop-7" cannot remove a newer
  // purchase of the same product. Once its entry is gone, the product can be bought again.
  std::erase_if(_listEntry, [&](const Entry& e) { return e.transactionId == transaction_.transactionId; });
  // An unknown or repeated transaction removes nothing and skips the write.
  if (_listEntry.size() != before) Save();
}

}  // namespace Vellmora
