/*
 * Owns every data table of the game and moves the tables between disk and memory. At start it
 * publishes the global pointers, then loads the shared static tables, the settings and the global
 * flags. Loading a record, a new game or a save, brings in the main tables, the player files and
 * the script flags, then the level's tables when the difficulty changed, then an optional backup,
 * and finally starts the game controller. Saving writes the same pieces plus an outline into an
 * archive. One backup of the running game can be held in memory and written back to disk when a
 * later record loads.
 */
#include "Code/Data/XC_DataManager.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <memory>

#include "Code/LuaScript/XC_ScriptFlagManager.h"
#include "Code/XC_Game.h"
#include "Code/XC_GameController.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/TextFile.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_SeedClock.h"
#include "GameProgram/Common/XC_TextTree.h"

const char* const g_szDataManager = "maindata.csv";
const char* const g_szWarehouseManager = "warehouse.csv";
const char* const g_szShopManager = "shop.csv";
const char* const g_szSquareManager = "Square.csv";
const char* const g_szPersonManager = "person.csv";
const char* const g_szDataMap = "map.csv";
const char* const g_szDataCity = "city.csv";
const char* const g_szDataFavorTalk = "favortalk.csv";
const char* const g_szStaticPerson = "staticperson.csv";
const char* const g_szSkill = "skill.csv";
const char* const g_szCatchRate = "catchrate.csv";
const char* const g_szCompose = "compose.csv";
const char* const g_szEquipment = "thing\\equipment.csv";
const char* const g_szCrystal = "thing\\crystal.csv";
const char* const g_szEmblem = "thing\\emblem.csv";
const char* const g_szTitle = "thing\\title.csv";
const char* const g_szItem = "thing\\item.csv";
const char* const g_szCookBook = "thing\\CookBook.csv";
const char* const g_szState = "state.csv";
const char* const g_szMission = "mission.csv";
const char* const g_szOutline = "outline.txt";
const char* const g_szBackup = "backup.wrap";
const char* const g_szSystem = "system.txt";
// Written into each outline as nVersion.
const LONG g_nRecordVersion = 6;

XC_DataManager* g_pDataManager = nullptr;

