// The commands that steer scripts: finishing and clearing works, messages, parameters and the
// branch, game-time speed and real-time objects, and a cloned person run by a new script.
#include <gtest/gtest.h>

#include <string>

#include "GameProgram/SpriteWork/XC_ScriptWork.h"
#include "tests/GameProgram/Script/CommandScriptSupport.h"

using namespace ScriptTest;

namespace {

// The script [A] holds one event per command group; [B] and a second [A] only answer [Go].
const char* const g_szControlScript = R"([A]
{
 [Parameter]
 {
  Count = 1
 }
 [Resource]
 {
  [P]
  {
   Type = probe
   Name = Plate
  }
 }
 [ActionList]
 {
  [Go]
  {
   [Wait]
   {
    Type = Nothing
    fWorkTime = 1
   }
  }
  [Finish]
  {
   [Long]
   {
    Type = Nothing
    WorkName = Walk1
    fWorkTime = 100
    [AfterLong]
    {
     Type = Nothing
     fWorkTime = 100
    }
   }
   [Other]
   {
    Type = Nothing
    fWorkTime = 100
   }
   [FinishNone]
   {
    Type = FinishWork
    WorkName = [Long]
   }
   [Finish]
   {
    Type = FinishWork
    WorkName = Walk1
   }
  }
  [ClearOnEnd]
  {
   [Long]
   {
    Type = Nothing
    fWorkTime = 100
    [NeverAfterLong]
    {
     Type = Nothing
    }
   }
   [Short]
   {
    Type = Nothing
    fWorkTime = 0.5
    [Stop]
    {
     Type = ClearAllWork
    }
    [AfterStop]
    {
     Type = Nothing
     fWorkTime = 5
    }
   }
  }
  [ClearInStep]
  {
   [Long]
   {
    Type = Nothing
    fWorkTime = 100
    [NeverAfterLong]
    {
     Type = Nothing
    }
   }
   [Loop]
   {
    Type = While
    dwCount = 4
    dwMsg = 10
    bIncrease = TRUE
    fWorkTime = 3
    [Stop]
    {
     Type = ClearAllWork
     dwConditionOfStart = 11
    }
    [NeverOn12]
    {
     Type = Nothing
     dwConditionOfStart = 12
    }
    [NeverAfterLoop]
    {
     Type = Nothing
    }
   }
  }
  [Send]
  {
   [ToThis]
   {
    Type = SendMessage
    Target = This
    Action = [Go]
   }
   [ToB]
   {
    Type = SendMessage
    Target = [B]
    Action = [Go]
   }
   [ToOwnName]
   {
    Type = SendMessage
    Target = [A]
    Action = [Go]
   }
   [ToNobody]
   {
    Type = SendMessage
    Target = [Nobody]
    Action = [Go]
   }
  }
  [Branch]
  {
   [Store]
   {
    Type = SetParameter
    ParameterName = Count
    ParameterData = #add #Parameter Count 1
   }
   [If]
   {
    Type = If
    bExpression = == #Parameter Count 11
    [Else]
    {
     Type = Nothing
     dwConditionOfStart = 2
    }
    [After]
    {
     Type = Nothing
    }
    [Then]
    {
     Type = Nothing
     dwConditionOfStart = 1
    }
   }
   [NoExpression]
   {
    Type = If
    [Then]
    {
     Type = Nothing
     dwConditionOfStart = 1
    }
    [Else]
    {
     Type = Nothing
     dwConditionOfStart = 2
    }
   }
   [BadExpression]
   {
    Type = If
    bExpression = == #Parameter Missing
    [Else]
    {
     Type = Nothing
     dwConditionOfStart = 2
    }
   }
  }
  [Time]
  {
   [Half]
   {
    Type = SetTimeElapseSpeed
    fElapseSpeed = 0.5
   }
   [Real]
   {
    Type = SetTimerObj
    Object = Hero
    bUseRealTime = TRUE
   }
   [NotATimer]
   {
    Type = SetTimerObj
    Object = Plate
    [AfterNotATimer]
    {
     Type = SetShow
     Object = Plate
     bShow = TRUE
    }
   }
   [NoObject]
   {
    Type = SetTimerObj
    Object = Nobody
   }
  }
  [Stop]
  {
   [Still]
   {
    Type = SetTimeElapseSpeed
   }
   [Wait]
   {
    Type = Nothing
    fWorkTime = 1
   }
  }
  [Clone]
  {
   [Clone]
   {
    Type = CallHumanCloningScript
    CopyPerson = Hero
    ScriptFile = walk.txt
    ScriptName = [Copy]
    xyzPosition = 1 , 0 , 2
    xyzScale = 2 , 2 , 2
    [Done]
    {
     Type = Nothing
     fWorkTime = 100
    }
   }
   [Apart]
   {
    Type = CallHumanCloningScript
    CopyPerson = Hero
    ScriptFile = walk.txt
    bNodeLink = FALSE
   }
   [NotAPerson]
   {
    Type = CallHumanCloningScript
    CopyPerson = Plate
    ScriptFile = walk.txt
   }
   [NoFile]
   {
    Type = CallHumanCloningScript
    CopyPerson = Hero
    ScriptFile = none.txt
   }
   [NoScripts]
   {
    Type = CallHumanCloningScript
    CopyPerson = Hero
    ScriptFile = empty.txt
   }
  }
 }
}
[B]
{
 [ActionList]
 {
  [Go]
  {
   [Wait]
   {
    Type = Nothing
    fWorkTime = 1
   }
  }
 }
}
[A]
{
 [ActionList]
 {
  [Go]
  {
   [Wait]
   {
    Type = Nothing
    fWorkTime = 1
   }
  }
 }
}
)";

