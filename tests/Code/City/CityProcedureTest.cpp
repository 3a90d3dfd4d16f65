// The town in the real game: its layout, pointing, gliding, the enter question, the screens its
// icons open and the announcements to the scripts; the consulate and the favour talk reached from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Code/City/XC_CityProcedure.h"
#include "Code/Com_FormatContentText.h"
#include "Code/Consulate/XC_ConsulateProcedure.h"
#include "Code/Data/FC_DataFavorTalk.h"
#include "Code/Data/XC_DataCity.h"
#include "Code/Data/XC_DataConsulateProcedure.h"
#include "Code/FavorTalk/FC_FavorTalkProcedure.h"
#include "Code/LuaScript/XC_ScriptFlagManager.h"
#include "Code/Ui/Shop/XC_ConsulateUI.h"
#include "Code/Ui/XC_MissionDescribeUI.h"
#include "Code/Ui/XC_PersonStateUI.h"
#include "Code/Ui/XC_WelcomeOption.h"
#include "Code/XC_GameParameter.h"
#include "Code/XC_GameText.h"
#include "GameProgram/CameraMan/XC_CameraMan.h"
#include "GameProgram/Input/XC_Mouse.h"
#include "GameProgram/Painter/XC_Painter.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderPic.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Resource/XC_AnimationManager.h"
#include "GameProgram/Resource/XC_AnimationObject.h"
#include "GameProgram/Resource/XC_Texture.h"
#include "Platform/DirectInput/DirectInput.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "tests/Code/City/TownGame.h"
#include "tests/Code/NotingRecordScreen.h"
#include "tests/Code/Ui/DrawnTexts.h"
#include "tests/Code/Ui/Shop/ShopVisit.h"
#include "tests/Code/Ui/WidgetFixture.h"
#include "tests/ResidentMemory.h"

namespace {

using City = XC_CityProcedure;
using WidgetTest::TextOf;

// The colour a closed site's button text takes, as the main test compares it whole, top byte
// included.
constexpr DWORD kGrey = 0xFFA0A0A0;
// How far the favour talk's box stands above the other scenes' talk box, clear of the campfire's
// message box.
constexpr int kFavorTalkRaise = 180;

// The middle of site button nIndex on the screen: the sites skip slots 2 and 3, and the sample's
// 96 x 28 button has its top-left corner on its slot.
D3DXVECTOR3 SiteOnScreen(DWORD dwIndex) {
  // Sites 0 and 1 take slots 0 and 1, and every later site moves two slots on. Site 2 lands in
  // slot 4 and site 4 in slot 6, which are the positions the main test expects for those items.
  const D3DXVECTOR3 vSlot = City::SlotPosition(dwIndex < 2 ? dwIndex : dwIndex + 2);
  // Adding 48, half the 96 width, puts x in the middle of the button. Site 0's slot (-385, 110)
  // gives the point (-337, -204).
  return D3DXVECTOR3(vSlot.x + 48.0f, vSlot.y - 314.0f, 0.0f);
}

// The picture's texture name in lower case, as the texture manager keeps it.
std::string TextureName(XC_RenderPic* pPicture) {
  // A failed lookup (a negative result) gives an empty name, so comparisons fail instead of
  // dereferencing a null texture.
  XC_Texture* pTexture = nullptr;
  if (pPicture->GetTextureObj(&pTexture) < 0) return "";
  // The name is copied into the string before the texture is released, so the result does not
  // depend on the texture after the release.
  const std::string strName = pTexture->GetName();
  pTexture->Release();
  return strName;
}

std::string Lower(std::string strText) {
  // Each byte is cast to unsigned char first, because std::tolower is undefined for negative
  // values. The high bytes of multi-byte names would otherwise be negative.
  for (char& c : strText) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return strText;
}

// Helpers over the town game for the procedures under test: the town, the consulate and the favour
// talk, each reached through m_pGame. Every test queues Then(name, condition, action) steps, and
// each step's action runs once its condition holds. Run() then plays them in order. Steps hand
// values to later steps through the fields and the locals captured by reference.
class CityProcedureTest : public TownGame::Test {
protected:
  // Null while no town procedure exists, which is why TownOnTop checks it before asking IsTop.
  City* Town() { return m_pGame->Procedure<City>(); }
  bool TownOnTop() { return Town() && Town()->IsTop(); }
  // The site table is indexed by int32_t, while the buttons are counted in DWORD.
  XC_DataSite* Site(DWORD dwIndex) { return g_pDataCity->GetSite(static_cast<int32_t>(dwIndex)); }
  void PointAtSite(DWORD dwIndex) {
    const D3DXVECTOR3 vSite = SiteOnScreen(dwIndex);
    // A little aside each time, so that the cursor always moves.
    m_fSide = -m_fSide;
    m_pGame->PointAt(vSite.x + m_fSide, vSite.y);
  }
  void ClickSite(DWORD dwIndex) {
    PointAtSite(dwIndex);
    m_pGame->Click(WindowTestSupport::kLeftButton);
  }
  std::string Help() { return TextOf(Town()->GetHelpText()); }
  std::string Question() { return TextOf(g_pDialogAskYesNo->GetMessageObj()); }
  // The yes and no buttons of the question, at x 90 and x 115, both on y -14.
  void Answer(bool bYes) { m_pGame->ClickAt(bYes ? 90.0f : 115.0f, -14.0f); }
  // Reads one slot of the current mission's flags. The tests use slot 2 as a count of the town's
  // announcements to the mission script and slot 4 as the ID of the site entered.
  LONG MissionFlag(LONG nFlag) { return g_pScriptFlagManager->GetMissionFlag()->GetIndex(nFlag); }

  // The consulate of the record, then one the shop data does not hold; each leads on to its exit
  // script once.
  void AddConsulateSteps();
  // The item shop's and the consulate's greetings ask.
  bool ShopGreets();
  // Both greetings are null-safe: false while the shop or consulate has no option box yet.
  bool ConsulateGreets();
  // Its last option, which leaves, clicked.
  void ClickConsulateLeave();
  // Pointing at members, asking, declining and talking.
  void AddFavorTalkSteps();
  XC_ConsulateProcedure* Consulate() { return m_pGame->Procedure<XC_ConsulateProcedure>(); }
  FC_FavorTalkProcedure* FavorTalk() { return m_pGame->Procedure<FC_FavorTalkProcedure>(); }
  FC_DataMember* Member(DWORD dwIndex) { return g_pDataFavorTalk->GetMember(static_cast<int32_t>(dwIndex)); }
  std::string Explain() { return TextOf(FavorTalk()->GetExplainText()); }
  // Follows the same pattern as TextureName: the animation's name is copied before the release, or
  // "" if there is no animation object.
  std::string Portrait() {
    XC_AnimationObject* pAniObj = nullptr;
    if (FavorTalk()->GetPortrait()->GetAnimationObject(&pAniObj) < 0) return "";
    const std::string strName = pAniObj->GetName();
    pAniObj->Release();
    return strName;
  }
  void PointAtMember(DWORD dwIndex) {
    m_fSide = -m_fSide;
    // Member rows stand at x -300, 40 apart, downward from y 200, which matches the layout checked
    // in AddFavorTalkSteps. Member 2 is pointed at near (-300, 120).
    m_pGame->PointAt(-300.0f + m_fSide, 200.0f - 40.0f * static_cast<float>(dwIndex));
  }
  // Option nOption of the open option box, counted from 0 below the question's line.
  void ChooseOption(int nOption) {
    XC_RenderString* pMessage = FavorTalk()->GetWelcomeOption()->GetMessageObj();
    const float fInterval = pMessage->GetLineInterval();
    const D3DXVECTOR3 vTop = *pMessage->GetWorldPositionPtr();
    m_pGame->ClickAt(vTop.x + 40.0f, vTop.y - fInterval * static_cast<float>(nOption + 1) + fInterval * 0.5f);
  }

