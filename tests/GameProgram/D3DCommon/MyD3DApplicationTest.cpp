// What the engine application does on its own, without a game over it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/D3DCommon/XC_MyD3DApplication.h"
#include "GameProgram/Resource/Font/XC_D3DFont.h"
#include "GameProgram/Resource/PackFile/XI_PackFile.h"
#include "GameProgram/Resource/PackFile/XI_PackFileManager.h"
#include "tests/TestSupport.h"

TEST(MyD3DApplicationTest, FontsAreLeftAloneUnlessAllThreeAreSet) {
  XC_D3DFont Font;
  g_pD3DFontSmall = &Font;
  XC_MyD3DApplication Application;
  EXPECT_EQ(Application.FiniD3DFont(), S_OK);
  EXPECT_EQ(g_pD3DFontSmall, &Font);
  g_pD3DFontSmall = nullptr;
}

TEST(MyD3DApplicationTest, TwoPathsOfASectionAreSearchedInOrder) {
  TestSupport::TempFolder Folder;
  Com_CreatePath((Folder / "First/").c_str());
  Com_CreatePath((Folder / "Second/").c_str());
  TestSupport::WriteFile(Folder / "First/a.txt", "first");
  TestSupport::WriteFile(Folder / "Second/a.txt", "second");
  TestSupport::WriteFile(Folder / "Second/b.txt", "only second");
  XC_TextTree Tree;
  const std::string strIni = "[Ani]\r\n{\r\n\tszPath = First\r\n\tszPath = Second\r\n}\r\n";
  ASSERT_EQ(Tree.LoadMem(strIni.data(), static_cast<DWORD>(strIni.size())), S_OK);
  XC_MyD3DApplication Application;
  ASSERT_EQ(Application.InitPackFile(Folder.Path().c_str()), S_OK);
  XI_PackFile* pPack = Application.GetNodePackFile(Tree.FindChildNode("[Ani]"));
  ASSERT_NE(pPack, nullptr);
  for (const auto& [szName, strExpected] : {std::pair{"a.txt", "first"}, std::pair{"b.txt", "only second"}}) {
    std::unique_ptr<XS_PackFileData> pData(pPack->ReadFile(szName));
    ASSERT_NE(pData, nullptr) << szName;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(pData->pData), pData->dwSize), strExpected);
  }
  Application.FiniGlobalObject();
  EXPECT_EQ(g_pPackFileManager, nullptr);
}

namespace {

// Sets the frame's elapsed time as the frame would.
class SteppedApplication : public XC_MyD3DApplication {
public:
  void SetElapsedTime(float fElapsedTime) { m_fElapsedTime = fElapsedTime; }
};

}  // namespace

TEST(MyD3DApplicationTest, AFrameAfterALongPauseStepsByTheCapOnly) {
  TestSupport::ReportLog Log;  // no cameras here: their absence is reported
  SteppedApplication Application;
  for (const auto& [fElapsed, fStep] : {std::pair{2.0f, 0.04f}, std::pair{0.016f, 0.016f}}) {
    Application.SetElapsedTime(fElapsed);
    Application.FrameMove();
    EXPECT_FLOAT_EQ(g_pVar->g_fElapsedTime, fStep);
  }
}
