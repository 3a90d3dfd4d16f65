/*
 * Plays a unit's move from its start floor to its target floor as timed works on a sprite of its
 * own. BeginWork copies the move-power table from the start and checks that the target can be
 * reached. It has the camera follow the figure, searches a path backwards from the target and
 * schedules one turn, step, jump or flight per floor, or a move script, by the unit's move type.
 * UpdateWork keeps that sprite stopped while pictures load, then runs it until it is empty.
 * EndWork settles the figure; ForgetRenderObj drops a unit leaving the field.
 */
#include "Code/Battle/BattleWork/XC_PersonMove.h"

#include <cstdlib>

#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/XC_BattleSceneController.h"
#include "Code/Battle/XC_SceneFunction.h"
#include "Code/Battle/XC_SceneTableManager.h"
#include "Code/XC_GameFileName.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Resource/XC_AnimationPic.h"
#include "GameProgram/Script/XC_Script.h"
#include "GameProgram/Script/XC_ScriptParameter.h"
#include "GameProgram/Script/XC_ScriptResource.h"
#include "GameProgram/SpriteWork/XC_PerformerWork_Direction.h"
#include "GameProgram/SpriteWork/XC_PersonWork_SetPose.h"
#include "GameProgram/SpriteWork/XC_RenderNodeWork_SetPosition.h"
#include "GameProgram/SpriteWork/XC_ScriptWork.h"

namespace {

// Poses of the steps.
enum : DWORD {
  XD_PoseStand = 0,
  XD_PoseWalk = 1,
  XD_PoseLand = 18,
  XD_PoseCrouch = 19,
  XD_PoseJump = 21,
  XD_PoseFly = 24,
};

// A jump: crouch, then the arc, then the landing, which runs on into the next step.
constexpr float XD_JumpCrouchTime = 0.02f;
constexpr float XD_JumpArcTime = 0.45f;
constexpr float XD_JumpArcStep = 0.4f;
constexpr float XD_JumpLandTime = 0.2f;
constexpr float XD_JumpLandStep = 0.15f;
constexpr float XD_JumpArcHeight = 1.0f;
// The move power of the table the path is read from: enough for any grid.
constexpr LONG XD_PathMovePower = 1000;
// The move power of the walking step test.
constexpr LONG XD_StepMovePower = 999;
// The file-name table's number of the scripted move.
constexpr LONG XD_MoveScriptFileID = 203;

}  // namespace

// The move starts out waiting for pictures and marked as having no steps, so a work that never
// schedules anything still puts the figure on its target in EndWork.
XC_PersonMove::XC_PersonMove()
    : m_pPersonObj(nullptr),
      m_pControlPersonObj(nullptr),
      m_dwStartFloorIndex(0),
      m_dwTargetFloorIndex(0),
      m_plTableMovePower(nullptr),
      m_bWaitPicture(TRUE),
      m_bNoSteps(true),
      m_bCameraFollows(false) {}

XC_PersonMove::~XC_PersonMove() { delete[] m_plTableMovePower; }

// A null unit is reported but still stored, leaving both pointers null; the control person is
// cached because the steps read jump limits, size and move type from it.
HRESULT XC_PersonMove::SetPerson(XC_GamePerson* pPersonObj) {
  XC_ASSERT(pPersonObj);
  m_pPersonObj = pPersonObj;
  m_pControlPersonObj = pPersonObj ? pPersonObj->GetControlPerson() : nullptr;
  return S_OK;
}

void XC_PersonMove::CheckFloorIndex(DWORD dwFloorIndex) {
  if (XC_ASSERT(g_pSceneTableManager)) XC_ASSERT(dwFloorIndex < g_pSceneTableManager->GetFloorCount());
}

void XC_PersonMove::SetStartFloorIndex(DWORD dwFloorIndex) {
  CheckFloorIndex(dwFloorIndex);
  m_dwStartFloorIndex = dwFloorIndex;
}

void XC_PersonMove::SetTargetFloorIndex(DWORD dwFloorIndex) {
  CheckFloorIndex(dwFloorIndex);
  m_dwTargetFloorIndex = dwFloorIndex;
}

// ---- Begin, step and end ------------------------------------------------------------------------

