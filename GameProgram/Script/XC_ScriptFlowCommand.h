// The commands that shape a script's flow rather than move an object: nested script files, pauses
// and counted messages.
#pragma once

#include <memory>

#include "GameProgram/Script/XC_ScriptCommand.h"

class XC_RenderNode;
class XC_ScriptWork;

class XC_ScriptFlowCommand {
public:
  static void Register(std::map<XC_String, XC_ScriptCommand::CommandHandler, std::less<>>* pCommandMap);

  static HRESULT CallScript(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  // The nested script works on a copy of a resource object, named "Clone".
  static HRESULT CallCloneResourceScript(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  static HRESULT Nothing(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  // A pause as long as a distance times a factor: the node's own "fWorkTime" is rewritten.
  static HRESULT DistanceDelay(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);
  static HRESULT While(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);

  // A script work on the file "ScriptFile", started from the current script ("bNodeLink", default
  // TRUE, hangs its scripts under the caller's node); null on failure.
  static std::unique_ptr<XC_ScriptWork> CreateScriptWork(XC_ScriptCommand* pCommandObj);
  // Only the keys present ("xyzPosition", "xyzRotation", "xyzScale") move the node.
  static void PlaceNode(XC_ScriptCommand* pCommandObj, XC_RenderNode* pRenderNode);
};
