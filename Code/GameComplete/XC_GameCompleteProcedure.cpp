/*
 * Ends a play-through by rebuilding the game data around what carries over. Initiate chooses the
 * mode from the mission points. With none it only marks the start mode; otherwise InheritData
 * strips the party's crystals and emblems, copies the player team and seven warehouses aside, and
 * calls NewGame. After NewGame it writes back the saved main values, adds the warehouse copies and
 * recreates the party. FrameMove acts once in step 0 and then waits in step 1: it leaves for the
 * logo after the save screen in inherit mode, and does nothing further in start mode.
 */
#include "Code/GameComplete/XC_GameCompleteProcedure.h"

#include <algorithm>

#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataManager.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataPersonTeam.h"
#include "Code/Data/XC_DataWarehouseEmblem.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/Data/XC_DataWarehouseThing.h"
#include "Code/RecordModule/XC_RecordModule.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameController.h"
#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

// Caps the new play-through's level: a game at level 2 or 3 continues at 3.
constexpr int32_t XD_HardestLevel = 3;
// Team numbers from 1000 up mark recruited monsters; lower numbers are story characters.
constexpr int32_t XD_FirstMonsterNumber = 1000;
constexpr int32_t XD_MonsterLevel = 10;
// A person in the party, outside battle.
constexpr int32_t XD_InParty = 1;
// The value of an empty equipment slot.
constexpr int32_t XD_NoThing = -1;

// The warehouses whose contents carry over, kept aside while the new game loads.
struct XS_KeptWarehouses {
  XC_DataWarehouseThing CrystalRed{3};
  XC_DataWarehouseThing CrystalBlue{4};
  XC_DataWarehouseThing Item{10};
  XC_DataWarehouseThing Bait{11};
  XC_DataWarehouseEmblem EmblemRed{5};
  XC_DataWarehouseEmblem EmblemGreen{6};
  XC_DataWarehouseEmblem EmblemBlue{7};

  // Copies are taken before NewGame replaces the warehouse contents. AddTo then passes them
  // through AddFrom into the fresh warehouses instead of overwriting them.
  void CopyFrom(XC_DataWarehouseManager* pManager) {
    CrystalRed.CopyFrom(pManager->GetCrystalRedWarehouse());
    CrystalBlue.CopyFrom(pManager->GetCrystalBlueWarehouse());
    Item.CopyFrom(pManager->GetItemWarehouse());
    Bait.CopyFrom(pManager->GetBaitWarehouse());
    EmblemRed.CopyFrom(pManager->GetEmblemRedWarehouse());
    EmblemGreen.CopyFrom(pManager->GetEmblemGreenWarehouse());
    EmblemBlue.CopyFrom(pManager->GetEmblemBlueWarehouse());
  }
  void AddTo(XC_DataWarehouseManager* pManager) {
    pManager->GetCrystalRedWarehouse()->AddFrom(&CrystalRed);
    pManager->GetCrystalBlueWarehouse()->AddFrom(&CrystalBlue);
    pManager->GetItemWarehouse()->AddFrom(&Item);
    pManager->GetBaitWarehouse()->AddFrom(&Bait);
    pManager->GetEmblemRedWarehouse()->AddFrom(&EmblemRed);
    pManager->GetEmblemGreenWarehouse()->AddFrom(&EmblemGreen);
    pManager->GetEmblemBlueWarehouse()->AddFrom(&EmblemBlue);
  }
};

// Crystals and emblems go back into their warehouses; weapons, armour and titles stay on.
void TakeOffCrystalsAndEmblems(XC_DataPerson* pPerson) {
  // Each change empties one slot; a failure is reported and the remaining slots are still tried.
  XC_ControlPerson ControlPerson;
  XC_FAILED_REPORT(ControlPerson.Initiate( pPerson ));
  XC_FAILED_REPORT(ControlPerson.ChangeCrystalWR( XD_NoThing , 1 , 0 ));
  XC_FAILED_REPORT(ControlPerson.ChangeCrystalWB( XD_NoThing , 1 , 0 ));
  XC_FAILED_REPORT(ControlPerson.ChangeCrystalAR( XD_NoThing , 1 , 0 ));
  XC_FAILED_REPORT(ControlPerson.ChangeCrystalAB( XD_NoThing , 1 , 0 ));
  XC_FAILED_REPORT(ControlPerson.ChangeEmblemR( XD_NoThing , 0 , 0 , 1 , 0 ));
  XC_FAILED_REPORT(ControlPerson.ChangeEmblemG( XD_NoThing , 0 , 0 , 1 , 0 ));
  XC_FAILED_REPORT(ControlPerson.ChangeEmblemB( XD_NoThing , 0 , 0 , 1 , 0 ));
}

