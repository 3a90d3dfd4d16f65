// The floating numbers a battle shows: each number's string with the name of its script.
#pragma once

#include "Code/Battle/JumpString/XC_JumpStringManager.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Script/XC_Script.h"
#include "GameProgram/SpriteWork/XC_ScriptWork.h"
#include "tests/Code/Ui/DrawnTexts.h"

inline WidgetTest::NumberKinds FloatingNumbers(XC_JumpStringManager* pNumbers) {
  WidgetTest::NumberKinds Kinds;
  for (DWORD i = 0; pNumbers && i < pNumbers->GetWorkCount(); ++i) {
    auto* pWork = dynamic_cast<XC_ScriptWork*>(pNumbers->GetWork(i));
    XC_Script* pScript = pWork ? pWork->GetScriptObj() : nullptr;
    const XC_RenderingObject* pString =
        pScript ? pScript->GetRenderObjManager()->FindRenderingObject("JumpString") : nullptr;
    if (pString) Kinds[pString] = pScript->GetName();
  }
  return Kinds;
}
