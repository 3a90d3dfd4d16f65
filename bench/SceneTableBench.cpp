// The move-power table of a walking unit of move 8 on a 32 x 32 grid of heights, walls and
// impassable ground with 16 units (eight allies, eight enemies and their zones of control),
// against a plain breadth-first search with the same step rule (the floor geometry's step check)
// in the same run.  Prints the ratio of the two; the goal is 4 or less.
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "bench/BenchDevice.h"
#include "bench/BenchRatio.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "Code/Battle/XC_SceneFunction.h"
#include "Code/Battle/XC_SceneTableManager.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataThingManager.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/Painter/XC_EnvironmentOfRender.h"
#include "GameProgram/Resource/PackFile/XC_PackFileManager.h"
#include "GameProgram/Resource/XC_2DTextureManager.h"
#include "GameProgram/Resource/XC_AnimationManager.h"
#include "GameProgram/Resource/XC_SoundManager.h"
#include "GameProgram/Scene/XC_Floorer.h"
#include "GameProgram/Scene/XC_Scene.h"

namespace {

constexpr LONG XD_Side = 32;
constexpr LONG XD_Move = 8;
constexpr LONG XD_Jump = 50;
constexpr LONG XD_Start = 16 * XD_Side + 16;

// Terraces of 0, 0.5 and 1.0 in 4 x 4 blocks, a wall east of every eighth column but every fifth
// row, impassable ground on a sparse lattice.
std::string FloorText() {
  std::string strText = "[Floorer+]\r\n{\r\n\tdwWidth = 32\r\n\tdwLength = 32\r\n";
  for (LONG z = 0; z < XD_Side; ++z) {
    for (LONG x = 0; x < XD_Side; ++x) {
      const float fHeight = static_cast<float>((x / 4 + z / 4) % 3) * 0.5f;
      const int nEast = x % 8 == 3 && z % 5 != 0 ? 2 : 0;
      const int nWest = x % 8 == 4 && z % 5 != 0 ? 2 : 0;
      const int nProperty = x % 7 == 0 && z % 9 == 0 ? 14 : 1;
      char szCell[256];
      std::snprintf(szCell, sizeof(szCell),
                    "\t[Floor%04d]\r\n\t{\r\n\t\tdwPropertyID = %d\r\n\t\tdwThrough_SOUTH = 0\r\n\t\tdwThrough_EAST = %d\r\n"
                    "\t\tdwThrough_NORTH = 0\r\n\t\tdwThrough_WEST = %d\r\n\t\tvec = %f %f %f %f %f \r\n\t}\r\n",
                    static_cast<int>(z * XD_Side + x), nProperty, nEast, nWest, fHeight, fHeight, fHeight, fHeight, fHeight);
      strText += szCell;
    }
  }
  return strText + "}\r\n";
}

BYTE* NewBuffer(const std::string& strText) {
  BYTE* pBuffer = new BYTE[strText.size() + 1];
  std::memcpy(pBuffer, strText.data(), strText.size());
  return pBuffer;
}

class BenchScene : public XC_Scene {
public:
  XC_Floorer* GetFloorer() override { return &m_Floorer; }
  XC_EnvironmentOfRender* GetEnvironmentOfRender() override { return &m_Environment; }

