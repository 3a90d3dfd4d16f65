// The current script and the objects and nodes an action names, as the immediate commands find
// them: every miss is reported, and a handler goes on with null.
#pragma once

#include "GameProgram/Script/XC_ScriptCommand.h"

class XC_RenderNode;
class XC_RenderingObject;

class XC_ScriptCommandTarget {
public:
  // The interpreter's current script; a null interpreter or script is reported.
  static XC_Script* GetScript(XC_ScriptCommand* pCommandObj);
  // The object named by the key's String value in the current script's resource.
  static XC_RenderingObject* FindRenderObj(XC_ScriptCommand* pCommandObj, const char* szKey);
  // The node so named in the current script's resource.
  static XC_RenderNode* FindRenderNode(XC_ScriptCommand* pCommandObj, const char* szName);
  // The "Object" of the commands that hand an object its script text, show it or drive its timer.
  static XC_RenderingObject* FindObjectToSet(XC_ScriptCommand* pCommandObj);
};
