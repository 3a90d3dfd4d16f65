#include "GameProgram/Common/XC_TextReader.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextLines.h"

namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

// The text from pBegin to pEnd without its blanks at either end, cut with a NUL in the line.
[[gnu::always_inline]] inline std::string_view CutTrimmed(char* pBegin, char* pEnd, bool bTrimLeft) {
  while (bTrimLeft && pBegin < pEnd && IsBlank(*pBegin)) ++pBegin;
  while (pEnd > pBegin && IsBlank(pEnd[-1])) --pEnd;
  *pEnd = '\0';
  return std::string_view(pBegin, static_cast<size_t>(pEnd - pBegin));
}

}  // namespace

XC_TextReader::XC_TextReader(XC_TextLines& lines) : m_Lines(lines), m_nDepth(0) {}

XC_TextReader::XE_Item XC_TextReader::Next() {
  XC_TextLines::XS_Line line;
  while (m_Lines.Next(&line)) {
    if (line.pEqual) {
      // The value first: cutting the name writes over the '='.
      m_Value = CutTrimmed(line.pEqual + 1, line.pTextEnd, true);
      m_Name = CutTrimmed(line.pBegin, line.pEqual, true);
      return XE_Leaf;
    }
    if (line.pBracket) {
      if (!XC_ASSERT(m_nDepth < XD_TextNodeDepthMax)) continue;
      m_Name = CutTrimmed(line.pBracket, line.pTextEnd, false);
      m_Value = {};
      ++m_nDepth;
      return XE_Node;
    }
    if (line.bClose) {
      if (m_nDepth > 0) --m_nDepth;
      return XE_Close;
    }
  }
  return XE_End;
}