  // The talk's box and the campfire's message box beneath it, as drawn: neither covers the other.
  void ExpectTalkBoxClearOfMessageBox();

  // The frame count at the last mark. Steps wait a fixed number of frames after it before acting
  // or checking.
  int m_nMark = 0;

  float m_fSide = 3.0f;
};

void CityProcedureTest::ExpectTalkBoxClearOfMessageBox() {
  // Each box stays empty until a picture of that name is drawn; if a name is drawn more than once,
  // the last one found is kept.
  std::optional<WidgetTest::Box> Talk, Message;
  for (const WidgetTest::DrawnPicture& Picture :
       WidgetTest::DrawnPictures(WidgetTest::DrawnPainters(m_pGame->GetModuleManager(), m_pGame->GetPainter()))) {
    if (Lower(Picture.strName) == "menu\\talkframe.ant") Talk = Picture.Drawn;
    if (Lower(Picture.strName) == "menu\\messagebox.ant") Message = Picture.Drawn;
  }
  // An ASSERT in a void helper only returns from the helper, and the failure still marks the test.
  ASSERT_TRUE(Talk && Message) << "both boxes drawn";
  EXPECT_FALSE(WidgetTest::Overlap(*Talk, *Message))
      << "talk box " << WidgetTest::Describe(*Talk) << ", message box " << WidgetTest::Describe(*Message);
}

void CityProcedureTest::AddConsulateSteps() {
  // The consulate is only ready once its greeting is the top module. The exit script must not have
  // run yet, so its counter global still reads "nil".
  Then("the consulate's greeting", [&] { return Consulate() && ConsulateGreets(); }, [&] {
    EXPECT_TRUE(g_pMouseObj->GetShow());
    EXPECT_EQ(Consulate()->GetState(), XC_ConsulateProcedure::CS_QueueExitScript);
    EXPECT_EQ(g_pConsulateUI->GetDataConsulate()->nID, 1);
    EXPECT_EQ(TownGame::CommonGlobal("ConsulateExitRuns"), "nil");
    // The pointer is moved away first: the option lines follow the pointer's moves, and the click
    // three frames later then comes from elsewhere.
    m_pGame->PointAt(0.0f, 0.0f);
    m_nMark = m_pGame->nFrames;
  });
  Then("its leave option", [&] { return m_pGame->nFrames == m_nMark + 3; }, [&] { ClickConsulateLeave(); });
  Then("its exit script", [&] { return TownGame::CommonGlobal("ConsulateExitRuns") == "1"; }, [&] {
    EXPECT_EQ(Consulate()->GetState(), XC_ConsulateProcedure::CS_WaitExit);
    m_nMark = m_pGame->nFrames;
  });
  // Ten more frames with the counter still at "1" show that the exit script is not queued a second
  // time.
  Then("runs once", [&] { return m_pGame->nFrames == m_nMark + 10; }, [&] {
    EXPECT_EQ(TownGame::CommonGlobal("ConsulateExitRuns"), "1");
    // ID 0 matches no consulate of the record, and the next step expects the first one, ID 1, to
    // open.
    g_pDataConsulateProcedure->nConsulateID = 0;
    m_pGame->ChangeProcedure(GP_Consulate);
  });
  Then("a consulate of no record opens the first", [&] { return Consulate() && ConsulateGreets(); }, [&] {
    EXPECT_EQ(g_pConsulateUI->GetDataConsulate()->nID, 1);
    m_pGame->PointAt(0.0f, 0.0f);
    m_nMark = m_pGame->nFrames;
  });
  Then("its leave option again", [&] { return m_pGame->nFrames == m_nMark + 3; }, [&] { ClickConsulateLeave(); });
  // The counter at "2" shows the second visit also ran its exit script. The consulate screen is
  // gone from the stack while the consulate procedure stays on top, and the favour talk is then
  // opened from it.
  Then("and leaves as well", [&] { return TownGame::CommonGlobal("ConsulateExitRuns") == "2"; }, [&] {
    EXPECT_FALSE(g_pConsulateUI->IsInStack());
    EXPECT_TRUE(Consulate()->IsTop());
    m_pGame->ChangeProcedure(GP_FavorTalk);
  });
}

bool CityProcedureTest::ShopGreets() {
  XC_WelcomeOption* pGreeting = g_pItemShop->GetWelcomeOption();
  return pGreeting && pGreeting->IsTopModule();
}

bool CityProcedureTest::ConsulateGreets() {
  XC_WelcomeOption* pGreeting = g_pConsulateUI->GetWelcomeOption();
  return pGreeting && pGreeting->IsTopModule();
}

void CityProcedureTest::ClickConsulateLeave() {
  // The last option leaves: the third without a current mission, else the second.
  const int nLeave = g_pDataMain->nCurMissionID == -1 ? 2 : 1;
  XC_RenderString* pMessage = g_pConsulateUI->GetWelcomeOption()->GetMessageObj();
  const float fInterval = pMessage->GetLineInterval();
  const D3DXVECTOR3 vTop = *pMessage->GetWorldPositionPtr();
  // The option lines follow the pointer's moves: it comes from elsewhere.
  m_pGame->ClickAt(vTop.x + 40.0f, vTop.y - fInterval * static_cast<float>(nLeave + 1) + fInterval * 0.5f);
}

void CityProcedureTest::AddFavorTalkSteps() {
  Then("the favour talk", [&] { return FavorTalk() && FavorTalk()->IsTop(); }, [&] {
    const DWORD dwCount = FavorTalk()->GetMemberCount();
    // An ASSERT here stops the step before the loop reads rows the procedure may not have.
    ASSERT_EQ(dwCount, static_cast<DWORD>(g_pDataFavorTalk->GetMemberCount()));
    for (DWORD i = 0; i < dwCount; ++i) {
      XC_TextButton* pRow = &FavorTalk()->GetMemberItem(i)->Button;
      // Each row sits at z -10, and its visibility follows its member's open flag.
      EXPECT_EQ(pRow->GetLocalPosition(), D3DXVECTOR3(-300.0f, 200.0f - 40.0f * static_cast<float>(i), -10.0f));
      EXPECT_EQ(pRow->IsVisible(), Member(i)->bOpen) << i;
      EXPECT_EQ(TextOf(pRow->GetText()), Member(i)->strName.GetString());
    }
    // The members a player can talk to stand together at the top; a closed one leaves no gap among them.
    for (DWORD i = 1; i < dwCount; ++i) EXPECT_TRUE(Member(i)->bOpen <= Member(i - 1)->bOpen) << i;
    EXPECT_EQ(TextOf(FavorTalk()->GetNameText()), g_pDataFavorTalk->strName.GetString());
    EXPECT_EQ(Explain(), g_pDataFavorTalk->strExplain.GetString());
    // The portrait stands behind the message box: the figure shows above the box down to its
    // middle, not as a strip, and the box reaches the screen's bottom, leaving none below.
    const WidgetTest::Box Portrait = WidgetTest::PictureBox(FavorTalk()->GetPortrait());
    // The name text's parent is the message box's animation, so its box is the message box as
    // drawn.
    const WidgetTest::Box Box = WidgetTest::PictureBox(dynamic_cast<XC_RenderAnimation*>(FavorTalk()->GetNameText()->GetParent()));
    EXPECT_LT(Portrait.fBottom, Box.fTop);
    // At least half of the portrait's height stands above the box's top. A portrait from 200 down
    // to -100 needs the box's top at 50 or lower.
    EXPECT_GE(Portrait.fTop - Box.fTop, (Portrait.fTop - Portrait.fBottom) / 2.0f) << Portrait.fTop << " over " << Box.fTop;
    EXPECT_LE(Box.fBottom, -300.0f);
    PointAtMember(0);
  });
  // The explanation only changes once the pointer is over member 0; the portrait is checked
  // against that member's animation, compared in lower case.
  Then("pointing at a member", [&] { return Explain() == Member(0)->strExplain.GetString(); }, [&] {
    EXPECT_EQ(Lower(Portrait()), Lower(Member(0)->strPortraitAni.GetString()));
    PointAtMember(2);
  });
  Then("then at another", [&] { return Explain() == Member(2)->strExplain.GetString(); }, [&] {
    // A point off every row. After five frames the explanation and portrait still show member 2.
    m_pGame->PointAt(200.0f, 250.0f);
    m_nMark = m_pGame->nFrames;
  });
  Then("moving off keeps the last", [&] { return m_pGame->nFrames == m_nMark + 5; }, [&] {
    EXPECT_EQ(Explain(), Member(2)->strExplain.GetString());
    EXPECT_EQ(Lower(Portrait()), Lower(Member(2)->strPortraitAni.GetString()));
    PointAtMember(1);
    // Clicking member 1 opens the option box that asks about it.
    m_pGame->Click(WindowTestSupport::kLeftButton);
  });
  Then("the option box", [&] { return FavorTalk()->GetWelcomeOption()->IsTopModule(); }, [&] {
    XC_WelcomeOption* pOption = FavorTalk()->GetWelcomeOption();
    EXPECT_EQ(TextOf(pOption->GetTitleObj()), g_pDataFavorTalk->strName.GetString());
    // The title's first word keeps this exact colour.
    EXPECT_EQ(pOption->GetTitleObj()->GetRenderWord(0)->m_dwColor, 0xFF8DCEF3u);
    const std::string strQuestion = TextOf(pOption->GetMessageObj());
    // Position 0 means the question begins with the member's name set into the question's format.
    EXPECT_EQ(strQuestion.find(Com_FormatString("確定要選擇  %s  嗎?", Member(1)->strName.GetString())), 0u) << strQuestion;
    EXPECT_NE(strQuestion.find("1.是的!"), std::string::npos);
    EXPECT_NE(strQuestion.find("2.再考慮一下吧..."), std::string::npos);
    EXPECT_EQ(FavorTalk()->GetState(), FC_FavorTalkProcedure::FS_Answer);
    // Option 1 declines. The next step expects the choosing state again, with the talk's own
    // explanation and portrait restored.
    ChooseOption(1);
  });
  Then("the second option", [&] { return FavorTalk()->IsTop(); }, [&] {
    EXPECT_EQ(FavorTalk()->GetState(), FC_FavorTalkProcedure::FS_Choose);
    EXPECT_EQ(Explain(), g_pDataFavorTalk->strExplain.GetString());
    EXPECT_EQ(Lower(Portrait()), Lower(g_pDataFavorTalk->strPortraitAni.GetString()));
    PointAtMember(0);
    m_pGame->Click(WindowTestSupport::kLeftButton);
  });
  // Option 0 accepts member 0, and the talk's script then sets the globals checked next.
  Then("asked again", [&] { return FavorTalk()->GetWelcomeOption()->IsTopModule(); }, [&] { ChooseOption(0); });
  Then("the talk", [&] { return TownGame::CommonGlobal("TalkRuns") != "nil"; }, [&] {
    EXPECT_EQ(TownGame::CommonGlobal("LastTalk"), "Ryan");
    m_nMark = m_pGame->nFrames;
  });
  // The companion's line in the talk box over the campfire, whole once its words have come; the
  // town only after it.
  Then("is shown", [&] { return m_pGame->nFrames == m_nMark + 40; }, [&] {
    EXPECT_TRUE(FavorTalk() != nullptr) << "the campfire stays while its talk is shown";
    EXPECT_TRUE(SampleGame::TalkLineShown(m_pGame.get(), kFavorTalkRaise)) << "the talk box and the line";
    ExpectTalkBoxClearOfMessageBox();
    EXPECT_EQ(TownGame::CommonGlobal("TalkRuns"), "1");
    // The key is held down until the town is back on top, and the last step lets it go.
    WindowTestSupport::DirectInputKey(DIK_LCONTROL, true);
  });
  Then("and ends in the town", [&] { return TownOnTop(); },
       [&] { WindowTestSupport::DirectInputKey(DIK_LCONTROL, false); });
}


}  // namespace

