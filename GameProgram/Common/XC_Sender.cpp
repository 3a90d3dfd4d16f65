#include "GameProgram/Common/XC_Sender.h"

#include "GameProgram/Common/XC_Addressee.h"

XC_Sender::~XC_Sender() { RemoveAllAddressees(); }

HRESULT XC_Sender::AddAddressee(XC_Addressee* pAddressee, DWORD dwWord1, DWORD dwWord2) {
  if (!XC_ASSERT(pAddressee)) return E_POINTER;
  XS_CallBackMsg* pMsg = new XS_CallBackMsg{pAddressee, dwWord1, dwWord2};
  if (FAILED(XC_FAILED_REPORT(m_PAL_CallBackMsg.Add(pMsg)))) {
    delete pMsg;
    return E_OUTOFMEMORY;
  }
  const HRESULT hr = pAddressee->AddSender(this);
  if (FAILED(hr)) {
    // Never keep a link that only one side knows: the other side could not unlink it.
    m_PAL_CallBackMsg.RemoveAt(m_PAL_CallBackMsg.Count() - 1);
    delete pMsg;
  }
  return hr;
}

HRESULT XC_Sender::RemoveAddressee(XC_Addressee* pAddressee) {
  for (DWORD i = m_PAL_CallBackMsg.Count(); i > 0; --i) {
    XS_CallBackMsg* pMsg = m_PAL_CallBackMsg.GetPtr(i - 1);
    if (pMsg->pAddressee != pAddressee) continue;
    m_PAL_CallBackMsg.RemoveAt(i - 1);
    delete pMsg;
  }
  if (pAddressee) pAddressee->RemoveSender(this);
  return S_OK;
}

HRESULT XC_Sender::RemoveAllAddressees() {
  while (m_PAL_CallBackMsg.Count() > 0) {
    XS_CallBackMsg* pMsg = m_PAL_CallBackMsg.GetPtr(m_PAL_CallBackMsg.Count() - 1);
    m_PAL_CallBackMsg.RemoveAt(m_PAL_CallBackMsg.Count() - 1);
    pMsg->pAddressee->RemoveSender(this);
    delete pMsg;
  }
  return S_OK;
}

DWORD XC_Sender::SendCallBackMsg(DWORD dwArg1, DWORD dwArg2) {
  const DWORD dwCount = m_PAL_CallBackMsg.Count();
  DWORD dwCalled = 0;
  // By index up to the count at the start; a record is copied before its call, so a receiver that
  // unlinks itself does not leave the walk holding a freed record.
  for (DWORD i = 0; i < dwCount && i < m_PAL_CallBackMsg.Count(); ++i) {
    const XS_CallBackMsg msg = *m_PAL_CallBackMsg.GetPtr(i);
    CallAddressee(msg.pAddressee, msg.dwWord1, msg.dwWord2, dwArg1, dwArg2);
    ++dwCalled;
  }
  return dwCalled;
}

HRESULT XC_Sender::CallAddressee(XC_Addressee* pAddressee, DWORD dwWord1, DWORD dwWord2, DWORD dwArg1,
                                 DWORD dwArg2) {
  return pAddressee->OnCallBackMsg(dwWord1, dwWord2, dwArg1, dwArg2);
}
