// The receiving side of call-back messages: receivers override OnCallBackMsg.
#pragma once

#include "GameProgram/Common/XC_PtrArrayList.h"
#include "Platform/Win32/Windows.h"

class XC_Sender;

class XC_Addressee {
public:
  XC_Addressee() = default;
  // Asks every sender it is registered with to remove it.
  virtual ~XC_Addressee();
  XC_Addressee(const XC_Addressee&) = delete;
  XC_Addressee& operator=(const XC_Addressee&) = delete;

  virtual HRESULT OnCallBackMsg(DWORD, DWORD, DWORD, DWORD) { return S_OK; }

  DWORD GetSenderCount() const { return m_PAL_Sender.Count(); }

private:
  friend class XC_Sender;

  HRESULT AddSender(XC_Sender* pSender) { return m_PAL_Sender.Add(pSender); }
  // Every occurrence.
  void RemoveSender(const XC_Sender* pSender);

  // One entry per registration, so a sender may appear more than once.
  XC_PtrArrayList<XC_Sender> m_PAL_Sender;
};
