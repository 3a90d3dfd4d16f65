// Texts of content as a widget test reads them back: fonts that hold their characters, and the
// text of a string object with its line feeds.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameProgram/D3DCommon/XC_MyD3DApplication.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/RenderingObject/XC_WordLineFeed.h"
#include "GameProgram/Resource/Font/XC_D3DFont_Fon.h"
#include "ProgramCode/DirectX/D3d/JC_D3DFontFileWriter.h"
#include "tests/TestSupport.h"

namespace WidgetTest {

// A text as drawn, its line feeds as newline characters.
inline std::string Lines(XC_RenderString* pText) {
  std::string strText;
  for (DWORD i = 0; i < pText->GetWordCount(); ++i) {
    XI_Word* pWord = pText->GetRenderWord(i)->m_pWord;
    strText += dynamic_cast<XC_WordLineFeed*>(pWord) ? "\n" : pWord->GetName();
  }
  return strText;
}

// A content text with its backslash-n pairs as the line feeds they draw.
inline std::string Drawn(std::string strText) {
  for (size_t n = strText.find("\\n"); n != std::string::npos; n = strText.find("\\n", n + 1)) strText.replace(n, 2, "\n");
  return strText;
}

// The three text fonts of a widget test holding, besides printable ASCII, every character of the
// given Big5 texts (content files and the screens' own labels).  They replace the fixture's while
// the object lives.
class ContentFonts {
public:
  explicit ContentFonts(const std::string& strBig5Text) {
    std::vector<DWORD> Codes;
    for (DWORD dwCode = 32; dwCode < 127; ++dwCode) Codes.push_back(dwCode);
    for (DWORD dwCode : JC_D3DFontFileWriter::CodesOfText(strBig5Text.c_str()))
      if (dwCode >= 127) Codes.push_back(dwCode);
    const DWORD adwHeights[3] = {12, 14, 20};
    XI_D3DFont** const Globals[3] = {&g_pD3DFontSmall, &g_pD3DFontMedium, &g_pD3DFontLarge};
    for (int i = 0; i < 3; ++i) {
      const std::string strFont = m_Folder / ("content" + std::to_string(i) + ".fon");
      EXPECT_EQ(JC_D3DFontFileWriter::Write(strFont.c_str(), TestSupport::kGameFontFace, adwHeights[i], Codes), S_OK);
      EXPECT_EQ(m_Fonts[i].Init(adwHeights[i], TestSupport::kGameFontFace, strFont.c_str()), S_OK);
      m_apOld[i] = *Globals[i];
      *Globals[i] = &m_Fonts[i];
    }
  }
  ~ContentFonts() {
    g_pD3DFontSmall = m_apOld[0];
    g_pD3DFontMedium = m_apOld[1];
    g_pD3DFontLarge = m_apOld[2];
    for (XC_D3DFont_Fon& Font : m_Fonts) Font.Fini();
  }
  ContentFonts(const ContentFonts&) = delete;
  ContentFonts& operator=(const ContentFonts&) = delete;

private:
  TestSupport::TempFolder m_Folder;
  XC_D3DFont_Fon m_Fonts[3];
  XI_D3DFont* m_apOld[3] = {};
};

}  // namespace WidgetTest
