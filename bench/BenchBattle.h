// A battle set up headless for a benchmark: a square grid from a cell rule, the sample's figures,
// a title with RAP costs, and units added by team, published as a battle publishes them (unit
// registry, scene tables, floor geometry).  Device stays without a device when none can be made.
#pragma once

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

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
#include "bench/BenchDevice.h"

namespace BenchBattle {

// One cell of the grid.
struct Cell {
  float fHeight = 0.0f;
  int nProperty = 1;
  int nEast = 0;
  int nWest = 0;
};

inline BYTE* NewBuffer(const std::string& strText) {
  BYTE* pBuffer = new BYTE[strText.size() + 1];
  std::memcpy(pBuffer, strText.data(), strText.size());
  return pBuffer;
}

// The grid's text, each cell by the rule ( column , row ).
inline std::string FloorText(LONG lSide, const std::function<Cell(LONG, LONG)>& CellAt) {
  std::string strText =
      "[Floorer+]\r\n{\r\n\tdwWidth = " + std::to_string(lSide) + "\r\n\tdwLength = " + std::to_string(lSide) + "\r\n";
  for (LONG z = 0; z < lSide; ++z) {
    for (LONG x = 0; x < lSide; ++x) {
      const Cell c = CellAt(x, z);
      char szCell[256];
      std::snprintf(
          szCell, sizeof(szCell),
          "\t[Floor%04d]\r\n\t{\r\n\t\tdwPropertyID = %d\r\n\t\tdwThrough_SOUTH = 0\r\n\t\tdwThrough_EAST = %d\r\n"
          "\t\tdwThrough_NORTH = 0\r\n\t\tdwThrough_WEST = %d\r\n\t\tvec = %f %f %f %f %f \r\n\t}\r\n",
          static_cast<int>(z * lSide + x), c.nProperty, c.nEast, c.nWest, c.fHeight, c.fHeight, c.fHeight, c.fHeight,
          c.fHeight);
      strText += szCell;
    }
  }
  return strText + "}\r\n";
}

class Scene : public XC_Scene {
public:
  XC_Floorer* GetFloorer() override { return &m_Floorer; }
  XC_EnvironmentOfRender* GetEnvironmentOfRender() override { return &m_Environment; }
  XC_CameraMan* GetWorldCameraMan() override { return m_Environment.GetWorldCameraMan(); }

  XC_Floorer m_Floorer;
  XC_EnvironmentOfRender m_Environment;
};

class Battle {
public:
  Battle() : Device(64, 64) {
    if (!Device.pDevice) return;
    m_Packs.Init(SAMPLE_DIR "/");
    m_Sounds.Init(Device.hWnd, SAMPLE_DIR "/Wave");
    m_Images.Init(m_Packs.OpenPackFile("AniTexture"), 256, 32, TRUE);
    m_Animations.Init(m_Packs.OpenPackFile("Ani"), &m_Images, &m_Sounds);
    g_pAnimationManager = &m_Animations;
    const std::string strTitles =
        "title\r\nnID,strName,strExplain,strExplainEx,fHPCoefficient,fSPCoefficient,"
        "nRAPConsumeMove,nRAPConsumeAttack,nRAPConsumeMagic,nRAPConsumeEmblem,"
        "nRAPConsumeItem,strAbilityList\r\n1,Plain,,,1.0,1.0,1,2,3,4,5,nil\r\n\r\n\r\n";
    m_Things.LoadDateTitle(NewBuffer(strTitles), static_cast<DWORD>(strTitles.size()));
    g_pDataThingManager = &m_Things;
    g_pDataPersonManager = &m_DataPersons;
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
  Battle(const Battle&) = delete;
  Battle& operator=(const Battle&) = delete;

  // A person of move lMove and jumps of lJump, of the title with RAP costs, in battle on the floor.
  XC_DataPerson* AddPerson(int32_t nTeamID, int32_t nTeamNumber, int32_t nFloorID, int32_t nSurfaceID, LONG lMove,
                           LONG lJump) {
    XC_DataPerson Person;
    Person.nTitleNameID = 1;
    Person.nLevel = 1;
    Person.fMaxHP = 100.0;
    Person.fHPRate = 1.0;
    Person.fMaxSP = 100.0;
    Person.fSPRate = 1.0;
    Person.nMove = lMove;
    Person.nJumpUp = lJump;
    Person.nJumpDown = lJump;
    Person.nSize = 1;
    Person.nSurfaceID = nSurfaceID;
    Person.nFloorID = nFloorID;
    Person.nWorkState = 2;
    Person.strExternalsScript = "nil";
    return m_DataPersons.GetTeam(nTeamID)->CopyPersonIn(Person, nTeamNumber);
  }
  // The grid of the text with the persons added so far on it.
  void Start(const std::string& strFloor) {
    XC_TextTree Tree;
    Tree.LoadMem(strFloor.data(), static_cast<DWORD>(strFloor.size()));
    m_Scene.m_Floorer.Init();
    m_Scene.m_Floorer.LoadFromTextTree(Tree.FindChildNode("[Floorer+]"));
    g_pSceneFunctionObj->SetSceneObj(&m_Scene);
    g_pPersonManager = &m_Units;
    m_Units.Init(&m_Scene);
    g_pSceneTableManager = &m_Tables;
    m_Tables.Init();
  }

  BenchDevice Device;
  XC_PackFileManager m_Packs;
  XC_SoundManager m_Sounds;
  XC_2DTextureManager m_Images;
  XC_AnimationManager m_Animations;
  XC_DataThingManager m_Things;
  XC_DataPersonManager m_DataPersons;
  Scene m_Scene;
  XC_GamePersonManager m_Units;
  XC_SceneTableManager m_Tables;
};

}  // namespace BenchBattle
