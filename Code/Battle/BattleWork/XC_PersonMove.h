// The work that walks a unit's figure from its start floor to its target floor.  Whoever builds it
// chooses the target and puts the unit there in the rules before it runs; the work only shows the
// way.  Every mover builds it the same way: create, SetPerson, SetStartFloorIndex,
// SetTargetFloorIndex, XC_GamePerson::SetFloorIndex( target , 0 ), queue.
//
// At its begin it finds the path backwards from the target and schedules one small timed work per
// step (turn, step, jump or flight, each with its pose) on a sprite of its own, which stays stopped
// until the deferred pictures of those poses are loaded.  It is done when that sprite is empty.
#pragma once

#include <vector>

#include "GameProgram/Sprite/XC_Sprite.h"
#include "GameProgram/Sprite/XC_SpriteWorkBase.h"
#include "Platform/D3DX/D3DX9Math.h"
#include "Platform/Win32/Windows.h"

class XC_ControlPerson;
class XC_GamePerson;

class XC_PersonMove : public XC_SpriteWorkBase {
public:
  // Schedule times, in seconds from the moment the inner sprite starts.
  static constexpr float XD_FirstStepTime = 0.001f;
  static constexpr float XD_WalkStepTime = 0.3f;
  static constexpr float XD_FlyStepTime = 0.3f;
  static constexpr float XD_FlyHeight = 1.0f;

  XC_PersonMove();
  ~XC_PersonMove() override;

  // Finds the path and schedules its steps; the inner sprite waits for the pictures.
  void BeginWork() override;
  // Leaves the figure standing on the target with its facing stored in the rules.
  void EndWork() override;
  // Loads the waiting pictures two a frame, then lets the steps run; done once none is left.
  DWORD UpdateWork(float fElapsedTime) override;
  // A unit leaving the field takes its walk along: the steps go, the camera is let go and the
  // work ends without it.
  BOOL ForgetRenderObj(const XC_RenderingObject* pRenderObj) override;

  virtual HRESULT SetPerson(XC_GamePerson* pPersonObj);
  virtual void SetStartFloorIndex(DWORD dwFloorIndex);
  virtual DWORD GetStartFloorIndex() const { return m_dwStartFloorIndex; }
  virtual void SetTargetFloorIndex(DWORD dwFloorIndex);
  virtual DWORD GetTargetFloorIndex() const { return m_dwTargetFloorIndex; }
  virtual HRESULT BuildWalkPath();
  // Move type 1 flies as type 2 does.
  virtual HRESULT BuildMoveType1Path();
  virtual HRESULT BuildFlyPath();
  virtual HRESULT BuildScriptPath();
  // Each step adds its own duration to *pfStartTime.
  virtual void AddWalkStep(float* pfStartTime, const D3DXVECTOR3* pxyzPosition);
  virtual void AddJumpStep(float* pfStartTime, const D3DXVECTOR3* pxyzPosition);
  // A turn takes no schedule time; none is scheduled when the facing stays.
  virtual void AddDirectionWork(float fStartTime, LONG lFrom, LONG lTo, DWORD* pdwDirection);
  virtual void AddFlyStep(float* pfStartTime, const D3DXVECTOR3* pxyzPosition);
  virtual HRESULT AddScriptMove(const char* szMoveScript);

  // The step works still to run, for those who watch the move.
  XC_Sprite* GetStepSprite() { return &m_SpriteObj; }

private:
  static void CheckFloorIndex(DWORD dwFloorIndex);
  // Schedules the move of the unit's own type; false for a type there is no move of.
  bool ScheduleSteps();
  // The floors from the target back to the one next to the start, following falling table values;
  // false (reported) when the way breaks off or runs longer than the grid has floors.
  bool SearchPathBackward(const LONG* plTable, bool bStepTest, std::vector<LONG>* pPath);
  bool IsStepAllowed(LONG lFrom, LONG lTo);
  // The figure's facing, the first reference of the turns; false (reported) past the four.
  bool GetFigureDirection(DWORD* pdwDirection);
  D3DXVECTOR3 GetFloorPosition(LONG lFloorIndex);
  void AddPositionWork(float fStartTime, float fWorkTime, const D3DXVECTOR3& xyzPosition, DWORD dwMoveType,
                       float fMoveArg);
  void AddPoseWork(float fStartTime, float fWorkTime, DWORD dwPose, DWORD dwReplayType = 2);
  void PreparePose(DWORD dwPose);
  void FollowWithCamera(XC_GamePerson* pPersonObj);

  XC_GamePerson* m_pPersonObj;
  XC_ControlPerson* m_pControlPersonObj;
  XC_Sprite m_SpriteObj;
  DWORD m_dwStartFloorIndex;
  DWORD m_dwTargetFloorIndex;
  LONG* m_plTableMovePower;
  BOOL m_bWaitPicture;
  // Nothing was scheduled: the figure is put on the target at the end, where the rules hold it.
  bool m_bNoSteps;
  // The battle camera follows the walking figure from the begin of the work.
  bool m_bCameraFollows;
};
