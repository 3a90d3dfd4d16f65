// The floating numbers a battle shows, each string with the blow that showed it and the unit it
// rises over: the numbers of one blow are shown in one frame, so a number's blow is the frame it
// first stood in the manager; its unit is the place its script stands at.
#pragma once

#include <map>

#include "Code/Battle/JumpString/XC_JumpStringManager.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Script/XC_Script.h"
#include "GameProgram/SpriteWork/XC_ScriptWork.h"
#include "tests/Code/Ui/DrawnTexts.h"

class FloatingNumbers {
public:
  // Called once a frame: numbers new this frame are of a new blow; numbers gone are forgotten.
  void Update(XC_JumpStringManager* pNumbers) {
    ++m_nFrame;
    WidgetTest::NumberBlows Now;
    for (DWORD i = 0; pNumbers && i < pNumbers->GetWorkCount(); ++i) {
      auto* pWork = dynamic_cast<XC_ScriptWork*>(pNumbers->GetWork(i));
      XC_Script* pScript = pWork ? pWork->GetScriptObj() : nullptr;
      const XC_RenderingObject* pString =
          pScript ? pScript->GetRenderObjManager()->FindRenderingObject("JumpString") : nullptr;
      if (!pString) continue;
      const auto Known = m_Blows.find(pString);
      Now[pString] = Known == m_Blows.end() ? WidgetTest::XS_Number{m_nFrame, pScript->GetRenderObjManager()->GetPosition()}
                                            : Known->second;
    }
    m_Blows = std::move(Now);
  }
  const WidgetTest::NumberBlows& Blows() const { return m_Blows; }

private:
  int m_nFrame = 0;
  WidgetTest::NumberBlows m_Blows;
};
