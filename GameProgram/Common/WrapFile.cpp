/*
 * Keeps named files in one archive laid out as a fixed head, a data area of file contents end to
 * end, and a list of name, offset and size records right after the data. Opening reads the head,
 * checks version, geometry and optional checksum, then loads the list into a map by name. Reads
 * seek to an item and unscramble it with the shared key table. An add writes the new contents over
 * the old list; a commit then writes the grown list and last the head, and a failed commit puts
 * back the last committed head and list. Finish commits what is pending and closes, and every
 * create or open calls it first.
 */
#include "GameProgram/Common/WrapFile.h"

#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_SeedClock.h"

static_assert(std::endian::native == std::endian::little, "the archive's words are little-endian");

namespace {

constexpr DWORD kMagic = 0x50414657;  // the bytes W F A P
constexpr DWORD kHeadSize = sizeof(XS_WrapFileHead);
constexpr DWORD kItemSize = sizeof(XS_WrapFileItem);
// Length of the key table; every key index is taken modulo it.
constexpr DWORD kKeyCount = 256;
constexpr DWORD kChecksumChunk = 64 * 1024;  // a multiple of 4, so words never straddle two chunks
// Highest offset the head's 32-bit fields can hold; the data and the list must end within it.
constexpr uint64_t kMaxOffset = 0xFFFFFFFFull;
// Marks the cached file position as unknown, so the next Seek moves the pointer.
constexpr uint64_t kUnknownPos = ~0ull;

// The key table is a constant of the format, like the version: every archive is scrambled with
// it and only a build holding the same table reads them.  It hides nothing from anyone.
constexpr std::array<DWORD, kKeyCount> MakeKeyTable() {
  std::array<DWORD, kKeyCount> table{};
  // Each word is the state after three shift-and-XOR steps of the one before, so the whole table
  // is fixed at compile time by this seed.
  DWORD x = 0x2545F491u;
  for (DWORD& word : table) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    word = x;
  }
  return table;
}

constexpr std::array<DWORD, kKeyCount> kKeyTable = MakeKeyTable();

// Folds one word into the checksum: XOR at even word indices, addition at odd ones.
DWORD FoldWord(DWORD dwSum, uint64_t qwIndex, DWORD dwWord) {
  // Example: words 5, 3, 6 give ((0 ^ 5) + 3) ^ 6 = 14.
  return (qwIndex & 1) ? dwSum + dwWord : dwSum ^ dwWord;
}

// Four blocks make one 64-byte cache line; a run of 256 key words is 16 lines.  Read and written in
// place, at any alignment.
typedef DWORD KeyBlock __attribute__((vector_size(16), aligned(1), may_alias));
// 16 words: four 16-byte blocks, one cache line per step of the loop.
constexpr DWORD kWordsPerLine = 4 * sizeof(KeyBlock) / 4;

DWORD LoadWord(const BYTE* p) {
  DWORD dw;
  std::memcpy(&dw, p, 4);
  return dw;
}

std::string FolderOf(const char* szPath) {
  const std::string strPath = szPath;
  const size_t nSeparator = strPath.find_last_of("\\/");
  return (nSeparator == std::string::npos || nSeparator == 0) ? std::string() : strPath.substr(0, nSeparator);
}

}  // namespace

