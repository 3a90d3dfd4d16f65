// The save/load screen on a headless screen over a real game folder: slots found on disk, the
// pages, the modes, and scripted saves and loads through the yes/no dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "Code/XC_GameText.h"
#include "GameProgram/D3DCommon/XF_D3DCommon.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/Resource/XC_Texture.h"
#include "GameProgram/RenderingObject/XC_RenderPic.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "tests/Code/RecordModule/RecordFixture.h"

using namespace RecordTest;

namespace {

// A 24-bit BMP file image: its header fields and a pixel as 0xRRGGBB.
struct Bitmap {
  std::string strBytes;
  uint32_t Field(size_t nOffset, size_t nSize) const {
    uint32_t dwValue = 0;
    std::memcpy(&dwValue, strBytes.data() + nOffset, nSize);
    return dwValue;
  }
  DWORD Pixel(int x, int y) const {
    // Rows bottom-up, 128 x 3 bytes each.
    const size_t nAt = Field(10, 4) + static_cast<size_t>(127 - y) * 384 + static_cast<size_t>(x) * 3;
    const auto Byte = [&](size_t n) { return static_cast<DWORD>(static_cast<unsigned char>(strBytes[nAt + n])); };
    return Byte(2) << 16 | Byte(1) << 8 | Byte(0);
  }
};

std::set<int> ValidSlots(XC_RecordModule* pRecord) {
  std::set<int> Slots;
  for (int i = 0; i < XC_RecordModule::XD_RecordCount; ++i) {
    if (pRecord->GetRecordItem(i)->bValid) Slots.insert(i);
  }
  return Slots;
}

class RecordModuleTest : public RecordScreenTest {
protected:
  std::vector<bool> EnabledItems() {
    std::vector<bool> Enabled;
    for (int i = 0; i < XC_RecordModule::XD_ItemsPerPage; ++i) Enabled.push_back(m_pRecord->GetItemButton(i)->IsEnable());
    return Enabled;
  }
  void ExpectPictureOf(const std::string& strSlot, DWORD dwColor) {
    const Bitmap Picture{TestSupport::ReadFile(SavePath(strSlot + "/picture.bmp"))};
    ASSERT_EQ(Picture.strBytes.size(), 49206u);
    EXPECT_EQ(Picture.strBytes.substr(0, 2), "BM");
    EXPECT_EQ(Picture.Field(18, 4), 128u);
    EXPECT_EQ(Picture.Field(22, 4), 128u);
    EXPECT_EQ(Picture.Field(28, 2), 24u);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{64, 64}, std::pair{127, 127}}) {
      EXPECT_COLOR(Picture.Pixel(x, y), dwColor & 0xFFFFFF);
    }
  }
  // The middle of the picture item 3 shows, as 0xRRGGBB; 0 without a picture.
  DWORD ItemThreePicturePixel() {
    XC_Texture* pTexture = nullptr;
    if (m_pRecord->GetItemButton(3)->GetPictureObj()->GetTextureObj(&pTexture) < 0) return 0;
    DWORD dwColor = 0;
    EXPECT_EQ(XF_GetPixelColorFromTexture(pTexture->GetTexture(), 0.5f, 0.5f, &dwColor), S_OK);
    pTexture->Release();
    return dwColor & 0xFFFFFF;
  }
};

}  // namespace

