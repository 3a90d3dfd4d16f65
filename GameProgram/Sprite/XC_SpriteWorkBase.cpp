/*
 * Sets a work's defaults: no delay, no work time, not waiting and the name "Nameless". Its id
 * comes from a counter shared by every work, so the first work made gets 1.
 */
#include "GameProgram/Sprite/XC_SpriteWorkBase.h"

#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

// Numbers the works 1, 2, ... in the order they are made.
DWORD g_dwWorkCount = 0;

}  // namespace

XC_SpriteWorkBase::XC_SpriteWorkBase()
    : m_fDelayTime(0.0f),
      m_fWorkTime(0.0f),
      m_fElapsedTime(0.0f),
      m_fProgress(0.0f),
      m_bWaiting(FALSE),
      m_dwWorkId(++g_dwWorkCount),
      m_strName("Nameless") {}

void XC_SpriteWorkBase::SetName(const char* szName) {
  if (XC_ASSERT(szName)) m_strName = szName;
}

const char* XC_SpriteWorkBase::GetName() { return m_strName.c_str(); }
