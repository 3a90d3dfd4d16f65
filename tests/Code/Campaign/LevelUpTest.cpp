// The first battle's killing blow as a player sees a level-up: the hero, a point of experience short
// of his next level, slays the fox, weak beside him.  The level-up's word is read on every frame it
// is drawn: over the hero, whole on the screen, clear of every other text (the blow's floating
// numbers among them), and drawn for as long as a player needs to read it.  Once his command menu
// is back, his panel's marker tells that points wait to be spent: a picture, not a plain square,
// clear of the panel's words.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/JumpString/XC_JumpStringManager.h"
#include "Code/Battle/Menu/XC_BattleMenuMenager.h"
#include "Code/Battle/Menu/XC_PersonState.h"
#include "Code/Battle/XC_BattleSceneController.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/Data/XC_DataPerson.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Script/XC_Script.h"
#include "GameProgram/SpriteWork/XC_ScriptWork.h"
#include "tests/Code/Battle/BattleTestProcedure.h"
#include "tests/Code/Battle/JumpString/FloatingNumbers.h"
#include "tests/Code/Campaign/BattleClicks.h"
#include "tests/Code/Campaign/CampaignTest.h"
#include "tests/Code/Ui/DrawnTexts.h"
#include "tests/TextureTexels.h"

namespace {

using Campaign::BattleClicks;
using Campaign::kHero;

constexpr int32_t kWeakFox = 0x30001;
constexpr int32_t kLevelingSlash = 1;
// Experience a level takes: the hero stands a point short of it, and any blow raises him.
constexpr int32_t kExpPerLevel = 500;
// The sample's level-up script, by the name of its node, and the word it shows.
constexpr const char* kLevelUpScript = "[LevelUp]";
constexpr const char* kLevelUpWord = "升級！";
// Seconds of game time a player needs to read the word, as the sample's other words over a unit
// give them: a line of a dozen characters is read in two.
constexpr float kWordReadSeconds = 2.0f;

// The node the running level-up script lays its objects out in; null when none runs.
const XC_RenderNode* LevelUpScriptNode() {
  XC_Sprite& Works = g_pBattleSceneController->m_BattleWorkSprite_Simplex;
  for (DWORD i = 0; i < Works.GetWorkCount(); ++i) {
    auto* pWork = dynamic_cast<XC_ScriptWork*>(Works.GetWork(i));
    XC_Script* pScript = pWork ? pWork->GetScriptObj() : nullptr;
    if (pScript && std::string(pScript->GetName()) == kLevelUpScript) return pScript->GetRenderObjManager();
  }
  return nullptr;
}

// The distinct colours of a picture of the sample's animations, as the game reads the file; its
// clear texels left out.
std::set<DWORD> PictureColours(const std::string& strAniTexture, const char* szPicture) {
  const std::unique_ptr<IFileWrapper> pFiles(Com_OpenFileWrapper(strAniTexture.c_str(), TRUE));
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  if (FAILED(pFiles->GetFileMemory(szPicture, &pBuffer, &dwSize))) return {};
  const std::string strFile(reinterpret_cast<const char*>(pBuffer), dwSize);
  delete[] pBuffer;
  std::set<DWORD> Colours;
  for (const DWORD dwTexel : PictureFileTexels(g_pVar->g_pD3DDevice, strFile))
    if (dwTexel >> 24) Colours.insert(dwTexel);
  return Colours;
}

// The file of the picture an animation shows first.
std::string FirstPictureOf(XC_RenderAnimation* pAnimation) {
  XC_AnimationObject* pAniObj = nullptr;
  if (FAILED(pAnimation->GetAnimationObject(&pAniObj)) || !pAniObj) return "";
  std::string strName;
  if (pAniObj->GetPageCount() > 0 && pAniObj->GetPage(0)->GetPicCount() > 0)
    strName = pAniObj->GetPage(0)->GetPic(0)->m_szTextureName;
  pAniObj->Release();
  return strName;
}

class LevelUpTest : public Campaign::Test {
protected:
  // Every frame: the level-up's words drawn, against the screen, the hero and every other text.
  void Watch() {
    const XC_RenderNode* pLevelUp = LevelUpScriptNode();
    if (!pLevelUp) return;
    const std::vector<XC_Painter*> Painters = WidgetTest::DrawnPainters(m_pGame->GetModuleManager(), nullptr);
    const std::vector<WidgetTest::DrawnText> Texts =
        WidgetTest::DrawnTexts(Painters, FloatingNumbers(g_pJumpStringManager));
    bool bDrawn = false;
    for (const WidgetTest::DrawnText& Word : Texts) {
      if (Word.pParent != pLevelUp) continue;
      bDrawn = true;
      m_Words.insert(TestSupport::Utf8Of(Word.strText));
      CheckPlace(Word);
      for (const WidgetTest::DrawnText& Other : Texts) {
        if (Other.pParent != pLevelUp && WidgetTest::Cover(Word.Drawn, Other.Drawn))
          Tell("cover " + Other.NumberKind.value_or("") + " \"" + TestSupport::Utf8Of(Other.strText) + "\"", Word,
               " over " + WidgetTest::Describe(Other.Drawn));
      }
    }
    if (bDrawn) m_fShownSeconds += g_pVar->g_fElapsedTime;
  }
  // Whole on the screen, above the hero's feet and across where he stands.
  void CheckPlace(const WidgetTest::DrawnText& Word) {
    const WidgetTest::Box Screen{-400.0f, 300.0f, 400.0f, -300.0f};
    if (!WidgetTest::Inside(Word.Drawn, WidgetTest::Grown(Screen, WidgetTest::kTextSlack)))
      Tell("pass the screen's edge", Word);
    XC_GamePerson* pHero = BattleClicks(&m_Walk).Unit(kHero);
    if (!pHero) return;
    const POINT Feet = ScreenOf(*pHero->GetWorldPositionPtr());
    const float fX = static_cast<float>(Feet.x) - 400.0f, fY = 300.0f - static_cast<float>(Feet.y);
    if (Word.Drawn.fBottom <= fY || Word.Drawn.fLeft > fX || Word.Drawn.fRight < fX)
      Tell(
          "stand off the hero", Word,
          ", his feet at (" + std::to_string(static_cast<int>(fX)) + ", " + std::to_string(static_cast<int>(fY)) + ")");
  }
  // The first frame of each fault is told, with what it was seen against.
  void Tell(const std::string& strFault, const WidgetTest::DrawnText& Word, const std::string& strAgainst = "") {
    m_Faults.emplace(strFault,
                     WidgetTest::Describe(Word) + strAgainst + " on frame " + std::to_string(m_pGame->nFrames));
  }