TEST_F(RecordModuleTest, OnlyTwoDigitFoldersAreSlotsAndTheNewestOpensOnItsPage) {
  for (const char* szNotSlot : {"7", "100", "ab", "backup"}) WriteOutline(szNotSlot, 6, "2099/01/01 00:00:00");
  TestSupport::WriteFile(SavePath("08"), "not a folder");
  WriteOutline("07", 6, "2026/01/02 10:00:00", "Harbour");
  WriteOutline("42", 6, "2026/03/04 05:06:07");
  // Another version's outline shows empty, and without a report.
  WriteOutline("55", 5, "2027/01/01 00:00:00");
  ASSERT_EQ(m_pRecord->Enable(XD_RecordLoad), S_OK) << m_Log.Text();
  EXPECT_EQ(ValidSlots(m_pRecord.get()), (std::set<int>{7, 42}));
  EXPECT_EQ(m_Log.Text().find("LoadOutline"), std::string::npos) << m_Log.Text();
  EXPECT_EQ(m_pRecord->GetNewestIndex(), 42);
  EXPECT_EQ(m_pRecord->GetCurPage(), 8);
  EXPECT_TRUE(m_pRecord->GetNewObj()->IsShow());
  EXPECT_EQ(m_pRecord->GetNewObj()->GetParent(), m_pRecord->GetItemButton(2));
  // The load tab: only the slot holding a record can be chosen.
  EXPECT_EQ(EnabledItems(), (std::vector<bool>{false, false, true, false, false}));
  XC_ButtonRecordItem* pItem = m_pRecord->GetItemButton(2);
  EXPECT_GT(pItem->GetDateObj()->GetWordCount(), 0u);
  EXPECT_GT(pItem->GetMoneyObj()->GetWordCount(), 0u);
  // Out of battle: no stage and no round line.
  EXPECT_EQ(pItem->GetPartObj()->GetWordCount(), 0u);
  EXPECT_EQ(pItem->GetRoundObj()->GetWordCount(), 0u);
  EXPECT_EQ(m_pRecord->GetRecordItem(7)->strPart.GetString(), std::string("Harbour"));
  // The marker shows only on its own page.
  Click(kUp);
  EXPECT_EQ(m_pRecord->GetCurPage(), 7);
  EXPECT_FALSE(m_pRecord->GetNewObj()->IsShow());
}

TEST_F(RecordModuleTest, WithoutASaveFolderEverySlotIsEmptyAndThePageStays) {
  fs::remove_all(m_Game / "Save");
  ASSERT_EQ(m_pRecord->Enable(XD_RecordLoad), S_OK);
  EXPECT_TRUE(ValidSlots(m_pRecord.get()).empty());
  EXPECT_EQ(m_pRecord->GetCurPage(), 0);
  EXPECT_EQ(EnabledItems(), std::vector<bool>(5, false));
  RightClick();
  WriteOutline("42", 6, "2026/03/04 05:06:07");
  ASSERT_EQ(m_pRecord->Enable(XD_RecordLoad), S_OK);
  EXPECT_EQ(m_pRecord->GetCurPage(), 8);
  RightClick();
  fs::remove_all(m_Game / "Save");
  ASSERT_EQ(m_pRecord->Enable(XD_RecordLoad), S_OK);
  EXPECT_EQ(m_pRecord->GetCurPage(), 8);
  EXPECT_EQ(m_pRecord->GetNewestIndex(), -1);
  EXPECT_FALSE(m_pRecord->GetNewObj()->IsShow());
  EXPECT_EQ(EnabledItems(), std::vector<bool>(5, false));
}

TEST_F(RecordModuleTest, ArrowsAndWheelTurnThePagesAroundBothEnds) {
  ASSERT_EQ(m_pRecord->Enable(XD_RecordSave), S_OK);
  ASSERT_EQ(m_pRecord->GetCurPage(), 0);
  // The save tab: empty slots can be chosen.
  EXPECT_EQ(EnabledItems(), std::vector<bool>(5, true));
  Click(kUp);
  EXPECT_EQ(m_pRecord->GetCurPage(), 19);
  EXPECT_EQ(m_pRecord->GetPageObj()->GetWordCount(), 2u);
  Click(kDown);
  EXPECT_EQ(m_pRecord->GetCurPage(), 0);
  WindowTestSupport::Wheel(1);
  StackFrame();
  EXPECT_EQ(m_pRecord->GetCurPage(), 19);
  WindowTestSupport::Wheel(-1);
  StackFrame();
  EXPECT_EQ(m_pRecord->GetCurPage(), 0);
  WindowTestSupport::Wheel(-1);
  StackFrame();
  EXPECT_EQ(m_pRecord->GetCurPage(), 1);
}