  XC_Floorer m_Floorer;
  XC_EnvironmentOfRender m_Environment;
};

// The grid, the sample's figures and the units, published as a battle publishes them.
struct Battle {
  Battle() : Device(64, 64) {
    if (!Device.pDevice) return;
    m_Packs.Init(SAMPLE_DIR "/");
    m_Sounds.Init(Device.hWnd, SAMPLE_DIR "/Wave");
    m_Images.Init(m_Packs.OpenPackFile("AniTexture"), 256, 32, TRUE);
    m_Animations.Init(m_Packs.OpenPackFile("Ani"), &m_Images, &m_Sounds);
    g_pAnimationManager = &m_Animations;
    const std::string strTitles = "title\r\nnID,strName,strExplain,strExplainEx,fHPCoefficient,fSPCoefficient,"
                                  "nRAPConsumeMove,nRAPConsumeAttack,nRAPConsumeMagic,nRAPConsumeEmblem,"
                                  "nRAPConsumeItem,strAbilityList\r\n1,Plain,,,1.0,1.0,1,2,3,4,5,nil\r\n\r\n\r\n";
    m_Things.LoadDateTitle(NewBuffer(strTitles), static_cast<DWORD>(strTitles.size()));
    g_pDataThingManager = &m_Things;
    g_pDataPersonManager = &m_DataPersons;
    const std::string strFloor = FloorText();
    XC_TextTree Tree;
    Tree.LoadMem(strFloor.data(), static_cast<DWORD>(strFloor.size()));
    m_Scene.m_Floorer.Init();
    m_Scene.m_Floorer.LoadFromTextTree(Tree.FindChildNode("[Floorer+]"));
    g_pSceneFunctionObj->SetSceneObj(&m_Scene);
    for (int32_t i = 0; i < 8; ++i) {
      AddPerson(Team_Player, i + 1, (12 + i) * XD_Side + 12 + (i % 3), 1);
      AddPerson(Team_Enemy1, i + 1, (10 + 2 * i) * XD_Side + 20 + (i % 4), 40 + i % 4);
    }
    g_pPersonManager = &m_Units;
    m_Units.Init(&m_Scene);
    g_pSceneTableManager = &m_Tables;
    m_Tables.Init();
    m_pWalker = m_Units.GetPerson(Team_Player | 1);
    m_pWalker->SetFloorIndex(XD_Start, 1);
    m_Hostile.assign(XD_Side * XD_Side, false);
    XC_GamePerson* pUnit = nullptr;
    while (m_Units.GetNextPerson(pUnit, &pUnit)) {
      if (pUnit->GetTeamID() == Team_Enemy1) m_Hostile[static_cast<size_t>(pUnit->GetFloorIndex())] = true;
    }
  }
  ~Battle() {
    m_Tables.Fini();
    m_Units.Fini();
    m_Scene.m_Floorer.Fini();
    g_pSceneTableManager = nullptr;
    g_pPersonManager = nullptr;
    g_pDataPersonManager = nullptr;
    g_pDataThingManager = nullptr;
    m_Animations.Fini();
    m_Images.Fini();
    m_Sounds.Fini();
    g_pAnimationManager = nullptr;
  }
  void AddPerson(int32_t nTeamID, int32_t nTeamNumber, int32_t nFloorID, int32_t nSurfaceID) {
    XC_DataPerson Person;
    Person.nTitleNameID = 1;
    Person.nLevel = 1;
    Person.fMaxHP = 100.0;
    Person.fHPRate = 1.0;
    Person.nMove = XD_Move;
    Person.nJumpUp = XD_Jump;
    Person.nJumpDown = XD_Jump;
    Person.nSize = 1;
    Person.nSurfaceID = nSurfaceID;
    Person.nFloorID = nFloorID;
    Person.nWorkState = 2;
    Person.strExternalsScript = "nil";
    m_DataPersons.GetTeam(nTeamID)->CopyPersonIn(Person, nTeamNumber);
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
        if (g_pSceneFunctionObj->CheckMoveStep(lFloor, lNext, XD_Move - Cost[lFloor], XD_Jump, XD_Jump, 1, 0) != 4) continue;
        Cost[lNext] = Cost[lFloor] + 1;
        Queue.push_back(lNext);
      }
    }
    return lReached;
  }

  BenchDevice Device;
  XC_PackFileManager m_Packs;
  XC_SoundManager m_Sounds;
  XC_2DTextureManager m_Images;
  XC_AnimationManager m_Animations;
  XC_DataThingManager m_Things;
  XC_DataPersonManager m_DataPersons;
  BenchScene m_Scene;
  XC_GamePersonManager m_Units;
  XC_SceneTableManager m_Tables;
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
