// The commands that act on a script's objects at once, without a timed work: script texts, showing,
// a person's facing and the links of scene-graph nodes.
#pragma once

#include "GameProgram/Script/XC_ScriptCommand.h"

class XC_RenderingObject;

class XC_ScriptObjectCommand {
public:
  static void Register(std::map<XC_String, XC_ScriptCommand::CommandHandler, std::less<>>* pCommandMap);

  // Every leaf named exactly "Set" is one script line, taken as written; a failing line is
  // reported and the next one still runs.
  static HRESULT SetRenderObj(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  // "SetEx0", "SetEx1", ... up to the first gap, evaluated and joined into one script text.
  static HRESULT SetRenderObjEx(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  // "bShow" absent hides the object.
  static HRESULT SetShow(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  static HRESULT PersonLookAtPosition(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  // A "Parent" of "NULL" makes the child a root node; its local transform stays.
  static HRESULT SetNodeLink(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);

  // The "Object" of the commands that hand an object its script text, show it or drive its timer;
  // a missing one is reported with their shared message.
  static XC_RenderingObject* FindObjectToSet(XC_ScriptCommand* pCommandObj);
};