// The nested script of the clones: it shows its copy and waits a second.
const char* const g_szWalkScript = R"([Walker]
{
 [ActionList]
 {
  [Init]
  {
   [Show]
   {
    Type = SetShow
    Object = Person
    bShow = TRUE
   }
   [Pause]
   {
    Type = Nothing
    fWorkTime = 1
   }
  }
 }
}
)";

// The trace line of an action of script [A].
std::string TraceLineOfA(const std::string& strPath, const char* szWord) {
  // Joins the fixed prefix of script [A], the path of child node names under [ActionList], a run
  // of spaces, the word and CRLF. For example, ("[Go] [Wait]", "Begin") gives the [Go] [Wait] line
  // ending in "Begin\r\n", so a match needs the exact path and word.
  return "[root] [A] [ActionList] " + strPath + "      " + szWord + "\r\n";
}

// Each test starts from the first [A] of g_szControlScript with a person "Hero" added, runs one
// event by name and then checks works, reports or the trace.
class ControlCommandTest : public CommandScriptFixture {
protected:
  void SetUp() override {
    // Called before the scripts load; the tests later read the trace under "control.txt.sdi".
    TraceInto("");
    // The text holds [A], [B] and a second [A], which the Send test reaches as scripts 0, 1 and 2
    // of m_Set.
    m_pScript = LoadScripts("control.txt", g_szControlScript)->GetScript(0);
    ASSERT_NE(m_pScript, nullptr);
    // Hero is the person the [Time] and [Clone] events name as Object and CopyPerson.
    m_pHero = AddPerson(m_pScript, "Hero");
  }
  // A work is found by its WorkName when the node gives one (Walk1), otherwise by its node name.
  XC_SpriteWorkBase* FindWork(const char* szName) { return m_pScript->GetSprite()->FindWork(szName); }
  // Used with EXPECT_TRUE to show an action began or ended, and with EXPECT_FALSE to show it never
  // did.
  bool Traced(const std::string& strPath, const char* szWord) {
    return Trace("control.txt.sdi").find(TraceLineOfA(strPath, szWord)) != std::string::npos;
  }

  XC_Script* m_pScript = nullptr;
  XC_Person* m_pHero = nullptr;
};

