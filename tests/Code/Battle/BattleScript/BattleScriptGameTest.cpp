// Per-person battle scripts and their manager in the real game: the branch cut at load, the values
// the manager publishes, the run order, and the shows running to their end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/JumpString/XC_JumpStringManager.h"
#include "Code/XC_Game.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_TimerManager.h"
#include "GameProgram/Scene/XC_Floorer.h"
#include "tests/Code/Battle/BattleScript/BattleScriptFixture.h"

namespace {

// Two templates: one with every branch and a hit list, one with a hit but no dodge branch, no
// death-with-body branch and a dodge list.  A label string stands beside the unit.
constexpr const char* kTemplates = R"(
[Full]
{
	[Resource]
	{
		[Label]
		{
			Type = string
			Name = Label
			Data = A
		}
	}
	[ActionList]
	{
		[Init]
		{
			[A]
			{
				Type = SetPose
				Object = Label
				Pose = Hurt
			}
		}
		[Hit]
		{
			[HitHit]
			{
				[Flinch]
				{
					Type = SetPose
					Object = Person
					Pose = Hurt
				}
			}
			[HitDodge]
			{
				[Sidestep]
				{
					Type = Nothing
				}
			}
		}
		[Result]
		{
			[ResultLive]
			{
				[Stand]
				{
					Type = Nothing
				}
			}
			[ResultDieNoBody]
			{
				[Fade]
				{
					Type = Nothing
				}
			}
		}
		[Tail]
		{
		}
	}
	[ActionList_Hit]
	{
		[Init]
		{
			[Swing]
			{
				Type = Nothing
			}
		}
		[Hit]
		{
			[HitHit]
			{
				[X]
				{
					Type = Nothing
				}
			}
			[HitDodge]
			{
				[Y]
				{
					Type = Nothing
				}
			}
		}
	}
}
[Partial]
{
	[ActionList]
	{
		[Init]
		{
			[A]
			{
				Type = Nothing
			}
		}
		[Hit]
		{
			[HitHit]
			{
				[Flinch]
				{
					Type = Nothing
				}
			}
		}
		[Result]
		{
			[ResultLive]
			{
				[Stand]
				{
					Type = Nothing
				}
			}
			[ResultDieNoBody]
			{
				[Fade]
				{
					Type = Nothing
				}
			}
		}
	}
	[ActionList_Dodge]
	{
		[Init]
		{
			[Duck]
			{
				Type = Nothing
			}
		}
	}
}
)";

