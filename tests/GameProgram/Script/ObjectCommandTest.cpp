// The commands that act on a script's objects at once: script texts, showing, a person's facing and
// node links, each with its failure report.
#include <gtest/gtest.h>

#include "tests/GameProgram/Script/CommandScriptSupport.h"

using namespace ScriptTest;

namespace {

// The script the tests below run. [Init] holds five actions that act at once: [Lines] sets Plate's
// x to 5, skips the lowercase "set" leaf, fails on Bogus and then adds 1, which gives 6. [Joined]
// builds one text from SetEx0 to SetEx2, "RenderNode SetPositionY 7" after #Parameter Height is
// evaluated; SetEx3 is absent, so SetEx4 is never read. [NoParts] has no parts at all. [Hide] and
// [Detach] undo [Init]'s show and link, and each [Failures] action breaks a different lookup.
const char* const g_szObjectScript = R"([Main]
{
 [Parameter]
 {
  Height = 7
 }
 [Resource]
 {
  [P]
  {
   Type = probe
   Name = Plate
  }
  [Q]
  {
   Type = probe
   Name = Cup
  }
 }
 [ActionList]
 {
  [Init]
  {
   [Lines]
   {
    Type = SetRenderObj
    Object = Plate
    Set = RenderNode SetPositionX 5
    set = RenderNode MoveX 100
    Set = RenderNode Bogus 1
    Set = RenderNode MoveX 1
    [AfterLines]
    {
     Type = SetShow
     Object = Plate
     bShow = TRUE
    }
   }
   [Joined]
   {
    Type = SetRenderObjEx
    Object = Cup
    SetEx0 = RenderNode
    SetEx1 = SetPositionY
    SetEx2 = #Parameter Height
    SetEx4 = RenderNode MoveY 100
   }
   [NoParts]
   {
    Type = SetRenderObjEx
    Object = Cup
    [AfterNoParts]
    {
     Type = SetShow
     Object = Cup
     bShow = TRUE
    }
   }
   [Turn]
   {
    Type = PersonLookAtPosition
    Object = Hero
    xyzTarget = 3 , 0 , 1
   }
   [Link]
   {
    Type = SetNodeLink
    Parent = Plate
    Child = Cup
   }
  }
  [Hide]
  {
   [HideCup]
   {
    Type = SetShow
    Object = Cup
   }
  }
  [Detach]
  {
   [DetachCup]
   {
    Type = SetNodeLink
    Parent = NULL
    Child = Cup
   }
  }
  [Failures]
  {
   [NoObject]
   {
    Type = SetRenderObj
    Object = Nobody
    [Skipped]
    {
     Type = SetShow
     Object = Cup
     bShow = TRUE
    }
   }
   [NoObjectEx]
   {
    Type = SetRenderObjEx
    Object = Nobody
   }
   [NotAPerson]
   {
    Type = PersonLookAtPosition
    Object = Plate
   }
   [EmptyParent]
   {
    Type = SetNodeLink
    Child = Cup
   }
   [NoChild]
   {
    Type = SetNodeLink
    Parent = Plate
    Child = Nobody
   }
   [Loop]
   {
    Type = SetNodeLink
    Parent = Cup
    Child = Plate
   }
  }
 }
}
)";

// Loads the script once per test and holds its Plate and Cup. The ASSERTs in SetUp end the test
// before its body runs when a lookup fails, so the tests can use the pointers without checks.
class ObjectCommandTest : public CommandScriptFixture {
protected:
  void SetUp() override {
    // The file holds one top node, [Main], so index 0 is the only script.
    m_pScript = LoadScripts("object.txt", g_szObjectScript)->GetScript(0);
    ASSERT_NE(m_pScript, nullptr);
    // [Turn] and the facing check name Hero, who is not in the script's [Resource], so the fixture
    // adds him to the script here.
    m_pHero = AddPerson(m_pScript, "Hero");
    m_pPlate = m_pScript->GetScriptResource()->FindRenderObj("Plate");
    m_pCup = m_pScript->GetScriptResource()->FindRenderObj("Cup");
    ASSERT_NE(m_pPlate, nullptr);
    ASSERT_NE(m_pCup, nullptr);
  }

