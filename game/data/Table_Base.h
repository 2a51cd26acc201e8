#pragma once

namespace Vellmora {

// Base of the generated data tables; Init runs once the table is indexed and linked.
class Table_Base {
 public:
  virtual ~Table_Base() = default;
  virtual void Init() {}
};

}  // namespace Vellmora