// Each case gives unit 0x30001 a fresh per-person script with the case's kind, hit type and result
// type, loads one template, and compares the action list's shape with the reports logged since the
// case before.
TEST_F(BattleScriptGameTest, TheActionListIsCutToTheUnitsOutcomeAtLoad) {
  // szShape is null for a case whose Load fails before the list is cut; Reports holds text that
  // must appear among the case's new reports.
  static const struct {
    const char* szTemplate;
    DWORD dwKind, dwHitType, dwResultType;
    HRESULT hr;
    const char* szShape;
    std::vector<std::string> Reports;
  } kCases[] = {
      // The hit branch moves last; the hit list then replaces "[Init]" and brings its own "[Hit]" whole.
      {"[Full]", BRP_Passive, 1, BRR_Live, S_OK,
       "[Tail][Result]{[Stand]}[Init]{[Swing]}[Hit]{[HitHit]{[X]}[HitDodge]{[Y]}}", {}},
      // A dodge, no dodge branch: "[Hit]" stays whole.
      {"[Partial]", BRP_Passive, 0, BRR_Live, S_OK, "[Hit]{[HitHit]{[Flinch]}}[Result]{[Stand]}[Init]{[Duck]}", {}},
      // A called unit's dodge: "[Hit]" holds what "[HitDodge]" held, last; "[Result]" is left alone.
      {"[Full]", BRP_Called, 0, BRR_Live, S_OK,
       "[Init]{[A]}[Result]{[ResultLive]{[Stand]}[ResultDieNoBody]{[Fade]}}[Tail][Hit]{[Sidestep]}", {}},
      // An acting unit keeps its "[Result]".
      {"[Full]", BRP_Active, 1, BRR_DieBody, S_OK,
       "[Result]{[ResultLive]{[Stand]}[ResultDieNoBody]{[Fade]}}[Tail][Init]{[Swing]}[Hit]{[HitHit]{[X]}[HitDodge]{[Y]}}",
       {}},
      // A death with a body the template cannot show: both reports, and the template's own list stays.
      {"[Partial]", BRP_Passive, 1, BRR_DieBody, E_FAIL,
       "[Init]{[A]}[Hit]{[HitHit]{[Flinch]}}[Result]{[ResultLive]{[Stand]}[ResultDieNoBody]{[Fade]}}",
       {"( pTNode2 ) failed \r\nCan't Find [ResultDieHaveBody]  from [Partial] -> [ActionList] -> [Hit] ",
        "( pTNode2 ) failed\r\n"}},
      {"[Full]", BRP_Passive, 5, BRR_Live, E_FAIL, nullptr, {"擊中判斷出現意外 dwHitType = 5 "}},
      {"[Full]", BRP_Passive, 1, 7, E_FAIL, nullptr, {"結果判斷出現意外 dwResultType = 7 "}},
  };
  // Everything runs in Run's battle step, once the sample battle has had a few frames.
  Run([&] {
    XC_TextTree Tree;
    ASSERT_EQ(Tree.LoadMem(kTemplates, static_cast<DWORD>(std::strlen(kTemplates))), S_OK);
    XC_ScriptMessageAssigner Assigner;
    // Drops reports made before the cases, so the first case sees only its own.
    NewReports();
    for (const auto& Case : kCases) {
      SCOPED_TRACE(testing::Message() << Case.szTemplate << " kind " << Case.dwKind << " hit " << Case.dwHitType);
      // A new script for each case, so no cut from an earlier case carries over; Fini ends it at
      // the bottom of the loop.
      OpenBattleScript Script;
      ASSERT_EQ(Script.Init(g_pBattleSceneObj->GetEnvironmentOfRender(), &Assigner), S_OK);
      ASSERT_EQ(Script.SetBattleResultPerson(Record(Unit(0x30001), Case.dwKind, Case.dwHitType, Case.dwResultType)), S_OK);
      // Load makes the cut, and returns E_FAIL for a missing death-with-body branch or an unknown
      // hit or result type.
      EXPECT_EQ(Script.Load(Tree.FindChildNode(Case.szTemplate)), Case.hr);
      if (Case.szShape) {
        EXPECT_EQ(Shape(Script.ActionList()), Case.szShape);
      }
      // After a good load, "Person" resolves to the recorded unit and the resources can be
      // prepared.
      if (Case.hr == S_OK) {
        EXPECT_EQ(Script.GetScriptResource()->FindRenderObj("Person"), Unit(0x30001));
        EXPECT_EQ(Script.PrepareResource(), S_OK);
      }
      // NewReports moves its seen position on, so this text covers only this case's Load and
      // PrepareResource.
      const std::string strReports = NewReports();
      for (const std::string& strReport : Case.Reports) EXPECT_NE(strReports.find(strReport), std::string::npos) << strReports;
      // In [Full], "[A]" sets a pose on Label, a string resource and not a unit; only the
      // called-unit case keeps "[Init]{[A]}" with a good load, and its PrepareResource must report
      // that node.
      if (Case.hr == S_OK && std::string(Case.szShape).find("[Init]{[A]}") != std::string::npos &&
          std::string(Case.szTemplate) == "[Full]") {
        // The label is not a person: its pose is reported, the rest still prepared.
        EXPECT_NE(strReports.find("( pPerson ) failed \r\nXC_BattleScript::PreparePersonPose Error , Cant Find Object , pTNode = [A]"),
                  std::string::npos)
            << strReports;
      } else if (Case.hr == S_OK) {
        // Every other good case must log nothing at all.
        EXPECT_EQ(strReports, "");
      }
      Script.Fini();
    }
    // Closing the game ends Run's frame loop once this step is done.
    Close();
  });
}

