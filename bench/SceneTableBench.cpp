// The move-power table of a walking unit of move 8 on a 32 x 32 grid of heights, walls and
// impassable ground with 16 units (eight allies, eight enemies and their zones of control),
// against a plain breadth-first search with the same step rule (the floor geometry's step check)
// in the same run.  Prints the ratio of the two; the goal is 4 or less.
#include <deque>
#include <vector>

#include "bench/BenchBattle.h"
#include "bench/BenchRatio.h"

namespace {

constexpr LONG XD_Side = 32;
constexpr LONG XD_Move = 8;
constexpr LONG XD_Jump = 50;
constexpr LONG XD_Start = 16 * XD_Side + 16;

// Terraces of 0, 0.5 and 1.0 in 4 x 4 blocks, a wall east of every eighth column but every fifth
// row, impassable ground on a sparse lattice.
BenchBattle::Cell CellAt(LONG x, LONG z) {
  BenchBattle::Cell c;
  c.fHeight = static_cast<float>((x / 4 + z / 4) % 3) * 0.5f;
  c.nEast = x % 8 == 3 && z % 5 != 0 ? 2 : 0;
  c.nWest = x % 8 == 4 && z % 5 != 0 ? 2 : 0;
  c.nProperty = x % 7 == 0 && z % 9 == 0 ? 14 : 1;
  return c;
}

// The grid and the units.
struct Battle : BenchBattle::Battle {
  Battle() {
    if (!Device.pDevice) return;
    for (int32_t i = 0; i < 8; ++i) {
      AddPerson(Team_Player, i + 1, (12 + i) * XD_Side + 12 + (i % 3), 1, XD_Move, XD_Jump);
      AddPerson(Team_Enemy1, i + 1, (10 + 2 * i) * XD_Side + 20 + (i % 4), 40 + i % 4, XD_Move, XD_Jump);
    }
    Start(BenchBattle::FloorText(XD_Side, CellAt));
    m_pWalker = m_Units.GetPerson(Team_Player | 1);
    m_pWalker->SetFloorIndex(XD_Start, 1);
    m_Hostile.assign(XD_Side * XD_Side, false);
    XC_GamePerson* pUnit = nullptr;
    while (m_Units.GetNextPerson(pUnit, &pUnit)) {
      if (pUnit->GetTeamID() == Team_Enemy1) m_Hostile[static_cast<size_t>(pUnit->GetFloorIndex())] = true;
    }
  }

  // Plain breadth-first search: every step one point, the same step check, hostile cells closed.
  LONG PlainSearch() {
    std::vector<LONG> Cost(XD_Side * XD_Side, -1);
    std::deque<LONG> Queue{XD_Start};
    Cost[XD_Start] = 0;
    LONG lReached = 0;
    while (!Queue.empty()) {
      const LONG lFloor = Queue.front();
      Queue.pop_front();
      ++lReached;
      if (Cost[lFloor] == XD_Move) continue;
      for (DWORD dwDirection = 0; dwDirection < 4; ++dwDirection) {
        const LONG lNext = g_pSceneFunctionObj->GetNeighborFloorIndex(lFloor, dwDirection);
        if (lNext < 0 || Cost[lNext] != -1 || m_Hostile[static_cast<size_t>(lNext)]) continue;
        if (g_pSceneFunctionObj->CheckMoveStep(lFloor, lNext, XD_Move - Cost[lFloor], XD_Jump, XD_Jump, 1, 0) != 4)
          continue;
        Cost[lNext] = Cost[lFloor] + 1;
        Queue.push_back(lNext);
      }
    }
    return lReached;
  }

  XC_GamePerson* m_pWalker = nullptr;
  std::vector<bool> m_Hostile;
};

Battle* g_pBattle = nullptr;

void BM_PlainSearch(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) benchmark::DoNotOptimize(g_pBattle->PlainSearch());
  }
}

void BM_PersonMovePower(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      benchmark::DoNotOptimize(g_pBattle->m_Tables.GetTable_PersonMovePower(g_pBattle->m_pWalker, XD_Move));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  BenchRatio::Initialize(&argc, argv);
  Battle battle;
  if (!battle.Device.pDevice || !battle.m_pWalker) {
    printf("no device or no units: nothing measured\n");
    return 1;
  }
  g_pBattle = &battle;
  BenchRatio::Register("BM_PlainSearch", BM_PlainSearch);
  BenchRatio::Register("BM_PersonMovePower", BM_PersonMovePower);
  return BenchRatio::Main(argc, argv, "BM_PlainSearch", "BM_PersonMovePower",
                          "walking move-power table / plain breadth-first search", 4.0);
}
