#include "tests/Code/FreePlay/SlotCheck.h"

#include <cstdlib>
#include <iterator>
#include <memory>
#include <utility>

#include "Code/Data/XC_DataBattleProcedure.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataManager.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataPersonTeam.h"
#include "Code/RecordModule/XC_RecordModule.h"
#include "Code/XC_Game.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/D3DCommon/XF_D3DCommon.h"
#include "GameProgram/RenderingObject/XC_RenderPic.h"
#include "GameProgram/Resource/XC_Texture.h"
#include "Platform/D3DX/D3DX9Tex.h"
#include "tests/Code/Ui/WidgetFixture.h"
#include "tests/TestSupport.h"
#include "tests/TextureTexels.h"

namespace FreePlay {

namespace {

// The slot's picture as the save/load screen takes it: the screen scaled to 128 x 128, 24 bits.
constexpr int kPictureSide = 128;
// A BMP file's pixels begin at the offset its header gives at byte 10.
constexpr size_t kPixelsOffsetField = 10;
// The hero: number 1 of the player's team.
constexpr int32_t kHeroNumber = 1;
constexpr const char* kLevelNames[] = {"Easy    ", "Normal  ", "Hard    ", "Hell    "};

std::string PictureOfTheScreen() {
  LPD3DXBUFFER pBuffer = nullptr;
  const HRESULT hr =
      XF_SaveBackBufferToFileMemory(g_pVar->g_pD3DDevice, &pBuffer, D3DFMT_R8G8B8, kPictureSide, kPictureSide);
  if (FAILED(hr) || !pBuffer) return "";
  std::string strPicture(static_cast<const char*>(pBuffer->GetBufferPointer()), pBuffer->GetBufferSize());
  pBuffer->Release();
  return strPicture;
}

// A BMP whose pixels are all of one colour (all black among them), or no BMP at all.
bool Blank(const std::string& strPicture) {
  if (strPicture.size() < kPixelsOffsetField + 4) return true;
  size_t nOffset = 0;
  for (size_t i = 0; i < 4; ++i)
    nOffset |= static_cast<size_t>(static_cast<unsigned char>(strPicture[kPixelsOffsetField + i])) << (8 * i);
  if (nOffset + 3 > strPicture.size()) return true;
  const std::string strFirst = strPicture.substr(nOffset, 3);
  for (size_t nAt = nOffset; nAt + 3 <= strPicture.size(); nAt += 3)
    if (strPicture.compare(nAt, 3, strFirst) != 0) return false;
  return true;
}

const char* Text(const EasyString& str) { return str.GetString() ? str.GetString() : ""; }

// An item's line: the outline's leaf it shows, after its label; a stage or round left empty shows
// no bare label.
struct XS_ItemLine {
  const char* szLeaf;
  const char* szLabel;
  XC_RenderString* (XC_ButtonRecordItem::*Drawn)();
  bool bBareLabelHidden;
};
const XS_ItemLine kItemLines[] = {
    {"strDate", "存檔時間 : ", &XC_ButtonRecordItem::GetDateObj, false},
    {"strChapter", "章節名稱 : ", &XC_ButtonRecordItem::GetChapterObj, false},
    {"strPart", "關卡名稱 : ", &XC_ButtonRecordItem::GetPartObj, true},
    {"strRound", "目前回合 : ", &XC_ButtonRecordItem::GetRoundObj, true},
    {"strPleyerLv", "主角等級 : ", &XC_ButtonRecordItem::GetPleyerLvObj, false},
    {"strGameLv", "遊戲難度 : ", &XC_ButtonRecordItem::GetGameLvObj, false},
    {"strMoney", "所持金錢 : ", &XC_ButtonRecordItem::GetMoneyObj, false},
    {"strPlaytime", "遊玩時間 : ", &XC_ButtonRecordItem::GetPlaytimeObj, false},
};
// A file of the slot's folder in the game's save folder, as the game names it.
std::string SlotFile(int nSlot, const char* szName) {
  return std::string(g_pVar->g_szGamePath ? g_pVar->g_szGamePath : "") + Com_FormatString("Save\\%02d\\", nSlot) +
         szName;
}

// The slot's picture file; empty when there is none.
std::string PictureOfTheSlot(int nSlot) {
  const std::string strFile = SlotFile(nSlot, "picture.bmp");
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  if (FAILED(Com_FileToMem(strFile.c_str(), &pBuffer, &dwSize))) return "";
  const std::string strPicture(reinterpret_cast<const char*>(pBuffer), dwSize);
  delete[] pBuffer;
  return strPicture;
}

// The slot's outline as its record holds it; null when the slot holds no record of this build.
std::unique_ptr<XC_TextTree> OutlineOfTheSlot(int nSlot) {
  const std::string strRecord = SlotFile(nSlot, "save");
  // Opening a record that is not there would make its folder.
  if (!Com_FileExists((strRecord + ".wrap").c_str())) return nullptr;
  std::unique_ptr<IFileWrapper> pRecord(Com_OpenFileWrapper(strRecord.c_str(), 1));
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  if (!pRecord || FAILED(pRecord->GetFileMemory(g_szOutline, &pBuffer, &dwSize))) return nullptr;
  auto pTree = std::make_unique<XC_TextTree>();
  const HRESULT hr = pTree->LoadMem(pBuffer, dwSize);
  delete[] pBuffer;
  return SUCCEEDED(hr) && pTree->GetLeafInt("nVersion", 0) == g_nRecordVersion ? std::move(pTree) : nullptr;
}

// The texels the item's picture draws; empty when it draws none.
std::vector<DWORD> TexelsShown(XC_ButtonRecordItem* pItem) {
  XC_Texture* pShown = nullptr;
  if (FAILED(pItem->GetPictureObj()->GetTextureObj(&pShown)) || !pShown) return {};
  std::vector<DWORD> Texels = FirstLevelTexels(pShown->GetTexture());
  pShown->Release();
  return Texels;
}

// The outline a save of the game as it stands must write, field by field.
std::vector<std::pair<const char*, std::string>> OutlineOfTheGame() {
  const bool bInBattle = g_pDataMain->nCurProcedureID == GP_Battle;
  XC_DataPersonTeam* pParty = g_pDataPersonManager ? g_pDataPersonManager->GetTeam(Team_Player) : nullptr;
  const XC_DataPerson* pHero = pParty ? pParty->FindPersonUseID(kHeroNumber) : nullptr;
  const int32_t nLevel = g_pDataMain->nGameLevel;
  const bool bKnownLevel = nLevel >= 0 && nLevel < static_cast<int32_t>(std::size(kLevelNames));
  std::string strGameLevel = bKnownLevel ? kLevelNames[nLevel] : "";
  if (g_pDataMain->nCompleteCount > 0) strGameLevel += Com_FormatString("Round %d", g_pDataMain->nCompleteCount + 1);
  // The outline is read back as a text tree, whose values end at their last character.
  strGameLevel.erase(strGameLevel.find_last_not_of(' ') + 1);
  uint32_t dwHour = 0, dwMinute = 0, dwSecond = 0;
  g_pDataMain->GetPlaytime(&dwHour, &dwMinute, &dwSecond);
  return {
      {"chapter", Text(g_pDataMain->strChapter)},
      {"part", bInBattle && g_pDataBattleProcedure ? Text(g_pDataBattleProcedure->strPart) : ""},
      {"round", bInBattle && g_pDataBattleProcedure ? std::to_string(g_pDataBattleProcedure->GetShownRound()) : ""},
      {"hero's level", std::to_string(pHero ? pHero->nLevel : 0)},
      {"difficulty", strGameLevel},
      {"money", std::to_string(g_pDataMain->nMoney)},
      {"play time", Com_FormatString("%02u:%02u:%02u", dwHour, dwMinute, dwSecond)},
  };
}

}  // namespace

void SlotCheck::StackChanged() {
  const bool bOpen = g_pRecordModule && g_pRecordModule->IsTopModule() && g_pRecordModule->HasPicture();
  // Nothing is drawn between the screen's opening, which took its picture of the back buffer, and
  // the news of the change: the back buffer still holds what the screen was opened over.
  if (bOpen && !m_bOpen) m_strOpenedOver = PictureOfTheScreen();
  if (g_pRecordModule && !g_pRecordModule->IsInStack()) m_strOpenedOver.clear();
  m_bOpen = g_pRecordModule && g_pRecordModule->IsInStack() && g_pRecordModule->HasPicture();
}

std::vector<std::string> SlotCheck::Saved(int nSlot, const std::string& strPicture) {
  m_bSavedSince = true;
  std::vector<std::string> Faults = PictureFaults(nSlot, TestSupport::ReadFile(strPicture));
  const std::vector<std::string> Outline = OutlineFaults(nSlot);
  Faults.insert(Faults.end(), Outline.begin(), Outline.end());
  return Faults;
}

std::vector<std::string> SlotCheck::PictureFaults(int nSlot, const std::string& strPicture) const {
  const std::string strSlot = "slot " + std::to_string(nSlot);
  std::vector<std::string> Faults;
  if (Blank(strPicture)) Faults.push_back(strSlot + " was saved with a blank picture");
  if (strPicture != m_strOpenedOver)
    Faults.push_back(strSlot + "'s picture is not the screen its save/load screen opened over");
  return Faults;
}

std::vector<std::string> SlotCheck::OutlineFaults(int nSlot) const {
  const std::string strSlot = "slot " + std::to_string(nSlot);
  const XS_RecordItem* pShown = g_pRecordModule->GetRecordItem(nSlot);
  if (!pShown || !pShown->bValid) return {strSlot + " shows no record after its save"};
  const std::string Shown[] = {Text(pShown->strChapter),  Text(pShown->strPart),  Text(pShown->strRound),
                               Text(pShown->strPleyerLv), Text(pShown->strGameLv), Text(pShown->strMoney),
                               Text(pShown->strPlaytime)};
  std::vector<std::string> Faults;
  const std::vector<std::pair<const char*, std::string>> Game = OutlineOfTheGame();
  for (size_t i = 0; i < Game.size(); ++i) {
    if (Shown[i] != Game[i].second)
      Faults.push_back(strSlot + " shows the " + Game[i].first + " \"" + Shown[i] + "\", the game's is \"" +
                       Game[i].second + "\"");
  }
  return Faults;
}

std::vector<std::string> SlotCheck::Look() {
  if (!g_pRecordModule || !g_pRecordModule->IsInStack()) m_strPageRead.clear();
  if (!g_pRecordModule || !g_pRecordModule->IsTopModule()) return {};
  const std::string strPageDrawn = WidgetTest::TextOf(g_pRecordModule->GetPageObj());
  const std::string strPage = strPageDrawn + (g_pRecordModule->IsSaveTab() ? ", save" : ", load");
  if (strPage == m_strPageRead && !m_bSavedSince) return {};
  m_strPageRead = strPage;
  m_bSavedSince = false;
  // Pages are drawn numbered from 1.
  const int nPage = std::atoi(strPageDrawn.c_str()) - 1;
  if (nPage < 0 || nPage >= XC_RecordModule::XD_RecordCount / XC_RecordModule::XD_ItemsPerPage)
    return {"the save/load screen draws the page number \"" + strPageDrawn + "\""};
  std::vector<std::string> Faults;
  for (int i = 0; i < XC_RecordModule::XD_ItemsPerPage; ++i) {
    const std::vector<std::string> Item = ItemFaults(i, nPage * XC_RecordModule::XD_ItemsPerPage + i);
    Faults.insert(Faults.end(), Item.begin(), Item.end());
  }
  return Faults;
}

std::vector<std::string> SlotCheck::ItemFaults(int nItem, int nSlot) {
  XC_ButtonRecordItem* pItem = g_pRecordModule->GetItemButton(nItem);
  const std::unique_ptr<XC_TextTree> pOutline = OutlineOfTheSlot(nSlot);
  const std::string strSlot = "the save/load screen's slot " + std::to_string(nSlot);
  std::vector<std::string> Faults;
  for (const XS_ItemLine& Line : kItemLines) {
    // A leaf whose value is empty gives none.
    const char* szValue = pOutline ? pOutline->GetLeafStr(Line.szLeaf, "") : "";
    const std::string strValue = szValue ? szValue : "";
    const bool bBare = !pOutline || (Line.bBareLabelHidden && strValue.empty());
    const std::string strOwn = bBare ? "" : Line.szLabel + strValue;
    const std::string strDrawn = WidgetTest::TextOf((pItem->*Line.Drawn)());
    if (strDrawn != strOwn)
      Faults.push_back(strSlot + " draws \"" + strDrawn + "\" where its outline's " + Line.szLeaf + " gives \"" +
                       strOwn + "\"");
  }
  const std::vector<DWORD> Shown = TexelsShown(pItem);
  if (!pOutline) {
    if (!Shown.empty()) Faults.push_back(strSlot + " holds no record, yet draws a picture");
    return Faults;
  }
  ++m_nSlotsRead;
  if (Shown != PictureFileTexels(g_pVar->g_pD3DDevice, PictureOfTheSlot(nSlot)))
    Faults.push_back(strSlot + " draws another picture than its picture file");
  return Faults;
}

}  // namespace FreePlay
