// The sample battle scene's 8 x 8 grid on a real device, in a scene of the test's own that the
// floor geometry object reads.  Grid (column, row), index = row * 8 + column: heights 0 but column
// 4, rows 0-2 (0.5) and columns 5-7, rows 0-2 (1.0); sides of value 1 between columns 4 and 5 on
// rows 0-2 and walls (2) between columns 2 and 3 on rows 3-4; properties 14 at (1, 6) and (2, 6)
// and 24 at (6, 6), impassable.
#pragma once

#include <functional>
#include <string>

#include "Code/Battle/XC_SceneFunction.h"
#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/Scene/XC_Floorer.h"
#include "GameProgram/Scene/XC_Scene.h"
#include "tests/GameProgram/RenderingObject/PerformerSupport.h"
#include "tests/TestSupport.h"

namespace BattleFloor {

constexpr LONG kWidth = 8;

constexpr LONG Index(LONG lColumn, LONG lRow) { return lRow * kWidth + lColumn; }

// A scene that is only its grid and the test's render environment.
class Scene : public XC_Scene {
public:
  XC_Floorer* GetFloorer() override { return &m_Floorer; }
  XC_EnvironmentOfRender* GetEnvironmentOfRender() override { return m_pEnvironment; }

  XC_Floorer m_Floorer;
  XC_EnvironmentOfRender* m_pEnvironment = nullptr;
};

// One scene for the whole run, so that the floor geometry object never points at a scene gone.
inline Scene& SharedScene() {
  static Scene s_Scene;
  return s_Scene;
}

inline std::string SceneText() {
  return TestSupport::ReadFile(std::string(TEST_FIXTURES_DIR) + "/../../sample/GameData/Scene/Battle.sce");
}

}  // namespace BattleFloor

class BattleFloorTest : public PerformerDeviceTest {
protected:
  void SetUp() override {
    PerformerDeviceTest::SetUp();
    BattleFloor::Scene& Scene = BattleFloor::SharedScene();
    Scene.m_pEnvironment = &m_Environment;
    ASSERT_EQ(Scene.m_Floorer.Init(), S_OK);
    LoadFloor();
    ASSERT_EQ(g_pSceneFunctionObj->SetSceneObj(&Scene), S_OK);
  }
  void TearDown() override {
    Floorer()->Fini();
    BattleFloor::SharedScene().m_pEnvironment = nullptr;
    PerformerDeviceTest::TearDown();
  }

  // The sample grid, each cell node first given to Edit (cell index, node).
  void LoadFloor(const std::function<void(LONG, XC_TextNode*)>& Edit = nullptr) {
    const std::string strText = BattleFloor::SceneText();
    XC_TextTree Tree;
    ASSERT_EQ(Tree.LoadMem(strText.data(), static_cast<DWORD>(strText.size())), S_OK);
    XC_TextNode* pSection = Tree.FindChildNode("[Floorer+]");
    ASSERT_NE(pSection, nullptr);
    if (Edit) {
      for (int i = 0; i < pSection->GetChildNodeCount(); ++i) Edit(i, pSection->GetChildNode(i));
    }
    ASSERT_EQ(Floorer()->LoadFromTextTree(pSection), S_OK);
  }
  static XC_Floorer* Floorer() { return &BattleFloor::SharedScene().m_Floorer; }
  static XC_Scene* Scene() { return &BattleFloor::SharedScene(); }
};
