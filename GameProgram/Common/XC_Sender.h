// The sending side of call-back messages: works and scripts that finish something tell the
// addressees waiting for it.  Sender and addressee know each other, so whichever is destroyed
// first unlinks itself from the other.
#pragma once

#include "GameProgram/Common/XC_PtrArrayList.h"
#include "Platform/Win32/Windows.h"

class XC_Addressee;

// One registration: the addressee and the two words it chose.
struct XS_CallBackMsg {
  XC_Addressee* pAddressee;
  DWORD dwWord1;
  DWORD dwWord2;
};

class XC_Sender {
public:
  XC_Sender() = default;
  virtual ~XC_Sender();
  XC_Sender(const XC_Sender&) = delete;
  XC_Sender& operator=(const XC_Sender&) = delete;

  // Registering the same addressee again adds a second record: it is then called twice per send.
  virtual HRESULT AddAddressee(XC_Addressee* pAddressee, DWORD dwWord1, DWORD dwWord2);
  // Deletes every record of the addressee and unlinks this sender from it.
  virtual HRESULT RemoveAddressee(XC_Addressee* pAddressee);
  virtual HRESULT RemoveAllAddressees();
  // Calls the records present when the send starts, in registration order; gives how many.
  virtual DWORD SendCallBackMsg(DWORD dwArg1, DWORD dwArg2);
  // Derived senders may filter or reshape the call.
  virtual HRESULT CallAddressee(XC_Addressee* pAddressee, DWORD dwWord1, DWORD dwWord2, DWORD dwArg1, DWORD dwArg2);

  DWORD GetAddresseeCount() const { return m_PAL_CallBackMsg.Count(); }

private:
  XC_PtrArrayList<XS_CallBackMsg> m_PAL_CallBackMsg;
};