TEST(CityLayoutTest, SevenSitesFillTheSlotsAroundTheGapOfTheFirstRow) {
  const struct {
    DWORD dwSlot;
    D3DXVECTOR3 vPosition;
  } kCases[] = {{0, {-385.0f, 110.0f, -10.0f}}, {1, {-280.0f, 110.0f, -10.0f}}, {4, {190.0f, 110.0f, -10.0f}},
                {5, {295.0f, 110.0f, -10.0f}},  {6, {-385.0f, 74.0f, -10.0f}},  {8, {-175.0f, 74.0f, -10.0f}},
                {9, {85.0f, 74.0f, -10.0f}},    {12, {-385.0f, 38.0f, -10.0f}}};
  // Slots run in rows of six: slots 0, 6 and 12 each open a row at x -385, and the rows are 36
  // apart at y 110, 74 and 38. Slots 2 and 3 are not used, which is why the first row has a gap.
  for (const auto& Case : kCases) EXPECT_EQ(City::SlotPosition(Case.dwSlot), Case.vPosition) << Case.dwSlot;
}

TEST_F(CityProcedureTest, APlayerLoadsATownRecordPointsGlidesAsksAndOpensEveryScreen) {
  NotingRecordScreen RecordScreen;
  XC_RecordModule* pGameRecordScreen = nullptr;
  int nClickFrame = 0;
  int nEntersBefore = 0;
  LONG nEnterCityCalls = 0;
  // The emblem shop shut in this town's copy, as a town may keep a site closed.
  const std::string strCity = m_Folder / "Data/NewGame00/city.csv";
  std::string strFile = TestSupport::ReadFile(strCity);
  // The nine characters "\r\n4,TRUE," become "\r\n4,FALSE,", closing the row with ID 4. That row
  // is site index 3, as the checks below show.
  strFile.replace(strFile.find("\r\n4,TRUE,"), 9, "\r\n4,FALSE,");
  TestSupport::WriteFile(strCity, strFile);
  EnterTownFromRecord();
  Then("the town", [&] { return TownOnTop(); }, [&] {
    EXPECT_EQ(m_pGame->Asked.back(), GP_City);
    ASSERT_EQ(Town()->GetSiteCount(), 9u);
    // Items 2, 4 and 6 sit in slots 4, 6 and 8, two slots past their index.
    EXPECT_EQ(Town()->GetSiteItem(2)->Button.GetLocalPosition(), D3DXVECTOR3(190.0f, 110.0f, -10.0f));
    EXPECT_EQ(Town()->GetSiteItem(4)->Button.GetLocalPosition(), D3DXVECTOR3(-385.0f, 74.0f, -10.0f));
    EXPECT_EQ(Town()->GetSiteItem(6)->Button.GetLocalPosition(), D3DXVECTOR3(-175.0f, 74.0f, -10.0f));
    for (DWORD i = 0; i < 7; ++i) {
      EXPECT_EQ(Town()->GetSiteItem(i)->Button.GetParent(), Town()->GetTownWindow());
      EXPECT_EQ(TextOf(Town()->GetSiteItem(i)->Button.GetText()), Site(i)->strName.GetString());
    }
    XS_CitySiteItem* pClosed = Town()->GetSiteItem(3);
    EXPECT_FALSE(Site(3)->bOpen);
    EXPECT_FALSE(pClosed->Button.IsEnable());
    EXPECT_EQ(pClosed->Button.GetText()->GetColor(), kGrey);
    EXPECT_TRUE(Town()->GetExitButton()->IsVisible()) << "the sample town can be left";
    EXPECT_EQ(Help(), g_pGameText->GetText(70));
    EXPECT_EQ(TextureName(Town()->GetSitePicture()), "town\\town.bmp");
    const XS_CameraData* pCamera = Town()->GetWorldCameraMan()->GetTargetCameraData();
    // The camera starts on site 0. This is why clicking site 0 later needs a glide of no length.
    EXPECT_EQ(pCamera->vLookAt, D3DXVECTOR3(Site(0)->fPosX, Site(0)->fPosY, Site(0)->fPosZ));
    EXPECT_FLOAT_EQ(pCamera->fYaw, Site(0)->fYaw * 0.017453292f);
    EXPECT_FLOAT_EQ(pCamera->fPitch, Site(0)->fPitch * 0.017453292f);
    EXPECT_FLOAT_EQ(pCamera->fDistance, g_GameParameter.City.fCameraZoom);
    EXPECT_TRUE(g_pMouseObj->GetShow());
    PointAtSite(1);
  });
  Then("pointing at a site", [&] { return Help() == Site(1)->strExplain.GetString(); }, [&] {
    // A single announcement so far: the town announces itself on entry and not on pointing.
    EXPECT_EQ(m_pGame->nCityEnters, 1) << "announced once on entry";
    EXPECT_EQ(TextureName(Town()->GetSitePicture()), Lower(Site(1)->strIcon.GetString()));
    PointAtSite(3);
  });
  // A closed site shows the town's general help rather than its own explanation.
  Then("pointing at the closed site", [&] { return Help() == g_pGameText->GetText(70); }, [&] {
    EXPECT_EQ(Town()->GetSiteItem(3)->Button.GetState(), 0) << "never pointed at";
    ClickSite(3);
    nClickFrame = m_pGame->nFrames;
  });
  // Five frames after the click on the closed site, no glide has started and the town is still on
  // top.
  Then("a click on it does nothing", [&] { return m_pGame->nFrames == nClickFrame + 5; }, [&] {
    EXPECT_FALSE(Town()->IsMovingToSite());
    EXPECT_TRUE(Town()->IsTop());
    ClickSite(0);
    nClickFrame = m_pGame->nFrames;
  });
  Then("the site in view asks at once", [&] { return g_pDialogAskYesNo->IsTopModule(); }, [&] {
    // With no distance to cover, the question comes within two frames of the click.
    EXPECT_LE(m_pGame->nFrames, nClickFrame + 2) << "a glide of no length, the question in the next frame";
    EXPECT_EQ(Town()->GetCurSiteIndex(), 0u);
    EXPECT_EQ(Question(), Com_FormatContentText(g_pGameText->GetText(71), Site(0)->strName.GetString()));
    nEntersBefore = m_pGame->nCityEnters;
    Answer(false);
  });
  // Answering no counts as one announcement too, and the site's script has not run.
  Then("no does nothing", [&] { return TownOnTop() && m_pGame->nCityEnters == nEntersBefore + 1; }, [&] {
    EXPECT_EQ(TownGame::CommonGlobal("SiteRuns"), "nil");
    ClickSite(1);
  });
  Then("gliding to another site", [&] { return Town()->IsMovingToSite(); }, [&] {
    ASSERT_EQ(Town()->GetSprite()->GetWorkCount(), 1u);
    const D3DXVECTOR3 vWay(Site(1)->fPosX - Site(0)->fPosX, Site(1)->fPosY - Site(0)->fPosY, Site(1)->fPosZ - Site(0)->fPosZ);
    // The one camera work lasts distance over speed. A site 50 units away at speed 25 glides for 2
    // seconds.
    EXPECT_NEAR(Town()->GetSprite()->GetWork(0)->GetWorkTime(), D3DXVec3Length(&vWay) / g_GameParameter.City.fCameraMoveSpeed, 1e-4f);
    nEntersBefore = m_pGame->nCityEnters;
  });
  Then("the question after the glide", [&] { return g_pDialogAskYesNo->IsTopModule(); }, [&] {
    EXPECT_EQ(Town()->GetSprite()->GetWorkCount(), 0u);
    const XS_CameraData* pCamera = Town()->GetWorldCameraMan()->GetTargetCameraData();
    // Only x and z of the look-at point are compared with the site.
    EXPECT_NEAR(pCamera->vLookAt.x, Site(1)->fPosX, 1e-3f);
    EXPECT_NEAR(pCamera->vLookAt.z, Site(1)->fPosZ, 1e-3f);
    EXPECT_EQ(Question(), Com_FormatContentText(g_pGameText->GetText(71), Site(1)->strName.GetString()));
    Answer(true);
  });
  Then("yes runs the site's script: the item shop greets", [&] { return ShopGreets(); }, [&] {
    // The site's script records its name in a global, and the item shop it opens deals in items.
    EXPECT_EQ(TownGame::CommonGlobal("LastSite"), "Site0002");
    EXPECT_EQ(g_pItemShop->GetThingKind(), TK_Item);
    m_pGame->PointAt(0.0f, 0.0f);
    nClickFrame = m_pGame->nFrames;
  });
  Then("the shop's leave option", [&] { return m_pGame->nFrames == nClickFrame + 3; }, [&] {
    // ShopTest::OptionLine gives the point of the shop greeting's leave line, three frames after
    // the pointer was moved away.
    const WidgetTest::Point Leave = ShopTest::OptionLine(g_pItemShop->GetWelcomeOption(), ShopTest::kLeave);
    m_pGame->ClickAt(Leave.fX, Leave.fY);
  });
  Then("back in the town", [&] { return TownOnTop(); }, [&] { nClickFrame = m_pGame->nFrames; });
  Then("and the script ran only once", [&] { return m_pGame->nFrames == nClickFrame + 10; }, [&] {
    EXPECT_EQ(TownGame::CommonGlobal("SiteRuns"), "1");
    // Two more announcements after the yes: one after the question and one on the return from the
    // shop.
    EXPECT_EQ(m_pGame->nCityEnters, nEntersBefore + 2) << "after the question and after the shop";
    // From here on a mission is current: the town's events go to its script.
    ASSERT_EQ(g_pGameController->AcceptMission(12), S_OK);
    nEnterCityCalls = MissionFlag(2);
    // The game's record screen is swapped for one that notes the modes it is opened with. It is
    // put back after the save icon, and again after Run in case the steps stop before that.
    pGameRecordScreen = g_pRecordModule;
    RecordScreen.SetModuleManager(m_pGame->GetModuleManager());
    g_pRecordModule = &RecordScreen;
    // The save icon's point on the screen.
    m_pGame->ClickAt(-380.0f, -92.0f);
  });
  Then("the save icon", [&] { return RecordScreen.IsTopModule(); }, [&] {
    EXPECT_EQ(RecordScreen.Modes, std::vector<int>{0});
    nEntersBefore = m_pGame->nCityEnters;
    RecordScreen.PopModule();
  });
  // Popping the record screen returns to the town, which announces itself once more to the mission
  // script.
  Then("back from the record screen", [&] { return MissionFlag(2) == nEnterCityCalls + 1; }, [&] {
    g_pRecordModule = pGameRecordScreen;
    EXPECT_EQ(m_pGame->nCityEnters, nEntersBefore + 1);
    m_pGame->ClickAt(-300.0f, -160.0f);
  });
  Then("the party icon", [&] { return g_pPersonStateUI->IsTopModule(); }, [&] {
    // The party screen opens on the first member at work, because the party has no member 0.
    EXPECT_EQ(g_pPersonStateUI->GetTeamID(), 0x10000);
    EXPECT_EQ(g_pPersonStateUI->GetTeamNumber(), 1) << "no member 0: the first at work";
    EXPECT_EQ(g_pPersonStateUI->GetMode(), 0);
    g_pPersonStateUI->PopModule();
  });
  Then("back from the party", [&] { return MissionFlag(2) == nEnterCityCalls + 2; }, [&] {
    m_pGame->ClickAt(-360.0f, -150.0f);
  });
  // A current mission shows: the box ignores input for its first moment.
  Then("the mission icon", [&] { return g_pMissionDescribeUI->IsTopModule() && g_pMissionDescribeUI->GetWaitTime() <= 0.0f; }, [&] {
    m_pGame->Click(WindowTestSupport::kLeftButton);
  });
  Then("back from the mission", [&] { return MissionFlag(2) == nEnterCityCalls + 3; }, [&] { ClickSite(4); });
  Then("a site during a mission", [&] { return g_pDialogAskYesNo->IsTopModule(); }, [&] { Answer(true); });
  // During a mission a yes hands the site's ID to the mission script in flag 4. The site's own
  // script is not run, so SiteRuns stays at "1".
  Then("goes to the mission's script", [&] { return MissionFlag(4) == Site(4)->nID; }, [&] {
    EXPECT_EQ(TownGame::CommonGlobal("SiteRuns"), "1") << "not the site's own script";
    EXPECT_EQ(MissionFlag(2), nEnterCityCalls + 4);
    // What the consulate site's script asks for once the game's script functions have it.
    g_pDataConsulateProcedure->nConsulateID = 1;
    g_pDataConsulateProcedure->strExitScript = "Consulate\\Exit.txt";
    m_pGame->ChangeProcedure(GP_Consulate);
  });
  AddConsulateSteps();
  AddFavorTalkSteps();
  Then("back in the town", [&] { return TownOnTop(); }, [&] { m_pGame->PointAt(360.0f, -150.0f); });
  // The exit icon's help text, shown once the pointer is over it.
  Then("the exit icon's help", [&] { return Help() == "離開本城"; }, [&] { m_pGame->Click(WindowTestSupport::kLeftButton); });
  // A click on the exit icon asks for the world map; the test closes the game there.
  Then("the exit icon asks for the world map", [&] { return m_pGame->Asked.back() == GP_Map; }, [&] { m_pGame->Close(); });
  Run();
  // If the steps stopped before the swap, pGameRecordScreen is still null and the global is left
  // as it is.
  g_pRecordModule = pGameRecordScreen ? pGameRecordScreen : g_pRecordModule;
  const std::string strLog = Log();
  // Neither report may show up in the log during the whole run.
  EXPECT_EQ(strLog.find("ShowSiteInfo"), std::string::npos) << strLog;
  EXPECT_EQ(strLog.find("GetWord error"), std::string::npos) << strLog;
}

