// Dialogue scenes loaded and started by their manager: which nodes become dialogue scripts, the
// speakers and lines they read, and the six dialogue commands on small scenes.
#include <gtest/gtest.h>

#include <string>

#include "tests/Code/DialogueScript/DialogueFixture.h"

namespace {

using namespace DialogueTest;

// Scenes are run by the DialogueScreenTest base, whose m_Manager loads them; the helpers below
// shorten scenes that use talk box A.
class DialogueScriptTest : public DialogueScreenTest {
protected:
  // A dialogue scene of one talk box (suffix A) whose [Init] holds the actions.
  XC_DialogueScript* Scene(const std::string& strActions, const std::string& strResources = TalkBox("A")) {
    // RunScene can hand back a null script, which is why the tests check it before use.
    return RunScene(DialogueNode(strResources, strActions));
  }
  // Counts the works on the manager itself, not on a script: a talk that starts playing gives 1,
  // and a failed or finished one gives 0.
  DWORD Works() { return m_Manager.GetWorkCount(); }
};

// One action node of the keys, as text of an [Init] event.
std::string Action(const std::string& strKeys, const std::string& strChildren = "", const char* szName = "[Act]") {
  std::string strAction = std::string("   ") + szName + "\r\n   {\r\n";
  size_t nStart = 0;
  while (nStart < strKeys.size()) {
    // On the last key find gives npos, and substr then takes the rest of the string.
    const size_t nEnd = strKeys.find(';', nStart);
    strAction += "    " + strKeys.substr(nStart, nEnd - nStart) + "\r\n";
    // Stopping here is needed because npos + 1 wraps to 0, which would restart the scan at the
    // first key forever.
    if (nEnd == std::string::npos) break;
    nStart = nEnd + 1;
  }
  return strAction + strChildren + "   }\r\n";
}

}  // namespace

// The second node has the same keys but the name [Plain], so it becomes a plain script: its Talk
// action fails and the error names the whole node path from [root] down to [Act].
TEST_F(DialogueScriptTest, ADialogueNodeAndAPlainNodeMakeOneScriptOfEachAndOnlyTheFirstTalks) {
  const std::string strScene = DialogueNode(TalkBox("A"), Action("Type = Talk;dwTalk = 3")) +
                               DialogueNode(TalkBox("A"), Action("Type = Talk;dwTalk = 3"), "[Plain]");
  RunScene(strScene);
  ASSERT_EQ(m_Manager.GetScriptCount(), 2u);
  // The dynamic_cast tells the two kinds of script apart; only the first is a dialogue script.
  EXPECT_NE(dynamic_cast<XC_DialogueScript*>(m_Manager.GetScript(0)), nullptr);
  EXPECT_EQ(dynamic_cast<XC_DialogueScript*>(m_Manager.GetScript(1)), nullptr);
  EXPECT_EQ(m_Manager.GetScript(0)->GetWorkCount(), 1u) << "the dialogue script's talk is playing";
  EXPECT_EQ(m_Manager.GetScript(1)->GetWorkCount(), 0u);
  EXPECT_TRUE(Reported("\"[Plain]\" DoEvent \"[root] [Plain] [ActionList] [Init] [Act] \" error")) << m_Log.Text();
}

// Persons 0 to 2 read face, name and colour. Person 3 writes its name and colour but leaves the
// face and returns E_FAIL. Person 4 writes nothing.
TEST_F(DialogueScriptTest, SpeakersReadTheirColourInEitherNumberFormAndAShortLineFailsAfterWhatItHas) {
  XC_DialogueScript* pScript = Scene("");
  ASSERT_NE(pScript, nullptr);
  const struct {
    DWORD dwPerson;
    HRESULT hr;
    const char* szFace;
    const char* szName;
    DWORD dwColor;
  } kCases[] = {
      {0, S_OK, "Face\\Sailor.ant", "Ann", kSpeakerColor},
      {1, S_OK, "Face\\Merchant.ant", "Bob", kSpeakerColor},
      {2, S_OK, "Face\\Captain.ant", "Cy", kSpeakerColor},
      {3, E_FAIL, "-", "Dee", 0xFF0000FF},
      {4, E_FAIL, "-", "-", 0},
  };
  for (const auto& Case : kCases) {
    // The outputs start as "-" and 0, so each case shows which fields the call wrote.
    XC_String strFace = "-", strName = "-";
    DWORD dwColor = 0;
    EXPECT_EQ(pScript->GetPersonDataFromIndex(Case.dwPerson, strFace, strName, dwColor), Case.hr) << Case.dwPerson;
    EXPECT_EQ(strFace, Case.szFace) << Case.dwPerson;
    EXPECT_EQ(strName, Case.szName) << Case.dwPerson;
    EXPECT_EQ(dwColor, Case.dwColor) << Case.dwPerson;
  }
  EXPECT_TRUE(Reported("XC_DialogueScript::GetPersonDataFromIndex Error"));
}

