// The floating numbers in the real game: the forms of each spawner, the glyphs released with the
// manager, bad definitions and scripts, and a long run of numbers over the units.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/JumpString/XC_JumpStringManager.h"
#include "Code/Battle/XC_BattleSceneController.h"
#include "Code/ControlData/XS_PersonEvent.h"
#include "Code/XC_GameFileName.h"
#include "GameProgram/Resource/Font/XI_Word.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Script/XC_Script.h"
#include "GameProgram/SpriteWork/XC_ScriptWork.h"
#include "Code/Battle/BattleWork/XC_PersonBattle.h"
#include "tests/Code/Battle/BattleScript/BattleScriptFixture.h"
#include "tests/Code/Battle/JumpString/FloatingNumbers.h"
#include "tests/Code/Ui/DrawnTexts.h"

namespace {

constexpr DWORD kGreen = 0xFFA6E771, kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000;

class JumpStringTest : public BattleScriptGameTest {
protected:
  XC_JumpStringManager* Numbers() { return m_pGame->Battle()->Numbers(); }
  // The string of the number shown last.
  XC_RenderString* LastString() {
    const DWORD dwCount = Numbers()->GetWorkCount();
    auto* pWork = dwCount ? dynamic_cast<XC_ScriptWork*>(Numbers()->GetWork(dwCount - 1)) : nullptr;
    XC_Script* pScript = pWork ? pWork->GetScriptObj() : nullptr;
    return pScript ? dynamic_cast<XC_RenderString*>(pScript->GetRenderObjManager()->FindRenderingObject("JumpString"))
                   : nullptr;
  }
  // Each word's colour, and "L" for a label (a word wider than a digit), "D" for a digit.
  std::vector<std::string> Words(XC_RenderString* pString) {
    std::vector<std::string> Words;
    for (DWORD i = 0; pString && i < pString->GetWordCount(); ++i) {
      XC_RenderString::XC_RenderWord* pWord = pString->GetRenderWord(i);
      Words.push_back(Com_FormatString("%s%08X", pWord->m_pWord->GetWidth() > 21.0f ? "L" : "D", pWord->m_dwColor));
    }
    return Words;
  }
  static std::string W(const char* szKind, DWORD dwColor) { return Com_FormatString("%s%08X", szKind, dwColor); }
  // References held on the texture, besides the look-up's own.
  static DWORD TextureReferences(const char* szName) {
    XC_String strName(szName);
    g_pTextureManager->NormalizeResourceName(strName);
    XC_Resource* pTexture = g_pTextureManager->FindResource(strName.c_str());
    if (!pTexture) return 0;
    const DWORD dwReferences = pTexture->GetRef() - 1;
    pTexture->Release();
    return dwReferences;
  }
};

TEST_F(JumpStringTest, EachSpawnerShowsItsFormOverTheUnit) {
  Run([&] {
    XC_GamePerson* pUnit = Unit(0x30001);
    const D3DXVECTOR3* pvAt = pUnit->GetWorldPositionPtr();
    const std::string D_W = W("D", kWhite), D_G = W("D", kGreen), D_R = W("D", kRed);
    const std::string L_W = W("L", kWhite), Add = W("D", kGreen);
    const struct {
      const char* szCase;
      std::function<HRESULT()> Spawn;
      std::vector<std::string> Words;
    } kCases[] = {
        {"a loss", [&] { return Numbers()->JumpHP(pvAt, -35); }, {D_W, D_W}},
        {"a gain", [&] { return Numbers()->JumpHP(pvAt, 35); }, {Add, D_G, D_G}},
        {"nothing", [&] { return Numbers()->JumpHP(pvAt, 0); }, {D_W}},
        {"SP gained", [&] { return Numbers()->JumpSP(pvAt, 12); }, {L_W, Add, D_G, D_G}},
        {"SP lost", [&] { return Numbers()->JumpSP(pvAt, -4); }, {L_W, D_W}},
        {"morale", [&] { return Numbers()->JumpMOR(pvAt, 5); }, {L_W, Add, D_G}},
        {"a deadly strike", [&] { return Numbers()->JumpHPAlt(pvAt, -120); }, {D_R, D_R, D_R}},
        {"no experience", [&] { return Numbers()->JumpEXP(pvAt, 0); }, {L_W, D_W}},
        {"the most negative value", [&] { return Numbers()->JumpHP(pvAt, INT32_MIN); },
         std::vector<std::string>(10, D_W)},
    };
    for (const auto& Case : kCases) {
      SCOPED_TRACE(Case.szCase);
      const DWORD dwBefore = Numbers()->GetWorkCount();
      ASSERT_EQ(Case.Spawn(), S_OK);
      EXPECT_EQ(Numbers()->GetWorkCount(), dwBefore + 1);
      EXPECT_EQ(Words(LastString()), Case.Words);
    }
    // A hit count: the digits, then " HIT" as text, over everything and later counts in front.
    ASSERT_EQ(Numbers()->JumpHit(pvAt, 3), S_OK);
    XC_RenderString* pHit = LastString();
    ASSERT_NE(pHit, nullptr);
    // The test's fonts hold only "A": of " HIT" only what they have shows.
    ASSERT_GT(pHit->GetWordCount(), 1u);
    for (DWORD i = 0; i < pHit->GetWordCount(); ++i) EXPECT_EQ(pHit->GetRenderWord(i)->m_dwColor, kWhite);
    EXPECT_EQ(Words(pHit)[0], D_W);
    EXPECT_FLOAT_EQ(pHit->GetRanderSortDalta(), -650.0f);
    DWORD dwZWrite = 1;
    EXPECT_EQ(pHit->GetSetDirectStateObj()->GetRenderState(D3DRS_ZWRITEENABLE, &dwZWrite), S_OK);
    EXPECT_EQ(dwZWrite, 0u);
    // The numbers rise over the unit: the script's objects stand at its position.
    EXPECT_EQ(LastString()->GetParent()->GetPosition(), *pvAt);
    Then("all gone", [&] { return Numbers()->GetWorkCount() == 0; }, [&] { Close(); });
  });
}

// The numbers of one result over the unit, and a hit count that may still be there, each start on
// a row of its own.
TEST_F(JumpStringTest, TheNumbersOfOneResultAndTheHitCountStandOnRowsOfTheirOwn) {
  Run([&] {
    const D3DXVECTOR3* pvAt = Unit(0x30001)->GetWorldPositionPtr();
    const struct {
      const char* szCase;
      std::function<HRESULT()> Spawn;
    } kNumbers[] = {{"life", [&] { return Numbers()->JumpHP(pvAt, -35); }},
                    {"SP", [&] { return Numbers()->JumpSP(pvAt, -4); }},
                    {"experience", [&] { return Numbers()->JumpEXP(pvAt, 21); }},
                    {"morale", [&] { return Numbers()->JumpMOR(pvAt, 5); }},
                    {"hits", [&] { return Numbers()->JumpHit(pvAt, 3); }}};
    struct Row {
      float fBottom, fTop;
    };
    std::vector<Row> Rows;
    for (const auto& Number : kNumbers) {
      ASSERT_EQ(Number.Spawn(), S_OK) << Number.szCase;
      XC_RenderString* pString = LastString();
      ASSERT_NE(pString, nullptr);
      XC_RenderNode::UpdateDirtyNodes();
      const D3DXMATRIX& matWorld = *pString->GetWorldMatrix();
      float fLow = 0.0f, fHigh = 0.0f;
      for (DWORD i = 0; i < pString->GetWordCount(); ++i) {
        const XC_RenderString::XC_RenderWord* pWord = pString->GetRenderWord(i);
        fLow = std::min(fLow, pWord->m_vPosition.y);
        fHigh = std::max(fHigh, pWord->m_vPosition.y + pWord->m_pWord->GetHeight());
      }
      Rows.push_back({matWorld._42 + fLow * matWorld._22, matWorld._42 + fHigh * matWorld._22});
    }
    for (size_t i = 0; i < Rows.size(); ++i)
      for (size_t j = i + 1; j < Rows.size(); ++j)
        EXPECT_TRUE(Rows[i].fTop <= Rows[j].fBottom || Rows[j].fTop <= Rows[i].fBottom)
            << kNumbers[i].szCase << " " << Rows[i].fBottom << ".." << Rows[i].fTop << ", " << kNumbers[j].szCase << " "
            << Rows[j].fBottom << ".." << Rows[j].fTop;
    Then("all gone", [&] { return Numbers()->GetWorkCount() == 0; }, [&] { Close(); });
  });
}

// The numbers a battle shows, read as drawn on every frame of game time until they are gone: the
// frames with a fault, with the first fault, the game time and screen box each kind of number was
// first drawn at, and how many numbers of each kind were drawn, by its script's name.
class NumbersOnScreen {
public:
  void Read(XC_ModuleManager* pModules, XC_Painter* pPainter, XC_JumpStringManager* pNumbers, float fGameTime) {
    const std::vector<WidgetTest::DrawnText> Texts =
        WidgetTest::DrawnTexts(WidgetTest::DrawnPainters(pModules, pPainter), FloatingNumbers(pNumbers));
    std::set<const XC_RenderNode*> Drawn;
    for (const WidgetTest::DrawnText& Text : Texts) {
      if (!Text.NumberKind) continue;
      FirstDrawn.emplace(*Text.NumberKind, XS_Drawn{fGameTime, Text.Drawn});
      // A number's script stands at a node of its own, which was not drawn the frame before.
      if (!m_LastDrawn.contains(Text.pParent)) ++Shown[*Text.NumberKind];
      Drawn.insert(Text.pParent);
    }
    m_LastDrawn = std::move(Drawn);
    std::vector<std::string> Found = WidgetTest::NumberFaults(Texts, WidgetTest::ENumbersClearOf::Numbers);
    if (Found.empty()) return;
    ++nFaultFrames;
    if (strFirst.empty()) strFirst = Found.front();
  }
  struct XS_Drawn {
    float fGameTime;
    WidgetTest::Box Drawn;
  };
  std::map<std::string, XS_Drawn> FirstDrawn;
  std::map<std::string, int> Shown;
  int nFaultFrames = 0;
  std::string strFirst;

private:
  std::set<const XC_RenderNode*> m_LastDrawn;
};

// The scripts of the numbers the manager holds, in the order they were shown, and whether any
// waits to begin.
std::vector<std::string> NumberScripts(XC_JumpStringManager* pNumbers, bool* pbAnyWaits) {
  std::vector<std::string> Names;
  *pbAnyWaits = false;
  for (DWORD i = 0; i < pNumbers->GetWorkCount(); ++i) {
    auto* pWork = dynamic_cast<XC_ScriptWork*>(pNumbers->GetWork(i));
    if (!pWork) continue;
    Names.push_back(pWork->GetScriptObj()->GetName());
    *pbAnyWaits = *pbAnyWaits || pWork->IsWaiting();
  }
  return Names;
}

// Where a point of the field stands on the screen (centre origin, y up), seen by the battle's camera.
WidgetTest::Point ScreenPointOf(const D3DXVECTOR3& vWorld) {
  XC_CameraMan* pCamera = g_pBattleSceneObj->GetWorldCameraMan();
  const D3DXMATRIX matAll = *pCamera->GetViewMatrix() * *pCamera->GetProjectionMatrix();
  D3DXVECTOR3 vAt;
  D3DXVec3TransformCoord(&vAt, &vWorld, &matAll);
  return {vAt.x * 400.0f, vAt.y * 300.0f};
}

// A blow played through as the player sees it, on a fixed step of game time, and read on every
// frame until every work and number is gone: the attacker strikes the unit in front of it with the
// skill, and that unit strikes back when it counters.
class JumpStringBlowTest : public JumpStringTest {
protected:
  static constexpr int32_t kSlashSkill = 1, kChargeSkill = 16;
  void PlayBlow(int32_t nSkill, bool bCounters) {
    m_pGame->bDrawOnRead = true;
    Run([this, nSkill, bCounters] {
      XC_GamePerson* pActive = Unit(0x10002);
      XC_GamePerson* pTarget = Unit(0x30001);
      ASSERT_EQ(pActive->SetFloorIndex(49, 1), S_OK);
      ASSERT_EQ(pTarget->SetFloorIndex(57, 1), S_OK);
      // Both live through the blows, and every blow lands.
      for (XC_GamePerson* pUnit : {pActive, pTarget}) {
        pUnit->GetControlPerson()->SetHP(pUnit->GetControlPerson()->GetMaxHPFloat());
        for (const char* szWord : {"Set nHitRate 200", "Set nDodgeRate 0", "Set nDodgeCounterRate 0"})
          ASSERT_EQ(pUnit->GetControlPerson()->ExecuteAbility(szWord), S_OK);
      }
      ASSERT_EQ(pTarget->GetControlPerson()->ExecuteAbility(bCounters ? "Set nCounterRate 100" : "Set nCounterRate 0"),
                S_OK);
      m_nActiveHP = pActive->GetControlPerson()->GetHP();
      m_vTarget = *pTarget->GetWorldPositionPtr();
      srand(1);
      auto* pWork = new XC_PersonBattle;
      ASSERT_EQ(pWork->InitSkill(pActive, nSkill, 100), S_OK);
      ASSERT_EQ(pWork->AddPassivePerson(pTarget), S_OK);
      ASSERT_EQ(pWork->SetTargetFloorIndex(57), S_OK);
      ASSERT_EQ(g_pBattleSceneController->AddBattleWork(pWork, SW_Simplex), S_OK);
      m_pGame->OnFrame = [this] {
        if (m_fBuiltAt < 0.0f && Numbers()->GetWorkCount() > 0) {
          m_fBuiltAt = m_pGame->fGameTime;
          m_Built = NumberScripts(Numbers(), &m_bAnyWaits);
          m_Target = ScreenPointOf(m_vTarget);
        }
        m_Screen.Read(m_pGame->GetModuleManager(), m_pGame->GetPainter(), Numbers(), m_pGame->fGameTime);
      };
      Then("the blows' numbers are gone",
           [this] { return !g_pBattleSceneController->IsBattleWorking() && Numbers()->GetWorkCount() == 0; }, [this] {
             m_nActiveHPLost = m_nActiveHP - Unit(0x10002)->GetControlPerson()->GetHP();
             m_pGame->OnFrame = nullptr;
             Close();
           });
    });
  }

