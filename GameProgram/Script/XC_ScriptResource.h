// The rendering objects and render nodes a script's actions address by name.  A name missing here
// is looked up in the parent; only the end of the chain reports it.  Nothing here is owned.
#pragma once

#include <functional>
#include <map>

#include "GameProgram/Common/XC_String.h"
#include "Platform/Win32/Windows.h"

class XC_RenderNode;
class XC_RenderingObject;

class XC_ScriptResource {
public:
  XC_ScriptResource();
  XC_ScriptResource(const XC_ScriptResource&) = delete;
  XC_ScriptResource& operator=(const XC_ScriptResource&) = delete;

  virtual ~XC_ScriptResource();
  // A parent whose chain leads back here is refused.
  virtual HRESULT SetParent(XC_ScriptResource* pParent);
  virtual XC_ScriptResource* GetParent();
  // A null name stands for the object's own name.  Replaces an earlier entry of that name.
  virtual HRESULT AddRenderObjToResource(XC_RenderingObject* pRenderObj, const char* lpctstrObjectName = nullptr);
  virtual HRESULT AddRenderNodeToResource(XC_RenderNode* pRenderNode, const char* lpctstrObjectName);
  virtual XC_RenderingObject* FindRenderObj(const char* szName);
  // Nodes first, then objects (an object is a node too), then the parent.
  virtual XC_RenderNode* FindRenderNode(const char* szName);
  // Drops every name of the object (the parent's stay); TRUE when there was one.
  virtual BOOL ForgetRenderObj(const XC_RenderingObject* pRenderObj);
  // Empties both maps; the parent stays.
  virtual HRESULT Clear();

private:
  XC_ScriptResource* m_pParent;
  std::map<XC_String, XC_RenderingObject*, std::less<>> m_mapRenderObj;
  std::map<XC_String, XC_RenderNode*, std::less<>> m_mapRenderNode;
};