TEST_F(RecordModuleTest, EachModeHasItsTabsPictureAndBackupButton) {
  ASSERT_EQ(m_pRecord->Enable(XD_RecordLoadOnly), S_OK);
  EXPECT_FALSE(m_pRecord->IsSaveTab());
  EXPECT_FALSE(m_pRecord->GetChangeTabButton()->IsVisible());
  EXPECT_FALSE(m_pRecord->HasPicture());
  Click(kChangeTab);
  EXPECT_FALSE(m_pRecord->IsSaveTab());
  RightClick();

  // Backups: none, only in memory, only on disk.
  const auto Backup = [&](bool bMemory, bool bDisk) {
    m_pData->Backup_Clear();
    fs::remove(SavePath("backup.wrap"));
    if (!bMemory && !bDisk) return;
    ASSERT_EQ(m_pData->Backup_Backup(), S_OK) << m_Log.Text();
    if (!bDisk) fs::remove(SavePath("backup.wrap"));
    if (!bMemory) m_pData->Backup_Clear();
  };
  const struct {
    int nMode;
    bool bMemory, bDisk;
    bool bSaveTab, bTabSwitch, bUsable;
  } Cases[] = {
      {XD_RecordSave, false, false, true, true, false}, {XD_RecordSave, true, false, true, true, true},
      {XD_RecordLoad, false, true, false, true, true},  {XD_RecordLoadOnly, true, false, false, false, true},
      {XD_RecordSaveOnly, true, true, true, false, false},
  };
  for (const auto& Case : Cases) {
    Backup(Case.bMemory, Case.bDisk);
    ASSERT_EQ(m_pRecord->Enable(Case.nMode), S_OK) << Case.nMode;
    EXPECT_EQ(m_pRecord->IsSaveTab(), Case.bSaveTab) << Case.nMode;
    EXPECT_EQ(m_pRecord->GetChangeTabButton()->IsVisible(), Case.bTabSwitch) << Case.nMode;
    EXPECT_EQ(m_pRecord->HasPicture(), Case.nMode != XD_RecordLoadOnly) << Case.nMode;
    EXPECT_EQ(m_pRecord->GetBackupButton()->IsEnable(), Case.bUsable) << Case.nMode << Case.bMemory << Case.bDisk;
    EXPECT_EQ(m_pRecord->GetBackupTextObj()->GetColor(), Case.bUsable ? 0xFFFFFFFFu : 0xFF7F7F7Fu) << Case.nMode;
    RightClick();
    // The clear save asks before it is left unsaved.
    if (Case.nMode == XD_RecordSaveOnly) {
      Click(kYes);
      StackFrame();
    }
    EXPECT_FALSE(m_pRecord->IsInStack());
    EXPECT_FALSE(m_pRecord->HasPicture());
  }
}

