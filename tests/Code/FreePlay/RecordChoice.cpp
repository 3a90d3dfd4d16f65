#include "tests/Code/FreePlay/RecordChoice.h"

#include <cstdlib>

#include "Code/RecordModule/XC_RecordModule.h"
#include "Code/Ui/XC_DialogAskYesNo.h"
#include "GameProgram/Input/XC_MouseState.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "tests/Code/Ui/PointerFixture.h"

namespace FreePlay {

namespace {

// The screen's questions, as it notes the one open.
constexpr int kAskSave = 1, kAskLoad = 2, kAskBackup = 3;

// The item of the page whose bar holds the pointer; -1 for none.
int ItemUnderThePointer() {
  if (!g_pMouseStateObj) return -1;
  const float fX = g_pMouseStateObj->GetX() - 400.0f, fY = 300.0f - g_pMouseStateObj->GetY();
  for (int i = 0; i < XC_RecordModule::XD_ItemsPerPage; ++i) {
    const WidgetTest::Box Bar = WidgetTest::PictureBox(g_pRecordModule->GetItemButton(i)->GetButtonAnimation());
    if (fX >= Bar.fLeft && fX <= Bar.fRight && fY <= Bar.fTop && fY >= Bar.fBottom) return i;
  }
  return -1;
}

// The slot the player sees under the pointer: the page's number is drawn from 1.
int SlotUnderThePointer() {
  const int nPage = std::atoi(WidgetTest::TextOf(g_pRecordModule->GetPageObj()).c_str()) - 1;
  const int nItem = ItemUnderThePointer();
  return nPage < 0 || nItem < 0 ? kNoRecord : nPage * XC_RecordModule::XD_ItemsPerPage + nItem;
}

// The newest mark is drawn on the item under the pointer.
bool NewestMarkUnderThePointer() {
  const int nItem = ItemUnderThePointer();
  XC_RenderAnimation* pMark = g_pRecordModule->GetNewObj();
  return nItem >= 0 && pMark && pMark->IsShow() && pMark->GetParent() == g_pRecordModule->GetItemButton(nItem);
}

}  // namespace

void RecordChoice::Watch() {
  const bool bAsking =
      g_pRecordModule && g_pRecordModule->IsInStack() && g_pDialogAskYesNo && g_pDialogAskYesNo->IsTopModule();
  if (bAsking && !m_bAsking) {
    m_nQuestion = g_pRecordModule->GetAskState();
    m_nRecord = m_nQuestion == kAskBackup ? kBackupRecord : SlotUnderThePointer();
    m_bNewest = m_nQuestion != kAskBackup && NewestMarkUnderThePointer();
  }
  m_bAsking = bAsking;
}

int RecordChoice::TakeSave() { return Take(false); }

int RecordChoice::TakeLoad() { return Take(true); }

int RecordChoice::Take(bool bLoad) {
  const bool bAsked = bLoad ? m_nQuestion == kAskLoad || m_nQuestion == kAskBackup : m_nQuestion == kAskSave;
  const int nRecord = bAsked ? m_nRecord : kNoRecord;
  if (bAsked) m_nQuestion = 0;
  return nRecord;
}

}  // namespace FreePlay