void XC_PersonMove::BeginWork() {
  // A second begin drops the previous copy and resets the no-steps flag, so any early return below
  // leaves EndWork to place the figure.
  delete[] m_plTableMovePower;
  m_plTableMovePower = nullptr;
  m_bNoSteps = true;
  if (!m_pPersonObj || !XC_ASSERT(g_pSceneTableManager)) return;
  if (!XC_ASSERT(m_dwTargetFloorIndex < g_pSceneTableManager->GetFloorCount())) return;
  const XC_ControlPerson* pControl = m_pControlPersonObj;
  // A scratch table of the manager first, then a copy of our own.
  m_plTableMovePower = g_pSceneTableManager->GetTable_MovePower(
      static_cast<LONG>(m_dwStartFloorIndex), XD_PathMovePower, pControl->GetJumpUp(), pControl->GetJumpDown(),
      pControl->GetSize(), static_cast<DWORD>(pControl->GetCamp()), static_cast<DWORD>(pControl->GetMoveType()), 0, 0,
      0);
  if (!XC_ASSERT(m_plTableMovePower)) return;
  m_plTableMovePower = g_pSceneTableManager->NewTable(m_plTableMovePower);
  if (!XC_ASSERT(m_plTableMovePower)) return;
  // -1 marks a floor the unit cannot reach from its start: it is reported and nothing is
  // scheduled, so the empty sprite ends the work at its first update and EndWork sets the figure
  // on the target directly.
  if (m_plTableMovePower[m_dwTargetFloorIndex] == -1) {
    XC_REPORT(nullptr);
    return;
  }
  // The camera follows from before the first step; EndWork, or ForgetRenderObj when the unit
  // leaves, lets it go.
  FollowWithCamera(m_pPersonObj);
  if (!ScheduleSteps()) return;
  // Kept stopped so the delays counted from XD_FirstStepTime begin only when UpdateWork has the
  // pictures and starts it.
  m_SpriteObj.Stop();
  PreparePose(XD_PoseStand);
}

// The builders' results are not checked here: a failed search schedules nothing, and the no-steps
// flag below records that.
bool XC_PersonMove::ScheduleSteps() {
  switch (m_pControlPersonObj->GetMoveType()) {
    case 0:
      BuildWalkPath();
      break;
    case 1:
      BuildMoveType1Path();
      break;
    case 2:
      BuildFlyPath();
      break;
    case 3:
      BuildScriptPath();
      break;
    default:
      // An unknown move type keeps the no-steps flag set, so EndWork still puts the figure on the
      // target.
      XC_REPORT(nullptr);
      return false;
  }
  m_bNoSteps = m_SpriteObj.GetWorkCount() == 0;
  return true;
}

DWORD XC_PersonMove::UpdateWork(float /*fElapsedTime*/) {
  // Once cleared, the flag is never set again, so later frames skip the picture check and only
  // call Start.
  if (m_bWaitPicture && XC_AnimationPic::GetWaitingPicCount() > 0) {
    XC_FAILED_REPORT(XC_AnimationPic::LoadAnimationPic( 2 ));
  } else {
    m_bWaitPicture = FALSE;
    m_SpriteObj.Start();
  }
  return m_SpriteObj.GetWorkCount() == 0 ? 1 : 0;
}

BOOL XC_PersonMove::ForgetRenderObj(const XC_RenderingObject* pRenderObj) {
  if (!m_pPersonObj || pRenderObj != m_pPersonObj) return FALSE;
  if (m_bCameraFollows) FollowWithCamera(nullptr);
  m_SpriteObj.ClearAllWork();
  // With both pointers null, EndWork returns at once, so the leaving unit is neither posed nor
  // placed.
  m_pPersonObj = nullptr;
  m_pControlPersonObj = nullptr;
  return TRUE;
}

void XC_PersonMove::EndWork() {
  if (!m_pPersonObj) return;
  // A move that scheduled nothing would leave the figure at its start, away from its floor.
  if (m_bNoSteps) XC_FAILED_REPORT(m_pPersonObj->SetFloorIndex( m_dwTargetFloorIndex , 1 ));
  m_pPersonObj->SetPose(XD_PoseStand);
  // Steps only turn the figure; its final facing is copied into the control person here.
  m_pControlPersonObj->SetDirection(static_cast<int32_t>(m_pPersonObj->GetDirection()));
  FollowWithCamera(nullptr);
  XC_FAILED_REPORT(m_pPersonObj->UpdatePersonStateFromData());
  // The poses the steps prepared are dropped now that the move is over.
  XC_FAILED_REPORT(m_pPersonObj->ClearPreparePose( 0 ));
}

void XC_PersonMove::FollowWithCamera(XC_GamePerson* pPersonObj) {
  if (!XC_ASSERT(g_pBattleSceneController)) return;
  g_pBattleSceneController->WorldCameraFollowPerson(pPersonObj);
  m_bCameraFollows = pPersonObj != nullptr;
}

// ---- Paths --------------------------------------------------------------------------------------