namespace {

// The record file with its second table's rows taken out, the column line kept.
std::string WithoutRows(const std::string& strFile, const char* szTable) {
  // The table's name line must be followed by CRLF, so a name inside a longer line does not match.
  const size_t nTable = strFile.find(std::string(szTable) + "\r\n");
  const size_t nColumnsEnd = strFile.find("\r\n", nTable + std::strlen(szTable) + 2);
  // Everything up to and including the column line's CRLF is kept, followed by an empty line. All
  // the rows after that are dropped, later tables included. For "site\r\nID,Name\r\n1,..." the
  // result ends "ID,Name\r\n\r\n\r\n".
  return strFile.substr(0, nColumnsEnd + 2) + "\r\n\r\n";
}

}  // namespace

// The town looks the same loaded from the title and entered from the world map: its own scene
// sets its lights and fog, whatever the procedure before it left.
TEST_F(CityProcedureTest, ATownLooksTheSameLoadedFromTheTitleAndEnteredFromTheMap) {
  // A point in the sky, which the scene's lights and fog colour.
  constexpr UINT kSkyX = 400, kSkyY = 60;
  DWORD dwFromTitle = 0;
  EnterTownFromRecord();
  Then("the town from the title", [&] { return TownOnTop(); }, [&] { m_nMark = m_pGame->nFrames; });
  Then("drawn after the title", [&] { return m_pGame->nFrames == m_nMark + 5; }, [&] {
    // Only the low 24 bits are compared; the top byte is masked off.
    dwFromTitle = m_pGame->Pixel(kSkyX, kSkyY) & 0xFFFFFF;
    m_pGame->ChangeProcedure(GP_Map);
  });
  Then("the world map", [&] { return m_pGame->GetCurProcedureID() == GP_Map; }, [&] {
    m_nMark = m_pGame->nFrames;
  });
  // Five frames on the world map, so its scene is drawn before the town is entered again.
  Then("a while on it", [&] { return m_pGame->nFrames == m_nMark + 5; }, [&] { m_pGame->ChangeProcedure(GP_City); });
  Then("the town from the map", [&] { return TownOnTop(); }, [&] { m_nMark = m_pGame->nFrames; });
  Then("drawn", [&] { return m_pGame->nFrames == m_nMark + 5; }, [&] {
    EXPECT_EQ(m_pGame->Pixel(kSkyX, kSkyY) & 0xFFFFFF, dwFromTitle);
    // A zero colour would match any two black skies, so the colour taken after the title must not
    // be zero.
    EXPECT_NE(dwFromTitle, 0u) << "not a black sky";
    m_pGame->Close();
  });
  Run();
}

