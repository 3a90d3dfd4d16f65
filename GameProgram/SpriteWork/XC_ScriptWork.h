// Runs a whole script file as one work: the work begins the file's scripts and ends once every one
// of them is idle.  The nested scripts' own works run on their own sprites.
#pragma once

#include "GameProgram/Script/XC_ScriptSet.h"
#include "GameProgram/Sprite/XC_SpriteWorkBase.h"

class XC_ScriptWork : public XC_SpriteWorkBase {
public:
  ~XC_ScriptWork() override;

  void BeginWork() override;
  void EndWork() override;
  // Done when the set is idle; the work time plays no part.
  DWORD UpdateWork(float fElapsedTime) override;
  // A show that names the object is over: its scripts go, and the work ends at its next step.
  BOOL ForgetRenderObj(const XC_RenderingObject* pRenderObj) override;
  // The nested scripts share the source script's environment, names and message domain.
  virtual HRESULT Init(const char* szScriptName, XC_Script* pSourceScript, BOOL bLinkNode);
  // A stand-alone set with names of its own.
  virtual HRESULT Init(const char* szScriptName, XC_EnvironmentOfRender* pEnvironmentOfRender);
  virtual XC_ScriptSet* GetScriptSet();
  virtual XC_Script* GetScriptObj(DWORD dwIndex = 0);

private:
  XC_ScriptSet m_ScriptSet;
};