TEST_F(RecordModuleTest, ASavedSlotShowsItsOutlineAndPictureAtOnceAndLoadsBack) {
  StackFrame();
  PaintScreen(0xFF336699);
  ASSERT_EQ(m_pRecord->Enable(XD_RecordSave), S_OK);
  Answer(3, kYes);
  ASSERT_TRUE(fs::exists(SavePath("03/save.wrap"))) << m_Log.Text();
  ExpectPictureOf("03", 0x336699);
  EXPECT_FALSE(fs::exists(SavePath("03/picture.bmp.saving")));
  EXPECT_TRUE(m_pRecord->IsInStack());
  EXPECT_TRUE(m_pRecord->GetRecordItem(3)->bValid);
  EXPECT_EQ(m_pRecord->GetNewestIndex(), 3);
  EXPECT_EQ(m_pRecord->GetNewObj()->GetParent(), m_pRecord->GetItemButton(3));
  EXPECT_GT(m_pRecord->GetItemButton(3)->GetDateObj()->GetWordCount(), 0u);
  EXPECT_EQ(m_pRecord->GetItemButton(3)->GetPartObj()->GetWordCount(), 0u);
  EXPECT_COLOR(ItemThreePicturePixel(), 0x336699) << m_Log.Text();
  // The yes lay over slot item 2: that click went to the dialog alone.
  EXPECT_EQ(m_pRecord->GetAskState(), 0);
  StackFrame();
  EXPECT_FALSE(m_pDialog->IsInStack());

  // Saved again over another screen: the new picture, not the one shown before.
  RightClick();
  PaintScreen(0xFF996633);
  ASSERT_EQ(m_pRecord->Enable(XD_RecordSave), S_OK);
  EXPECT_COLOR(ItemThreePicturePixel(), 0x336699);
  Answer(3, kYes);
  ExpectPictureOf("03", 0x996633);
  EXPECT_COLOR(ItemThreePicturePixel(), 0x996633);

  // Loaded from the load tab: the game is asked and the screen closes.
  Click(kChangeTab);
  ASSERT_FALSE(m_pRecord->IsSaveTab());
  EXPECT_EQ(EnabledItems(), (std::vector<bool>{false, false, false, true, false}));
  WidgetTest::Posted().clear();
  Answer(3, kYes);
  EXPECT_EQ(LoadRequests(), 1);
  EXPECT_FALSE(m_pRecord->IsInStack());
}

// Every save asks one question, on an empty slot and on a used one alike: the sample's wording of it
// says that a record there is written over.  Leaving the clear save unsaved asks a question of its
// own.
TEST_F(RecordModuleTest, EverySaveAsksOneQuestionAndLeavingTheClearSaveAnother) {
  std::string strTexts = TestSupport::ReadFile(TestSupport::FixturePath("../../sample/GameData/GameText.txt"));
  XC_GameText Texts;
  ASSERT_EQ(Texts.Load(strTexts.data(), static_cast<DWORD>(strTexts.size())), S_OK);
  XC_GameText* pOldTexts = g_pGameText;
  g_pGameText = &Texts;
  const std::string strSave = XF_GameText(40), strLeave = XF_GameText(44);
  EXPECT_NE(strSave.find("覆蓋"), std::string::npos) << "the sample's save question covers an overwrite";
  EXPECT_NE(strLeave, strSave);
  // The dialog's words, without the line feed the text holds.
  std::string strSaveWords = strSave;
  for (size_t n; (n = strSaveWords.find("\\n")) != std::string::npos;) strSaveWords.erase(n, 2);
  WriteOutline("02", 6, "2026/01/01 00:00:00");
  ASSERT_EQ(m_pRecord->Enable(XD_RecordSave), S_OK);
  for (const int nItem : {1, 2}) {
    Click(Item(nItem));
    EXPECT_TRUE(m_pDialog->IsTopModule());
    EXPECT_EQ(WidgetTest::TextOf(m_pDialog->GetMessageObj()), strSaveWords) << "slot " << nItem;
    RightClick();
  }
  RightClick();
  ASSERT_FALSE(m_pRecord->IsInStack());
  ASSERT_EQ(m_pRecord->Enable(XD_RecordSaveOnly), S_OK);
  RightClick();
  EXPECT_TRUE(m_pDialog->IsTopModule());
  EXPECT_EQ(WidgetTest::TextOf(m_pDialog->GetMessageObj()), strLeave);
  g_pGameText = pOldTexts;
}

TEST_F(RecordModuleTest, ANoChangesNothingAndTheScreenTakesInputInTheNextFrame) {
  ASSERT_EQ(m_pRecord->Enable(XD_RecordSave), S_OK);
  Click(Item(1));
  ASSERT_TRUE(m_pDialog->IsTopModule());
  // A no by the right button: it closes the dialog, not the screen.
  RightClick();
  EXPECT_FALSE(m_pDialog->IsInStack());
  EXPECT_TRUE(m_pRecord->IsInStack());
  Click(Item(1));
  Click(kNo);
  ASSERT_FALSE(m_pDialog->IsInStack());
  RightButton(true);
  StackFrame();
  EXPECT_FALSE(m_pRecord->IsInStack());
  EXPECT_FALSE(fs::exists(SavePath("01")));
  EXPECT_EQ(LoadRequests(), 0);
}