TEST_F(CityProcedureTest, ATownWithoutSitesAndATalkWithoutMembersAreRefused) {
  // Both tables keep their column line but lose all their rows.
  for (const auto& [szFile, szTable] : {std::pair{"city.csv", "site"}, std::pair{"favortalk.csv", "member"}}) {
    const std::string strPath = m_Folder / (std::string("Data/NewGame00/") + szFile);
    TestSupport::WriteFile(strPath, WithoutRows(TestSupport::ReadFile(strPath), szTable));
  }
  HRESULT hrCity = S_OK, hrFavorTalk = S_OK;
  Then("the logo", [&] { return m_pGame->GetProcedure() != nullptr; }, [&] {
    ASSERT_EQ(g_pDataManager->NewGame(0), S_OK);
    // The underscore call changes procedure at once and returns the result, so the failures can be
    // compared after Run.
    hrCity = m_pGame->_ChangeProcedure(GP_City);
    hrFavorTalk = m_pGame->_ChangeProcedure(GP_FavorTalk);
    // Both refusals leave no procedure and no modules behind.
    EXPECT_EQ(m_pGame->GetProcedure(), nullptr);
    EXPECT_EQ(m_pGame->GetModuleManager()->GetModuleCount(), 0u);
    m_pGame->Close();
  });
  Run();
  EXPECT_EQ(hrCity, E_FAIL);
  EXPECT_EQ(hrFavorTalk, E_FAIL);
  const std::string strLog = Log();
  // The log must hold the failed count check of each table.
  for (const char* szReport : {"( m_nSiteCount > 0 ) failed", "( m_nMemberCount > 0 ) failed"})
    EXPECT_NE(strLog.find(szReport), std::string::npos) << szReport << "\n" << strLog;
}

