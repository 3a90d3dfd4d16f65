// Automation strings and variants, as far as the layer's objects hand them out: BSTR texts and
// VARIANTs holding a 32-bit unsigned number or a BSTR.
#pragma once

#include "Platform/Win32/Win32Types.h"

typedef WCHAR* BSTR;
typedef WORD VARTYPE;

enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_BSTR = 8,
  VT_UI4 = 19,
};

struct VARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    ULONG ulVal;
    BSTR bstrVal;
  };
};

// A copy of the NUL-ended text; null for a null text or when memory runs out.
BSTR SysAllocString(LPCWSTR psz);
void SysFreeString(BSTR bstr);
// The length in characters, without the NUL; 0 for null.
UINT SysStringLen(BSTR bstr);

void VariantInit(VARIANT* pvarg);
// Frees what the variant holds and leaves it VT_EMPTY.
HRESULT VariantClear(VARIANT* pvarg);