bool XC_PersonMove::IsStepAllowed(LONG lFrom, LONG lTo) {
  return g_pSceneFunctionObj->CheckMoveStep(lFrom, lTo, XD_StepMovePower, m_pControlPersonObj->GetJumpUp(),
                                            m_pControlPersonObj->GetJumpDown(), m_pControlPersonObj->GetSize(),
                                            0) == XC_SceneFunction::MS_Allowed;
}

// The floors are pushed target first and end with the start's neighbour; the start itself is left
// out. Off-grid and negative floors are skipped. Example: start S at 0, middle M at 1 and target T
// at 2 give [T, M], which the builders pop from the back as M then T. A target equal to the start
// gives an empty path and true.
bool XC_PersonMove::SearchPathBackward(const LONG* plTable, bool bStepTest, std::vector<LONG>* pPath) {
  pPath->clear();
  if (!XC_ASSERT(g_pSceneFunctionObj)) return false;
  const LONG lStart = static_cast<LONG>(m_dwStartFloorIndex);
  const size_t nFloorCount = g_pSceneTableManager->GetFloorCount();
  LONG lCurrent = static_cast<LONG>(m_dwTargetFloorIndex);
  LONG lBound = plTable[lCurrent];
  while (lCurrent != lStart) {
    // Tables that do not fall towards the start would lead the search round for ever.
    if (!XC_ASSERT(pPath->size() < nFloorCount)) break;
    pPath->push_back(lCurrent);
    LONG lBest = lBound;
    LONG lTaken = -1;
    for (DWORD dwDirection = 0; dwDirection < 4; ++dwDirection) {
      const LONG lNeighbor = g_pSceneFunctionObj->GetNeighborFloorIndex(lCurrent, dwDirection);
      if (lNeighbor < 0 || plTable[lNeighbor] < 0) continue;
      const LONG lValue = plTable[lNeighbor];
      if (lValue < lBest) {
        // The step is tested from the neighbour towards the current floor, the direction the
        // figure will walk it.
        if (bStepTest && !IsStepAllowed(lNeighbor, lCurrent)) continue;
        lBest = lValue;
        lTaken = lNeighbor;
      } else if (lValue == lBest && lValue != plTable[lCurrent] && std::rand() % 2 == 0) {
        if (bStepTest && !IsStepAllowed(lNeighbor, lCurrent)) continue;
        lTaken = lNeighbor;
      }
    }
    if (lTaken < 0) {
      XC_REPORT(nullptr);
      pPath->clear();
      return false;
    }
    // The next floor's candidates are bounded by the value of the floor just left.
    lBound = plTable[lCurrent];
    lCurrent = lTaken;
  }
  // Reached with a different floor only when the length cap breaks the loop; that partial path is
  // dropped.
  if (lCurrent == lStart) return true;
  pPath->clear();
  return false;
}

bool XC_PersonMove::GetFigureDirection(DWORD* pdwDirection) {
  *pdwDirection = m_pPersonObj->GetDirection();
  return XC_ASSERT(*pdwDirection < 4);
}

D3DXVECTOR3 XC_PersonMove::GetFloorPosition(LONG lFloorIndex) {
  D3DXVECTOR3 xyzPosition(0.0f, 0.0f, 0.0f);
  g_pSceneFunctionObj->GetFloorPosition(&xyzPosition, lFloorIndex);
  return xyzPosition;
}

// Each floor gets a turn if needed, then a jump where the scene sets the side flag between the two
// floors and a walk otherwise; fTime carries the schedule from step to step.
HRESULT XC_PersonMove::BuildWalkPath() {
  if (!XC_ASSERT(m_plTableMovePower) || !XC_ASSERT(m_pPersonObj)) return E_FAIL;
  std::vector<LONG> Path;
  if (!SearchPathBackward(m_plTableMovePower, true, &Path)) return E_FAIL;
  DWORD dwDirection = 0;
  if (!GetFigureDirection(&dwDirection)) return E_FAIL;
  // Example: three walked floors start at 0.001, 0.301 and 0.601 s, and the last one ends at 0.901
  // s.
  float fTime = XD_FirstStepTime;
  LONG lFrom = static_cast<LONG>(m_dwStartFloorIndex);
  for (; !Path.empty(); Path.pop_back()) {
    const LONG lTo = Path.back();
    AddDirectionWork(fTime, lFrom, lTo, &dwDirection);
    const D3DXVECTOR3 xyzPosition = GetFloorPosition(lTo);
    if (g_pSceneFunctionObj->IsSideFlagSet(lFrom, lTo)) {
      AddJumpStep(&fTime, &xyzPosition);
    } else {
      AddWalkStep(&fTime, &xyzPosition);
    }
    lFrom = lTo;
  }
  return S_OK;
}

