/*
 * Sets the read flag before loading, so every later "[Floorer+]" section, and any section without
 * a grid, returns false.
 */
#include "GameProgram/Scene/XC_FloorerSectionReader.h"

#include "GameProgram/Scene/XC_Floorer.h"

bool XC_FloorerSectionReader::ReadSection(std::string_view name, XC_TextReader& reader) {
  if (!m_pFloorer || m_bRead || name != "[Floorer+]") return false;
  m_bRead = true;
  m_pFloorer->LoadFromText(reader);
  return true;
}
