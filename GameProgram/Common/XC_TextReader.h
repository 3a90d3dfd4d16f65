// Reads the indented text format one item at a time: a leaf, a node's header or a node's closing
// line; every other line is passed over.  A header nested deeper than XD_TextNodeDepthMax is passed
// over as well (and reported), so that its lines go to the node around it.  Both the tree's load
// and readers that take a section's values as they come, without building its nodes, read this way.
#pragma once

#include <string_view>

class XC_TextLines;

// Nodes nested deeper than this are not opened: content never comes close, and the tree's reader
// and writer go down one call per level.
constexpr int XD_TextNodeDepthMax = 128;

class XC_TextReader {
public:
  enum XE_Item { XE_End, XE_Leaf, XE_Node, XE_Close };

  explicit XC_TextReader(XC_TextLines& lines);
  XC_TextReader(const XC_TextReader&) = delete;
  XC_TextReader& operator=(const XC_TextReader&) = delete;

  XE_Item Next();
  // The leaf's name and value, trimmed, or the node's name: those of the item last read, each
  // followed by a NUL, until the next item is read.
  std::string_view GetName() const { return m_Name; }
  std::string_view GetValue() const { return m_Value; }
  // The nodes open around the next line: a header counts its node, a closing line no longer counts
  // the node it closes.  A closing line at depth 0 is still handed on.
  int GetDepth() const { return m_nDepth; }

private:
  XC_TextLines& m_Lines;
  std::string_view m_Name;
  std::string_view m_Value;
  int m_nDepth;
};
