// Takes a top-level node of a text as the text is read, in place of the tree building it: a reader
// that wants the values of a large section (a battle grid of a million cells) reads them straight
// from the text, without a node and leaf per value.
#pragma once

#include <string_view>

class XC_TextReader;

class XI_TextSectionReader {
public:
  // Called with the name of each top-level node, just after its header is read.  True when the
  // section was read here, through its closing line or to the end of the text (the reader's depth
  // back below that of the section); false to leave it to the tree, with nothing read.
  virtual bool ReadSection(std::string_view name, XC_TextReader& reader) = 0;

protected:
  ~XI_TextSectionReader() = default;
};
