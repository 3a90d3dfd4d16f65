// The one owner of the game's data: static tables, the level static data of one difficulty, the
// player's records, the user's settings and the battle backup.  Publishes every member through
// its global pointer while it runs, and reads and writes save records, settings and global flags.
// Every path is the game folder followed by a relative name.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "Code/Data/FC_DataFavorTalk.h"
#include "Code/Data/XC_CatchRateTable.h"
#include "Code/Data/XC_ComposeTable.h"
#include "Code/Data/XC_DataBattleProcedure.h"
#include "Code/Data/XC_DataCity.h"
#include "Code/Data/XC_DataConsulateProcedure.h"
#include "Code/Data/XC_DataMain.h"
#include "Code/Data/XC_DataMap.h"
#include "Code/Data/XC_DataMissionManager.h"
#include "Code/Data/XC_DataPersonManager.h"
#include "Code/Data/XC_DataShopManager.h"
#include "Code/Data/XC_DataSkillManager.h"
#include "Code/Data/XC_DataSquareManager.h"
#include "Code/Data/XC_DataStateManager.h"
#include "Code/Data/XC_DataThingManager.h"
#include "Code/Data/XC_DataWarehouseManager.h"
#include "Code/Data/XS_SystemData.h"
#include "GameProgram/Common/ExcelFile.h"

class IFileWrapper;

extern const char* const g_szDataManager;
extern const char* const g_szWarehouseManager;
extern const char* const g_szShopManager;
extern const char* const g_szSquareManager;
extern const char* const g_szPersonManager;
extern const char* const g_szDataMap;
extern const char* const g_szDataCity;
extern const char* const g_szDataFavorTalk;
extern const char* const g_szStaticPerson;
extern const char* const g_szSkill;
extern const char* const g_szCatchRate;
extern const char* const g_szCompose;
extern const char* const g_szEquipment;
extern const char* const g_szCrystal;
extern const char* const g_szEmblem;
extern const char* const g_szTitle;
extern const char* const g_szItem;
extern const char* const g_szCookBook;
extern const char* const g_szState;
extern const char* const g_szMission;
extern const char* const g_szOutline;
extern const char* const g_szBackup;
extern const char* const g_szSystem;
// The outline version a save/load screen accepts.
extern const LONG g_nRecordVersion;

class XC_DataManager {
public:
  XC_DataManager();
  virtual ~XC_DataManager();
  XC_DataManager(const XC_DataManager&) = delete;
  XC_DataManager& operator=(const XC_DataManager&) = delete;

  // Publishes the members, then loads static data, settings and global flags.
  HRESULT Initiate();
  // Saves settings and global flags, then clears the global pointers.
  HRESULT Finish();
  HRESULT LoadStaticData();
  // Skills and static persons of one difficulty.
  HRESULT LoadLevelStaticData(LONG nLevel);

  LONG GetCurProcedureID() const { return m_DataMain.nCurProcedureID; }
  void SetCurProcedureID(LONG nProcedureID) { m_DataMain.nCurProcedureID = nProcedureID; }

  // "Data\NewGame%02d" of the game folder as the running game.
  HRESULT NewGame(LONG nIndex);
  // szRecord is a full path without ".wrap".
  HRESULT LoadRecord(const char* szRecord);
  // With bWrap the record is written to a temporary archive that replaces the old one only when
  // complete and on the disk, so a failed or interrupted save leaves the old record as it was.
  HRESULT SaveRecord(const char* szRecord, BOOL bWrap);
  HRESULT LoadPlayerData(IFileWrapper* pFileWrapper);
  HRESULT SavePlayerData(IFileWrapper* pFileWrapper);
  HRESULT SaveOutline(IFileWrapper* pFileWrapper);

  // The game as it stands, kept in memory and as "Save\backup" when a battle starts.
  HRESULT Backup_Backup();
  HRESULT Backup_Clear();
  // Replaces "Save\backup.wrap" by the held backup, never leaving it half written.
  HRESULT Backup_Restore();
  BOOL HasBackup() const { return m_pBackupBuffer != nullptr; }
  // "Save\backup.wrap" made the loaded game's own backup, or removed when it has none: a backup
  // left by another play-through is never offered.
  HRESULT MatchBackupFile();

  HRESULT LoadSystemData();
  HRESULT SaveSystemData();
  HRESULT LoadGlobalFlag();
  // Refused while the flag file read at start could not be read, so it is never overwritten.
  HRESULT SaveGlobalFlag();

  LONG GetLoadedLevel() const { return m_nLoadedLevel; }

private:
  // A file of a data source and the member that reads it from the file's bytes (taking them over)
  // and, for the player's files, writes it into new bytes; with their spellings for the reports.
  struct XS_DataFile {
    const char* szFile;
    const char* szFileName;
    const char* szRead;
    const char* szLoad;
    std::function<HRESULT(BYTE*, DWORD)> Load;
    const char* szSave;
    std::function<HRESULT(BYTE**, DWORD*)> Save;
  };

  // The game folder (ending with a separator) followed by the relative name.
  static std::string GamePath(const char* szRelative);
  // Opens a static-data source of the game folder and loads it with pfnLoad.
  HRESULT LoadStaticSource(const std::string& strPath, HRESULT (XC_DataManager::*pfnLoad)(IFileWrapper*));
  HRESULT LoadStaticTables(IFileWrapper* pFileWrapper);
  // Those of the record's difficulty.
  HRESULT LoadLevelStaticData();
  HRESULT LoadLevelTables(IFileWrapper* pFileWrapper);
  HRESULT LoadRecordFrom(IFileWrapper* pFileWrapper);
  // The player's files beside the main tables.
  std::vector<XS_DataFile> PlayerFiles();
  // Each file in turn; the first failure is reported with the file's name and returned.
  static HRESULT LoadFiles(IFileWrapper* pFileWrapper, std::span<const XS_DataFile> Files);
  static HRESULT SaveFiles(IFileWrapper* pFileWrapper, std::span<const XS_DataFile> Files);
  HRESULT SaveMainTables(IFileWrapper* pFileWrapper);
  HRESULT SaveRecordTo(IFileWrapper* pFileWrapper);
  HRESULT SaveSystemTo(IFileWrapper* pFileWrapper);
  void ReadSystemData(const BYTE* pBuffer, DWORD dwSize);

  CExcelFile m_ExcelFileObj;
  CExcelTable* m_pTableMain;
  CExcelTable* m_pTableBattle;
  CExcelTable* m_pTableConsulate;
  LONG m_nLoadedLevel;
  XS_SystemData m_SystemData;
  XC_DataMain m_DataMain;
  XC_DataBattleProcedure m_DataBattleProcedure;
  XC_DataConsulateProcedure m_DataConsulateProcedure;
  XC_DataMap m_DataMap;
  XC_DataCity m_DataCity;
  FC_DataFavorTalk m_DataFavorTalk;
  XC_DataMissionManager m_DataMissionManager;
  XC_DataSkillManager m_DataSkillManager;
  XC_DataStateManager m_DataStateManager;
  XC_DataThingManager m_DataThingManager;
  XC_DataWarehouseManager m_DataWarehouseManager;
  XC_DataShopManager m_DataShopManager;
  XC_DataSquareManager m_DataSquareManager;
  XC_DataPersonManager m_DataPersonManager;
  XC_CatchRateTable m_CatchRateTable;
  XC_ComposeTable m_ComposeTable;
  BYTE* m_pBackupBuffer;
  DWORD m_dwBackupSize;
  // The global flag file exists but could not be read.
  BOOL m_bGlobalFlagUnreadable;
};

extern XC_DataManager* g_pDataManager;
