#include "tests/Code/FreePlay/SlotCheck.h"

#include <iterator>
#include <utility>

#include "Code/Data/XC_DataBattleProcedure.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataPersonTeam.h"
#include "Code/RecordModule/XC_RecordModule.h"
#include "Code/XC_Game.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/D3DCommon/XF_D3DCommon.h"
#include "tests/TestSupport.h"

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

std::vector<std::string> SlotCheck::Saved(int nSlot, const std::string& strPicture) const {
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

}  // namespace FreePlay