HRESULT XC_PersonMove::BuildMoveType1Path() { return BuildFlyPath(); }

// Flight follows the distance table from the start with no step test, so height limits between
// floors do not change the way; the move-power copy is only checked to exist.
HRESULT XC_PersonMove::BuildFlyPath() {
  if (!XC_ASSERT(g_pSceneTableManager)) return E_FAIL;
  const LONG* plTableDistance =
      g_pSceneTableManager->GetTable_Distance(static_cast<LONG>(m_dwStartFloorIndex), XD_PathMovePower, 1);
  if (!XC_ASSERT(m_plTableMovePower) || !XC_ASSERT(m_pPersonObj) || !XC_ASSERT(plTableDistance)) return E_FAIL;
  std::vector<LONG> Path;
  if (!SearchPathBackward(plTableDistance, false, &Path)) return E_FAIL;
  DWORD dwDirection = 0;
  if (!GetFigureDirection(&dwDirection)) return E_FAIL;
  float fTime = XD_FirstStepTime;
  LONG lFrom = static_cast<LONG>(m_dwStartFloorIndex);
  while (!Path.empty()) {
    const LONG lTo = Path.back();
    Path.pop_back();
    AddDirectionWork(fTime, lFrom, lTo, &dwDirection);
    // Every floor but the last is flown over above its surface.
    D3DXVECTOR3 xyzPosition = GetFloorPosition(lTo);
    // Example: on a path of three floors the first two are reached 1.0 above their surface and the
    // last one on it.
    if (!Path.empty()) xyzPosition.y += XD_FlyHeight;
    AddFlyStep(&fTime, &xyzPosition);
    lFrom = lTo;
  }
  return S_OK;
}

HRESULT XC_PersonMove::BuildScriptPath() {
  if (!XC_ASSERT(g_pGameFileName)) return E_FAIL;
  const char* szScriptName = g_pGameFileName->GetFileName(XD_MoveScriptFileID);
  if (!XC_ASSERT(szScriptName)) return E_FAIL;
  return AddScriptMove(szScriptName);
}

// ---- Steps --------------------------------------------------------------------------------------

void XC_PersonMove::AddPositionWork(float fStartTime, float fWorkTime, const D3DXVECTOR3& xyzPosition, DWORD dwMoveType,
                                    float fMoveArg) {
  auto* pSetPositionObj = new XC_RenderNodeWork_SetPosition;
  pSetPositionObj->SetDelayTime(fStartTime);
  pSetPositionObj->SetWorkTime(fWorkTime);
  pSetPositionObj->m_bAbsPosition = TRUE;
  pSetPositionObj->m_xyzPosition = xyzPosition;
  pSetPositionObj->m_dwMoveType = dwMoveType;
  pSetPositionObj->m_fMoveArg = fMoveArg;
  pSetPositionObj->SetRenderNode(m_pPersonObj);
  XC_FAILED_REPORT(m_SpriteObj.AddWork( pSetPositionObj ));
}

void XC_PersonMove::AddPoseWork(float fStartTime, float fWorkTime, DWORD dwPose, DWORD dwReplayType) {
  auto* pSetPoseObj = new XC_PersonWork_SetPose;
  pSetPoseObj->SetDelayTime(fStartTime);
  pSetPoseObj->SetWorkTime(fWorkTime);
  pSetPoseObj->m_dwPose = dwPose;
  pSetPoseObj->m_dwReplayType = dwReplayType;
  pSetPoseObj->SetPerson(m_pPersonObj);
  XC_FAILED_REPORT(m_SpriteObj.AddWork( pSetPoseObj ));
}

void XC_PersonMove::PreparePose(DWORD dwPose) { m_pPersonObj->AddPreparePose(dwPose, 0); }

void XC_PersonMove::AddWalkStep(float* pfStartTime, const D3DXVECTOR3* pxyzPosition) {
  // A unit of N x N cells stands in the middle of its block, whose first cell is the floor.
  const float fOffset = 0.5f * static_cast<float>(m_pControlPersonObj->GetSize() - 1);
  // Example: a unit of size 2 gets an offset of 0.5 and stands at x + 0.5, z - 0.5 from its floor;
  // a unit of size 1 stands on the floor itself.
  AddPositionWork(*pfStartTime, XD_WalkStepTime, *pxyzPosition + D3DXVECTOR3(fOffset, 0.0f, -fOffset), MT_Straight,
                  0.0f);
  AddPoseWork(*pfStartTime, 0.0f, XD_PoseWalk);
  *pfStartTime += XD_WalkStepTime;
  PreparePose(XD_PoseWalk);
}