  NumbersOnScreen m_Screen;
  std::vector<std::string> m_Built;
  bool m_bAnyWaits = false;
  float m_fBuiltAt = -1.0f;
  D3DXVECTOR3 m_vTarget{};
  WidgetTest::Point m_Target{};
  int32_t m_nActiveHP = 0;
  int32_t m_nActiveHPLost = 0;
};

// The finish builds the numbers of the blow at once, in the order of the results (the attacker's
// experience, then the damage of the one struck), none held back; the sample's scripts then show
// the damage at once, just over the unit struck, and the experience once the damage is gone.  Read
// on every frame, none covers another.
TEST_F(JumpStringBlowTest, TheNumbersOfAHitStandClearOfOneAnotherOnEveryFrame) {
  PlayBlow(kChargeSkill, false);
  EXPECT_EQ(m_Built, (std::vector<std::string>{"[FloatExp]", "[FloatHP]"}));
  EXPECT_FALSE(m_bAnyWaits) << "a number held back";
  EXPECT_EQ(m_Screen.nFaultFrames, 0) << "frames, the first: " << m_Screen.strFirst;
  const auto Damage = m_Screen.FirstDrawn.find("[FloatHP]");
  const auto Earned = m_Screen.FirstDrawn.find("[FloatExp]");
  ASSERT_NE(Damage, m_Screen.FirstDrawn.end());
  ASSERT_NE(Earned, m_Screen.FirstDrawn.end());
  // One step of game time, and a little for the sum's rounding.
  const float fStep = m_pGame->fStep + 0.001f;
  EXPECT_NEAR(Damage->second.fGameTime - m_fBuiltAt, 0.0f, fStep) << "the damage shows at once";
  EXPECT_NEAR(Earned->second.fGameTime - m_fBuiltAt, 1.0f, fStep) << "the experience once the damage is gone";
  // Pixels from the unit's feet to the foot of its damage: a head's height, not a unit's beside it.
  constexpr float kJustOver = 60.0f;
  EXPECT_LT(Damage->second.Drawn.fBottom - m_Target.fY, kJustOver) << "the damage over the unit struck";
}

// The unit struck strikes back: its damage rises over the attacker as the attacker's experience of
// the blow shows there, and its own experience over itself as its damage of the blow may still
// rise.  Read on every frame, no number covers another.
TEST_F(JumpStringBlowTest, TheNumbersOfACounterAttackStandClearOfTheNumbersOfTheBlowItAnswers) {
  PlayBlow(kSlashSkill, true);
  ASSERT_GT(m_nActiveHPLost, 0) << "the counter-attack landed";
  EXPECT_EQ(m_Screen.Shown, (std::map<std::string, int>{{"[FloatExp]", 2}, {"[FloatHP]", 2}}));
  EXPECT_EQ(m_Screen.nFaultFrames, 0) << "frames, the first: " << m_Screen.strFirst;
}

// Content may show the numbers of a result where it likes: four scripts that start their numbers
// on one spot show them all on the first frame, in the order shown, none held back for its place.
TEST_F(JumpStringTest, TheNumbersOfAResultBeginTogetherWhereTheirScriptsPutThem) {
  m_pGame->bDrawOnRead = true;
  std::string strScript = TestSupport::ReadFile(m_Folder / "GameData/script/FloatHP.txt");
  for (const char* szName : {"FloatExp", "FloatSP", "FloatMorale"}) {
    std::string strOwn = strScript;
    strOwn.replace(strOwn.find("[FloatHP]"), 9, std::string("[") + szName + "]");
    WriteData(std::string("script/") + szName + ".txt", strOwn);
  }
  std::vector<std::vector<std::string>> Frames;
  Run([&] {
    const D3DXVECTOR3* pvAt = Unit(0x30001)->GetWorldPositionPtr();
    // As the finish of an action shows one result.
    ASSERT_EQ(Numbers()->JumpEXP(pvAt, 21), S_OK);
    ASSERT_EQ(Numbers()->JumpHP(pvAt, -35), S_OK);
    ASSERT_EQ(Numbers()->JumpSP(pvAt, -4), S_OK);
    ASSERT_EQ(Numbers()->JumpMOR(pvAt, 5), S_OK);
    m_pGame->OnFrame = [&] {
      std::vector<std::string> Shown;
      for (DWORD i = 0; i < Numbers()->GetWorkCount(); ++i) {
        auto* pWork = dynamic_cast<XC_ScriptWork*>(Numbers()->GetWork(i));
        XC_RenderingObject* pString = pWork->GetScriptObj()->GetRenderObjManager()->FindRenderingObject("JumpString");
        if (pString->IsShow()) Shown.push_back(pWork->GetScriptObj()->GetName());
      }
      Frames.push_back(Shown);
    };
    Then("all gone", [&] { return Numbers()->GetWorkCount() == 0; }, [&] {
      m_pGame->OnFrame = nullptr;
      Close();
    });
  });
  ASSERT_FALSE(Frames.empty());
  EXPECT_EQ(Frames.front(), (std::vector<std::string>{"[FloatExp]", "[FloatHP]", "[FloatSP]", "[FloatMorale]"}));
}

// A round's regeneration floats each gauge it touched as the change is: a gauge found full shows
// its 0, as a wait's or a drain's change would.
TEST_F(JumpStringTest, ARegenerationShowsEachGaugeItTouchedAsTheChangeIs) {
  Run([&] {
    XC_GamePerson* pUnit = Unit(0x30001);
    const std::string D_W = W("D", kWhite), D_G = W("D", kGreen), L_W = W("L", kWhite), Add = W("D", kGreen);
    const struct {
      const char* szCase;
      bool bLife;
      int32_t nChange;
      std::vector<std::string> Words;
    } kCases[] = {{"a full life gauge", true, 0, {D_W}},
                  {"a full SP gauge", false, 0, {L_W, D_W}},
                  {"life regenerated", true, 7, {Add, D_G}},
                  {"SP drained", false, -4, {L_W, D_W}}};
    for (const auto& Case : kCases) {
      SCOPED_TRACE(Case.szCase);
      XS_PersonEvent Event;
      (Case.bLife ? Event.bHPRestored : Event.bSPRestored) = 1;
      (Case.bLife ? Event.nHP : Event.nSP) = Case.nChange;
      const DWORD dwBefore = Numbers()->GetWorkCount();
      ASSERT_EQ(g_pBattleSceneController->HandlePersonEvent(pUnit, &Event), S_OK);
      ASSERT_EQ(Numbers()->GetWorkCount(), dwBefore + 1);
      EXPECT_EQ(Words(LastString()), Case.Words);
    }
    Then("all gone", [&] { return Numbers()->GetWorkCount() == 0; }, [&] { Close(); });
  });
}

// A number reads over other words where a dark ring parts its strokes from them: the ring is how
// far out from a stroke the first texel lies that is neither stroke nor dark, less one; the
// picture's edge is clear ground.  S a stroke, D dark, o a middle tone, . clear.
TEST(NumberPicturesTest, TheRingIsTheNarrowestDarkBandRoundAnyStroke) {
  const struct {
    const char* szName;
    std::vector<std::string> Rows;
    int nRing;
  } kCases[] = {
      {"a stroke on clear ground", {".....", "..S..", "....."}, 0},
      {"a stroke at the edge", {"SDD", "DDD"}, 0},
      {"a ring of one", {".....", ".DDD.", ".DSD.", ".DDD.", "....."}, 1},
      {"a ring of two round strokes", {"DDDDDD", "DDDDDD", "DDSSDD", "DDDDDD", "DDDDDD"}, 2},
      {"a ring open at a corner", {".....", ".DD..", ".DSD.", ".DDD.", "....."}, 0},
      {"a ring of a middle tone", {".....", ".ooo.", ".oSo.", ".ooo.", "....."}, 0},
      {"the narrower of two strokes' rings", {"DDDDDDD", "DDDDDDD", "DSDDSDD", "DDDDDDD", "DDDDDDD"}, 1},
  };
  using NumberPictures::ETexel;
  for (const auto& Case : kCases) {
    SCOPED_TRACE(Case.szName);
    std::vector<ETexel> Texels;
    for (const std::string& strRow : Case.Rows) {
      for (const char c : strRow)
        Texels.push_back(c == 'S' ? ETexel::Stroke : c == 'D' ? ETexel::Dark : c == 'o' ? ETexel::Other : ETexel::Clear);
    }
    EXPECT_EQ(NumberPictures::NarrowestRing(Texels, static_cast<int>(Case.Rows[0].size()), static_cast<int>(Case.Rows.size())),
              Case.nRing);
  }
  EXPECT_EQ(NumberPictures::TexelKind(0x00FFFFFF), ETexel::Clear);
  EXPECT_EQ(NumberPictures::TexelKind(0xFFA6E771), ETexel::Stroke) << "the green of a gain";
  EXPECT_EQ(NumberPictures::TexelKind(0xFF000000), ETexel::Dark);
  EXPECT_EQ(NumberPictures::TexelKind(0xFF606060), ETexel::Other);
}

// Every picture of the sample's numbers rings its strokes, so that a number reads over the menus'
// labels, the panels' words and other numbers: at least two units of its own size, two pixels and
// more on the battle's screen.
TEST_F(JumpStringTest, EveryPictureOfTheNumbersRingsItsStrokes) {
  Run([&] {
    EXPECT_GE(NumbersOutline().fRing, 2.0f);
    Close();
  });
}

TEST_F(JumpStringTest, BadDefinitionsAndScriptsAreReportedAndBuildNothing) {
  Run([&] {
    XC_EnvironmentOfRender* pEnvironment = g_pBattleSceneObj->GetEnvironmentOfRender();
    const D3DXVECTOR3* pvAt = Unit(0x10001)->GetWorldPositionPtr();
    const DWORD dwHeld = TextureReferences("JumpString\\Num0.bmp");
    ASSERT_GT(dwHeld, 0u);
    // Without "[JEXP]" the load fails and every glyph goes.
    std::string strDefinition = TestSupport::ReadFile(m_Folder / "GameData/FloatNumber.txt");
    strDefinition.resize(strDefinition.find("[JEXP]"));
    WriteData("FloatNumber.txt", strDefinition);
    NewReports();
    EXPECT_EQ(Numbers()->Init(pEnvironment), E_FAIL);
    EXPECT_NE(NewReports().find("( pNode ) failed"), std::string::npos);
    EXPECT_EQ(TextureReferences("JumpString\\Num0.bmp"), dwHeld - 1);
    // Nothing is built on glyphs that are gone.
    EXPECT_EQ(Numbers()->JumpHP(pvAt, 5), E_FAIL);
    EXPECT_EQ(Numbers()->GetWorkCount(), 0u);
    EXPECT_NE(NewReports().find("IsLoaded()"), std::string::npos);

    std::string strFull = strDefinition + "[JEXP]\r\n{\r\n\tTexture = JumpString\\JEXP.bmp\r\n\tWidth = 75\r\n\tHeight = 27\r\n}\r\n";
    WriteData("FloatNumber.txt", strFull);
    ASSERT_EQ(Numbers()->Init(pEnvironment), S_OK);
    // A missing number script, and one without the string.
    ASSERT_EQ(g_pGameFileName->SetFileName(220, "Script\\Missing.txt"), S_OK);
    WriteData("script/NoString.txt", "[NoString]\r\n{\r\n\t[ActionList]\r\n\t{\r\n\t}\r\n}\r\n");
    ASSERT_EQ(g_pGameFileName->SetFileName(221, "Script\\NoString.txt"), S_OK);
    NewReports();
    EXPECT_EQ(Numbers()->JumpHP(pvAt, 5), E_FAIL);
    EXPECT_EQ(Numbers()->JumpSP(pvAt, 5), E_FAIL);
    EXPECT_NE(NewReports().find("( pRS_JumpString ) failed"), std::string::npos);
    EXPECT_EQ(Numbers()->GetWorkCount(), 0u);
    // The rest still show; Fini takes every number and glyph back.
    EXPECT_EQ(Numbers()->JumpEXP(pvAt, 5), S_OK);
    EXPECT_EQ(Numbers()->GetWorkCount(), 1u);
    ASSERT_EQ(Numbers()->Fini(), S_OK);
    EXPECT_EQ(Numbers()->GetWorkCount(), 0u);
    EXPECT_EQ(TextureReferences("JumpString\\Num0.bmp"), dwHeld - 1);
    ASSERT_EQ(Numbers()->Init(pEnvironment), S_OK);
    Close();
  });
}

}  // namespace