  // What the level-up's words said, in UTF-8.
  std::set<std::string> m_Words;
  float m_fShownSeconds = 0.0f;
  // Each fault with the words and the frame it was first seen on.
  std::map<std::string, std::string> m_Faults;
};

}  // namespace

TEST_F(LevelUpTest, TheKillingBlowsLevelUpShowsItsWordOverTheHeroAndTheMarkerTellsOfPointsToSpend) {
  Campaign::Leg Steps = Campaign::LeadersFirstTurn(&m_Walk);
  BattleClicks Clicks(&m_Walk);
  int32_t nLevel = 0;
  m_Walk.Then(
      &Steps, "the fox weak beside the hero", [] { return true; },
      [&] {
        XC_DataPerson* pHero = Clicks.Unit(kHero)->GetControlPerson()->GetDataPerson();
        nLevel = pHero->nLevel;
        pHero->nEXP = kExpPerLevel - 1;
        Clicks.SetBeside(kWeakFox, kHero);
        Clicks.Unit(kWeakFox)->GetControlPerson()->SetHP(1);
        m_EachFrame = [this] { Watch(); };
      });
  Clicks.Skill(&Steps, kLevelingSlash, kWeakFox);
  m_Walk.Then(
      &Steps, "the hero's command menu back", [] { return true; },
      [&] {
        XC_ControlPerson* pHero = Clicks.Unit(kHero)->GetControlPerson();
        ASSERT_EQ(pHero->GetDataPerson()->nLevel, nLevel + 1) << "the fox's fall raises the hero a level";
        XC_PersonState* pPanel = g_pBattleMenuMenager->m_pActivePersonState;
        ASSERT_EQ(pPanel->GetPerson(), pHero);
        XC_RenderAnimation* pMarker = pPanel->GetLevelUpObj();
        EXPECT_TRUE(pMarker->IsShow()) << "points wait to be spent";
        const std::string strPicture = FirstPictureOf(pMarker);
        EXPECT_GT(PictureColours(m_Folder / "AniTexture", strPicture.c_str()).size(), 1u)
            << strPicture << " is one flat colour";
        const WidgetTest::Box Marker = WidgetTest::PictureBox(pMarker);
        for (DWORD i = 0; i < pPanel->GetRenderingObjectCount(); ++i) {
          auto* pText = dynamic_cast<XC_RenderString*>(pPanel->GetRenderingObject(i));
          if (pText && pText->IsShow() && WidgetTest::Cover(Marker, WidgetTest::TextBox(pText)))
            ADD_FAILURE() << "the marker " << WidgetTest::Describe(Marker) << " covers \""
                          << TestSupport::Utf8Of(WidgetTest::TextOf(pText)) << "\"";
        }
      });
  Add(Steps);
  Run();
  EXPECT_EQ(m_Words, std::set<std::string>{TestSupport::Utf8Of(kLevelUpWord)}) << "the words the level-up showed";
  EXPECT_GE(m_fShownSeconds, kWordReadSeconds) << "seconds of game time the level-up's words were drawn";
  for (const auto& [strFault, strFirst] : m_Faults)
    ADD_FAILURE() << "the level-up's words " << strFault << ": " << strFirst;
}
