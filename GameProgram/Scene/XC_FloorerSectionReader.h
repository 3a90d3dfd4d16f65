// Hands a scene text's "[Floorer+]" section to the grid while the text is read, so that the scene's
// tree makes no node and leaves for each of the grid's cells.  Only the first such section is the
// grid's, as a lookup by name in the tree would find it; later ones are left to the tree.
#pragma once

#include "GameProgram/Common/XI_TextSectionReader.h"

class XC_Floorer;

class XC_FloorerSectionReader : public XI_TextSectionReader {
public:
  // Without a grid no section is taken.
  explicit XC_FloorerSectionReader(XC_Floorer* pFloorer) : m_pFloorer(pFloorer), m_bRead(false) {}

  bool ReadSection(std::string_view name, XC_TextReader& reader) override;
  // Whether the grid was loaded from a section (or failed to load from it).
  bool HasRead() const { return m_bRead; }

private:
  XC_Floorer* m_pFloorer;
  bool m_bRead;
};
