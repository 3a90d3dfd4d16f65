/*
 * Sends dwCount callback messages spread over the work's time: the first at the begin, the rest as
 * the progress passes each share, and any left over at the end. With bIncrease, each message
 * number is one above the last.
 */
#include "GameProgram/SpriteWork/XC_ScriptWork_While.h"

void XC_ScriptWork_While::SendLoopMessage() {
  SendCallBackMsg(dwMsg, 0);
  if (bIncrease) ++dwMsg;
}

// The first message goes out here; dwCount then counts the ones still to spread.
void XC_ScriptWork_While::BeginWork() {
  if (dwCount == 0) return;
  SendLoopMessage();
  --dwCount;
  m_bFirstSent = TRUE;
}

DWORD XC_ScriptWork_While::UpdateWork(float fElapsedTime) {
  if (XC_SpriteWorkBase::UpdateWork(fElapsedTime)) return 1;
  // For example, with 4 messages left at progress 0.5, 2 have been sent by now.
  const DWORD dwTarget = static_cast<DWORD>(static_cast<float>(dwCount) * GetProgress());
  for (; m_dwSentCount < dwTarget; ++m_dwSentCount) SendLoopMessage();
  return 0;
}

void XC_ScriptWork_While::EndWork() {
  for (; m_dwSentCount < dwCount; ++m_dwSentCount) SendLoopMessage();
  // Puts back the message taken off the count at the begin, so dwCount reads as it was set.
  if (m_bFirstSent) ++dwCount;
  m_bFirstSent = FALSE;
}
