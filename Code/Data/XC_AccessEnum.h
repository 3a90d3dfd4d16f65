// A signed 32-bit code column written as the keyword of its EnumItem table.
#pragma once

#include "Code/Data/EnumItem.h"
#include "Code/Data/XC_AccessVariable.h"

class XC_AccessEnum : public XC_AccessVariable {
public:
  // The accessor becomes one more user of the table; the last user deletes it.
  XC_AccessEnum(int32_t nOffset, EnumItem* pEnumItem);
  XC_AccessEnum(const XC_AccessEnum& other);
  ~XC_AccessEnum() override;

  // A keyword missing from the table leaves the field as it was.
  HRESULT SetFromString(void* pObj, const char* szText) override;
  HRESULT GetAsString(const void* pObj, XC_String& strText) const override;
  XC_AccessVariable* Clone() const override;

  const EnumItem* GetEnumItem() const { return m_pOperateEnumItem; }

private:
  EnumItem* const m_pOperateEnumItem;
};
