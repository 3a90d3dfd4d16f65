#include "GameProgram/Common/XC_TextReader.h"

#include "GameProgram/Common/XC_ErrorReport.h"

XC_TextReader::XC_TextReader(XC_TextLines& lines)
    : m_Lines(lines), m_pName(nullptr), m_pNameEnd(nullptr), m_pValue(nullptr), m_pValueEnd(nullptr), m_nDepth(0) {}

const char* XC_TextReader::GetValueText() {
  if (!m_pValue) return "";
  // The byte after the value is its line's: a blank, a comment's or the line's end.
  *m_pValueEnd = '\0';
  return m_pValue;
}

void XC_TextReader::ReportTooDeep() const { XC_ASSERT(m_nDepth < XD_TextNodeDepthMax); }