// Units, the target and the skill level as every script sees them; the run order; the end.
constexpr const char* kSharedFirst = R"(
[BattleScriptSys]
{
	[Parameter]
	{
		dwSkillLevel = 7
		fWait = 0.3
	}
	[ActionList]
	{
		[Init]
		{
		}
	}
}
[Show]
{
	[ActionList]
	{
		[Init]
		{
			[Wait]
			{
				Type = Nothing
				fWorkTime = #Parameter fWait
			}
		}
	}
}
[ActivePerson]
{
	[ActionList]
	{
		[Init]
		{
			[Real]
			{
				Type = Nothing
				fWorkTime = 0.4
				bUseRealTime = TRUE
			}
		}
	}
}
[PassivePerson]
{
	[ActionList]
	{
		[Init]
		{
			[Wait]
			{
				Type = Nothing
				fWorkTime = #Parameter fWait
			}
		}
		[Result]
		{
			[ResultLive]
			{
			}
		}
	}
}
)";

// The second shared file puts [Show] before [BattleScriptSys], has no [PassivePerson] node, and
// defines only fShared.
constexpr const char* kSharedSecond = R"(
[Show]
{
	[ActionList]
	{
		[Init]
		{
		}
	}
}
[BattleScriptSys]
{
	[Parameter]
	{
		fShared = 2
	}
}
[ActivePerson]
{
	[ActionList]
	{
		[Init]
		{
		}
	}
}
)";

// Builds result infos for the manager and reads back the names and shared parameters it publishes.
class BattleScriptManagerTest : public BattleScriptGameTest {
protected:
  // A result of the file: acting units, then struck ones, aimed at cell 13, skill level 3.
  void Fill(XC_BattleResultInfo& Info, const char* szFile, std::vector<int32_t> Active, std::vector<int32_t> Passive) {
    // Acting records go in before struck ones, so the script order below follows that order; each
    // info aims at cell 13 with skill level 3.
    XS_BattleResultMain Main;
    Main.stringScriptName = szFile;
    Main.dwSkillLevel = 3;
    ASSERT_EQ(Info.SetBattleResultMain(Main), S_OK);
    for (int32_t nID : Active) ASSERT_EQ(Info.AddBattleResultPerson(Record(Unit(nID), BRP_Active)), S_OK);
    for (int32_t nID : Passive) ASSERT_EQ(Info.AddBattleResultPerson(Record(Unit(nID), BRP_Passive)), S_OK);
    ASSERT_EQ(Info.SetTargetFloorIndex(13), S_OK);
  }
  // Gives "(none)" when the lookup fails, so a missing value compares as text and no null pointer
  // is read.
  static std::string Parameter(XC_ScriptSet& Set, const char* szName) {
    const char* szData = nullptr;
    return SUCCEEDED(Set.GetScriptParameter()->GetParameter(szName, &szData)) ? szData : "(none)";
  }
  // Same "%f , %f , %f" layout as the manager's published position text, which the comparisons
  // need exactly.
  static std::string Text(const D3DXVECTOR3& v) { return Com_FormatString("%f , %f , %f", v.x, v.y, v.z); }
  // The manager's scripts by node name, in run order.
  std::vector<std::string> Names(XC_ScriptSet& Set) {
    std::vector<std::string> Names;
    for (DWORD i = 0; i < Set.GetScriptCount(); ++i) Names.push_back(Set.GetScript(i)->GetName());
    return Names;
  }
};

