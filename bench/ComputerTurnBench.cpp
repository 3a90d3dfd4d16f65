// The computer's turn on generated square grids of 16, 32 and 64 cells a side with 6, 12 and 24
// units (half of them enemies), traces off.  The acting enemy knows every skill of the sample's
// skill table: its first decision scores each usable skill in full; its turn runs from the first
// decision to the turn's end, the works each decision queues deleted unplayed (floor and RAP
// changes stand).  The baseline, in the same run: the same unit at full HP with no usable skill
// and no move mode, whose decisions build the same eight tables and rest.  Prints, per grid, the
// first decision's time over a baseline decision's; the goal is 15 or less.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Code/Battle/BattleController/XC_BattleControllerComputer.h"
#include "Code/Battle/XC_BattleSceneController.h"
#include "Code/Data/XC_DataSkillManager.h"
#include "Code/XC_GameParameter.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "bench/BenchBattle.h"
#include "bench/BenchRatio.h"

namespace {

constexpr LONG XD_Move = 5;
constexpr LONG XD_Jump = 100;
// The title makes a move cost 1000 and a skill 3000.
constexpr int32_t XD_RAP = 10000;

// Gentle terraces, a few walls and a sparse lattice of impassable ground.
BenchBattle::Cell CellAt(LONG x, LONG z) {
  BenchBattle::Cell c;
  c.fHeight = static_cast<float>((x / 6 + z / 5) % 3) * 0.5f;
  c.nEast = x % 10 == 4 && z % 4 != 0 ? 2 : 0;
  c.nWest = x % 10 == 5 && z % 4 != 0 ? 2 : 0;
  c.nProperty = x % 9 == 2 && z % 7 == 3 ? 14 : 1;
  return c;
}

std::string ReadFile(const char* szPath) {
  std::ifstream File(szPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
}

// One grid with its units, the sample's skills and a battle scene controller whose works are
// deleted unplayed.
struct ComputerBattle : BenchBattle::Battle {
  ComputerBattle(LONG lSide, int32_t nUnits) : m_lSide(lSide) {
    if (!Device.pDevice) return;
    const std::string strSkills = ReadFile(SAMPLE_DIR "/Data/StaticData00/skill.csv");
    m_Skills.LoadExcel(BenchBattle::NewBuffer(strSkills), static_cast<DWORD>(strSkills.size()));
    g_pDataSkillManager = &m_Skills;
    // Enemies on the upper third, the party on the lower third, spread along the rows.
    for (int32_t i = 0; i < nUnits / 2; ++i) {
      const LONG lColumn = (2 * i * lSide / nUnits + 1) % lSide;
      m_pActor = AddPerson(Team_Enemy1, i + 1, (lSide / 3 - i % 2) * lSide + lColumn, 40 + i % 4, XD_Move, XD_Jump);
      AddPerson(Team_Player, i + 1, (2 * lSide / 3 + i % 2) * lSide + lColumn, 1, XD_Move, XD_Jump);
    }
    auto& Table = m_Skills.GetSkillTable();
    for (int32_t i = 0; i < Table.GetDataCount(); ++i) m_pActor->SkillList.push_back({Table.GetDataT(i)->nID, 10});
    std::fill(std::begin(m_pActor->bEnableCommand), std::end(m_pActor->bEnableCommand), 1);
    m_pActor->nAIMove = 4;
    m_pActor->nAIHP = 30;
    m_pActor->nRAP = XD_RAP;
    Start(BenchBattle::FloorText(lSide, CellAt));
    m_Scene.m_Environment.SetWorldCameraMan(&m_Camera);
    g_pBattleSceneObj = &m_Scene;
    g_pBattleSceneController = &m_Controller;
    m_Controller.m_BattleWorkSprite_Simplex.SetWorkMode(SWM_Chained);
    m_lStartFloor = m_pActor->nFloorID;
    m_pUnit = m_Units.GetPerson(m_pActor->GetPersonID());
  }
  ~ComputerBattle() {
    m_Controller.m_BattleWorkSprite_Simplex.ClearAllWork();
    g_pBattleSceneController = nullptr;
    g_pBattleSceneObj = nullptr;
    g_pDataSkillManager = nullptr;
  }

  // The actor back where it started, with its RAP; bBaseline takes its skills and move mode away.
  void Reset(bool bBaseline) {
    m_pUnit->SetFloorIndex(static_cast<DWORD>(m_lStartFloor), 1);
    m_pUnit->GetControlPerson()->SetRAP(XD_RAP);
    if (bBaseline) {
      m_SavedSkills.swap(m_pActor->SkillList);
      m_pActor->nAIMove = 0;
    }
  }
  void Restore() {
    if (!m_SavedSkills.empty()) m_SavedSkills.swap(m_pActor->SkillList);
    m_pActor->nAIMove = 4;
  }
  void Decide(XC_BattleControllerComputer& Controller) {
    Controller.DecideAI();
    m_Controller.m_BattleWorkSprite_Simplex.ClearAllWork();
  }

  LONG m_lSide;
  XC_DataSkillManager m_Skills;
  XC_CameraMan m_Camera;
  XC_BattleSceneController m_Controller;
  XC_DataPerson* m_pActor = nullptr;
  XC_GamePerson* m_pUnit = nullptr;
  LONG m_lStartFloor = 0;
  XC_IdArgList m_SavedSkills;
  size_t m_nUsableSkills = 0;
};

ComputerBattle* g_pBattle = nullptr;

// One decision of the actor, reset before each; the controller is made outside the timing.
void Decision(benchmark::State& state, bool bBaseline) {
  ComputerBattle& Battle = *g_pBattle;
  Battle.Reset(bBaseline);
  XC_BattleControllerComputer Controller(Battle.m_pUnit);
  for (auto _ : state) {
    state.PauseTiming();
    Battle.m_pUnit->SetFloorIndex(static_cast<DWORD>(Battle.m_lStartFloor), 1);
    Battle.m_pUnit->GetControlPerson()->SetRAP(XD_RAP);
    state.ResumeTiming();
    Battle.Decide(Controller);
  }
  Battle.m_nUsableSkills = Controller.GetUsableSkills().size();
  Battle.Restore();
}

void BM_FirstDecision(benchmark::State& state) { Decision(state, false); }
void BM_BaselineDecision(benchmark::State& state) { Decision(state, true); }

// A whole turn: decisions until the turn ends.
void BM_Turn(benchmark::State& state) {
  ComputerBattle& Battle = *g_pBattle;
  int nDecisions = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Battle.Reset(false);
    auto pController = std::make_unique<XC_BattleControllerComputer>(Battle.m_pUnit);
    state.ResumeTiming();
    for (int i = 0; i < 100 && !pController->IsTurnEnd(); ++i, ++nDecisions) Battle.Decide(*pController);
  }
  state.counters["decisions"] = benchmark::Counter(nDecisions, benchmark::Counter::kAvgIterations);
}

}  // namespace

