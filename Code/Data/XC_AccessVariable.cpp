/*
 * Reports the list texts that the tokenizer would refuse.
 */
#include "Code/Data/XC_AccessVariable.h"

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"

bool XC_AccessVariable::IsRefusedListText(const char* szText, const char* szDelimiters) {
  // Any non-null text passes, the empty one included.
  if (szText) return false;
  // The report carries the delimiters of the split and the code of E_FAIL.
  XC_REPORT(Com_FormatString("( StrtokObj.SetData( pData , \"%s\" ) ) failed , hr = %x ", szDelimiters,
                             static_cast<unsigned int>(E_FAIL)));
  return true;
}