TEST_F(RecordModuleTest, AFailedSaveKeepsTheSlotAsItWasAndTheScreenUsable) {
  WriteOutline("04", 6, "2026/05/05 05:05:05");
  const std::string strOldPicture = "BM old picture";
  TestSupport::WriteFile(SavePath("04/picture.bmp"), strOldPicture);
  // The record's new archive cannot be made.
  fs::create_directories(SavePath("04/save.saving.wrap"));
  WriteOutline("02", 6, "2026/01/01 00:00:00");
  ASSERT_EQ(m_pRecord->Enable(XD_RecordSave), S_OK);
  ASSERT_EQ(m_pRecord->GetNewestIndex(), 4);
  Answer(4, kYes);
  EXPECT_NE(m_Log.Text().find("SaveRecord( strRecord.c_str() )"), std::string::npos) << m_Log.Text();
  EXPECT_EQ(TestSupport::ReadFile(SavePath("04/picture.bmp")), strOldPicture);
  EXPECT_FALSE(fs::exists(SavePath("04/picture.bmp.saving")));
  EXPECT_EQ(m_pRecord->GetRecordItem(4)->strDate.GetString(), std::string("2026/05/05 05:05:05"));
  EXPECT_EQ(m_pRecord->GetNewestIndex(), 4);
  EXPECT_EQ(m_pRecord->GetNewObj()->GetParent(), m_pRecord->GetItemButton(4));
  // Still usable: another slot saves.
  Answer(2, kYes);
  EXPECT_TRUE(fs::exists(SavePath("02/save.wrap")));
  EXPECT_EQ(m_pRecord->GetNewestIndex(), 2);
}

TEST_F(RecordModuleTest, TheBackupInMemoryIsWrittenThenLoadedAndAFailedWriteLoadsNothing) {
  ASSERT_EQ(m_pData->Backup_Backup(), S_OK);
  fs::remove(SavePath("backup.wrap"));
  fs::create_directories(SavePath("backup.wrap"));
  ASSERT_EQ(m_pRecord->Enable(XD_RecordSave), S_OK);
  ASSERT_TRUE(m_pRecord->GetBackupButton()->IsEnable());
  Click(kBackup);
  Click(kYes);
  StackFrame();
  EXPECT_EQ(LoadRequests(), 0);
  EXPECT_TRUE(m_pRecord->IsInStack());
  EXPECT_NE(m_Log.Text().find("Backup_Restore"), std::string::npos) << m_Log.Text();

  fs::remove(SavePath("backup.wrap"));
  Click(kBackup);
  Click(kYes);
  StackFrame();
  EXPECT_TRUE(fs::is_regular_file(SavePath("backup.wrap")));
  EXPECT_EQ(LoadRequests(), 1);
  EXPECT_FALSE(m_pRecord->IsInStack());
}

TEST_F(RecordModuleTest, TheShrunkPictureAveragesTheScreenRatherThanPickingPixels) {
  // One-pixel columns, red and blue by turns: a picked pixel would be pure red or pure blue.
  for (LONG x = 0; x < 800; ++x) {
    const D3DRECT Column = {x, 0, x + 1, 600};
    m_pDevice->Clear(1, &Column, D3DCLEAR_TARGET, x % 2 ? 0xFF0000FF : 0xFFFF0000, 1.0f, 0);
  }
  LPD3DXBUFFER pBuffer = nullptr;
  ASSERT_EQ(XF_SaveBackBufferToFileMemory(m_pDevice, &pBuffer, D3DFMT_R8G8B8, 128, 128), S_OK);
  const Bitmap Picture{std::string(static_cast<const char*>(pBuffer->GetBufferPointer()), pBuffer->GetBufferSize())};
  pBuffer->Release();
  // Each picture pixel covers about six columns: a near-even mix of both.
  for (int x = 10; x < 120; x += 13) {
    const DWORD dwPixel = Picture.Pixel(x, 64);
    EXPECT_NEAR(static_cast<int>(dwPixel >> 16), 0x80, 0x30) << std::hex << dwPixel;
    EXPECT_NEAR(static_cast<int>(dwPixel & 0xFF), 0x80, 0x30) << std::hex << dwPixel;
  }
}

