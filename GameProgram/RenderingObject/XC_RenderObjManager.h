// An owning collection of rendering objects: a scene-graph node that holds its objects in the
// order they were added, makes them its children (or links them under one another) and hands its
// render environment, shown state, coordinate system and render-queue group to all of them.
#pragma once

#include "GameProgram/Common/XC_PtrArrayList.h"
#include "GameProgram/D3DCommon/XC_RenderNode.h"
#include "GameProgram/RenderingObject/XC_RenderingObject.h"
#include "Platform/D3DX/D3DX9Math.h"
#include "Platform/Win32/Windows.h"

class XC_EnvironmentOfRender;
class XC_TextNode;

class XC_RenderObjManager : public XC_RenderNode {
public:
  XC_RenderObjManager();

  // Deletes every held object.
  ~XC_RenderObjManager() override;
  // Passed on to every held object; null is reported.
  virtual void SetEnvironmentOfRender(XC_EnvironmentOfRender* pEnvironmentOfRender);
  virtual XC_EnvironmentOfRender* GetEnvironmentOfRender();
  // A new plain collection holding copies of the objects that can be copied; null on failure.
  virtual XC_RenderObjManager* Clone();
  // Rebuilds this collection as a copy of another: objects that cannot be copied are left out.
  virtual HRESULT Copy(XC_RenderObjManager* pSource);
  // Deletes every held object.
  virtual HRESULT ClearAll();
  // Lets go of every object without deleting it: the caller owns them from now on.
  virtual HRESULT RemoveAllRenderingObject();
  // One object for each child node, in order; the first that cannot be made ends the load
  // (0x80004005), the ones made before it stay.
  virtual HRESULT LoadRenderingObjects(XC_TextNode* pTNode);
  virtual DWORD GetRenderingObjectCount();
  // The first object of exactly that name, in the order added; null when none.
  virtual XC_RenderingObject* FindRenderingObject(const char* szName);
  // Null, reported, past the end.
  virtual XC_RenderingObject* GetRenderingObject(DWORD dwIndex);
  // Takes ownership; an object without parent becomes a child of the collection.
  virtual HRESULT AddRenderingObject(XC_RenderingObject* pRenderingObject);
  virtual HRESULT DelRenderingObject(const char* szName);
  virtual HRESULT DelRenderingObject(XC_RenderingObject* pRenderingObject);
  virtual HRESULT DelRenderingObject(DWORD dwIndex);
  // Takes an object out of the list without deleting it; it stays linked where it was.
  virtual HRESULT RemovelRenderingObject(const char* szName);
  virtual HRESULT RemovelRenderingObject(DWORD dwIndex);
  virtual HRESULT RemovelRenderingObject(XC_RenderingObject* pRenderingObject);
  virtual void SetShow(BOOL bShow);
  virtual BOOL IsShow();
  // Passed on to every held object; the collection keeps no value of its own.
  virtual void SetCoordinateSystem(XE_CoordinateSystem eCS);
  virtual void SetRenderQueueGroup(DWORD dwRenderQueueGroupID);
  // True when any held object is hit; the nearest distance, 1000.0 when nothing nearer is hit.
  virtual BOOL Pick(const D3DXVECTOR3* pRayOrigin, const D3DXVECTOR3* pRayDirection, float* pfDistance);

private:
  // Position of the first object of that name or that address; false when none.
  bool FindIndex(const char* szName, DWORD* pdwIndex);
  bool FindIndex(XC_RenderingObject* pRenderingObject, DWORD* pdwIndex);
  // Hangs an object under the earlier object the node's "LinkTarget" names.
  void LinkToTarget(XC_RenderingObject* pRenderingObject, XC_TextNode* pTNode);
  // Links a copy as its source was linked: under this collection or under the copy of its parent.
  void LinkCopy(XC_RenderingObject* pCopy, XC_RenderObjManager* pSource);

  XC_EnvironmentOfRender* m_pEnvironmentOfRender;
  BOOL m_bShow;
  XC_PtrArrayList<XC_RenderingObject> m_PAL_RenderingObject;
};
