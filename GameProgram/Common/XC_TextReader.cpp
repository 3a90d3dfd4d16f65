#include "GameProgram/Common/XC_TextReader.h"

#include "GameProgram/Common/XC_ErrorReport.h"

XC_TextReader::XC_TextReader(XC_TextLines& lines) : m_Lines(lines), m_nDepth(0) {}

void XC_TextReader::ReportTooDeep() const { XC_ASSERT(m_nDepth < XD_TextNodeDepthMax); }