// Loads kSharedFirst for two acting and three struck units, checks what the manager publishes,
// then runs every script to its end at a slowed game clock.
TEST_F(BattleScriptManagerTest, TheManagerPublishesTheUnitsAndRunsEveryScriptToItsEnd) {
  XC_BattleScriptManager Manager;
  Run([&] {
    // The file goes into the test folder's GameData; Fill names it with a backslash path.
    WriteData("BattleScript/Test.txt", kSharedFirst);
    XC_BattleResultInfo Info;
    // 0x10002 is both the second acting unit and the third struck one.
    Fill(Info, "BattleScript\\Test.txt", {0x10001, 0x10002}, {0x30001, 0x30002, 0x10002});
    ASSERT_EQ(Manager.Init(g_pBattleSceneObj->GetEnvironmentOfRender()), S_OK);
    NewReports();
    // The file has no [ActivePerson2], so the second acting unit falls back to [ActivePerson] with
    // a report, and the load still succeeds.
    ASSERT_EQ(Manager.LoadBattleScript(Info), S_OK);
    EXPECT_NE(NewReports().find("( pTNodeScript ) failed \r\nCan,t fine [ActivePerson2] , Use [ActivePerson]"),
              std::string::npos);
    // The shared script, the show, then one script per record: seven scripts for five records.
    EXPECT_EQ(Names(Manager), (std::vector<std::string>{"[BattleScriptSys]", "[Show]", "[ActivePerson]", "[ActivePerson]",
                                                       "[PassivePerson]", "[PassivePerson]", "[PassivePerson]"}));
    XC_ScriptResource* pShared = Manager.GetScriptResource();
    EXPECT_EQ(pShared->FindRenderObj("ActivePerson"), Unit(0x10001));
    EXPECT_EQ(pShared->FindRenderObj("ActivePerson2"), Unit(0x10002));
    // Only the first struck unit is published as "PassivePerson".
    EXPECT_EQ(pShared->FindRenderObj("PassivePerson"), Unit(0x30001)) << "the first struck unit only";
    EXPECT_EQ(Parameter(Manager, "xyzActivePersonPos"), Text(*Unit(0x10001)->GetWorldPositionPtr()));
    EXPECT_EQ(Parameter(Manager, "xyzActivePersonPos2"), Text(*Unit(0x10002)->GetWorldPositionPtr()));
    const D3DXVECTOR3 vTarget = g_pBattleSceneObj->GetFloorer()->GetFloorPosition(13);
    EXPECT_EQ(Parameter(Manager, "xyzTargetFloorPos"), Text(vTarget));
    EXPECT_EQ(Text(pShared->FindRenderNode("TargetFloor")->GetPosition()), Text(vTarget));
    // The info's level 3 replaces the file's 7 when developer mode is off; the next test covers
    // the other case.
    EXPECT_EQ(Parameter(Manager, "dwSkillLevel"), "3");
    // fWait is not in the info: it comes from the shared script's [Parameter] node.
    EXPECT_EQ(Parameter(Manager, "fWait"), "0.3") << "the shared script's values are the manager's fall-back";
    // Each struck unit is "Person" in its own script, and reaches the shared names through the manager.
    XC_Script* pThird = Manager.GetScript(6);
    // Index 6 is the last struck record, unit 0x10002: in its own script it is "Person", and
    // "ActivePerson" is still found through the manager's shared names.
    EXPECT_EQ(pThird->GetScriptResource()->FindRenderObj("Person"), Unit(0x10002));
    EXPECT_EQ(pThird->GetScriptResource()->FindRenderObj("ActivePerson"), Unit(0x10001));
    // The real-time work ignores a slow game.
    g_pTimerManager->SetTimeScale(0.25f);
    // RunScript starts each script's init works at a quarter time scale.
    ASSERT_EQ(Manager.RunScript(), S_OK);
    // The shared script's empty [Init] adds no work, so six works remain.
    EXPECT_EQ(Manager.GetWorkCount(), 6u) << "a wait of the show, two acting units' real-time works, three struck units";
    // The 0.4 s real-time works end while the scaled 0.3 s waits still run, so the count falls to
    // the show's wait plus the three struck units' waits.
    Then("the real-time works end", [&] { return Manager.GetWorkCount() <= 4u; }, [&] {
      // Scripts 2 and 3 are the two [ActivePerson] scripts.
      EXPECT_EQ(Manager.GetScript(2)->GetWorkCount() + Manager.GetScript(3)->GetWorkCount(), 0u);
      EXPECT_GT(Manager.GetScript(1)->GetWorkCount(), 0u) << "the scaled waits go on";
    });
    // The time scale goes back to 1 before clearing, so later frames run at normal speed.
    Then("all end", [&] { return Manager.GetWorkCount() == 0u; }, [&] {
      g_pTimerManager->SetTimeScale(1.0f);
      // Clear empties the script list; Fini comes after it.
      Manager.Clear();
      EXPECT_EQ(Manager.GetScriptCount(), 0u);
      Manager.Fini();
      Close();
    });
  });
}