// Valid line numbers run from 0 to kLineCount - 1.
TEST_F(DialogueScriptTest, TheLastLineIsCountLessOneAndTheCountItselfFails) {
  XC_DialogueScript* pScript = Scene("");
  ASSERT_NE(pScript, nullptr);
  XC_String stringDialogue = "-";
  EXPECT_EQ(pScript->GetDialogueFromLineNum(kLineCount - 1, stringDialogue), S_OK);
  EXPECT_EQ(stringDialogue, "Hello");
  EXPECT_EQ(pScript->GetDialogueFromLineNum(kLineCount, stringDialogue), E_FAIL);
  EXPECT_EQ(stringDialogue, "Hello") << "a failed read leaves the string";
}

// The team word comes from the high word of the ID, and the number is padded to four digits. For
// 0x30000 and 1000 this gives "Enemy1" + "1000" = "Enemy11000". An unknown team such as 0x60000
// gives the digits alone and a report naming the manager's source file.
TEST_F(DialogueScriptTest, BattleUnitsAreNamedByTeamWordAndFourDigits) {
  const struct {
    DWORD dwTeamID, dwTeamNumber;
    const char* szName;
  } kCases[] = {{0x10000, 3, "Player0003"}, {0x20000, 12, "Ally0012"},     {0x30000, 1000, "Enemy11000"},
                {0x40000, 7, "Enemy20007"}, {0x50000, 0, "Enemy30000"}, {0x60000, 5, "0005"}};
  // GetBattlePersonName is static, so it needs no scene.
  for (const auto& Case : kCases)
    EXPECT_EQ(XC_DialogueScriptManager::GetBattlePersonName(Case.dwTeamID, Case.dwTeamNumber), Case.szName);
  EXPECT_TRUE(Reported("Code/DialogueScript/XC_DialogueScriptManager.cpp")) << "the confused unit is reported";
}

// The portrait starts as the captain's face, and dwPerson 1 swaps in the merchant's. The absent
// NameA object is reported, but the line still plays.
TEST_F(DialogueScriptTest, DialogueWithASpeakerButNoNameObjectStillBindsThePortraitAndStartsTheLine) {
  const std::string strResources = AniResource("PortraitA", "face\\captain.ant") + StringResource("TalkA");
  Scene(Action("Type = Dialogue;dwPerson = 1;dwTalk = 3"), strResources);
  EXPECT_EQ(AnimationOf(Object<XC_RenderAnimation>("PortraitA")), "face\\merchant.ant");
  EXPECT_EQ(Works(), 1u);
  EXPECT_TRUE(Reported("NameA")) << "the lookup names the missing object";
}

// With no dwPerson the action touches neither the name nor the portrait, which keeps the sailor
// face from TalkBox.
TEST_F(DialogueScriptTest, DialogueWithOnlyALineLeavesNameAndPortraitAsTheyWere) {
  Scene(Action("Type = Dialogue;dwTalk = 3"));
  EXPECT_EQ(Object<XC_RenderString>("NameA")->GetWordCount(), 0u);
  EXPECT_EQ(AnimationOf(Object<XC_RenderAnimation>("PortraitA")), "face\\sailor.ant");
  EXPECT_EQ(Object<XC_RenderString>("TalkA")->GetWordCount(), 5u);
  EXPECT_EQ(Works(), 1u);
}

// Unlike Dialogue, Talk with a speaker stops when the name object is missing: no work starts, the
// talk string stays empty, and the event reports its failure.
TEST_F(DialogueScriptTest, TalkWithASpeakerButNoNameObjectFailsAndShowsNoLine) {
  const std::string strResources = StringResource("TalkA") + AniResource("FrameA");
  Scene(Action("Type = Talk;dwPersonIdx = 0;dwTalk = 3"), strResources);
  EXPECT_EQ(Works(), 0u);
  EXPECT_EQ(Object<XC_RenderString>("TalkA")->GetWordCount(), 0u);
  EXPECT_TRUE(Reported("( pRS_Name ) failed"));
  EXPECT_TRUE(Reported("DoEvent"));
}

// Talk writes the name ("Ann", three words) before it looks up the talk object, so the name
// survives the failure.
TEST_F(DialogueScriptTest, AnObjectOfTheWrongClassCountsAsMissing) {
  // The talk object is a picture here.
  const std::string strResources = StringResource("NameA") + AniResource("TalkA");
  Scene(Action("Type = Talk;dwPersonIdx = 0;dwTalk = 3"), strResources);
  EXPECT_EQ(Works(), 0u);
  EXPECT_EQ(Object<XC_RenderString>("NameA")->GetWordCount(), 3u) << "the name set before the failure stays";
  EXPECT_TRUE(Reported("( pRS_Talk ) failed"));
}

// Both actions run in order in one [Init]. Dialogue clamps expression 9 to the last page, 2, and
// SetExpression sets FaceA to page 1.
TEST_F(DialogueScriptTest, AnExpressionPastTheLastPageShowsTheLastPage) {
  Scene(Action("Type = Dialogue;dwExpression = 9") + Action("Type = SetExpression;dwExpression = 1", "", "[Face]"));
  EXPECT_EQ(Object<XC_RenderAnimation>("PortraitA")->GetCurrentPage(), 2u) << "the sample's faces have three pages";
  EXPECT_EQ(Object<XC_RenderAnimation>("FaceA")->GetCurrentPage(), 1u);
}