int main(int argc, char** argv) {
  BenchRatio::Initialize(&argc, argv);
  struct Grid {
    LONG lSide;
    int32_t nUnits;
  };
  for (const Grid& grid : {Grid{16, 6}, Grid{32, 12}, Grid{64, 24}}) {
    ComputerBattle battle(grid.lSide, grid.nUnits);
    if (!battle.Device.pDevice || !battle.m_pUnit) {
      printf("no device or no units: nothing measured\n");
      return 1;
    }
    g_pBattle = &battle;
    g_GameParameter.Battle.lRandomScore = 0;
    BenchRatio::Register("BM_BaselineDecision", BM_BaselineDecision);
    BenchRatio::Register("BM_FirstDecision", BM_FirstDecision);
    BenchRatio::Register("BM_Turn", BM_Turn);
    const BenchRatio::Rounds rounds = BenchRatio::RunRounds();
    printf("%ld x %ld cells, %d units, %zu usable skills: turn %.3f ms, first decision %.3f ms, baseline decision %.3f ms\n",
           static_cast<long>(grid.lSide), static_cast<long>(grid.lSide), static_cast<int>(grid.nUnits),
           battle.m_nUsableSkills, rounds.MedianTime("BM_Turn"), rounds.MedianTime("BM_FirstDecision"),
           rounds.MedianTime("BM_BaselineDecision"));
    BenchRatio::PrintRatio(rounds, "BM_FirstDecision", "BM_BaselineDecision", "first decision / baseline decision", 15);
    g_pBattle = nullptr;
  }
  benchmark::Shutdown();
  return 0;
}
