// A purchase as the player sees one in town: between two looks its money fell and its warehouses
// came to hold more things.
#pragma once

#include <cstdint>

namespace FreePlay {

class PurchaseWatch {
public:
  // Whether something was bought since the last look; false outside the town and its consulate.
  bool Bought();
  // A load replaces what the player holds: the next look starts afresh.
  void Forget() { m_nMoney = m_nThings = -1; }

private:
  int64_t m_nMoney = -1;
  int64_t m_nThings = -1;
};

}  // namespace FreePlay