// No dwPersonIdx means speaker 0, so the sailor face replaces the captain's.
TEST_F(DialogueScriptTest, SetFaceWithoutASpeakerShowsSpeakerZero) {
  Scene(Action("Type = SetFace"), AniResource("FaceA", "face\\captain.ant"));
  EXPECT_EQ(AnimationOf(Object<XC_RenderAnimation>("FaceA")), "face\\sailor.ant");
}

// Target B picks the objects with suffix B. The name gets Bob in the speaker colour, dwPage sets
// FrameB's page, and speaker 2 gives the captain's face, while every A object keeps its starting
// state.
TEST_F(DialogueScriptTest, TargetBDrivesTheSecondTalkBoxAndLeavesTheFirst) {
  Scene(Action("Type = Talk;Target = B;dwPersonIdx = 1;dwPage = 1;dwTalk = 3") +
            Action("Type = SetFace;Target = B;dwPersonIdx = 2", "", "[Face]") +
            Action("Type = SetExpression;Target = B;dwExpression = 1", "", "[Look]"),
        TalkBox("A") + TalkBox("B"));
  auto* pNameB = Object<XC_RenderString>("NameB");
  EXPECT_EQ(WidgetTest::TextOf(pNameB), "Bob");
  EXPECT_EQ(pNameB->GetColor(), kSpeakerColor);
  EXPECT_EQ(Object<XC_RenderAnimation>("FrameB")->GetCurrentPage(), 1u);
  EXPECT_EQ(Object<XC_RenderString>("TalkB")->GetWordCount(), 5u);
  EXPECT_EQ(AnimationOf(Object<XC_RenderAnimation>("FaceB")), "face\\captain.ant");
  EXPECT_EQ(Object<XC_RenderAnimation>("FaceB")->GetCurrentPage(), 1u);
  EXPECT_EQ(Object<XC_RenderString>("NameA")->GetWordCount(), 0u);
  EXPECT_EQ(Object<XC_RenderString>("TalkA")->GetWordCount(), 0u);
  EXPECT_EQ(Object<XC_RenderAnimation>("FrameA")->GetCurrentPage(), 0u);
  EXPECT_EQ(AnimationOf(Object<XC_RenderAnimation>("FaceA")), "face\\sailor.ant");
}

// The children are gated by dwConditionOfStart. Row 2 runs [Two] (merchant on FaceB) and then
// [After], which has no condition (captain on FaceB), so the captain's face shows last. [One],
// aimed at C, never runs.
TEST_F(DialogueScriptTest, ChoosingRowTwoRunsTheChildrenOfConditionTwoThenThoseOfZero) {
  const std::string strChildren = Action("dwConditionOfStart = 1;Type = SetFace;Target = C;dwPersonIdx = 1", "", "[One]") +
                                  Action("dwConditionOfStart = 2;Type = SetFace;Target = B;dwPersonIdx = 1", "", "[Two]") +
                                  Action("Type = SetFace;Target = B;dwPersonIdx = 2", "", "[After]");
  Scene(Action("Type = Option;dwTalk = 2;dwItemCoun = 3", strChildren), TalkBox("A") + TalkBox("B") + TalkBox("C"));
  auto* pTalk = Object<XC_RenderString>("TalkA");
  EXPECT_EQ(WidgetTest::TextOf(pTalk), "AABBCC") << "the rows are shown at once";
  EXPECT_EQ(pTalk->GetWordCount(), 8u) << "with their two line feeds";
  EXPECT_EQ(Works(), 1u);
  // The middle of the second row of the string at (-200, 100).
  PointAt(400.0f - 200.0f + 50.0f, 300.0f - 100.0f + 23.0f + 11.0f);
  PressLeft();
  EXPECT_EQ(Works(), 0u);
  EXPECT_EQ(AnimationOf(Object<XC_RenderAnimation>("FaceB")), "face\\captain.ant") << "condition 0 ran last";
  EXPECT_EQ(AnimationOf(Object<XC_RenderAnimation>("FaceC")), "face\\sailor.ant") << "row 1 was not chosen";
}

// PersonToFloor acts only when both Object and dwFloorIdx are given. With both keys it searches
// for a battle unit, finds none for "TalkA", and fails the event.
TEST_F(DialogueScriptTest, PersonToFloorNeedsBothKeysAndFindsNoUnitOutsideABattle) {
  Scene(Action("Type = PersonToFloor;Object = Player0003"));
  EXPECT_FALSE(Reported("DoEvent")) << "with only the object it does nothing";
  Scene(Action("Type = PersonToFloor;Object = TalkA;dwFloorIdx = 4"));
  EXPECT_TRUE(Reported("PersonToFloor Error , can't find person \"TalkA\"")) << m_Log.Text();
  EXPECT_TRUE(Reported("DoEvent"));
  EXPECT_EQ(Works(), 0u);
}
