// Reads the indented text format one item at a time: a leaf, a node's header or a node's closing
// line; every other line is passed over.  A header nested deeper than XD_TextNodeDepthMax is passed
// over as well (and reported), so that its lines go to the node around it.  Both the tree's load
// and readers that take a section's values as they come, without building its nodes, read this way.
#pragma once

#include <string_view>

#include "GameProgram/Common/XC_TextLines.h"

// Nodes nested deeper than this are not opened: content never comes close, and the tree's reader
// and writer go down one call per level.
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
        // The value first: cutting the name writes over the '='.
        m_Value = CutTrimmed(line, line.pEqual + 1, line.pTextEnd);
        m_Name = CutTrimmed(line, line.pBegin, line.pEqual);
        return XE_Leaf;
      }
      if (line.pBracket) {
        if (m_nDepth >= XD_TextNodeDepthMax) [[unlikely]] {
          ReportTooDeep();
          continue;
        }
        m_Name = CutTrimmed(line, line.pBracket, line.pTextEnd);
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
  // The leaf's name and value, trimmed, or the node's name: those of the item last read, each
  // followed by a NUL, until the next item is read.
  std::string_view GetName() const { return m_Name; }
  std::string_view GetValue() const { return m_Value; }
  // The nodes open around the next line: a header counts its node, a closing line no longer counts
  // the node it closes.  A closing line at depth 0 is still handed on.
  int GetDepth() const { return m_nDepth; }

private:
  // The text from pBegin to pEnd without its blanks at either end, cut with a NUL in the line.
  [[gnu::always_inline]] static std::string_view CutTrimmed(const XC_TextLines::XS_Line& line, char* pBegin, char* pEnd) {
    XC_TextLines::Trim(line, &pBegin, &pEnd);
    *pEnd = '\0';
    return std::string_view(pBegin, static_cast<size_t>(pEnd - pBegin));
  }
  void ReportTooDeep() const;

  XC_TextLines& m_Lines;
  std::string_view m_Name;
  std::string_view m_Value;
  int m_nDepth;
};
