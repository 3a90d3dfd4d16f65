// Named text parameters of a script.  A name missing here is looked up in the parent (the script
// set's parameters, and from there those of a calling script).
#pragma once

#include <functional>
#include <map>

#include "GameProgram/Common/XC_String.h"
#include "Platform/Win32/Windows.h"

class XC_TextNode;

class XC_ScriptParameter {
public:
  XC_ScriptParameter();
  XC_ScriptParameter(const XC_ScriptParameter&) = delete;
  XC_ScriptParameter& operator=(const XC_ScriptParameter&) = delete;

  virtual ~XC_ScriptParameter();
  // A new object with this one's parent and pairs; null when it cannot be made.
  virtual XC_ScriptParameter* Clone();
  virtual HRESULT CopyFrom(const XC_ScriptParameter* pOther);
  // Every leaf of the node becomes a parameter; a failing leaf is reported and skipped.
  virtual HRESULT Load(XC_TextNode* pTNodeParameter);
  // A parent whose chain leads back here is refused.
  virtual HRESULT SetParent(XC_ScriptParameter* pParent);
  // Replaces an earlier value of that name.
  virtual HRESULT SetParameter(const char* szParameter, const char* szData);
  // The own value, else the parent's; null and 0x80004005 when the chain has none.  The text stays
  // valid until that pair changes or its owner is destroyed.
  virtual HRESULT GetParameter(const char* szParameter, const char** pszData);

private:
  XC_ScriptParameter* m_pParent;
  std::map<XC_String, XC_String, std::less<>> m_mapParameter;
};