// [Finish] starts [Long] (named Walk1) and [Other], each lasting 100 s. [FinishNone] names
// "[Long]", which is no work's name, so it ends nothing. The count of 2 shows both FinishWork
// actions are already gone while their target still runs.
TEST_F(ControlCommandTest, FinishWorkEndsOnlyTheWorksOfThatNameAtTheNextStep) {
  m_pScript->RunEventByName("[Finish]");
  EXPECT_NE(FindWork("Walk1"), nullptr);
  EXPECT_NE(FindWork("[Other]"), nullptr);
  EXPECT_EQ(m_pScript->GetWorkCount(), 2u) << "the node's own name is not the work's";

  // One short frame is enough: Walk1 is removed with its end message, so its child [AfterLong]
  // starts, while [Other] of equal length stays.
  Frame(0.01f);
  EXPECT_EQ(FindWork("Walk1"), nullptr);
  EXPECT_NE(FindWork("[AfterLong]"), nullptr) << "it ended with its end message";
  EXPECT_NE(FindWork("[Other]"), nullptr);
}

// [ClearOnEnd] clears when [Short] ends after 0.5 s; [ClearInStep] clears from inside a While
// loop, where [Stop] starts on condition 11. 500 frames of 0.02 s make 10 s, past every time
// except the 100 s works, so any work left would still be counted.
TEST_F(ControlCommandTest, ClearAllWorkDropsEveryWorkWithoutEndMessages) {
  for (const char* szEvent : {"[ClearOnEnd]", "[ClearInStep]"}) {
    SCOPED_TRACE(szEvent);
    m_pScript->RunEventByName(szEvent);
    for (int nFrame = 0; nFrame < 500; ++nFrame) Frame(0.02f);
    // A trace path is the event name, a space, then the child names.
    const std::string strEvent = std::string(szEvent) + " ";
    EXPECT_FALSE(Traced(strEvent + "[Long] [NeverAfterLong]", "Begin"));
    // [ClearOnEnd] has no [Loop], so for that event these two checks hold without the clear.
    EXPECT_FALSE(Traced(strEvent + "[Loop] [NeverOn12]", "Begin"));
    EXPECT_FALSE(Traced(strEvent + "[Loop] [NeverAfterLoop]", "Begin"));
    // The cleared [Long] never writes End: clearing sends no end message, unlike FinishWork.
    EXPECT_FALSE(Traced(strEvent + "[Long]", "End"));
    EXPECT_EQ(m_pScript->GetWorkCount(), 0u);
  }
  // [AfterStop] starts after [Stop] as a child of [Short] and still runs its 5 s to End, so the
  // clear removes only the works present when it runs.
  EXPECT_TRUE(Traced("[ClearOnEnd] [Short] [AfterStop]", "End")) << "a work started after the clear runs on";
  EXPECT_TRUE(Traced("[ClearInStep] [Loop] [Stop]", "End"));
}

// [ToThis] and [ToOwnName] each start [Go] in this script at once, making 2 works. [ToB] starts
// one in [B]. The second script named [A] gets nothing, and [ToNobody] is not reported as a
// DoEvent failure.
TEST_F(ControlCommandTest, SendMessageRunsTheEventHereAtOnceOrInEveryScriptOfTheTarget) {
  m_pScript->RunEventByName("[Send]");
  EXPECT_EQ(m_Set.GetScript(0)->GetWorkCount(), 2u) << "\"This\" and its own name run here only";
  EXPECT_EQ(m_Set.GetScript(1)->GetWorkCount(), 1u);
  EXPECT_EQ(m_Set.GetScript(2)->GetWorkCount(), 0u) << "another script of the sender's name is not reached";
  EXPECT_FALSE(Reported("DoEvent")) << "a target nobody has is no failure";
}