  XC_Script* m_pScript = nullptr;
  XC_Person* m_pHero = nullptr;
  XC_RenderingObject* m_pPlate = nullptr;
  XC_RenderingObject* m_pCup = nullptr;
};

TEST_F(ObjectCommandTest, EachCommandActsAtOnceAndItsChildrenFollow) {
  // RunScript starts [Init]; all of its actions and their children run during this call.
  ASSERT_EQ(m_pScript->RunScript(), S_OK);
  EXPECT_EQ(m_pScript->GetWorkCount(), 0u) << "no command builds a work";

  EXPECT_EQ(m_pPlate->GetLocalPosition(), D3DXVECTOR3(6.0f, 0.0f, 0.0f))
      << "the \"Set\" lines run in node order, a failing one is skipped and \"set\" is not one";
  // This report comes from the "RenderNode Bogus 1" line; the lines after it still run.
  EXPECT_TRUE(Reported("( pRenderObj->AnalyzeScript( pTLeafSet->GetStr() ) ) failed , hr = 80004005 "));
  EXPECT_TRUE(m_pPlate->IsShow());

  EXPECT_EQ(m_pCup->GetLocalPosition(), D3DXVECTOR3(0.0f, 7.0f, 0.0f)) << "parts up to the first gap, evaluated";
  // The empty text here belongs to [NoParts], whose SetEx leaves are all missing.
  EXPECT_TRUE(Reported("XC_RenderingObject::AnalyzeScript ERROR , szScript =  "));
  EXPECT_TRUE(Reported("( pRenderObj->AnalyzeScript( strScript.c_str() ) ) failed , hr = 80004005 "));
  EXPECT_TRUE(m_pCup->IsShow()) << "an empty text fails, and the action still counts as done";

  EXPECT_EQ(m_pHero->GetDirection(), 1u) << "the point lies farther along +x";

  EXPECT_EQ(m_pCup->GetParent(), m_pPlate);
  // Plate has no rotation or scale, so Cup's world place is Plate's (6, 0, 0) plus Cup's local (0,
  // 7, 0).
  EXPECT_EQ(*m_pCup->GetWorldPositionPtr(), D3DXVECTOR3(6.0f, 7.0f, 0.0f)) << "the local place stays, the world one moves";

  m_pScript->RunEventByName("[Hide]");
  EXPECT_FALSE(m_pCup->IsShow()) << "no \"bShow\" hides";
  m_pScript->RunEventByName("[Detach]");
  EXPECT_EQ(m_pCup->GetParent(), nullptr);
  // With no parent, Cup's world place equals its local (0, 7, 0) again.
  EXPECT_EQ(*m_pCup->GetWorldPositionPtr(), D3DXVECTOR3(0.0f, 7.0f, 0.0f));
}

TEST_F(ObjectCommandTest, AFailedLookupReportsChangesNothingAndSkipsTheChildren) {
  // Cup hangs under Plate before the run, so [Loop] (Parent Cup, Child Plate) would close a cycle.
  m_pCup->SetParent(m_pPlate);
  // [EmptyParent] has no Parent leaf, so its node lookup reports an empty name; the other lookups
  // report the missing name, Nobody.
  m_pScript->RunEventByName("[Failures]");
  ExpectReported({
      "找不到資源 名稱 Nobody ",
      "( pRenderObj ) failed \r\nScript SetShow Error , Can't Find Object",
      "\"[Main]\" DoEvent \"[root] [Main] [ActionList] [Failures] [NoObject] \" error",
      "\"[Main]\" DoEvent \"[root] [Main] [ActionList] [Failures] [NoObjectEx] \" error",
      "( pPerson ) failed",
      "找不到繪圖節點 名稱  ",
      "( pRN_Parent ) failed",
      "找不到繪圖節點 名稱 Nobody ",
      "( pRN_Child ) failed",
      "\"[Main]\" DoEvent \"[root] [Main] [ActionList] [Failures] [Loop] \" error",
  });
  // Cup is shown only by [Skipped], which sits under the failed [NoObject].
  EXPECT_FALSE(m_pCup->IsShow()) << "the failed action's children do not start";
  EXPECT_EQ(m_pCup->GetParent(), m_pPlate);
  EXPECT_EQ(m_pPlate->GetParent(), m_pScript->GetRenderObjManager()) << "no node hangs under its own child";
}

}  // namespace
