// Where a player clicks an option of a greeting box: the options are the message's last lines.
#pragma once

#include <cmath>

#include "Code/Ui/XC_WelcomeOption.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "tests/Code/Ui/PointerFixture.h"

namespace WidgetTest {

// A point in the line of option nOption (from 0) of the box's nCount options.
inline Point OptionLine(XC_WelcomeOption* pWelcome, int nOption, int nCount) {
  XC_RenderNode::UpdateDirtyNodes();
  XC_RenderString* pMessage = pWelcome->GetMessageObj();
  const D3DXVECTOR3 vAt = *pMessage->GetWorldPositionPtr();
  const float fInterval = pMessage->GetLineInterval();
  const float fFirstY = pMessage->GetRenderWord(0)->m_vPosition.y;
  const float fLastY = pMessage->GetRenderWord(pMessage->GetWordCount() - 1)->m_vPosition.y;
  const int nLastLine = static_cast<int>(std::lround((fFirstY - fLastY) / fInterval));
  const int nLine = nLastLine - (nCount - 1 - nOption);
  return {vAt.x + 40.0f, vAt.y - fInterval * static_cast<float>(nLine) + fInterval * 0.5f};
}

}  // namespace WidgetTest
