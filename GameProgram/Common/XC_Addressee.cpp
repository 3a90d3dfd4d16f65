#include "GameProgram/Common/XC_Addressee.h"

#include "GameProgram/Common/XC_Sender.h"

XC_Addressee::~XC_Addressee() {
  while (m_PAL_Sender.Count() > 0) {
    XC_Sender* pSender = m_PAL_Sender.GetPtr(m_PAL_Sender.Count() - 1);
    // Our side first, so the walk ends whatever a derived sender's RemoveAddressee does.
    RemoveSender(pSender);
    pSender->RemoveAddressee(this);
  }
}

void XC_Addressee::RemoveSender(const XC_Sender* pSender) {
  for (DWORD i = m_PAL_Sender.Count(); i > 0; --i) {
    if (m_PAL_Sender.GetPtr(i - 1) == pSender) m_PAL_Sender.RemoveAt(i - 1);
  }
}
