/*
 * Checks how XI_D3DFont turns text into words keyed by their bytes, and how reserves and the cache
 * govern their lifetimes, all without a device. PlainFont's CreateObjct records each requested
 * name in m_Made and fails for any name found inside m_strMissing. Its DeleteResource deletes the
 * word. The tests cover two-byte characters, text ending mid-character, reserves with the cache at
 * zero, a failing reserve, and XI_Word's size checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameProgram/Resource/Font/XI_D3DFont.h"
#include "tests/ReportLog.h"
#include "tests/TestSupport.h"

using TestSupport::ReportLog;

namespace {

// A word whose Render does nothing, enough to create and size words with no device.
class PlainWord : public XI_Word {
public:
  HRESULT Render(const D3DXMATRIX*) override { return S_OK; }
};

// Words without a device: every character makes a word, except those listed as missing.
class PlainFont : public XI_D3DFont {
public:
  // Called here while PlainFont's DeleteResource override is still in effect.
  ~PlainFont() override { DeleteAllResource(); }
  HRESULT CreateObjct(const char* szResourceName, XC_Resource** ppResourceObj) override {
    m_Made.push_back(szResourceName);
    // A name fails if it occurs anywhere in m_strMissing, so with "B" set, "B" fails.
    if (m_strMissing.find(szResourceName) != std::string::npos) return E_FAIL;
    *ppResourceObj = new PlainWord();
    return S_OK;
  }
  HRESULT DeleteResource(XC_Resource* pResourceObj) override {
    delete pResourceObj;
    return S_OK;
  }
  std::vector<std::string> m_Made;
  std::string m_strMissing;
};

TEST(FontWords, ABig5CharacterIsOneWordKeyedByItsTwoBytes) {
  PlainFont font;
  DWORD dwBytes = 0;
  // A lead byte pulls in the next byte, so only the first character is taken, dwBytes is 2, and
  // the word is named by those two bytes.
  XI_Word* pWord = font.GetWord("載入", &dwBytes);
  ASSERT_NE(pWord, nullptr);
  EXPECT_EQ(dwBytes, 2u);
  EXPECT_EQ(font.GetWord("載"), pWord) << "the same character again";
  EXPECT_EQ(pWord->GetRef(), 2u);
  EXPECT_STREQ(pWord->GetName(), "載");

  // A lead byte followed by 'A' still forms one two-byte key, whatever the second byte is.
  const char szLeadAndA[] = {"載"[0], 'A', 0};
  EXPECT_STREQ(font.GetWord(szLeadAndA, &dwBytes)->GetName(), szLeadAndA) << "a lead byte takes the next byte";

  XI_Word* pA = font.GetWord("Ab", &dwBytes);
  EXPECT_EQ(dwBytes, 1u);
  EXPECT_STREQ(pA->GetName(), "A");
  EXPECT_NE(font.GetWord("a"), pA) << "words are keyed by their bytes, not by normalised names";
  // The four words are 載, lead+'A', 'A' and 'a'.
  EXPECT_EQ(font.GetResourceCount(), 4u);
}

TEST(FontWords, TextsThatEndInsideACharacterGiveNoWord) {
  ReportLog log;
  PlainFont font;
  DWORD dwBytes = 0;
  const char szHalf[] = {"載"[0], 0};
  // dwBytes still reports 2, but the text ends first, so CreateObjct is never reached and m_Made
  // stays empty.
  EXPECT_EQ(font.GetWord(szHalf, &dwBytes), nullptr);
  EXPECT_EQ(dwBytes, 2u);
  EXPECT_NE(log.Text().find("GetWord Error"), std::string::npos);
  EXPECT_EQ(font.GetWord(nullptr), nullptr);
  EXPECT_NE(log.Text().find("GetWord Error , pWord == NULL"), std::string::npos);
  EXPECT_TRUE(font.m_Made.empty());
}

TEST(FontWords, ReservedWordsStayLoadedUntilTheReserveIsCleared) {
  PlainFont font;
  // Cache 0 means a word is deleted as soon as nothing holds it.
  font.SetCache(0);
  // Four characters, three distinct: 載 is reserved twice and made once.
  ASSERT_EQ(font.ReserveWord("載入A載"), S_OK);
  EXPECT_EQ(font.GetResourceCount(), 3u);
  EXPECT_EQ(font.m_Made.size(), 3u);
  XI_Word* pWord = font.GetWord("載");
  EXPECT_EQ(pWord->GetRef(), 3u) << "twice in the reserve and once here";
  pWord->Release();

  ASSERT_EQ(font.ClearReserveWord(), S_OK);
  EXPECT_EQ(font.GetResourceCount(), 0u) << "without a cache the released words are deleted";
}

TEST(FontWords, AReserveStopsAtACharacterWithoutAWord) {
  ReportLog log;
  PlainFont font;
  font.m_strMissing = "B";
  // 'A' is reserved, then 'B' fails, so ReserveWord stops with E_FAIL. Clearing afterwards leaves
  // no word loaded.
  EXPECT_EQ(font.ReserveWord("AB C"), E_FAIL);
  EXPECT_NE(log.Text().find("( pWordObj ) failed"), std::string::npos) << log.Text();
  EXPECT_EQ(font.ReserveWord(nullptr), E_FAIL);
  EXPECT_EQ(font.ClearReserveWord(), S_OK);
  EXPECT_EQ(font.GetResourceCount(), 0u);
}

// Sizes not above zero, including a height never set, log a failed check, but the value is stored
// and returned as is.
TEST(FontWords, SizesNotAboveZeroAreReportedButKept) {
  ReportLog log;
  PlainWord word;
  word.SetWidth(0.0f);
  EXPECT_EQ(word.GetHeight(), 0.0f);
  EXPECT_NE(log.Text().find("( fWidth > 0.0f ) failed"), std::string::npos);
  EXPECT_NE(log.Text().find("( m_fHeight > 0.0f ) failed"), std::string::npos);
  word.SetWidth(12.0f);
  EXPECT_EQ(word.GetWidth(), 12.0f);
}

}  // namespace