// A story character keeps its skills; a recruited monster comes back from its static person at
// level 10 with its skills, under the next free number.
void CarryPersonOver(const XC_DataPerson* pKept, XC_DataPersonTeam* pPlayerTeam, XC_DataPersonTeam* pStaticTeam) {
  if (pKept->nTeamNumber < XD_FirstMonsterNumber) {
    // A story character absent from the new game's team is skipped silently.
    if (XC_DataPerson* pPerson = pPlayerTeam->FindPersonUseID(pKept->nTeamNumber)) pPerson->SkillList = pKept->SkillList;
    return;
  }
  // A monster is rebuilt from its static person found by nStaticID; without a static team or that
  // person it is dropped.
  XC_DataPerson* pPersonStatic = pStaticTeam ? pStaticTeam->FindPersonUseID(pKept->nStaticID) : nullptr;
  if (!XC_ASSERT(pPersonStatic)) return;
  XC_DataPerson* pNewPerson = nullptr;
  if (FAILED(XC_FAILED_REPORT(pPlayerTeam->CreatePerson( pPersonStatic , -1 , &pNewPerson ))) || !pNewPerson) return;
  pNewPerson->nWorkState = XD_InParty;
  pNewPerson->SkillList = pKept->SkillList;
  // Skills are set before the level-up, then the new person is raised to XD_MonsterLevel.
  XC_FAILED_REPORT(pNewPerson->LevelUp( XD_MonsterLevel , 0 ));
}

}  // namespace

XC_GameCompleteProcedure::XC_GameCompleteProcedure() : m_nMode(GM_Inherit), m_nStep(0) {}

HRESULT XC_GameCompleteProcedure::Initiate() {
  if (!XC_ASSERT(g_pDataMain)) return E_FAIL;
  m_nStep = 0;
  // Zero mission points selects start mode, which leaves the data untouched.
  if (g_pDataMain->nMissionPoints == 0) {
    m_nMode = GM_StartGame;
    return S_OK;
  }
  m_nMode = GM_Inherit;
  XC_FAILED_RETURN(InheritData());
  return S_OK;
}

HRESULT XC_GameCompleteProcedure::InheritData() {
  if (!XC_ASSERT(g_pDataManager) || !XC_ASSERT(g_pDataPersonManager) || !XC_ASSERT(g_pDataWarehouseManager))
    return E_FAIL;
  XC_FAILED_RETURN(g_pDataManager->Backup_Clear());
  // These values are captured before NewGame and written back after it; the level and completion
  // count each move on by one.
  const int32_t nLevel = std::min(g_pDataMain->nGameLevel + 1, XD_HardestLevel);
  const int32_t nCompleteCount = g_pDataMain->nCompleteCount + 1;
  const int32_t nMoney = g_pDataMain->nMoney;
  const double Playtime = g_pDataMain->Playtime;

  XC_DataPersonTeam* pPlayerTeam = g_pDataPersonManager->GetTeam(Team_Player);
  if (!XC_ASSERT(pPlayerTeam)) return E_FAIL;
  // Stripping happens before the team and warehouse copies, so the kept team has empty slots and
  // the kept warehouses include the returned crystals and emblems.
  for (int32_t i = 0; i < pPlayerTeam->GetPersonCount(); ++i) {
    XC_DataPerson* pPerson = pPlayerTeam->GetPerson(i);
    if (pPerson && pPerson->nWorkState == XD_InParty) TakeOffCrystalsAndEmblems(pPerson);
  }
  XC_DataPersonTeam KeptTeam(Team_Player, 0);
  XC_FAILED_RETURN(KeptTeam.CopyFrom( pPlayerTeam ));
  XS_KeptWarehouses KeptWarehouses;
  KeptWarehouses.CopyFrom(g_pDataWarehouseManager);

  XC_FAILED_RETURN(g_pDataManager->NewGame( nLevel ));
  g_pDataMain->nGameLevel = nLevel;
  g_pDataMain->nCompleteCount = nCompleteCount;
  g_pDataMain->nMoney = nMoney;
  g_pDataMain->Playtime = Playtime;
  // Marks the new game's data with this procedure.
  g_pDataMain->nCurProcedureID = GP_GameComplete;
  KeptWarehouses.AddTo(g_pDataWarehouseManager);

  // The team pointer is fetched again after NewGame rather than reusing the earlier one.
  pPlayerTeam = g_pDataPersonManager->GetTeam(Team_Player);
  XC_DataPersonTeam* pStaticTeam = g_pDataPersonManager->GetTeam(Team_Static);
  if (!XC_ASSERT(pPlayerTeam)) return E_FAIL;
  for (int32_t i = 0; i < KeptTeam.GetPersonCount(); ++i) {
    const XC_DataPerson* pKept = KeptTeam.GetPerson(i);
    // Only persons that were in the party carry over; the rest are lost with the old game.
    if (pKept && pKept->nWorkState == XD_InParty) CarryPersonOver(pKept, pPlayerTeam, pStaticTeam);
  }
  return S_OK;
}

void XC_GameCompleteProcedure::FrameMove(float) {
  // Step 1 in start mode does nothing and waits for whatever the started script changes to.
  if (m_nStep != 0) {
    // Back from the save screen, saved or not.
    if (m_nMode == GM_Inherit) XC_FAILED_REPORT(g_pGame->ChangeProcedure( GP_Logo ));
    return;
  }
  m_nStep = 1;
  if (m_nMode == GM_Inherit) {
    if (XC_ASSERT(g_pRecordModule)) XC_FAILED_REPORT(g_pRecordModule->Enable( 2 ));
    return;
  }
  // Once per entry: the script asks for the next procedure, and a second call queued in that same
  // frame would run again under it.
  if (XC_ASSERT(g_pGameController)) XC_FAILED_REPORT(g_pGameController->StartGame());
}