// Three managers, each in its own scope and destroyed at its closing brace.
TEST_F(BattleScriptManagerTest, ASharedScriptAfterAnotherAMissingTemplateAndDeveloperModeAreHandled) {
  Run([&] {
    WriteData("BattleScript/Second.txt", kSharedSecond);
    {
      XC_BattleScriptManager Manager;
      XC_BattleResultInfo Info;
      Fill(Info, "BattleScript\\Second.txt", {0x10001}, {0x30001, 0x30002});
      ASSERT_EQ(Manager.Init(g_pBattleSceneObj->GetEnvironmentOfRender()), S_OK);
      NewReports();
      // g_bDebugMode is global, so it is set only around the load and reset straight after.
      g_bDebugMode = 1;
      EXPECT_EQ(Manager.LoadBattleScript(Info), S_OK);
      g_bDebugMode = 0;
      const std::string strReports = NewReports();
      // [BattleScriptSys] is not the first node, which is reported, but it is still taken as the
      // shared script (fShared below).
      EXPECT_NE(strReports.find("( 0 == XC_ScriptSet::m_PAL_Script.Count() ) failed\r\n[BattleScriptSys] Need Be First Node "),
                std::string::npos) << strReports;
      // No [PassivePerson] node and no fall-back for it: reported.
      EXPECT_NE(strReports.find("( pTNodeScript ) failed \r\nCan,t fine [PassivePerson] "), std::string::npos);
      // The struck units get no script, and the load stops before the shared values.
      EXPECT_EQ(Manager.GetScriptCount(), 3u);
      EXPECT_EQ(Parameter(Manager, "fShared"), "2") << "the node's own script is the shared one";
      // No target position is published, though the load still returned S_OK.
      EXPECT_EQ(Parameter(Manager, "xyzTargetFloorPos"), "(none)");
    }
    {
      XC_BattleScriptManager Manager;
      XC_BattleResultInfo Info;
      // The file is read at LoadBattleScript, not at Fill, so writing it after Fill is enough.
      Fill(Info, "BattleScript\\Test.txt", {0x10001}, {});
      WriteData("BattleScript/Test.txt", kSharedFirst);
      ASSERT_EQ(Manager.Init(g_pBattleSceneObj->GetEnvironmentOfRender()), S_OK);
      g_bDebugMode = 1;
      EXPECT_EQ(Manager.LoadBattleScript(Info), S_OK);
      g_bDebugMode = 0;
      // Developer mode keeps the file's dwSkillLevel of 7 instead of the info's 3.
      EXPECT_EQ(Parameter(Manager, "dwSkillLevel"), "7") << "developer mode keeps the file's level";
    }
    {
      // An unreadable file: nothing to show, and nothing to wait for.
      XC_BattleScriptManager Manager;
      XC_BattleResultInfo Info;
      // Missing.txt is never written.
      Fill(Info, "BattleScript\\Missing.txt", {0x10001}, {0x30001});
      ASSERT_EQ(Manager.Init(g_pBattleSceneObj->GetEnvironmentOfRender()), S_OK);
      NewReports();
      // Load returns S_OK even though the file cannot be read; the failure shows only in the
      // reports.
      EXPECT_EQ(Manager.LoadBattleScript(Info), S_OK);
      EXPECT_NE(NewReports().find("XC_BattleScriptManager::Load( m_BattleResultInfoObj.GetBattleResultMain()->stringScriptName.c_str() )"),
                std::string::npos);
      // With no scripts, RunScript still succeeds and starts no work.
      EXPECT_EQ(Manager.GetScriptCount(), 0u);
      EXPECT_EQ(Manager.RunScript(), S_OK);
      EXPECT_EQ(Manager.GetWorkCount(), 0u);
    }
    // Close after all three scopes, so each manager has been destroyed while the game still runs.
    Close();
  });
}

}  // namespace