// [Store] replaces Count, then [If] tests it. [Then] (condition 1) runs, [Else] (condition 2) does
// not, and [After], which has no condition, runs only after [If] ends, although it stands before
// [Then] in the script.
TEST_F(ControlCommandTest, IfRunsTheChosenBranchThenTheChildrenOfCondition0) {
  m_pScript->RunEventByName("[Branch]");
  const char* szCount = nullptr;
  ASSERT_EQ(m_pScript->GetScriptParameter()->GetParameter("Count", &szCount), S_OK);
  // "#add #Parameter Count 1" with Count "1" joins the texts into "11" rather than summing to 2.
  // The If then reads 11 as a number, so its expression is true.
  EXPECT_STREQ(szCount, "11") << "the stored text was computed and replaced the old one";

  const std::string strTrace = Trace("control.txt.sdi");
  // The whole sequence must appear as one block in this order.
  const std::string strIf = TraceLineOfA("[Branch] [If]", "Begin") + TraceLineOfA("[Branch] [If] [Then]", "Begin") +
                            TraceLineOfA("[Branch] [If] [Then]", "End") + TraceLineOfA("[Branch] [If]", "End") +
                            TraceLineOfA("[Branch] [If] [After]", "Begin") +
                            TraceLineOfA("[Branch] [If] [After]", "End");
  EXPECT_NE(strTrace.find(strIf), std::string::npos) << strTrace;
  EXPECT_FALSE(Traced("[Branch] [If] [Else]", "Begin"));
  // [NoExpression] has no bExpression, so only its condition-2 child runs.
  EXPECT_TRUE(Traced("[Branch] [NoExpression] [Else]", "End")) << "no expression is FALSE";
  EXPECT_FALSE(Traced("[Branch] [NoExpression] [Then]", "Begin"));
  // "== #Parameter Missing" lacks its second operand. The expression fails, is reported under the
  // node name and leaf name, and is taken as FALSE.
  EXPECT_TRUE(Traced("[Branch] [BadExpression] [Else]", "End")) << "a failing expression is FALSE";
  EXPECT_TRUE(Reported("GetParameter Error , TextNodeName = [BadExpression] , szParameterName = bExpression"));
}

// [Half] halves the manager's time scale and [Real] puts Hero on real time. [NotATimer] fails on
// Plate, and [NoObject] fails on a missing resource; the four listed reports are expected.
TEST_F(ControlCommandTest, GameTimeSlowsAndStopsWhileARealTimeObjectKeepsItsPace) {
  // Hero is started so it runs its own clock, which is measured after game time stops.
  m_pHero->Start();
  m_pScript->RunEventByName("[Time]");
  EXPECT_FLOAT_EQ(m_Manager.GetTimeScale(), 0.5f);
  EXPECT_FALSE(m_pHero->GetUseTimeScale());
  ExpectReported({"SetTimerObj Error , Plate , 不是Timer物件 , ", "找不到資源 名稱 Nobody ",
                  "( pRenderObj ) failed \r\nScript SetShow Error , Can't Find Object",
                  "\"[A]\" DoEvent \"[root] [A] [ActionList] [Time] [NoObject] \" error"});
  // The failed SetTimerObj on Plate still finishes, so its child [AfterNotATimer] shows the plate.
  EXPECT_TRUE(m_pScript->GetScriptResource()->FindRenderObj("Plate")->IsShow()) << "a non-timer still counts as done";

  m_pScript->RunEventByName("[Stop]");
  EXPECT_FLOAT_EQ(m_Manager.GetTimeScale(), 0.0f) << "no \"fElapseSpeed\" is 0";
  // 1000 frames of 0.02 s make 20 s. At scale 0 the 1 s [Wait] never ends, while Hero on real time
  // advances the full 20 s.
  const float fHeroTime = m_pHero->GetTime();
  for (int nFrame = 0; nFrame < 1000; ++nFrame) Frame(0.02f);
  EXPECT_NE(FindWork("[Wait]"), nullptr) << "scaled time stands still";
  EXPECT_NEAR(m_pHero->GetTime() - fHeroTime, 20.0f, 0.01f);
}