// Every row of the site table is a site of the town, a row without a name too: each gets its
// button, in the slot of its own index, so the rows after it stay where they stand.
TEST_F(CityProcedureTest, EveryRowOfTheSiteTableGetsItsButtonInTheSlotOfItsIndex) {
  const std::string strCity = m_Folder / "Data/NewGame00/city.csv";
  std::string strFile = TestSupport::ReadFile(strCity);
  // nName points just past "\r\n2,TRUE,". Erasing up to the next comma empties the name of the row
  // with ID 2, which is site index 1.
  const size_t nName = strFile.find("\r\n2,TRUE,") + 9;
  strFile.erase(nName, strFile.find(',', nName) - nName);
  TestSupport::WriteFile(strCity, strFile);
  EnterTownFromRecord();
  Then("the town", [&] { return TownOnTop(); }, [&] {
    ASSERT_EQ(g_pDataCity->GetSiteCount(), 9);
    ASSERT_EQ(Town()->GetSiteCount(), 9u);
    for (DWORD i = 0; i < 9; ++i) {
      XS_CitySiteItem* pItem = Town()->GetSiteItem(i);
      EXPECT_EQ(pItem->pDataSite, Site(i)) << i;
      EXPECT_EQ(TextOf(pItem->Button.GetText()), pItem->pDataSite->strName.GetString()) << i;
      // The slot is always the one of the item's own index (i < 2 ? i : i + 2). The empty row
      // still takes slot 1, and site 2 stays in slot 4.
      EXPECT_EQ(pItem->Button.GetLocalPosition(), City::SlotPosition(i < 2 ? i : i + 2)) << i;
    }
    EXPECT_EQ(TextOf(Town()->GetSiteItem(1)->Button.GetText()), "");
    EXPECT_EQ(Town()->GetSiteItem(1)->Button.GetLocalPosition(), D3DXVECTOR3(-280.0f, 110.0f, -10.0f)) << "the second slot";
    EXPECT_EQ(Town()->GetSiteItem(2)->Button.GetLocalPosition(), D3DXVECTOR3(190.0f, 110.0f, -10.0f)) << "the third";
    m_pGame->Close();
  });
  Run();
}

namespace {

// The names of the town's sites, as its buttons show them.
std::vector<std::string> SiteNames(City* pTown) {
  // Reads the text shown on each button, not the data's names.
  std::vector<std::string> Names;
  for (DWORD i = 0; i < pTown->GetSiteCount(); ++i) Names.push_back(TextOf(pTown->GetSiteItem(i)->Button.GetText()));
  return Names;
}

}  // namespace

// The sample's towns as their places open them: the village shows its own sites, a named one on
// every row and no consulate, and the harbour its own again after it; every open site of each
// opens its screen or procedure, as a yes to its question hands it on.
TEST_F(CityProcedureTest, EachTownOfTheSampleHasItsOwnSitesAndEverySiteOpens) {
  // The most sites a town holds. Steps are queued for every slot, and slots a town lacks or keeps
  // closed are passed over.
  constexpr DWORD kMostSites = 9;
  constexpr LONG kHarbour = 1, kVillage = 2;
  std::vector<std::string> RecordNames;
  std::map<LONG, std::vector<std::string>> Names;
  std::map<LONG, std::vector<bool>> Open;
  std::deque<std::string> StepNames;
  // The towns made so far, and before each place's script ran: the town standing when the script
  // writes the record is the last place's until the procedure changes.
  const auto TownsMade = [this] { return std::count(m_pGame->Asked.begin(), m_pGame->Asked.end(), GP_City); };
  std::map<LONG, std::ptrdiff_t> TownsBefore;
  for (const LONG nPlace : {kVillage, kHarbour}) {
    const std::string strScene = nPlace == kHarbour ? "Scene\\Town.sce" : "Scene\\Village.sce";
    const auto InTown = [this, strScene, &TownsBefore, TownsMade, nPlace] {
      // The scene file tells the village from the harbour, so a town still standing from the last
      // place does not count.
      return TownOnTop() && TownsMade() > TownsBefore[nPlace] && g_pDataCity->strSceneFile.GetString() == strScene;
    };
    const auto Name = [&StepNames, nPlace](const std::string& strStep) {
      // The step names live in a deque, whose emplace_back leaves earlier elements in place, so
      // the c_str pointers handed to Then stay valid.
      return StepNames.emplace_back("place " + std::to_string(nPlace) + ": " + strStep).c_str();
    };
    // The script runs once a procedure exists and any standing town is on top.
    Then(Name("its script"), [this] { return m_pGame->GetProcedure() != nullptr && (!Town() || TownOnTop()); },
         [this, &RecordNames, &TownsBefore, TownsMade, nPlace] {
           TownsBefore[nPlace] = TownsMade();
           // A new game is made only before the first place. The harbour's names are later
           // compared with that game's site names.
           if (RecordNames.empty()) {
             ASSERT_EQ(g_pDataManager->NewGame(0), S_OK);
             for (int32_t i = 0; i < g_pDataCity->GetSiteCount(); ++i)
               RecordNames.push_back(Site(static_cast<DWORD>(i))->strName.GetString());
           }
           ASSERT_EQ(g_pGameController->LoadPlaceScript(nPlace), S_OK);
         });
    Then(Name("its town"), InTown, [this, &Names, &Open, nPlace] {
      Names[nPlace] = SiteNames(Town());
      for (DWORD i = 0; i < Town()->GetSiteCount(); ++i) Open[nPlace].push_back(Town()->GetSiteItem(i)->pDataSite->bOpen);
    });
    for (DWORD i = 0; i < kMostSites; ++i) {
      const auto Entered = [&Open, nPlace, i] { return i < Open[nPlace].size() && Open[nPlace][i]; };
      Then(Name("site " + std::to_string(i) + " entered"), InTown, [this, i, Entered] {
        // Closed sites and slots past the town's count are entered as nothing and count as S_OK.
        const HRESULT hr = Entered() ? g_pGameController->OnEnterSite(Town()->GetSiteItem(i)->pDataSite->nID) : S_OK;
        EXPECT_EQ(hr, S_OK) << i;
      });
      // A site that was entered waits until something covers the town; others go straight on.
      Then(Name("site " + std::to_string(i) + " opens"), [this, Entered] { return !Entered() || !TownOnTop(); },
           [this, nPlace, i, &Names, Entered] {
             if (!Entered()) return;
             EXPECT_TRUE(nPlace != kVillage || !g_pConsulateUI->IsInStack()) << Names[nPlace][i];
             // Back to a town before the next site, so InTown holds again.
             m_pGame->ChangeProcedure(GP_City);
           });
    }
  }
  Then("done", [] { return true; }, [this] { m_pGame->Close(); });
  Run();
  EXPECT_EQ(Names[kHarbour], RecordNames) << "the harbour's sites are the new game's";
  EXPECT_NE(Names[kVillage], Names[kHarbour]) << "the village's are its own";
  for (const LONG nPlace : {kHarbour, kVillage}) {
    EXPECT_EQ(Names[nPlace].size(), kMostSites) << nPlace;
    // No button of either town is without a name.
    EXPECT_EQ(std::count(Names[nPlace].begin(), Names[nPlace].end(), ""), 0) << nPlace << ": a row without a name";
  }
  const std::string strLog = Log();
  for (const char* szReport : {"GetDataSite", "SetVariable", "LoadSiteScript", "AddScriptFileToStack", "GetWord error"})
    EXPECT_EQ(strLog.find(szReport), std::string::npos) << szReport << "\n" << strLog;
}