namespace {

// A file source deleted on every way out.
using XC_FileSource = std::unique_ptr<IFileWrapper>;

// A complete archive is written beside its final name and then moves over it, so the old
// archive stays whole until the new one is.
const char* const XD_PendingSuffix = ".saving";

// Gives the archive name of a path: "Save\\system" becomes "Save\\system.wrap".
std::string WrapPath(const std::string& strPath) { return strPath + ".wrap"; }

// Paths of this system match without case.
bool SamePath(const std::string& strA, const std::string& strB) {
  // Both ranges are passed, so the lengths must match too: "a" against "ab" is false.
  return std::equal(strA.begin(), strA.end(), strB.begin(), strB.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

// A file and a folder count alike: any attributes at all mean the path is present.
bool FileOnDisk(const std::string& strPath) { return GetFileAttributesA(strPath.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Replaces the archive strPath + ".wrap" by one that WriteTo fills; szError is the report when the
// archive cannot be made.
template <class Write>
HRESULT WriteArchive(const std::string& strPath, const char* szError, Write&& WriteTo) {
  // WritePending creates its source at the pending path. The replace call names both archives with
  // .wrap added: for Save\\system these are Save\\system.wrap and Save\\system.saving.wrap.
  const std::string strPending = strPath + XD_PendingSuffix;
  const auto WritePending = [&]() -> HRESULT {
    // The unique_ptr deletes the source before WritePending hands its result back to
    // Com_ReplaceFile.
    XC_FileSource pFileWrapper(Com_CreateFileWrapper(strPending.c_str(), 1, 1));
    if (pFileWrapper == nullptr) {
      // szError takes the final path through its one %s.
      XC_REPORT(Com_FormatString(szError, strPath.c_str()));
      return E_FAIL;
    }
    return WriteTo(pFileWrapper.get());
  };
  const HRESULT hr = Com_ReplaceFile(WrapPath(strPath).c_str(), WrapPath(strPending).c_str(), WritePending);
  // Any failure that Com_ReplaceFile returns is reported with the final archive's name.
  if (FAILED(hr)) XC_REPORT(Com_FormatString("Save Error , %s", WrapPath(strPath).c_str()));
  return hr;
}

// Rows of the data-file tables, inside the data manager's members: the file, the member's reading
// (and writing) of its bytes, and their spellings for the reports.
// The read's report is spelled with a blank before each comma, except in the rows that give their own.
#define XD_READ_STATEMENT(File, Comma) "pFileWrapper->GetFileMemory( " #File Comma "&pBuffer , &dwSize )"
// Builds an XS_DataFile that reads File and passes its bytes to Member.Load; the two null members
// mark the file as never saved. #File turns the variable name into report text, for example
// "g_szSkill". Comma goes between that name and &pBuffer: " , " gives pFileWrapper->GetFileMemory(
// g_szSkill , &pBuffer , &dwSize ).
#define XD_READ_FILE_AS(File, Comma, Member, Load)                                                         \
  XS_DataFile {                                                                                            \
    File, #File, XD_READ_STATEMENT(File, Comma), #Member "." #Load,                                        \
        [this](BYTE* pBuffer, DWORD dwSize) { return Member.Load(pBuffer, dwSize); }, nullptr, nullptr     \
  }
#define XD_READ_FILE(File, Member, Load) XD_READ_FILE_AS(File, " , ", Member, Load)
// Adds the save side as well, Member.Save and its spelling, so SaveFiles can write the file back
// under the same name.
#define XD_SAVED_FILE(File, Member, Load, Save)                                                            \
  XS_DataFile {                                                                                            \
    File, #File, XD_READ_STATEMENT(File, " , "), #Member "." #Load,                                        \
        [this](BYTE* pBuffer, DWORD dwSize) { return Member.Load(pBuffer, dwSize); }, #Member "." #Save,    \
        [this](BYTE** ppBuffer, DWORD* pdwSize) { return Member.Save(ppBuffer, pdwSize); }                 \
  }

// Reports a failed statement as the check-and-report macros do; gives the result on.
HRESULT Reported(HRESULT hr, const char* szStatement, const char* szName) {
  // szStatement is itself a format with one %s. LoadFiles passes "%s" with the read spelling, so
  // the report becomes "( pFileWrapper->GetFileMemory( ... ) ) failed , hr = ...".
  if (FAILED(hr)) {
    XC_REPORT(Com_FormatString("( %s ) failed , hr = %x ", Com_FormatString(szStatement, szName),
                               static_cast<unsigned int>(hr)));
  }
  return hr;
}

// Each text is padded to eight characters, so a following "Round" starts at the same column for
// every level.
const char* GameLevelText(LONG nGameLevel) {
  static const char* const Texts[] = {"Easy    ", "Normal  ", "Hard    ", "Hell    "};
  // A level outside 0 to 3 is reported and gives an empty text rather than reading past the array.
  if (nGameLevel < 0 || nGameLevel > 3) {
    XC_REPORT(nullptr);
    return "";
  }
  return Texts[nGameLevel];
}

}  // namespace

// m_nLoadedLevel starts at -1, which matches none of the levels 0 to 3, so the first record loads
// its level tables.
XC_DataManager::XC_DataManager()
    : m_pTableMain(nullptr),
      m_pTableBattle(nullptr),
      m_pTableConsulate(nullptr),
      m_nLoadedLevel(-1),
      m_pBackupBuffer(nullptr),
      m_dwBackupSize(0),
      m_bGlobalFlagUnreadable(FALSE) {}

// Frees the held backup; only Finish clears the global pointers that Initiate set.
XC_DataManager::~XC_DataManager() {
  Backup_Clear();
  m_nLoadedLevel = -1;
}

// Without a game the path stays relative: after the failed assertion, "Save\\system" gives just
// "Save\\system".
std::string XC_DataManager::GamePath(const char* szRelative) {
  XC_ASSERT(g_pGame);
  return std::string(g_pGame ? g_pGame->GetGamePath() : "") + szRelative;
}

// The pointers are set first and stay set even when a load below fails; only Finish clears them.
HRESULT XC_DataManager::Initiate() {
  g_pSystemData = &m_SystemData;
  g_pDataMain = &m_DataMain;
  g_pDataBattleProcedure = &m_DataBattleProcedure;
  g_pDataConsulateProcedure = &m_DataConsulateProcedure;
  g_pDataMap = &m_DataMap;
  g_pDataCity = &m_DataCity;
  g_pDataFavorTalk = &m_DataFavorTalk;
  g_pDataMissionManager = &m_DataMissionManager;
  g_pDataSkillManager = &m_DataSkillManager;
  g_pDataStateManager = &m_DataStateManager;
  g_pDataThingManager = &m_DataThingManager;
  g_pDataWarehouseManager = &m_DataWarehouseManager;
  g_pDataShopManager = &m_DataShopManager;
  g_pDataSquareManager = &m_DataSquareManager;
  g_pDataPersonManager = &m_DataPersonManager;
  g_pCatchRateTable = &m_CatchRateTable;
  g_pComposeTable = &m_ComposeTable;
  // Static tables load first, then the settings and the flags; a missing settings file still
  // returns S_OK.
  XC_FAILED_RETURN(LoadStaticData());
  XC_FAILED_RETURN(LoadSystemData());
  XC_FAILED_RETURN(LoadGlobalFlag());
  return S_OK;
}

// Saves the settings and the global flags, reporting a failure without stopping, then clears every
// pointer that Initiate set. It returns S_OK even when a save failed.
HRESULT XC_DataManager::Finish() {
  XC_FAILED_REPORT(SaveSystemData());
  XC_FAILED_REPORT(SaveGlobalFlag());
  g_pSystemData = nullptr;
  g_pDataMain = nullptr;
  g_pDataBattleProcedure = nullptr;
  g_pDataConsulateProcedure = nullptr;
  g_pDataMap = nullptr;
  g_pDataCity = nullptr;
  g_pDataFavorTalk = nullptr;
  g_pDataMissionManager = nullptr;
  g_pDataSkillManager = nullptr;
  g_pDataStateManager = nullptr;
  g_pDataThingManager = nullptr;
  g_pDataWarehouseManager = nullptr;
  g_pDataShopManager = nullptr;
  g_pDataSquareManager = nullptr;
  g_pDataPersonManager = nullptr;
  g_pCatchRateTable = nullptr;
  g_pComposeTable = nullptr;
  return S_OK;
}

// Opens the archive or folder at strPath, runs the given table loader on it and deletes the source
// on return. A source that will not open is reported under LoadStaticData's name for either
// caller.
HRESULT XC_DataManager::LoadStaticSource(const std::string& strPath, HRESULT (XC_DataManager::*pfnLoad)(IFileWrapper*)) {
  XC_FileSource pFileWrapper(Com_OpenFileWrapper(strPath.c_str(), 1));
  if (pFileWrapper == nullptr) {
    XC_REPORT(Com_FormatString("XC_DataManager::LoadStaticData Error , szFileName = %s", strPath.c_str()));
    return E_FAIL;
  }
  return (this->*pfnLoad)(pFileWrapper.get());
}

HRESULT XC_DataManager::LoadStaticData() {
  return LoadStaticSource(GamePath("Data\\StaticData"), &XC_DataManager::LoadStaticTables);
}

// The first failing file ends the list, and the tables after it keep what they held before.
HRESULT XC_DataManager::LoadStaticTables(IFileWrapper* pFileWrapper) {
  const XS_DataFile Files[] = {
      XD_READ_FILE(g_szMission, m_DataMissionManager, LoadExcel),
      XD_READ_FILE(g_szEquipment, m_DataThingManager, LoadDateEquipment),
      XD_READ_FILE(g_szCrystal, m_DataThingManager, LoadDateCrystal),
      XD_READ_FILE(g_szEmblem, m_DataThingManager, LoadDateEmblem),
      XD_READ_FILE(g_szTitle, m_DataThingManager, LoadDateTitle),
      XD_READ_FILE(g_szCookBook, m_DataThingManager, LoadDateCookBook),
      XD_READ_FILE(g_szItem, m_DataThingManager, LoadDateItem),
      XD_READ_FILE_AS(g_szState, ", ", m_DataStateManager, LoadDateState),
      XD_READ_FILE_AS(g_szCatchRate, ", ", m_CatchRateTable, LoadExcel),
      XD_READ_FILE_AS(g_szCompose, ", ", m_ComposeTable, LoadExcel),
  };
  return LoadFiles(pFileWrapper, Files);
}

HRESULT XC_DataManager::LoadLevelStaticData(LONG nLevel) {
  // Each difficulty has its own folder: level 2 reads Data\\StaticData02.
  return LoadStaticSource(GamePath(Com_FormatString("Data\\StaticData%02d", nLevel)), &XC_DataManager::LoadLevelTables);
}

// Takes the difficulty of the loaded main record, so LoadPlayerData must run first.
HRESULT XC_DataManager::LoadLevelStaticData() { return LoadLevelStaticData(m_DataMain.nGameLevel); }

HRESULT XC_DataManager::LoadLevelTables(IFileWrapper* pFileWrapper) {
  const XS_DataFile Files[] = {
      XD_READ_FILE(g_szSkill, m_DataSkillManager, LoadExcel),
      XD_READ_FILE(g_szStaticPerson, m_DataPersonManager, LoadDateStatic),
  };
  return LoadFiles(pFileWrapper, Files);
}

// nIndex 3 opens Data\\NewGame03, which loads like any saved record.
HRESULT XC_DataManager::NewGame(LONG nIndex) {
  return LoadRecord(GamePath(Com_FormatString("Data\\NewGame%02d", nIndex)).c_str());
}

HRESULT XC_DataManager::LoadRecord(const char* szRecord) {
  // Any backup held from an earlier game is dropped first; LoadRecordFrom may read a new one from
  // this record.
  Backup_Clear();
  // A null name takes the same report-and-fail path as a source that will not open.
  XC_FileSource pFileWrapper(szRecord ? Com_OpenFileWrapper(szRecord, 1) : nullptr);
  if (pFileWrapper == nullptr) {
    XC_REPORT(Com_FormatString("XC_DataManager::LoadRecord Error , szRecord = %s", szRecord ? szRecord : "(null)"));
    return E_FAIL;
  }
  const HRESULT hr = LoadRecordFrom(pFileWrapper.get());
  pFileWrapper.reset();
  const std::string strBackup = GamePath("Save\\backup");
  // Loading the backup record itself leaves the backup file alone. The name is compared without
  // .wrap, as Backup_Backup saves it, and without case, so "...\\Save\\BACKUP" matches too.
  if (FAILED(hr) || SamePath(szRecord, strBackup)) return hr;
  // The game is loaded by now: a backup file that cannot be matched to it is reported, not a
  // failed load.
  XC_FAILED_REPORT(MatchBackupFile());
  return hr;
}

// Makes the backup file on disk agree with the loaded record. A backup read from the record is
// written to Save\\backup.wrap; otherwise any old backup file there is deleted.
HRESULT XC_DataManager::MatchBackupFile() {
  if (m_pBackupBuffer) return Backup_Restore();
  const std::string strBackupFile = WrapPath(GamePath("Save\\backup"));
  // Deleted without looking first: a backup that is not there is the usual case, not a fault.
  if (!DeleteFileA(strBackupFile.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND &&
      GetLastError() != ERROR_PATH_NOT_FOUND) {
    XC_REPORT(Com_FormatString("XC_DataManager::MatchBackupFile Error , szFileName = %s", strBackupFile.c_str()));
    return E_FAIL;
  }
  return S_OK;
}

// The main record must load before the level check reads nGameLevel, and the game controller is
// started last, after every table is in place.
HRESULT XC_DataManager::LoadRecordFrom(IFileWrapper* pFileWrapper) {
  XC_FAILED_RETURN(LoadPlayerData( pFileWrapper ));
  XC_FAILED_RETURN(g_pScriptFlagManager->LoadRecord( pFileWrapper ));
  // Recorded only once loaded, so a failed load is tried again with the next record.
  if (m_nLoadedLevel != m_DataMain.nGameLevel) {
    XC_FAILED_RETURN(LoadLevelStaticData());
    m_nLoadedLevel = m_DataMain.nGameLevel;
  }
  if (pFileWrapper->IsFileExist(g_szBackup)) {
    // The buffer read here is the one Backup_Clear frees with delete[] and SaveRecordTo copies
    // into later saves.
    XC_FAILED_RETURN(pFileWrapper->GetFileMemory( g_szBackup , &m_pBackupBuffer , &m_dwBackupSize ));
  }
  if (!XC_ASSERT(g_pGameController)) return E_FAIL;
  XC_FAILED_RETURN(g_pGameController->LoadGame());
  return S_OK;
}

// maindata.csv holds three tables, and the first row of each is the record: table 0 is main, 1 the
// battle procedure, 2 the consulate procedure. The parsed file stays in m_ExcelFileObj, so
// SaveMainTables writes back into the same rows.
HRESULT XC_DataManager::LoadPlayerData(IFileWrapper* pFileWrapper) {
  if (!XC_ASSERT(pFileWrapper)) return E_FAIL;
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  XC_FAILED_RETURN(pFileWrapper->GetFileMemory( g_szDataManager , &pBuffer , &dwSize ));
  XC_FAILED_RETURN(m_ExcelFileObj.LoadCsvFromMemory( pBuffer , dwSize , 1 ));
  // A file with fewer than three tables leaves the missing pointers null, and the assertions below
  // turn that into E_FAIL.
  m_pTableMain = m_ExcelFileObj.GetTableCount() > 0 ? m_ExcelFileObj.GetTable(0) : nullptr;
  m_pTableBattle = m_ExcelFileObj.GetTableCount() > 1 ? m_ExcelFileObj.GetTable(1) : nullptr;
  m_pTableConsulate = m_ExcelFileObj.GetTableCount() > 2 ? m_ExcelFileObj.GetTable(2) : nullptr;
  const std::pair<CExcelTable*, XC_DataBase*> Rows[] = {
      {m_pTableMain, &m_DataMain}, {m_pTableBattle, &m_DataBattleProcedure}, {m_pTableConsulate, &m_DataConsulateProcedure}};
  if (!XC_ASSERT(m_pTableMain) || !XC_ASSERT(m_pTableBattle) || !XC_ASSERT(m_pTableConsulate)) return E_FAIL;
  for (const auto& [pTable, pData] : Rows) {
    // A table without rows fails the same way; rows after the first are never read.
    CExcelRow* pRow = pTable->GetRowCount() > 0 ? pTable->GetRow(0) : nullptr;
    if (!XC_ASSERT(pRow)) return E_FAIL;
    XC_FAILED_RETURN(pData->LoadDate( pRow ));
  }
  // The player files follow in PlayerFiles order, the same list that SavePlayerData writes.
  return LoadFiles(pFileWrapper, PlayerFiles());
}

// One list serves both directions, so a file added here is both loaded and saved. The entries
// capture this, so they are valid only while the manager lives.
std::vector<XC_DataManager::XS_DataFile> XC_DataManager::PlayerFiles() {
  return {
      XD_SAVED_FILE(g_szWarehouseManager, m_DataWarehouseManager, LoadExcel, SaveExcel),
      XD_SAVED_FILE(g_szShopManager, m_DataShopManager, LoadExcel, SaveExcel),
      XD_SAVED_FILE(g_szSquareManager, m_DataSquareManager, LoadExcel, SaveExcel),
      XD_SAVED_FILE(g_szPersonManager, m_DataPersonManager, LoadDatePlayer, SaveDatePlayer),
      XD_SAVED_FILE(g_szDataMap, m_DataMap, LoadExcel, SaveExcel),
      XD_SAVED_FILE(g_szDataCity, m_DataCity, LoadExcel, SaveExcel),
      XD_SAVED_FILE(g_szDataFavorTalk, m_DataFavorTalk, LoadExcel, SaveExcel),
  };
}

#undef XD_READ_FILE
#undef XD_SAVED_FILE
#undef XD_READ_FILE_AS
#undef XD_READ_STATEMENT

// For each file, reads its bytes, hands them to its loader and stops at the first failure. Each
// failed step is reported with its spelled statement.
HRESULT XC_DataManager::LoadFiles(IFileWrapper* pFileWrapper, std::span<const XS_DataFile> Files) {
  for (const XS_DataFile& File : Files) {
    BYTE* pBuffer = nullptr;
    DWORD dwSize = 0;
    HRESULT hr = Reported(pFileWrapper->GetFileMemory(File.szFile, &pBuffer, &dwSize), "%s", File.szRead);
    if (SUCCEEDED(hr)) hr = Reported(File.Load(pBuffer, dwSize), "%s( pBuffer , dwSize )", File.szLoad);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

// Works through the same entries as LoadFiles, in reverse direction. Every entry needs its Save
// set, so only lists built with XD_SAVED_FILE may be passed.
HRESULT XC_DataManager::SaveFiles(IFileWrapper* pFileWrapper, std::span<const XS_DataFile> Files) {
  for (const XS_DataFile& File : Files) {
    BYTE* pBuffer = nullptr;
    DWORD dwSize = 0;
    HRESULT hr = Reported(File.Save(&pBuffer, &dwSize), "%s( &pBuffer , &dwSize )", File.szSave);
    if (SUCCEEDED(hr)) {
      hr = Reported(pFileWrapper->AddFileMemory(File.szFile, pBuffer, dwSize, 1),
                    "pFileWrapper->AddFileMemory( %s , pBuffer , dwSize , 1 )", File.szFileName);
    }
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

// With bWrap the record becomes one archive through WriteArchive, which keeps the old archive
// whole until the new one is; otherwise the pieces go straight into a folder. The settings are
// saved afterwards either way, and a failure there is reported without failing the save.
HRESULT XC_DataManager::SaveRecord(const char* szRecord, BOOL bWrap) {
  if (!XC_ASSERT(szRecord)) return E_FAIL;
  const auto SaveTo = [this](IFileWrapper* pFileWrapper) { return SaveRecordTo(pFileWrapper); };
  if (bWrap) {
    XC_FAILED_RETURN(WriteArchive(szRecord, "XC_DataManager::SaveRecord Error , szRecord = %s", SaveTo));
  } else {
    XC_FileSource pFileWrapper(Com_CreateDirectoryWrapper(szRecord));
    if (pFileWrapper == nullptr) {
      XC_REPORT(Com_FormatString("XC_DataManager::SaveRecord Error , szRecord = %s", szRecord));
      return E_FAIL;
    }
    XC_FAILED_RETURN(SaveTo(pFileWrapper.get()));
  }
  // The record is whole; the settings are a file of their own.
  XC_FAILED_REPORT(SaveSystemData());
  return S_OK;
}

// Writes the main tables and player files, then the script flags, then the outline, then any held
// backup; the first failure ends the save.
HRESULT XC_DataManager::SaveRecordTo(IFileWrapper* pFileWrapper) {
  XC_FAILED_RETURN(SavePlayerData( pFileWrapper ));
  XC_FAILED_RETURN(g_pScriptFlagManager->SaveRecord( pFileWrapper ));
  XC_FAILED_RETURN(SaveOutline( pFileWrapper));
  if (m_pBackupBuffer) XC_FAILED_RETURN(pFileWrapper->AddFileMemory( g_szBackup , m_pBackupBuffer , m_dwBackupSize , 0 ));
  return S_OK;
}

// Writes the three records into the rows the last LoadPlayerData parsed, then writes out the whole
// file. A save therefore needs a loaded record; without one, the null table pointers fail the
// assertions.
HRESULT XC_DataManager::SaveMainTables(IFileWrapper* pFileWrapper) {
  if (!XC_ASSERT(m_pTableMain) || !XC_ASSERT(m_pTableBattle) || !XC_ASSERT(m_pTableConsulate)) return E_FAIL;
  const std::pair<CExcelTable*, const XC_DataBase*> Rows[] = {
      {m_pTableMain, &m_DataMain}, {m_pTableBattle, &m_DataBattleProcedure}, {m_pTableConsulate, &m_DataConsulateProcedure}};
  for (const auto& [pTable, pData] : Rows) {
    CExcelRow* pRow = pTable->GetRowCount() > 0 ? pTable->GetRow(0) : nullptr;
    if (!XC_ASSERT(pRow)) return E_FAIL;
    XC_FAILED_RETURN(pData->SaveDate( pRow ));
  }
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  XC_FAILED_RETURN(m_ExcelFileObj.SaveCsvToMemory( &pBuffer , &dwSize ));
  XC_FAILED_RETURN(pFileWrapper->AddFileMemory( g_szDataManager , pBuffer , dwSize , 1 ));
  return S_OK;
}

HRESULT XC_DataManager::SavePlayerData(IFileWrapper* pFileWrapper) {
  if (!XC_ASSERT(pFileWrapper)) return E_FAIL;
  XC_FAILED_RETURN(SaveMainTables(pFileWrapper));
  return SaveFiles(pFileWrapper, PlayerFiles());
}

// Writes a text summary of the save: version, local time, chapter, battle part and round, player
// level, difficulty, money and play time.
HRESULT XC_DataManager::SaveOutline(IFileWrapper* pFileWrapper) {
  if (!XC_ASSERT(pFileWrapper)) return E_FAIL;
  char szDate[64] = {};
  const time_t tNow = XC_SeedClock::Now();
  struct tm LocalTime = {};
  localtime_r(&tNow, &LocalTime);
  strftime(szDate, sizeof(szDate), "%Y/%m/%d %H:%M:%S", &LocalTime);
  // When nCurProcedureID is not 30, the part and round lines are written empty, so the summary
  // keeps the same line count.
  const bool bInBattle = m_DataMain.nCurProcedureID == 30;
  // Looks up the person with Team_Player's value and 1; without such a person the level shows as
  // 0.
  const XC_DataPerson* pPlayer = m_DataPersonManager.GetDataPerson(0x10000, 1);
  // The level text comes from m_nLoadedLevel, the level whose tables are loaded, not from the
  // record's nGameLevel.
  std::string strGameLevel = std::string("strGameLv   = ") + GameLevelText(m_nLoadedLevel);
  // The round is one more than the completed count: nCompleteCount 2 gives "Round 3", and 0 adds
  // nothing.
  if (m_DataMain.nCompleteCount > 0) strGameLevel += Com_FormatString("Round %d", m_DataMain.nCompleteCount + 1);
  uint32_t dwHour = 0, dwMinute = 0, dwSecond = 0;
  m_DataMain.GetPlaytime(&dwHour, &dwMinute, &dwSecond);
  CTextFile TextFile;
  TextFile.AddLine(Com_FormatString("nVersion = %d", g_nRecordVersion));
  TextFile.AddLine((std::string("strDate     = ") + szDate).c_str());
  TextFile.AddLine((std::string("strChapter  = ") + (m_DataMain.strChapter.GetString() ? m_DataMain.strChapter.GetString() : "")).c_str());
  TextFile.AddLine(bInBattle ? (std::string("strPart     = ") + (m_DataBattleProcedure.strPart.GetString() ? m_DataBattleProcedure.strPart.GetString() : "")).c_str() : "");
  // nRound is divided by 1000 with the remainder dropped: 5400 shows as 5.
  TextFile.AddLine(bInBattle ? Com_FormatString("strRound    = %d", m_DataBattleProcedure.nRound / 1000) : "");
  TextFile.AddLine(Com_FormatString("strPleyerLv = %d", pPlayer ? pPlayer->nLevel : 0));
  TextFile.AddLine(strGameLevel.c_str());
  TextFile.AddLine(Com_FormatString("strMoney    = %d", m_DataMain.nMoney));
  TextFile.AddLine(Com_FormatString("strPlaytime = %02u:%02u:%02u", dwHour, dwMinute, dwSecond));
  char* pBuffer = nullptr;
  DWORD dwSize = 0;
  XC_FAILED_RETURN(TextFile.SaveToMemory( &pBuffer , &dwSize ));
  XC_FAILED_RETURN(pFileWrapper->AddFileMemory( g_szOutline , reinterpret_cast<BYTE*>(pBuffer) , dwSize , 1 ));
  return S_OK;
}

// Saves the running game as the archive Save\\backup.wrap, then reads that archive whole into
// memory; later saves carry it and a later load writes it back. The old buffer is cleared first,
// so the new archive never holds a backup nested inside it.
HRESULT XC_DataManager::Backup_Backup() {
  Backup_Clear();
  const std::string strBackupFile = GamePath("Save\\backup");
  XC_FAILED_RETURN(SaveRecord( strBackupFile.c_str() , 1 ));
  XC_FAILED_RETURN(Com_FileToMem( WrapPath( strBackupFile ).c_str() , &m_pBackupBuffer , &m_dwBackupSize ));
  return S_OK;
}

// delete[] on null does nothing, so this may run any number of times.
HRESULT XC_DataManager::Backup_Clear() {
  delete[] m_pBackupBuffer;
  m_pBackupBuffer = nullptr;
  m_dwBackupSize = 0;
  return S_OK;
}

// Without a held backup there is nothing to write, so it fails; otherwise the bytes overwrite
// Save\\backup.wrap.
HRESULT XC_DataManager::Backup_Restore() {
  if (m_pBackupBuffer == nullptr) return E_FAIL;
  const std::string strBackupFile = WrapPath(GamePath("Save\\backup"));
  XC_FAILED_RETURN(Com_MemToFile( strBackupFile.c_str() , m_pBackupBuffer , m_dwBackupSize , 1 ));
  return S_OK;
}

// A missing settings archive or file leaves m_SystemData as it was and is not an error; only a
// failed read of a file that exists fails.
HRESULT XC_DataManager::LoadSystemData() {
  XC_FileSource pFileWrapper(Com_OpenFileWrapper(GamePath("Save\\system").c_str(), 1));
  if (pFileWrapper == nullptr || !pFileWrapper->IsFileExist(g_szSystem)) return S_OK;
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  XC_FAILED_RETURN(pFileWrapper->GetFileMemory( g_szSystem , &pBuffer , &dwSize ));
  // Owns the buffer from here and frees it with delete[] when the function returns.
  const std::unique_ptr<BYTE[]> pOwned(pBuffer);
  ReadSystemData(pBuffer, dwSize);
  return S_OK;
}

// A key missing from the text gets the default given here, false or 0.0, not the value held
// before. A text that fails to parse is only reported, and reading goes on.
void XC_DataManager::ReadSystemData(const BYTE* pBuffer, DWORD dwSize) {
  XC_TextTree TTree;
  XC_FAILED_REPORT(TTree.LoadMem( (LPSTR)pBuffer , dwSize ));
  m_SystemData.bMusicFlag = TTree.GetLeafBool("bMusicFlag", false);
  m_SystemData.fMusicVolume = TTree.GetLeafFloat("fMusicVolume", 0.0f);
  m_SystemData.bSoundFlag = TTree.GetLeafBool("bSoundFlag", false);
  m_SystemData.fSoundVolume = TTree.GetLeafFloat("fSoundVolume", 0.0f);
  m_SystemData.fGameSpeed = TTree.GetLeafFloat("fGameSpeed", 0.0f);
  m_SystemData.bPersonStrokeEnable = TTree.GetLeafBool("bPersonStrokeEnable", false);
  m_SystemData.bFloorStrokeEnable = TTree.GetLeafBool("bFloorStrokeEnable", false);
  m_SystemData.bShowPersonActionOrder = TTree.GetLeafBool("bShowPersonActionOrder", false);
}

// Goes through WriteArchive, so Save\\system.wrap is replaced only by a complete new archive.
HRESULT XC_DataManager::SaveSystemData() {
  return WriteArchive(GamePath("Save\\system"), "XC_DataManager::SaveSystemData Error , szFileName = %s",
                      [this](IFileWrapper* pFileWrapper) { return SaveSystemTo(pFileWrapper); });
}

// The keys written here match those that ReadSystemData looks up; booleans are written as 1 or 0
// and floats with %f.
HRESULT XC_DataManager::SaveSystemTo(IFileWrapper* pFileWrapper) {
  CTextFile TextFile;
  TextFile.AddLine(Com_FormatString("bMusicFlag   = %d", m_SystemData.bMusicFlag ? 1 : 0));
  TextFile.AddLine(Com_FormatString("fMusicVolume = %f", m_SystemData.fMusicVolume));
  TextFile.AddLine(Com_FormatString("bSoundFlag   = %d", m_SystemData.bSoundFlag ? 1 : 0));
  TextFile.AddLine(Com_FormatString("fSoundVolume = %f", m_SystemData.fSoundVolume));
  TextFile.AddLine(Com_FormatString("fGameSpeed   = %f", m_SystemData.fGameSpeed));
  TextFile.AddLine(Com_FormatString("bPersonStrokeEnable    = %d", m_SystemData.bPersonStrokeEnable ? 1 : 0));
  TextFile.AddLine(Com_FormatString("bFloorStrokeEnable     = %d", m_SystemData.bFloorStrokeEnable ? 1 : 0));
  TextFile.AddLine(Com_FormatString("bShowPersonActionOrder = %d", m_SystemData.bShowPersonActionOrder ? 1 : 0));
  char* pBuffer = nullptr;
  DWORD dwSize = 0;
  XC_FAILED_RETURN(TextFile.SaveToMemory( &pBuffer , &dwSize ));
  XC_FAILED_RETURN(pFileWrapper->AddFileMemory( g_szSystem , reinterpret_cast<BYTE*>(pBuffer) , dwSize , 1 ));
  return S_OK;
}

// Sets m_bGlobalFlagUnreadable, which SaveGlobalFlag checks: flags that exist on disk but fail to
// load block every later save of the flags, so they are not overwritten.
HRESULT XC_DataManager::LoadGlobalFlag() {
  const std::string strPath = GamePath("Save\\GlobalFlag");
  XC_FileSource pFileWrapper(Com_OpenFileWrapper(strPath.c_str(), 1));
  if (pFileWrapper == nullptr) {
    XC_REPORT(Com_FormatString("XC_DataManager::LoadGlobalFlag Error , szFileName = %s", strPath.c_str()));
    return E_FAIL;
  }
  // No archive and no flag file in the folder: no flags were saved yet (a first start, or a run that
  // ended before its shutdown saved them, leaving the folder the start made empty), an empty set and
  // no error.
  if (!FileOnDisk(WrapPath(strPath)) && !pFileWrapper->IsFileExist(g_szGlobalFlag)) {
    g_pScriptFlagManager->GetGlobalFlag()->Clear();
    m_bGlobalFlagUnreadable = false;
    return S_OK;
  }
  // An archive that did not open, or a flag file that did not read, is kept for a person to mend.
  m_bGlobalFlagUnreadable = g_pScriptFlagManager->LoadGlobalFlag(pFileWrapper.get()) < 0;
  return S_OK;
}

// Refuses while the flags on disk could not be read, so the set in memory does not replace them;
// otherwise it writes through WriteArchive like the settings.
HRESULT XC_DataManager::SaveGlobalFlag() {
  const std::string strPath = GamePath("Save\\GlobalFlag");
  if (m_bGlobalFlagUnreadable) {
    XC_REPORT(Com_FormatString("XC_DataManager::SaveGlobalFlag refused , unreadable %s kept", strPath.c_str()));
    return E_FAIL;
  }
  return WriteArchive(strPath, "XC_DataManager::SaveGlobalFlag Error , szFileName = %s",
                      [](IFileWrapper* pFileWrapper) { return g_pScriptFlagManager->SaveGlobalFlag(pFileWrapper); });
}