// [Clone] copies Hero into a new script [Copy] from walk.txt, at (1, 0, 2) with scale 2. [Apart]
// sets bNodeLink FALSE, and [NotAPerson], [NoFile] and [NoScripts] must fail.
TEST_F(ControlCommandTest, CallHumanCloningScriptRunsANewScriptAroundACopyOfThePerson) {
  WriteScript("walk.txt", g_szWalkScript);
  // empty.txt holds a leaf but no script node, which is the [NoScripts] case.
  WriteScript("empty.txt", "Leaf = 1\r\n");
  // The collection sits at x = 10, so the copy's world place is (10 + 1, 0, 0 + 2) = (11, 0, 2).
  m_pScript->GetRenderObjManager()->SetPosition(10.0f, 0.0f, 0.0f);
  m_pScript->RunEventByName("[Clone]");

  // The clone's work is an XC_ScriptWork named after its node and holds the new script.
  auto* pClone = dynamic_cast<XC_ScriptWork*>(FindWork("[Clone]"));
  ASSERT_NE(pClone, nullptr);
  XC_Script* pCopyScript = pClone->GetScriptObj();
  EXPECT_STREQ(pCopyScript->GetName(), "[Copy]");
  // xyzPosition becomes the new script's local position.
  EXPECT_EQ(pCopyScript->GetRenderObjManager()->GetLocalPosition(), D3DXVECTOR3(1.0f, 0.0f, 2.0f));
  ASSERT_EQ(pCopyScript->GetRenderObjManager()->GetRenderingObjectCount(), 1u);
  auto* pCopy = dynamic_cast<XC_Person*>(pCopyScript->GetScriptResource()->FindRenderObj("Person"));
  ASSERT_NE(pCopy, nullptr);
  EXPECT_EQ(pCopy, pCopyScript->GetRenderObjManager()->GetRenderingObject(0));
  EXPECT_NE(pCopy, m_pHero);
  EXPECT_STREQ(pCopy->GetName(), "Person");
  EXPECT_STREQ(pCopy->GetPersonName(), "hero");
  EXPECT_EQ(pCopy->GetPose(), 0u);
  EXPECT_TRUE(pCopy->IsShow()) << "the new script reaches its copy as \"Person\"";
  // The copy has no parent, so its local position is the world place computed from the collection
  // and xyzPosition.
  EXPECT_EQ(pCopy->GetParent(), nullptr);
  EXPECT_EQ(pCopy->GetLocalPosition(), D3DXVECTOR3(11.0f, 0.0f, 2.0f)) << "the collection's world place";
  EXPECT_EQ(pCopy->GetLocalScale(), D3DXVECTOR3(2.0f, 2.0f, 2.0f));

  // With bNodeLink FALSE the new set's render node has no parent; [Clone], which omits it, hangs
  // under this script's node.
  auto* pApart = dynamic_cast<XC_ScriptWork*>(FindWork("[Apart]"));
  ASSERT_NE(pApart, nullptr);
  EXPECT_EQ(pApart->GetScriptSet()->GetRenderNode()->GetParent(), nullptr);
  EXPECT_EQ(pClone->GetScriptSet()->GetRenderNode()->GetParent(), m_pScript->GetRenderNode())
      << "no \"bNodeLink\" links the new scripts";
  // Only [Clone] and [Apart] remain; the three failing calls leave no work.
  EXPECT_EQ(m_pScript->GetWorkCount(), 2u);
  for (const char* szFailed : {"[NotAPerson]", "[NoFile]", "[NoScripts]"}) {
    EXPECT_TRUE(Reported(std::string("\"[A]\" DoEvent \"[root] [A] [ActionList] [Clone] ") + szFailed + " \" error"))
        << szFailed;
  }

  m_pScript->GetRenderObjManager()->SetPosition(50.0f, 0.0f, 0.0f);
  // 60 frames of 0.02 s make 1.2 s, past the 1 s [Pause] of the walk script. The new script ends,
  // its work ends with it, and the child [Done] starts.
  for (int nFrame = 0; nFrame < 60; ++nFrame) Frame(0.02f);
  EXPECT_EQ(FindWork("[Clone]"), nullptr) << "the work ends with its script";
  EXPECT_NE(FindWork("[Done]"), nullptr);
}

}  // namespace