// The favour talk has no leave control of its own: in each town's tavern the last open row leaves,
// below the others with no empty row among them.  It is no companion: it shows the talk's own
// portrait, and a yes to it goes back to that town untalked.
TEST_F(CityProcedureTest, EachTownsTavernIsLeftByItsLastOpenRowBackToThatTown) {
  const auto TownsMade = [this] { return std::count(m_pGame->Asked.begin(), m_pGame->Asked.end(), GP_City); };
  std::ptrdiff_t nTownsBefore = 0;
  std::string strScene;
  size_t nLogBefore = 0;
  int nAnswered = 0;
  std::deque<std::string> StepNames;
  for (const LONG nPlace : {1, 2}) {
    const auto Name = [&StepNames, nPlace](const std::string& strStep) {
      return StepNames.emplace_back("place " + std::to_string(nPlace) + ": " + strStep).c_str();
    };
    // Holds once a town newer than the one counted at the mark is on top.
    const auto NewTown = [this, &TownsMade, &nTownsBefore] { return TownOnTop() && TownsMade() > nTownsBefore; };
    Then(Name("its script"), [this] { return m_pGame->GetProcedure() != nullptr && (!Town() || TownOnTop()); }, [&, nPlace] {
      // A new game is only needed before the first place, while no town stands.
      if (!Town()) {
        ASSERT_EQ(g_pDataManager->NewGame(0), S_OK);
      }
      nTownsBefore = TownsMade();
      ASSERT_EQ(g_pGameController->LoadPlaceScript(nPlace), S_OK);
    });
    Then(Name("its town"), NewTown, [&] {
      strScene = g_pDataCity->strSceneFile.GetString();
      for (DWORD i = 0; i < Town()->GetSiteCount(); ++i) {
        const XC_DataSite* pSite = Town()->GetSiteItem(i)->pDataSite;
        // The site whose script is Site\Site0006.txt is the one each town's tavern is entered
        // through.
        if (std::string(pSite->strSiteScript.GetString()) == "Site\\Site0006.txt") {
          EXPECT_EQ(g_pGameController->OnEnterSite(pSite->nID), S_OK);
        }
      }
    });
    Then(Name("its tavern"), [this] { return FavorTalk() && FavorTalk()->IsTop(); }, [&] {
      DWORD dwOpen = 0;
      while (dwOpen < FavorTalk()->GetMemberCount() && FavorTalk()->GetMemberItem(dwOpen)->Button.IsVisible()) ++dwOpen;
      for (DWORD i = dwOpen; i < FavorTalk()->GetMemberCount(); ++i)
        EXPECT_FALSE(FavorTalk()->GetMemberItem(i)->Button.IsVisible()) << "an empty row above row " << i;
      const std::string strLast = dwOpen ? TextOf(FavorTalk()->GetMemberItem(dwOpen - 1)->Button.GetText()) : "";
      // If the last open row is not the leave row, the test fails and closes the game instead of
      // clicking an unknown row.
      if (strLast != "結束夜話") {
        ADD_FAILURE() << "the last open row is " << strLast;
        m_pGame->Close();
        return;
      }
      PointAtMember(dwOpen - 1);
    });
    Then(Name("the leave row"), [this] { return Explain() == "今晚就聊到這裡，回到街上。"; }, [&] {
      EXPECT_EQ(Lower(Portrait()), Lower(g_pDataFavorTalk->strPortraitAni.GetString())) << "the talk's own";
      // The log's length is kept, so the return can be checked to write nothing new to it.
      nLogBefore = Log().size();
      nTownsBefore = TownsMade();
      m_pGame->Click(WindowTestSupport::kLeftButton);
    });
    Then(Name("asks"), [this] { return FavorTalk()->GetWelcomeOption()->IsTopModule(); }, [&] {
      // Option 0 answers yes.
      ChooseOption(0);
      nAnswered = m_pGame->nFrames;
    });
    Then(Name("back in the town"), NewTown, [&, nPlace] {
      // The town comes back within thirty frames of the answer, with the same scene as before the
      // tavern.
      EXPECT_LE(m_pGame->nFrames - nAnswered, 30) << "at once, with no talk between";
      EXPECT_EQ(g_pDataCity->strSceneFile.GetString(), strScene);
      EXPECT_EQ(TownGame::CommonGlobal("TalkRuns"), "nil") << "no talk on the way";
      EXPECT_EQ(Log().substr(nLogBefore), "") << nPlace;
    });
  }
  Then("done", [] { return true; }, [this] { m_pGame->Close(); });
  Run();
}

TEST_F(CityProcedureTest, ATalkAndAMemberWithLongNamesAskWithTheWholeNames) {
  // A talk name of 300 characters and a member name of 250 characters, both of which must reach
  // the question whole.
  const std::string strTalk(300, 'T');
  const std::string strMember(250, 'M');
  Then("the logo", [&] { return m_pGame->GetProcedure() != nullptr; }, [&] {
    ASSERT_EQ(g_pDataManager->NewGame(0), S_OK);
    g_pDataFavorTalk->strName = strTalk.c_str();
    Member(2)->strName = strMember.c_str();
    m_pGame->ChangeProcedure(GP_FavorTalk);
  });
  Then("the favour talk", [&] { return FavorTalk() && FavorTalk()->IsTop(); }, [&] { PointAtMember(2); });
  Then("its member", [&] { return Explain() == Member(2)->strExplain.GetString(); },
       [&] { m_pGame->Click(WindowTestSupport::kLeftButton); });
  Then("the option box", [&] { return FavorTalk()->GetWelcomeOption()->IsTopModule(); }, [&] {
    XC_WelcomeOption* pOption = FavorTalk()->GetWelcomeOption();
    EXPECT_EQ(TextOf(pOption->GetTitleObj()), strTalk);
    const std::string strQuestion = TextOf(pOption->GetMessageObj());
    // The question must begin with the whole member name between the format's spaces.
    EXPECT_EQ(strQuestion.find("確定要選擇  " + strMember + "  嗎?"), 0u) << strQuestion;
    m_pGame->Close();
  });
  Run();
}

