// What a script asks of its command object: turn one action node into at most one timed work.
#pragma once

#include "Platform/Win32/Windows.h"

class XC_Script;
class XC_SpriteWorkBase;
class XC_TextNode;

class XI_ScriptCommand {
public:
  virtual ~XI_ScriptCommand() = default;
  // 0 with or without a work (the caller owns it), 0x80004005 without one on failure.
  virtual HRESULT AnalyzeCommand(XC_Script* pScriptObj, XC_TextNode* pTNodeCommand,
                                 XC_SpriteWorkBase*& rpSpriteWorkObj) = 0;
};