// Word i is XORed with table word (i + dwKeyIndex) mod 256, and the last 1 to 3 bytes with the low
// bytes of the next key word. XOR undoes itself, so the same call scrambles and unscrambles.
// Example: 10 bytes at index 0 take table words 0 and 1, then the low two bytes of word 2. A sum
// that wrapped round DWORD keeps the same key, since 2^32 is a multiple of 256.
HRESULT Com_XorWithKeyTable(void* pDest, const void* pSrc, DWORD dwSize, DWORD dwKeyIndex) {
  BYTE* pOut = static_cast<BYTE*>(pDest);
  const BYTE* pIn = static_cast<const BYTE*>(pSrc);
  // The key from dwKeyIndex on, so that a run of 256 words XORs against one flat array.
  DWORD key[kKeyCount];
  for (DWORD j = 0; j < kKeyCount; ++j) key[j] = kKeyTable[(j + dwKeyIndex) % kKeyCount];

  const DWORD dwWords = dwSize / 4;
  // Each run of 256 words starts again at key[0], which is table word dwKeyIndex.
  for (DWORD i = 0; i < dwWords; i += kKeyCount) {
    const DWORD dwRun = dwWords - i < kKeyCount ? dwWords - i : kKeyCount;
    BYTE* pRunOut = pOut + 4 * i;
    const BYTE* pRunIn = pIn + 4 * i;
    DWORD j = 0;
    // A line at a time; its blocks are all loaded before any is stored, so pDest may be pSrc.
    for (; j + kWordsPerLine <= dwRun; j += kWordsPerLine) {
      const KeyBlock* pBlocks = reinterpret_cast<const KeyBlock*>(pRunIn + 4 * j);
      const KeyBlock* pKeys = reinterpret_cast<const KeyBlock*>(key + j);
      const KeyBlock b0 = pBlocks[0] ^ pKeys[0];
      const KeyBlock b1 = pBlocks[1] ^ pKeys[1];
      const KeyBlock b2 = pBlocks[2] ^ pKeys[2];
      const KeyBlock b3 = pBlocks[3] ^ pKeys[3];
      KeyBlock* pOutBlocks = reinterpret_cast<KeyBlock*>(pRunOut + 4 * j);
      pOutBlocks[0] = b0;
      pOutBlocks[1] = b1;
      pOutBlocks[2] = b2;
      pOutBlocks[3] = b3;
    }
    // The 0 to 15 words left in a run, one at a time.
    for (; j < dwRun; ++j) {
      const DWORD dw = LoadWord(pRunIn + 4 * j) ^ key[j];
      std::memcpy(pRunOut + 4 * j, &dw, 4);
    }
  }
  // Byte t of the tail takes byte t of this key word, lowest byte first.
  const DWORD dwTailKey = key[dwWords % kKeyCount];
  for (DWORD t = 0; t < dwSize % 4; ++t) {
    pOut[4 * dwWords + t] = static_cast<BYTE>(pIn[4 * dwWords + t] ^ (dwTailKey >> (8 * t)));
  }
  return S_OK;
}

// Closed, with no known file position; it must be created or opened before any read or add.
CWrapFile::CWrapFile()
    : m_Head(),
      m_hFileHandle(INVALID_HANDLE_VALUE),
      m_bBatch(FALSE),
      m_bReadOnly(FALSE),
      m_CommittedHead(),
      m_bUncommitted(FALSE),
      m_qwFilePos(kUnknownPos) {}

// Commits anything pending before closing; a failed commit can only be reported here.
CWrapFile::~CWrapFile() { XC_FAILED_REPORT(Finish()); }