TEST_F(RecordModuleTest, ThousandsOfFramesOfPageTurningKeepEverySlotInPlace) {
  WriteOutline("42", 6, "2026/03/04 05:06:07");
  ASSERT_EQ(m_pRecord->Enable(XD_RecordLoad), S_OK);
  const std::string strLogBefore = m_Log.Text();
  Glide(Item(2));
  for (int nFrame = 1; nFrame <= 2000; ++nFrame) {
    WindowTestSupport::Wheel(-1);
    StackFrame(0.02f, nFrame == 2000);
  }
  // 2000 steps of 20 pages: back where it began, with the marker on its slot.
  EXPECT_EQ(m_pRecord->GetCurPage(), 8);
  EXPECT_TRUE(m_pRecord->GetNewObj()->IsShow());
  EXPECT_EQ(EnabledItems(), (std::vector<bool>{false, false, true, false, false}));
  EXPECT_EQ(m_Log.Text(), strLogBefore);
  EXPECT_TRUE(m_pRecord->IsTopModule());
}

// The clear save carries the finished game: leaving it unsaved is asked first, and only a yes
// throws the game away; once a slot holds it the screen leaves at once.
TEST_F(RecordModuleTest, TheClearSaveAsksBeforeItIsLeftUnsaved) {
  ASSERT_EQ(m_pRecord->Enable(XD_RecordSaveOnly), S_OK);
  RightClick();
  ASSERT_TRUE(m_pDialog->IsTopModule()) << "asked, not left";
  Click(kNo);
  StackFrame();
  ASSERT_TRUE(m_pRecord->IsTopModule());
  RightClick();
  ASSERT_TRUE(m_pDialog->IsTopModule());
  Click(kYes);
  StackFrame();
  EXPECT_FALSE(m_pRecord->IsInStack());
  EXPECT_FALSE(m_pDialog->IsInStack());

  ASSERT_EQ(m_pRecord->Enable(XD_RecordSaveOnly), S_OK);
  Answer(1, kYes);
  ASSERT_TRUE(fs::exists(SavePath("01/save.wrap"))) << m_Log.Text();
  StackFrame();
  RightClick();
  EXPECT_FALSE(m_pRecord->IsInStack()) << "saved: no question";
  EXPECT_FALSE(m_pDialog->IsInStack());
}

// The slot shows the difficulty text as the outline stores it, whatever its words.
TEST_F(RecordModuleTest, ASlotShowsTheDifficultyAsStored) {
  const struct {
    const char* szStored;
    const char* szShown;
  } kCases[] = {
      {"Easy    ", "遊戲難度 : Easy    "},
      {"Normal  Round 3", "遊戲難度 : Normal  Round 3"},
      {"Hell    Round 2", "遊戲難度 : Hell    Round 2"},
      {"Hard", "遊戲難度 : Hard"},
      {"Legend Round", "遊戲難度 : Legend Round"},
  };
  XC_ButtonRecordItem* pSlot = m_pRecord->GetItemButton(0);
  for (const auto& c : kCases) {
    XS_RecordItem Item;
    Item.bValid = 1;
    Item.strGameLv = c.szStored;
    ASSERT_EQ(pSlot->SetRecordItem(&Item, nullptr), S_OK);
    EXPECT_EQ(WidgetTest::TextOf(pSlot->GetGameLvObj()), c.szShown) << c.szStored;
  }
}
