// The base of every drawable object: a scene-graph node with a name, a render environment that
// supplies its painter, camera and lights, a render-queue group and a coordinate system.  While it
// is shown and renderable it is a member of its environment's painter, which asks it each frame
// for its sort key and whether it blends, and has it draw itself.  Derived classes draw in Draw.
#pragma once

#include "GameProgram/Common/XC_String.h"
#include "GameProgram/D3DCommon/XC_RenderNode.h"
#include "GameProgram/DirectState/XC_SetDirectState.h"
#include "Platform/Win32/Windows.h"

class XC_CameraMan;
class XC_EnvironmentOfRender;
class XC_Frustum;
class XC_LightMan;

enum XE_CoordinateSystem : int32_t {
  CS_World = 0,
  CS_Screen = 1,
};

class XC_RenderingObject : public XC_RenderNode {
public:
  XC_RenderingObject();

  // Leaves the painter when still a member.
  ~XC_RenderingObject() override;
  // Null is reported and keeps the name.
  virtual HRESULT SetName(const char* szName);
  virtual const char* GetName();
  // The base cannot be copied: reported, null.
  virtual XC_RenderingObject* Clone();
  // Null is reported (0x80004005).
  virtual HRESULT SetEnvironmentOfRender(XC_EnvironmentOfRender* pEnvironmentOfRender);
  virtual XC_EnvironmentOfRender* GetEnvironmentOfRender();
  // A painter member is filed again under the new coordinate system.
  virtual void SetCoordinateSystem(XE_CoordinateSystem eCS);
  virtual XE_CoordinateSystem GetCoordinateSystem();
  // Ids above 99 are reported and kept all the same; a painter member is filed again.
  virtual void SetRenderQueueGroup(DWORD dwRenderQueueGroupID);
  virtual DWORD GetRenderQueueGroup();
  // Joins the painter when shown and renderable, leaves it otherwise.
  virtual void UpdatePainterMembership();
  virtual void SetRenderable(BOOL bRenderable);
  virtual void OnJoinPainter() {}
  virtual void OnLeavePainter() {}
  virtual BOOL IsRenderable();
  virtual void SetShow(BOOL bShow);
  virtual BOOL IsShow();
  // The device states Render begins before drawing and ends after.
  virtual XC_SetDirectState* GetSetDirectStateObj();
  virtual XC_CameraMan* GetCameraMan();
  virtual XC_LightMan* GetLightMan();
  virtual void Draw() {}
  virtual BOOL IsAlphaBlend();
  virtual BOOL IsInFrustum(XC_Frustum*) { return TRUE; }
  virtual float GetCameraDepth(XC_Frustum* pFrustumObj);
  // 1 and the key (camera depth less the approach distance plus the sort offset) when the object
  // is to be drawn this frame; 0, writing nothing, when it is not.
  virtual BOOL GetSortKey(float* pfKey);
  // Puts up the object's camera, lights and state block around drawing.
  virtual void Render();
  virtual void SetColor(DWORD dwColor);
  virtual DWORD GetColor();
  // Camera and light of the coordinate system, from the environment (null without one).
  virtual void UpdateCameraAndLight();
  virtual void SetApproachCameraDistance(float fDistance);
  virtual void SetRanderSortDalta(float fDelta);
  virtual float GetApproachCameraDistance();
  virtual float GetRanderSortDalta();

private:
  // Leaves and re-joins the painter around a change of filing, without the hooks.
  template <class Change>
  void Refile(Change change);

  XC_String m_strName;
  BOOL m_bShow;
  BOOL m_bRenderable;
  BOOL m_bInPainter;
  DWORD m_dwColor;
  XC_SetDirectState m_SetDirectStateObj;
  XC_EnvironmentOfRender* m_pEnvironmentOfRender;
  XE_CoordinateSystem m_eCoordinateSystem;
  DWORD m_dwRenderQueueGroupID;
  XC_CameraMan* m_pCameraMan;
  XC_LightMan* m_pLightMan;
  float m_fApproachCameraDistance;
  float m_fRanderSortDalta;
};