// Truncates or makes the file, then writes a head for an empty data area and an empty list. That
// head becomes the committed state a later rollback returns to.
HRESULT CWrapFile::CreateWrapFile(const char* szWrapFileName, BOOL bScramble, BOOL bChecksum) {
  Finish();
  m_bReadOnly = FALSE;
  if (!XC_ASSERT(szWrapFileName)) return E_FAIL;
  const std::string strFolder = FolderOf(szWrapFileName);
  if (!strFolder.empty()) XC_FAILED_RETURN(Com_CreatePath(strFolder.c_str()));

  // Opened without sharing, so no other handle reads or writes the archive while this one may
  // change it.
  m_hFileHandle = CreateFileA(szWrapFileName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (m_hFileHandle == INVALID_HANDLE_VALUE) {
    XC_REPORT(Com_FormatString("CWrapFile::CreateWrapFile Error , szWrapFileName = %s", szWrapFileName));
    return E_FAIL;
  }
  m_Head = XS_WrapFileHead();
  m_Head.dwMagic = kMagic;
  m_Head.dwVersion = XD_WrapFileVersion;
  m_Head.dwDataStart = kHeadSize;
  if (bScramble) {
    // The clock seeds rand once to draw a second seed. Both the stored random value and the key
    // index are taken mod 256, so each archive starts at its own place in the key table. This
    // reseeds the process-wide rand state.
    srand(static_cast<unsigned int>(XC_SeedClock::Now()));
    const DWORD dwRandom = static_cast<DWORD>(rand());
    srand(dwRandom);
    m_Head.dwScramble = 1;
    m_Head.dwRandom = dwRandom % kKeyCount;
    m_Head.dwKeyIndex = static_cast<DWORD>(rand()) % kKeyCount;
  }
  m_Head.dwChecksumFlag = bChecksum ? 1 : 0;
  // An empty data area checksums to 0 without reading anything.
  m_Head.dwEndOfData = kHeadSize;
  const HRESULT hr = XC_FAILED_REPORT(SaveFileHead());
  if (FAILED(hr)) {
    // The half-made file is closed, leaving the object closed.
    Finish();
    return hr;
  }
  m_CommittedHead = m_Head;
  return S_OK;
}

// Same as OpenWrapFileIfPresent, except that a missing file is reported and fails.
HRESULT CWrapFile::OpenWrapFile(const char* szWrapFileName, BOOL bReadOnly) {
  const HRESULT hr = OpenWrapFileIfPresent(szWrapFileName, bReadOnly);
  if (hr != S_FALSE) return hr;
  XC_REPORT(Com_FormatString("CWrapFile::OpenWrapFile Error , szWrapFileName = %s", szWrapFileName));
  return E_FAIL;
}

// Returns S_FALSE, without a report, when the file or its folder does not exist. Returns E_FAIL
// for any other open error, or when the head or list does not check.
HRESULT CWrapFile::OpenWrapFileIfPresent(const char* szWrapFileName, BOOL bReadOnly) {
  Finish();
  m_bReadOnly = bReadOnly;
  if (!XC_ASSERT(szWrapFileName)) return E_FAIL;
  // A read-only open lets other readers share the file; a writable one takes it alone.
  m_hFileHandle = bReadOnly ? CreateFileA(szWrapFileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr)
                            : CreateFileA(szWrapFileName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
  if (m_hFileHandle == INVALID_HANDLE_VALUE) {
    const DWORD dwError = GetLastError();
    if (dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND) return S_FALSE;
    XC_REPORT(Com_FormatString("CWrapFile::OpenWrapFile Error , szWrapFileName = %s", szWrapFileName));
    return E_FAIL;
  }
  HRESULT hr = XC_FAILED_REPORT(LoadFileHead());
  if (SUCCEEDED(hr)) hr = XC_FAILED_REPORT(LoadItemList());
  if (FAILED(hr)) {
    // A broken archive is never written to: the object stays closed until the next create or open.
    Finish();
    return hr;
  }
  m_CommittedHead = m_Head;
  return S_OK;
}

// Commits pending adds, then closes and forgets every item and kept byte, returning the commit's
// result. On an object already closed it only resets the fields.
HRESULT CWrapFile::Finish() {
  HRESULT hr = S_OK;
  m_bBatch = FALSE;
  if (m_bUncommitted) hr = CommitOrRollback();
  if (m_hFileHandle != INVALID_HANDLE_VALUE) CloseHandle(m_hFileHandle);
  m_hFileHandle = INVALID_HANDLE_VALUE;
  m_qwFilePos = kUnknownPos;
  m_KeptData.clear();
  m_ItemMap.clear();
  m_UncommittedNames.clear();
  m_bUncommitted = FALSE;
  return hr;
}

HRESULT CWrapFile::LoadFileHead() {
  if (FAILED(ReadAt(0, &m_Head, kHeadSize))) {
    XC_REPORT("ReadFile Error");
    return E_FAIL;
  }
  if (m_Head.dwVersion != XD_WrapFileVersion) {
    XC_REPORT(Com_FormatString("WrapFileVersion Error , CurVersion = %d , FileVersion = %d ", XD_WrapFileVersion,
                               m_Head.dwVersion));
    return E_FAIL;
  }
  // Geometry is checked before the checksum, so the checksum reads only bytes the file holds. On a
  // small read-only archive, that read also keeps the data area for GetFile.
  XC_FAILED_RETURN(CheckGeometry());
  if (m_Head.dwChecksumFlag) {
    DWORD dwChecksum = 0;
    ComputeChecksum(&dwChecksum);
    if (dwChecksum != m_Head.dwChecksum) {
      XC_REPORT("載入打包錯誤 檔案毀損");
      return E_FAIL;
    }
  }
  return S_OK;
}

HRESULT CWrapFile::SaveFileHead() {
  // The checksum is summed from the data on disk, so every data write must be done before the head
  // is saved.
  if (m_Head.dwChecksumFlag) XC_FAILED_RETURN(ComputeChecksum(&m_Head.dwChecksum));
  return WriteHead(m_Head);
}

HRESULT CWrapFile::LoadItemList() {
  m_ItemMap.clear();
  XC_FAILED_RETURN(CheckGeometry());
  // The count was checked against the file's size, so this allocation is bounded by it.
  std::vector<XS_WrapFileItem> records(m_Head.dwItemCount);
  // The list lies right after the data area, at dwEndOfData.
  if (FAILED(ReadAt(m_Head.dwEndOfData, records.data(), m_Head.dwItemCount * kItemSize))) {
    XC_REPORT("ReadFile Error");
    return E_FAIL;
  }
  for (XS_WrapFileItem& item : records) {
    // List records are keyed from dwKeyIndex alone, not from their size as file contents are.
    if (m_Head.dwScramble) Com_XorWithKeyTable(&item, &item, kItemSize, m_Head.dwKeyIndex);
    const uint64_t qwDataEnd = static_cast<uint64_t>(item.dwDataOffset) + item.dwDataSize;
    // A name must end inside its field, and each item must lie between the head and the end of the
    // data. One bad record fails the whole load.
    if (!XC_ASSERT(std::memchr(item.szName, 0, XD_WrapFileNameSize) && item.dwDataOffset >= kHeadSize &&
                   qwDataEnd <= m_Head.dwEndOfData)) {
      m_ItemMap.clear();
      return E_FAIL;
    }
    // A name listed twice keeps its last record.
    m_ItemMap[EasyString(item.szName)] = std::make_unique<XS_WrapFileItem>(item);
  }
  return S_OK;
}

// Records are scrambled in copies, so the map keeps plain ones; the list is written whole at the
// current end of the data.
HRESULT CWrapFile::SaveItemList() {
  std::vector<XS_WrapFileItem> records;
  records.reserve(m_ItemMap.size());
  for (const auto& entry : m_ItemMap) {
    records.push_back(*entry.second);
    if (m_Head.dwScramble) Com_XorWithKeyTable(&records.back(), &records.back(), kItemSize, m_Head.dwKeyIndex);
  }
  return WriteAt(m_Head.dwEndOfData, records.data(), static_cast<DWORD>(records.size() * kItemSize));
}

// Only an open, writable archive starts a batch; adds outside a batch fail.
HRESULT CWrapFile::BatchAddFileBegin() {
  if (m_hFileHandle == INVALID_HANDLE_VALUE) {
    XC_REPORT("CWrapFile::BatchAddFileBegin() , m_hFileHandle == INVALID_HANDLE_VALUE　");
    return E_FAIL;
  }
  if (m_bReadOnly) {
    XC_REPORT("CWrapFile::BatchAddFileBegin() , m_bReadOnly == TRUE");
    return E_FAIL;
  }
  m_bBatch = TRUE;
  return S_OK;
}

HRESULT CWrapFile::BatchAddFile(const char* szFileName, const char* szSrcFilePathName) {
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  // The source is read whole into memory. On failure, items this batch already wrote are
  // committed, or rolled back when that fails, so the list on disk describes the data again.
  const HRESULT hr = Com_FileToMem(szSrcFilePathName, &pBuffer, &dwSize);
  if (FAILED(hr)) {
    const char* szFailed = Com_FormatString("( %s ) failed , hr = %x",
                                            "Com_FileToMem( szSrcFilePathName , &pBuffer , &dwSize )",
                                            static_cast<unsigned int>(hr));
    const char* szName = Com_FormatString("FileName = %s", szFileName ? szFileName : "");
    XC_REPORT(Com_FormatString("%s\r\n%s", szFailed ? szFailed : "", szName ? szName : ""));
    if (m_bBatch && m_bUncommitted) CommitOrRollback();
    return hr;
  }
  // The read buffer's ownership passes on, and it is freed there.
  return BatchAddFileMemory(szFileName, pBuffer, dwSize, TRUE);
}

HRESULT CWrapFile::BatchAddFileMemory(const char* szFileName, BYTE* pBuf, DWORD nSize, BOOL bManageMemory) {
  // Owned from the first line, so the buffer is freed on every return, even the refusal outside a
  // batch.
  const std::unique_ptr<BYTE[]> pOwned(bManageMemory ? pBuf : nullptr);
  if (!m_bBatch) return E_FAIL;
  const HRESULT hr = WriteItemData(szFileName, pBuf, nSize, bManageMemory);
  // Earlier adds of the batch stay written; they are committed here, or rolled back if that fails.
  if (FAILED(hr) && m_bUncommitted) CommitOrRollback();
  return hr;
}

HRESULT CWrapFile::BatchAddFileEnd() {
  m_bBatch = FALSE;
  // With nothing added, this rewrites the same list and head.
  return CommitOrRollback();
}

HRESULT CWrapFile::AddFile(const char* szFileName, const char* szSrcFilePathName) {
  XC_FAILED_RETURN(BatchAddFileBegin());
  XC_FAILED_RETURN(BatchAddFile( szFileName , szSrcFilePathName ));
  XC_FAILED_RETURN(BatchAddFileEnd());
  return S_OK;
}

HRESULT CWrapFile::AddFileMemory(const char* szFileName, BYTE* pBuf, DWORD nSize, BOOL bManageMemory) {
  const HRESULT hrBegin = XC_FAILED_REPORT(BatchAddFileBegin());
  if (FAILED(hrBegin)) {
    // BatchAddFileMemory, which would free the buffer, is never reached on this path, so it is
    // freed here.
    if (bManageMemory) delete[] pBuf;
    return hrBegin;
  }
  XC_FAILED_RETURN(BatchAddFileMemory( szFileName , pBuf , nSize , bManageMemory ));
  XC_FAILED_RETURN(BatchAddFileEnd());
  return S_OK;
}

BOOL CWrapFile::IsFileExist(const char* szFileName) {
  if (!XC_ASSERT(szFileName)) return FALSE;
  // Names are normalized as WriteItemData stores them, so spellings that normalize alike find the
  // same item.
  return m_ItemMap.count(EasyString(Com_GetNormalizedPath(szFileName))) ? TRUE : FALSE;
}

// Gives a new buffer of the item's size, at least one byte, so an empty item still gets one; the
// caller frees it with delete[]. Contents come from the kept data when there is any, else from
// disk, and are unscrambled afterwards.
HRESULT CWrapFile::GetFile(const char* szFileName, BYTE** ppBuffer, DWORD* pdwSize) {
  if (!XC_ASSERT(szFileName)) return E_FAIL;
  const char* szName = Com_GetNormalizedPath(szFileName);
  const ItemMap::const_iterator it = m_ItemMap.find(EasyString(szName));
  if (it == m_ItemMap.end()) {
    XC_REPORT(Com_FormatString("CWrapFile::GetFile Error , szFileName = %s", szName));
    return E_FAIL;
  }
  if (!XC_ASSERT(m_hFileHandle != INVALID_HANDLE_VALUE)) return E_FAIL;
  const XS_WrapFileItem& item = *it->second;
  BYTE* pBuffer = new (std::nothrow) BYTE[item.dwDataSize ? item.dwDataSize : 1];
  if (!XC_ASSERT(pBuffer)) return E_FAIL;
  // The item list was checked to lie inside the data area.
  if (!m_KeptData.empty()) {
    // Kept data starts where the head ends, so offsets are shifted back by kHeadSize.
    std::memcpy(pBuffer, m_KeptData.data() + (item.dwDataOffset - kHeadSize), item.dwDataSize);
  } else if (FAILED(XC_FAILED_REPORT(ReadAt(item.dwDataOffset, pBuffer, item.dwDataSize)))) {
    delete[] pBuffer;
    return E_FAIL;
  }
  if (m_Head.dwScramble) {
    // Contents are keyed from their size plus dwKeyIndex, the same key WriteItemData used.
    Com_XorWithKeyTable(pBuffer, pBuffer, item.dwDataSize, item.dwDataSize + m_Head.dwKeyIndex);
  }
  *ppBuffer = pBuffer;
  *pdwSize = item.dwDataSize;
  return S_OK;
}

// Reads of items in the order they lie in the file need no seek at all.
HRESULT CWrapFile::Seek(DWORD dwOffset) {
  if (m_qwFilePos == dwOffset) return S_OK;
  LONG lHigh = 0;  // the offset is unsigned 32-bit
  const DWORD dwLow = SetFilePointer(m_hFileHandle, static_cast<LONG>(dwOffset), &lHigh, FILE_BEGIN);
  // INVALID_SET_FILE_POINTER can also be the low word of a real offset, so only a set last error
  // marks failure.
  const bool bMoved = !(dwLow == INVALID_SET_FILE_POINTER && GetLastError() != ERROR_SUCCESS);
  // After a failed move the position is unknown, and the next call seeks again.
  m_qwFilePos = bMoved ? dwOffset : kUnknownPos;
  return bMoved ? S_OK : E_FAIL;
}

HRESULT CWrapFile::ReadAt(DWORD dwOffset, void* pBuffer, DWORD dwSize) {
  if (FAILED(Seek(dwOffset))) return E_FAIL;
  DWORD dwRead = 0;
  // A short read counts as a failure, and the position becomes unknown.
  const bool bRead = ReadFile(m_hFileHandle, pBuffer, dwSize, &dwRead, nullptr) && dwRead == dwSize;
  m_qwFilePos = bRead ? m_qwFilePos + dwSize : kUnknownPos;
  return bRead ? S_OK : E_FAIL;
}

HRESULT CWrapFile::WriteAt(DWORD dwOffset, const void* pBuffer, DWORD dwSize) {
  if (FAILED(Seek(dwOffset))) return E_FAIL;
  DWORD dwWritten = 0;
  const bool bWritten = WriteFile(m_hFileHandle, pBuffer, dwSize, &dwWritten, nullptr) && dwWritten == dwSize;
  m_qwFilePos = bWritten ? m_qwFilePos + dwSize : kUnknownPos;
  return bWritten ? S_OK : E_FAIL;
}

// The head always sits at offset 0.
HRESULT CWrapFile::WriteHead(const XS_WrapFileHead& head) { return WriteAt(0, &head, kHeadSize); }

// Words w_0 .. w_m of the data area, m = L / 4, the last one filled up with 0xCD bytes.  Read in
// chunks, so any size is summed with bounded memory.
HRESULT CWrapFile::ComputeChecksum(DWORD* pdwChecksum) {
  *pdwChecksum = 0;
  const DWORD dwLength = m_Head.dwEndOfData - kHeadSize;
  if (dwLength == 0) return S_OK;
  std::vector<BYTE> chunk(dwLength < kChecksumChunk ? dwLength : kChecksumChunk);
  DWORD dwSum = 0;
  uint64_t qwIndex = 0;
  BYTE last[4] = {0xCD, 0xCD, 0xCD, 0xCD};
  // Example: a 6-byte area gives (0 ^ w0) + w1, where w1 holds bytes 4 and 5 and two fill bytes.
  // An 8-byte area gives ((0 ^ w0) + w1) ^ w2, with w2 all fill.
  for (DWORD dwDone = 0; dwDone < dwLength;) {
    const DWORD dwRun = dwLength - dwDone < chunk.size() ? dwLength - dwDone : static_cast<DWORD>(chunk.size());
    if (FAILED(XC_FAILED_REPORT(ReadAt(kHeadSize + dwDone, chunk.data(), dwRun)))) return E_FAIL;
    const DWORD dwWholeWords = dwRun / 4;
    for (DWORD j = 0; j < dwWholeWords; ++j, ++qwIndex) dwSum = FoldWord(dwSum, qwIndex, LoadWord(&chunk[4 * j]));
    // Only the last chunk can leave 1 to 3 bytes, since each chunk before it is whole words; they
    // overwrite the start of the fill.
    std::memcpy(last, chunk.data() + 4 * dwWholeWords, dwRun % 4);
    dwDone += dwRun;
  }
  *pdwChecksum = FoldWord(dwSum, qwIndex, LoadWord(last));
  // When the whole area fit in one chunk of a read-only archive, the buffer holds all of it and is
  // kept for GetFile. A writable archive always rereads, because adds change the file.
  if (m_bReadOnly && dwLength <= kChecksumChunk) m_KeptData = std::move(chunk);
  return S_OK;
}

// The data area and the item list must lie inside the file and inside 32-bit offsets.
HRESULT CWrapFile::CheckGeometry() {
  DWORD dwHigh = 0;
  const DWORD dwLow = GetFileSize(m_hFileHandle, &dwHigh);
  const uint64_t qwFileSize = (static_cast<uint64_t>(dwHigh) << 32) | dwLow;
  // Summed in 64 bits, so a huge item count cannot wrap below the file size. Example: end of data
  // 0x100 and 3 items put the list end at 0x100 plus three record sizes.
  const uint64_t qwListEnd = m_Head.dwEndOfData + static_cast<uint64_t>(m_Head.dwItemCount) * kItemSize;
  return XC_ASSERT(m_Head.dwEndOfData >= kHeadSize && qwListEnd <= qwFileSize && qwListEnd <= kMaxOffset) ? S_OK
                                                                                                        : E_FAIL;
}

HRESULT CWrapFile::WriteItemData(const char* szFileName, BYTE* pBuf, DWORD nSize, BOOL bManageMemory) {
  // The name and its NUL must fit the record's fixed name field.
  if (!XC_ASSERT(szFileName && std::strlen(szFileName) < XD_WrapFileNameSize)) return E_FAIL;
  if (!XC_ASSERT(pBuf || nSize == 0)) return E_FAIL;
  const EasyString strName(Com_GetNormalizedPath(szFileName));
  // A name already present, whether committed or not, is refused.
  if (m_ItemMap.count(strName)) {
    XC_REPORT(Com_FormatString("CWrapFile::BatchAddFileMemory Error , FileExist , szFileName = %s",
                               strName.GetString()));
    return E_FAIL;
  }
  // The data plus a list one record longer must still end within 32-bit offsets.
  const uint64_t qwListEnd =
      static_cast<uint64_t>(m_Head.dwEndOfData) + nSize + (static_cast<uint64_t>(m_Head.dwItemCount) + 1) * kItemSize;
  if (!XC_ASSERT(qwListEnd <= kMaxOffset)) return E_FAIL;

  const BYTE* pData = pBuf;
  std::unique_ptr<BYTE[]> pScrambled;
  // An owned buffer is scrambled in place; otherwise a copy is scrambled, so the caller's bytes
  // stay as they were.
  if (m_Head.dwScramble && nSize) {
    if (!bManageMemory) {
      pScrambled.reset(new (std::nothrow) BYTE[nSize]);
      if (!XC_ASSERT(pScrambled)) return E_FAIL;
    }
    BYTE* pTarget = bManageMemory ? pBuf : pScrambled.get();
    Com_XorWithKeyTable(pTarget, pBuf, nSize, nSize + m_Head.dwKeyIndex);
    pData = pTarget;
  }
  // From here the item list on disk is being overwritten.
  m_bUncommitted = TRUE;
  // The data goes where the list stood, at the end of the data area.
  if (FAILED(WriteAt(m_Head.dwEndOfData, pData, nSize))) {
    XC_REPORT(Com_FormatString("CWrapFile::BatchAddFileMemory WriteFile Error , szFileName = %s", strName.GetString()));
    return E_FAIL;
  }
  std::unique_ptr<XS_WrapFileItem> pItem = std::make_unique<XS_WrapFileItem>();
  std::memcpy(pItem->szName, strName.GetString(), strName.GetLength() + 1);
  pItem->dwDataOffset = m_Head.dwEndOfData;
  pItem->dwDataSize = nSize;
  // The end of data and the count grow only after the write succeeded, so a failed write adds
  // nothing to the list that a commit writes.
  m_Head.dwEndOfData += nSize;
  m_Head.dwItemCount += 1;
  m_ItemMap.emplace(strName, std::move(pItem));
  // Kept so that a rollback can drop these names from the map.
  m_UncommittedNames.push_back(strName);
  return S_OK;
}

// Writes the item list behind the data, then the head: the head is the last word, so a list that
// could not be written is never described.
HRESULT CWrapFile::CommitOrRollback() {
  HRESULT hr = XC_FAILED_REPORT(SaveItemList());
  if (SUCCEEDED(hr)) hr = XC_FAILED_REPORT(SaveFileHead());
  if (FAILED(hr)) {
    // Undoes, in memory and on disk, every add since the last commit.
    Rollback();
    return hr;
  }
  m_CommittedHead = m_Head;
  m_UncommittedNames.clear();
  m_bUncommitted = FALSE;
  return S_OK;
}

// Puts back the head and item list the disk held before: the old list fits where it stood, and the
// data it names was never touched.
void CWrapFile::Rollback() {
  for (const EasyString& strName : m_UncommittedNames) m_ItemMap.erase(strName);
  m_UncommittedNames.clear();
  m_Head = m_CommittedHead;
  // A failure here is only reported; the pending flag is cleared either way.
  if (FAILED(SaveItemList()) || FAILED(WriteHead(m_Head))) XC_REPORT("CWrapFile::Rollback Error , WriteFile");
  m_bUncommitted = FALSE;
}
