// The engine's command object: the table from an action's "Type" to the handler that builds its
// work, over the expression analyzer that reads the action's keys.  It is shared by every script,
// so a dispatch reads all keys of its node before any nested script may start.
#pragma once

#include <functional>
#include <map>

#include "GameProgram/Common/XC_String.h"
#include "GameProgram/Script/XC_ScriptParameterAnalyzer.h"
#include "GameProgram/Script/XI_ScriptCommand.h"

class XC_ScriptCommand : public XI_ScriptCommand, public XC_ScriptParameterAnalyzer {
public:
  // Builds the work of the current action into rpSpriteWorkObj; a failure leaves it null.
  using CommandHandler = HRESULT (*)(XC_ScriptCommand* pCommandObj, XC_SpriteWorkBase*& rpSpriteWorkObj);

  XC_ScriptCommand();
  ~XC_ScriptCommand() override;

  HRESULT AnalyzeCommand(XC_Script* pScriptObj, XC_TextNode* pTNodeCommand,
                         XC_SpriteWorkBase*& rpSpriteWorkObj) override;
  // The script whose action is (or was last) being analysed.
  virtual XC_Script* GetScriptObj();

  bool HasCommand(const char* szCommand) const { return m_CommandMap.count(szCommand) > 0; }

protected:
  XC_Script* m_pScriptObj;
  CommandHandler fpAnalyzeCommand;
  std::map<XC_String, CommandHandler, std::less<>> m_CommandMap;

private:
  // Name, start delay and work time of a new work, read after its handler.
  void NameAndTimeWork(XC_TextNode* pTNodeCommand, XC_SpriteWorkBase* pSpriteWorkObj);
};

// The command object every new script uses; it lives for the whole run.
extern XI_ScriptCommand* g_pScriptCommandObj;