void XC_PersonMove::AddJumpStep(float* pfStartTime, const D3DXVECTOR3* pxyzPosition) {
  // Example from t: crouch at t, jump pose and a 0.45 s arc of height 1.0 from t + 0.02, landing
  // pose at t + 0.42 for 0.2 s. t advances by 0.57, so the arc ends at t + 0.47 and the landing at
  // t + 0.62, inside the next step.
  AddPoseWork(*pfStartTime, 0.0f, XD_PoseCrouch);
  *pfStartTime += XD_JumpCrouchTime;
  AddPoseWork(*pfStartTime, 0.0f, XD_PoseJump);
  AddPositionWork(*pfStartTime, XD_JumpArcTime, *pxyzPosition, MT_Arc, XD_JumpArcHeight);
  *pfStartTime += XD_JumpArcStep;
  AddPoseWork(*pfStartTime, XD_JumpLandTime, XD_PoseLand);
  *pfStartTime += XD_JumpLandStep;
  PreparePose(XD_PoseCrouch);
  PreparePose(XD_PoseJump);
  PreparePose(XD_PoseLand);
}

void XC_PersonMove::AddDirectionWork(float fStartTime, LONG lFrom, LONG lTo, DWORD* pdwDirection) {
  const LONG lDirection = g_pSceneFunctionObj->GetDirectionToFloor(lFrom, lTo);
  // A negative result means the two floors give no facing; no work is added and the tracked facing
  // stays as it was.
  if (lDirection < 0 || static_cast<DWORD>(lDirection) == *pdwDirection) return;
  *pdwDirection = static_cast<DWORD>(lDirection);
  auto* pSetDirectionObj = new XC_PerformerWork_Direction;
  pSetDirectionObj->SetDelayTime(fStartTime);
  pSetDirectionObj->m_bAbsDirection = TRUE;
  pSetDirectionObj->m_dwDirection = *pdwDirection;
  pSetDirectionObj->SetPerformer(m_pPersonObj);
  XC_FAILED_REPORT(m_SpriteObj.AddWork( pSetDirectionObj ));
}

void XC_PersonMove::AddFlyStep(float* pfStartTime, const D3DXVECTOR3* pxyzPosition) {
  AddPositionWork(*pfStartTime, XD_FlyStepTime, *pxyzPosition, MT_Straight, 0.0f);
  AddPoseWork(*pfStartTime, 0.0f, XD_PoseFly, 1);
  *pfStartTime += XD_FlyStepTime;
  PreparePose(XD_PoseFly);
}

HRESULT XC_PersonMove::AddScriptMove(const char* szMoveScript) {
  const LONG lDirection = g_pSceneFunctionObj->GetDirectionToFloor(static_cast<LONG>(m_dwStartFloorIndex),
                                                                   static_cast<LONG>(m_dwTargetFloorIndex));
  // A script move gets one facing, set on the figure at once rather than as a timed turn.
  if (lDirection >= 0) m_pPersonObj->SetDirection(static_cast<DWORD>(lDirection));
  auto* pScriptWorkObj = new XC_ScriptWork;
  XC_EnvironmentOfRender* pEnvironmentOfRender = m_pPersonObj->GetEnvironmentOfRender();
  if (!XC_ASSERT(pEnvironmentOfRender) ||
                 FAILED(XC_FAILED_REPORT(pScriptWorkObj->Init( szMoveScript , pEnvironmentOfRender )))) {
    // The work has not been handed to the sprite yet, so it is deleted here on each failure.
    delete pScriptWorkObj;
    return E_FAIL;
  }
  XC_Script* pScript = pScriptWorkObj->GetScriptObj();
  if (!XC_ASSERT(pScript)) {
    delete pScriptWorkObj;
    return E_FAIL;
  }
  // The script reaches the figure under the resource name Person, and the target point as the text
  // x , y , z in the parameter xyzTargetPostion, spelled as the script reads it.
  XC_FAILED_REPORT(pScript->GetScriptResource()->AddRenderObjToResource( m_pPersonObj , "Person" ));
  const D3DXVECTOR3 xyzTarget = GetFloorPosition(static_cast<LONG>(m_dwTargetFloorIndex));
  const char* szTargetPostion = Com_FormatString("%f , %f , %f", xyzTarget.x, xyzTarget.y, xyzTarget.z);
  XC_FAILED_REPORT(pScript->GetScriptParameter()->SetParameter( "xyzTargetPostion" , szTargetPostion ));
  return XC_FAILED_REPORT(m_SpriteObj.AddWork( pScriptWorkObj ));
}
