#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/data/Table_shop.h"
#include "game/data/Table_stringtable.h"
#include "game/framework/SingletonForSceneObject.h"

namespace Vellmora {

// Turns the loaded JSON texts into the typed tables, indexes their rows by id,
// links the shop's price texts, and answers row look-ups.
class TableManager : public SingletonForSceneObject<TableManager> {
 public:
  using DelegateLoadComplete = std::function<void()>;
  static constexpr int32_t EMPTY = -999;  // stands for "no row"; looks up as null silently

  void LoadJsonInAdvance(std::function<void()> onComplete_);
  // Builds both tables once; a missing, unparsable or duplicate-id table stops
  // the load without calling del (see loadError()).
  void LoadAllData(DelegateLoadComplete del);
  void OnComplete();

  Table_shop* Getshop() const { return shop.get(); }
  Table_stringtable* Getstringtable() const { return stringtable.get(); }
  bool isLoadComplete() const { return _bLoadComplete; }

  const Table_shopRow* GetshopRow(int32_t id) const;
  const Table_stringtableRow* GetstringtableRow(int32_t id) const;
  std::vector<const Table_shopRow*> GetAllshopRow() const;
  std::vector<const Table_stringtableRow*> GetAllstringtableRow() const;

  // What stopped the last load, naming the file ("" when nothing did).
  const std::string& loadError() const { return _strLoadError; }

  DelegateLoadComplete delegateLoadComplete;
  std::unique_ptr<Table_shop> shop;
  std::unique_ptr<Table_stringtable> stringtable;

 private:
  template <typename T>
  std::unique_ptr<T> LoadData();
  bool Reflection();
  void SetReference();
  static std::string StackTraceText();

  bool _bLoadComplete = false;
  std::string _strLoadError;
};

}  // namespace Vellmora
