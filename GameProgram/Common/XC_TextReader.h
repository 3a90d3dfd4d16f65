// Reads the indented text format one item at a time: a leaf, a node's header or a node's closing
// line; every other line is passed over.  A header nested deeper than XD_TextNodeDepthMax is passed
// over as well (and reported), so that its lines go to the node around it.  Both the tree's load
// and readers that take a section's values as they come, without building its nodes, read this way.
#pragma once

#include <string_view>

#include "GameProgram/Common/XC_TextLines.h"

// Nodes nested deeper than this are not opened: content never comes close, the tree's writer and
// its free go down one call per level, and its load keeps a place for each node open.
constexpr int XD_TextNodeDepthMax = 128;

class XC_TextReader {
public:
  enum XE_Item { XE_End, XE_Leaf, XE_Node, XE_Close };

  explicit XC_TextReader(XC_TextLines& lines);
  XC_TextReader(const XC_TextReader&) = delete;
  XC_TextReader& operator=(const XC_TextReader&) = delete;

  // Inline: the loader's switch on the item then follows the scan's own decision.
  [[gnu::always_inline]] XE_Item Next() {
    XC_TextLines::XS_Line line;
    while (m_Lines.Next(&line)) {
      if (line.pEqual) {
        SetTrimmed(line.pBegin, line.pEqual, &m_pName, &m_pNameEnd);
        SetTrimmed(line.pEqual + 1, line.pTextEnd, &m_pValue, &m_pValueEnd);
        return XE_Leaf;
      }
      if (line.pBracket) {
        if (m_nDepth >= XD_TextNodeDepthMax) [[unlikely]] {
          ReportTooDeep();
          continue;
        }
        SetTrimmed(line.pBracket, line.pTextEnd, &m_pName, &m_pNameEnd);
        m_pValue = m_pValueEnd = nullptr;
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
  // The leaf's name and value, trimmed, or the node's name: those of the item last read, in its
  // line, until the next item is read.  Nothing is written into the line for them: a loader copies
  // them straight away, and a copy that read a byte just written would wait on the write.
  std::string_view GetName() const { return {m_pName, static_cast<size_t>(m_pNameEnd - m_pName)}; }
  std::string_view GetValue() const { return {m_pValue, static_cast<size_t>(m_pValueEnd - m_pValue)}; }
  // The leaf's value followed by a NUL, written into the line after it; "" for a node.
  const char* GetValueText();
  // The nodes open around the next line: a header counts its node, a closing line no longer counts
  // the node it closes.  A closing line at depth 0 is still handed on.
  int GetDepth() const { return m_nDepth; }

private:
  static bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }
  // The text of the line from pBegin to pEnd without its blanks at either end.
  static void SetTrimmed(char* pBegin, char* pEnd, char** ppText, char** ppTextEnd) {
    while (pBegin < pEnd && IsBlank(*pBegin)) ++pBegin;
    while (pEnd > pBegin && IsBlank(pEnd[-1])) --pEnd;
    *ppText = pBegin;
    *ppTextEnd = pEnd;
  }
  void ReportTooDeep() const;

  XC_TextLines& m_Lines;
  char* m_pName;
  char* m_pNameEnd;
  char* m_pValue;
  char* m_pValueEnd;
  int m_nDepth;
};
