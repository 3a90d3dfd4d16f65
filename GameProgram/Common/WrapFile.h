// The .wrap archive: one file holding many named files.  Layout: a 40-byte head, the items' data
// back to back, then the item list (268-byte records sorted by name).  Names and contents may be
// scrambled with the key table; that only keeps the bytes from being read as plain text and is
// no protection.  The data area may carry a checksum that is checked on opening.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "GameProgram/Common/EasyString.h"
#include "Platform/Win32/Windows.h"

constexpr DWORD XD_WrapFileVersion = 101;
constexpr DWORD XD_WrapFileNameSize = 260;

struct XS_WrapFileHead {
  DWORD dwMagic;         // 'W' 'F' 'A' 'P'
  DWORD dwVersion;       // XD_WrapFileVersion
  DWORD dwDataStart;     // the head's size
  DWORD dwScramble;      // names and contents scrambled
  DWORD dwKeyIndex;      // start index into the key table
  DWORD dwRandom;        // drawn at creation, never read
  DWORD dwChecksumFlag;  // the checksum is kept and checked
  DWORD dwChecksum;      // of the data area
  DWORD dwItemCount;     // records in the item list
  DWORD dwEndOfData;     // where the item list starts
};
static_assert(sizeof(XS_WrapFileHead) == 40, "the head is 40 bytes on disk");

struct XS_WrapFileItem {
  char szName[XD_WrapFileNameSize];  // normalised, NUL-terminated
  DWORD dwDataOffset;                // from the start of the file
  DWORD dwDataSize;
};
static_assert(sizeof(XS_WrapFileItem) == 268, "an item record is 268 bytes on disk");

// XORs the words of pSrc with the key table from dwKeyIndex on; trailing bytes use the next key
// word.  Scrambling and unscrambling are the same call; pDest may be pSrc.  Always 0.
HRESULT Com_XorWithKeyTable(void* pDest, const void* pSrc, DWORD dwSize, DWORD dwKeyIndex);

class CWrapFile {
public:
  CWrapFile();
  ~CWrapFile();
  CWrapFile(const CWrapFile&) = delete;
  CWrapFile& operator=(const CWrapFile&) = delete;

  // Replaces any file of that name with an empty archive.
  HRESULT CreateWrapFile(const char* szWrapFileName, BOOL bScramble, BOOL bChecksum);
  // A failed open leaves the object closed.
  HRESULT OpenWrapFile(const char* szWrapFileName, BOOL bReadOnly);
  // As OpenWrapFile, but S_FALSE without a report when there is no such file.
  HRESULT OpenWrapFileIfPresent(const char* szWrapFileName, BOOL bReadOnly);
  // An open batch is ended first, so the file on disk describes everything written.
  HRESULT Finish();

  HRESULT LoadFileHead();
  HRESULT SaveFileHead();
  HRESULT LoadItemList();
  HRESULT SaveItemList();

  // Adding happens in batches; the head and item list are written when the batch ends.  When an
  // add fails, the file is brought back at once to a state it describes: the items written so far,
  // or, failing that, the state before the batch.
  HRESULT BatchAddFileBegin();
  HRESULT BatchAddFile(const char* szFileName, const char* szSrcFilePathName);
  // With bManageMemory set, pBuf (allocated with new[]) belongs to the archive from the call on.
  HRESULT BatchAddFileMemory(const char* szFileName, BYTE* pBuf, DWORD nSize, BOOL bManageMemory);
  HRESULT BatchAddFileEnd();
  HRESULT AddFile(const char* szFileName, const char* szSrcFilePathName);
  HRESULT AddFileMemory(const char* szFileName, BYTE* pBuf, DWORD nSize, BOOL bManageMemory);

  BOOL IsFileExist(const char* szFileName);
  // The caller frees *ppBuffer with delete[].
  HRESULT GetFile(const char* szFileName, BYTE** ppBuffer, DWORD* pdwSize);

private:
  typedef std::map<EasyString, std::unique_ptr<XS_WrapFileItem>> ItemMap;

  HRESULT Seek(DWORD dwOffset);
  HRESULT ReadAt(DWORD dwOffset, void* pBuffer, DWORD dwSize);
  HRESULT WriteAt(DWORD dwOffset, const void* pBuffer, DWORD dwSize);
  HRESULT WriteHead(const XS_WrapFileHead& head);
  HRESULT ComputeChecksum(DWORD* pdwChecksum);
  HRESULT CheckGeometry();
  HRESULT WriteItemData(const char* szName, BYTE* pBuf, DWORD nSize, BOOL bManageMemory);
  HRESULT CommitOrRollback();
  void Rollback();

  XS_WrapFileHead m_Head;
  ItemMap m_ItemMap;
  HANDLE m_hFileHandle;
  BOOL m_bBatch;
  BOOL m_bReadOnly;
  // What the head and item list on disk describe, and what was added since: a failed add goes
  // back to it.  m_bUncommitted is set once data has been written over the item list on disk.
  XS_WrapFileHead m_CommittedHead;
  std::vector<EasyString> m_UncommittedNames;
  BOOL m_bUncommitted;
  uint64_t m_qwFilePos;  // where the file pointer stands; all bits set when unknown
  // The whole data area of a read-only archive that its checksum read in one piece: its items are
  // copied from here rather than read from the file a second time.  Empty otherwise.
  std::vector<BYTE> m_KeptData;
};