TEST_F(CityProcedureTest, ATownAndATalkWhoseMusicIsMissingOpenSilent) {
  Then("the logo", [&] { return m_pGame->GetProcedure() != nullptr; }, [&] {
    ASSERT_EQ(g_pDataManager->NewGame(0), S_OK);
    g_pDataCity->strMusicFile = "Music\\MissingTown.ogg";
    g_pDataFavorTalk->strMusicFile = "Music\\MissingTalk.ogg";
    for (const LONG nProcedure : {GP_City, GP_FavorTalk}) {
      // A missing music file does not stop either procedure from opening: each returns S_OK and
      // leaves its background music not playing.
      EXPECT_EQ(m_pGame->_ChangeProcedure(nProcedure), S_OK) << nProcedure;
      EXPECT_NE(m_pGame->GetProcedure(), nullptr) << nProcedure;
      EXPECT_FALSE(m_pGame->GetBackgroundMusicObj()->IsPlay()) << nProcedure;
    }
    m_pGame->Close();
  });
  Run();
  const std::string strLog = Log();
  // The log names each missing file.
  for (const char* szReport : {"szAudioFileName = Music\\MissingTown.ogg", "szAudioFileName = Music\\MissingTalk.ogg"})
    EXPECT_NE(strLog.find(szReport), std::string::npos) << szReport << "\n" << strLog;
}

namespace {

// Reads five values from itFirst, so at least five must follow it. Only the copy is reordered:
// nth_element puts the middle value at index 2. For {5, 1, 4, 2, 3} it returns 3.
size_t MedianOfFive(std::vector<size_t>::const_iterator itFirst) {
  std::vector<size_t> Rounds(itFirst, itFirst + 5);
  std::nth_element(Rounds.begin(), Rounds.begin() + 2, Rounds.end());
  return Rounds[2];
}

// What the town holds, taken at the same point of two rounds.
struct XS_Footprint {
  // The count of render objects the painter drew in the frame.
  DWORD dwDrawn;
  DWORD dwTextures;
  DWORD dwAnimations;
  // The camera works still queued on the town's sprite.
  DWORD dwTimers;
};

// Queues rounds of pointing, gliding, answering and the party screen until both a frame count and
// a round count are reached, recording the heap after each round. It then compares the first and
// last footprints.
class CityLongRunTest : public CityProcedureTest {
protected:
  // The least number of frames the run must last.
  static constexpr int kFrames = 2000;
  // A glide lasts a fixed time, so a fast machine spends more frames on a round.
  static constexpr int kRounds = 11;

  XS_Footprint Footprint() {
    return {static_cast<DWORD>(XC_Painter::GetFrameRenderObjCount_Total()), g_pTextureManager->GetResourceCount(),
            g_pAnimationManager->GetResourceCount(), Town()->GetSprite()->GetWorkCount()};
  }
  // One round: every site pointed at, a glide and a no, the party screen opened and closed.
  void AddRound() {
    for (DWORD i = 0; i < 7; ++i) {
      // Each pointing step waits two frames after the last mark, so every site's help is shown.
      Then("pointing", [&] { return TownOnTop() && m_pGame->nFrames >= m_nMark + 2; }, [this, i] {
        PointAtSite(i);
        m_nMark = m_pGame->nFrames;
      });
    }
    Then("a glide", [&] { return m_pGame->nFrames >= m_nMark + 2; }, [this] {
      // The first footprint is taken in the second round, after the first round has done its
      // loads.
      if (m_nRounds == 1) m_Footprints.push_back(Footprint());
      // Odd rounds glide to site 1 and even rounds to site 5, so every glide leaves the site the
      // camera stands on.
      ClickSite(m_nRounds % 2 ? 1 : 5);
    });
    Then("the question", [&] { return g_pDialogAskYesNo->IsTopModule(); }, [this] { Answer(false); });
    Then("the party icon", [&] { return TownOnTop(); }, [this] { m_pGame->ClickAt(-300.0f, -160.0f); });
    Then("the party", [&] { return g_pPersonStateUI->IsTopModule(); }, [] { g_pPersonStateUI->PopModule(); });
    Then("a round", [&] { return TownOnTop(); }, [this] {
      // Two announcements per round: after the no and after the party screen.
      m_nReturns += 2;
      m_Heap.push_back(HeapBytes());
      m_nMark = m_pGame->nFrames;
      // New rounds are queued from inside this step until there are at least 11 rounds and 2000
      // frames.
      if (++m_nRounds < kRounds || m_pGame->nFrames < kFrames) {
        AddRound();
        return;
      }
      // Twenty frames after the last round the second footprint is taken and the game closes.
      Then("the last footprint", [&] { return m_pGame->nFrames >= m_nMark + 20; }, [this] {
        m_Footprints.push_back(Footprint());
        m_pGame->Close();
      });
    });
  }

  int m_nRounds = 0;
  int m_nReturns = 0;
  std::vector<XS_Footprint> m_Footprints;
  // The heap in use at the end of each round.
  std::vector<size_t> m_Heap;
};

}  // namespace

TEST_F(CityLongRunTest, ThousandsOfFramesOfPointingGlidingAskingAndScreensLeaveNothingBehind) {
  // A town that cannot be left: no exit icon.
  const std::string strCity = m_Folder / "Data/NewGame00/city.csv";
  std::string strFile = TestSupport::ReadFile(strCity);
  // The first line ending ",TRUE" has that value set to false (7 characters replaced by 8). This
  // hides the exit icon, as the first step checks.
  strFile.replace(strFile.find(",TRUE\r\n"), 7, ",FALSE\r\n");
  TestSupport::WriteFile(strCity, strFile);
  // A bound of four times the needed frames, so a run that stalls still ends.
  m_pGame->nMaxFrames = kFrames * 4;
  EnterTownFromRecord();
  Then("the town", [&] { return TownOnTop(); }, [&] {
    EXPECT_FALSE(Town()->GetExitButton()->IsVisible());
    m_nMark = m_pGame->nFrames;
  });
  AddRound();
  Run();
  EXPECT_GE(m_pGame->nFrames, kFrames);
  // One announcement on entry plus two per round.
  EXPECT_EQ(m_pGame->nCityEnters, 1 + m_nReturns) << "one announcement on entry and one per return";
  ASSERT_EQ(m_Footprints.size(), 2u);
  const XS_Footprint& First = m_Footprints[0];
  const XS_Footprint& Last = m_Footprints[1];
  EXPECT_EQ(Last.dwTimers, 0u) << "no camera work left";
  EXPECT_EQ(Last.dwDrawn, First.dwDrawn);
  EXPECT_EQ(Last.dwTextures, First.dwTextures);
  EXPECT_EQ(Last.dwAnimations, First.dwAnimations);
  // A buffer of the drawing layer (~1.7 MB) is now and then released at a round's end, so the least of
  // a few rounds may lack it where the next few hold it: the median of five rounds against the median of
  // the last five. The first round's loads are left out.
  ASSERT_GE(m_Heap.size(), static_cast<size_t>(kRounds));
  // Index 0, the first round, is skipped, so the medians are of rounds 1 to 5 and of the last
  // five.
  const size_t nFirst = MedianOfFive(m_Heap.begin() + 1);
  const size_t nLast = MedianOfFive(m_Heap.end() - 5);
  // The last median may exceed the first by less than 256 KiB.
  EXPECT_LT(nLast, nFirst + 256 * 1024) << nFirst << " -> " << nLast;
}
