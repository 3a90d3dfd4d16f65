/*
 * Win32 file calls run here over POSIX: each name goes through PathResolver::Resolve to a host
 * path first. Open files and directory searches are heap objects derived from HandleObject; they
 * pass to callers as HANDLEs through ToHandle and come back through FromHandle. CloseHandle
 * deletes either kind. Failures reach callers through SetLastError, mostly by mapping errno in
 * ErrorFromErrno. Flushing and renaming go through DurableFile, so MoveFileExA can flush the
 * changed folders after a rename. FindFirstFileA reads every matching name at once, and
 * FindNextFileA steps through that list.
 */
#include "Platform/Win32/Win32File.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Win32/DurableFile.h"
#include "Platform/Win32/HandleObject.h"
#include "Platform/Win32/PathResolver.h"
#include "Platform/Win32/Win32Error.h"

namespace {

// Owns the descriptor and closes it in the destructor, so CloseHandle's delete through the base
// releases it; the resolved path is kept for DurableFile::FlushFile.
class FileHandle : public HandleObject {
public:
  FileHandle(int fd, std::string strPath) : m_fd(fd), m_strPath(std::move(strPath)) {}
  ~FileHandle() override { close(m_fd); }
  int Fd() const { return m_fd; }
  const std::string& Path() const { return m_strPath; }

private:
  int m_fd;
  std::string m_strPath;
};

// Holds the names that matched when FindFirstFileA ran, later changes to the folder are not seen;
// nNext is the index of the next name to hand out, and an empty strFolder means the current
// directory.
class FindHandle : public HandleObject {
public:
  std::string strFolder;
  std::vector<std::string> names;
  size_t nNext = 0;
};

bool IsFolder(const std::string& strPath) {
  struct stat st;
  return stat(strPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Maps errno to the Windows error of the same meaning; a missing parent folder is a missing path.
DWORD ErrorFromErrno(int nErrno, const std::string& strPath) {
  switch (nErrno) {
    // ENOENT alone cannot tell a missing file from a missing folder, so the parent decides: for
    // "a/b/c" with "a/b" present it is ERROR_FILE_NOT_FOUND, with "a/b" absent
    // ERROR_PATH_NOT_FOUND.
    case ENOENT: {
      const std::string strParent = PathResolver::ParentOf(strPath);
      return (strParent.empty() || IsFolder(strParent)) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    }
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return ERROR_ACCESS_DENIED;
    case ENOSPC: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    // Any errno not listed above is reported as ERROR_ACCESS_DENIED.
    default: return ERROR_ACCESS_DENIED;
  }
}

void SetErrorFromErrno(const std::string& strPath) { SetLastError(ErrorFromErrno(errno, strPath)); }

int OpenFlags(DWORD dwDesiredAccess, DWORD dwCreationDisposition) {
  // O_CLOEXEC keeps the descriptor from passing into programs started with exec.
  int flags = O_CLOEXEC;
  const bool bRead = (dwDesiredAccess & GENERIC_READ) != 0;
  const bool bWrite = (dwDesiredAccess & GENERIC_WRITE) != 0;
  // Asking for neither GENERIC_READ nor GENERIC_WRITE opens read-only.
  flags |= (bRead && bWrite) ? O_RDWR : (bWrite ? O_WRONLY : O_RDONLY);
  switch (dwCreationDisposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING: flags |= O_TRUNC; break;
    // OPEN_EXISTING, like any unlisted value, adds no creation flags, so open on a missing file
    // fails with ENOENT.
    default: break;
  }
  return flags;
}

void FillFindData(const std::string& strFolder, const std::string& strName, WIN32_FIND_DATAA* pData) {
  std::memset(pData, 0, sizeof(*pData));
  // The memset has already zeroed the last byte, so a name longer than MAX_PATH - 1 is cut but
  // stays terminated.
  std::strncpy(pData->cFileName, strName.c_str(), MAX_PATH - 1);
  struct stat st;
  const std::string strPath = strFolder.empty() ? strName : strFolder + "/" + strName;
  // If the entry cannot be stat'ed, for example because it was removed after the listing, it keeps
  // zero size and times and gets FILE_ATTRIBUTE_NORMAL.
  if (stat(strPath.c_str(), &st) != 0) {
    pData->dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
    return;
  }
  // Only the directory and archive attributes are ever set; read-only and hidden are not.
  pData->dwFileAttributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
  const uint64_t nSize = static_cast<uint64_t>(st.st_size);
  pData->nFileSizeLow = static_cast<DWORD>(nSize & 0xFFFFFFFFu);
  pData->nFileSizeHigh = static_cast<DWORD>(nSize >> 32);
  // FILETIME counts 100 ns steps since 1601.
  const uint64_t nTime = (static_cast<uint64_t>(st.st_mtim.tv_sec) + 11644473600ull) * 10000000ull +
                         static_cast<uint64_t>(st.st_mtim.tv_nsec) / 100u;
  // The constant moves 1970-based seconds to the 1601 origin; an mtime 0.5 s after the 1970 start
  // gives 11644473600 * 10000000 + 5000000 = 116444736005000000, which is then split into its low
  // and high DWORDs.
  pData->ftLastWriteTime = {static_cast<DWORD>(nTime & 0xFFFFFFFFu), static_cast<DWORD>(nTime >> 32)};
  // Only the modification time is known here, so creation and access times copy it.
  pData->ftCreationTime = pData->ftLastWriteTime;
  pData->ftLastAccessTime = pData->ftLastWriteTime;
}

}  // namespace

HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD, LPSECURITY_ATTRIBUTES,
                   DWORD dwCreationDisposition, DWORD, HANDLE) {
  // A null or empty name fails before any resolving, with ERROR_PATH_NOT_FOUND.
  if (!lpFileName || !*lpFileName) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  const std::string strPath = PathResolver::Resolve(lpFileName);
  // As on Windows, CREATE_ALWAYS and OPEN_ALWAYS tell whether the file was there; the other ways
  // of opening ask the file system nothing before the open itself.
  const bool bTellsExisting = dwCreationDisposition == CREATE_ALWAYS || dwCreationDisposition == OPEN_ALWAYS;
  // The existence check has to come before open, because O_CREAT would make the file exist.
  const bool bExisted = bTellsExisting && access(strPath.c_str(), F_OK) == 0;
  // The 0644 mode, less the umask, applies only when open creates the file.
  const int fd = open(strPath.c_str(), OpenFlags(dwDesiredAccess, dwCreationDisposition), 0644);
  if (fd < 0) {
    const int nErrno = errno;
    // A folder opened for writing fails with EISDIR, which is reported as ERROR_ACCESS_DENIED as
    // on Windows; CREATE_NEW on an existing file gives ERROR_FILE_EXISTS rather than the
    // ERROR_ALREADY_EXISTS that ErrorFromErrno would choose.
    SetLastError(IsFolder(strPath) ? ERROR_ACCESS_DENIED
                                   : (nErrno == EEXIST ? ERROR_FILE_EXISTS : ErrorFromErrno(nErrno, strPath)));
    return INVALID_HANDLE_VALUE;
  }
  // A folder opens for reading here; Windows refuses it.
  struct stat st;
  // POSIX lets a folder open read-only, so a folder that got this far is closed again here.
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  // A successful open always sets the last error: ERROR_ALREADY_EXISTS when CREATE_ALWAYS or
  // OPEN_ALWAYS found the file, ERROR_SUCCESS otherwise.
  SetLastError(bTellsExisting && bExisted ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return HandleObject::ToHandle(new FileHandle(fd, strPath));
}

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
              LPOVERLAPPED) {
  // The count is zeroed first so that it reads 0 even when the handle is rejected.
  if (lpNumberOfBytesRead) *lpNumberOfBytesRead = 0;
  FileHandle* pFile = HandleObject::FromHandle<FileHandle>(hFile);
  if (!pFile) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  DWORD dwDone = 0;
  char* pOut = static_cast<char*>(lpBuffer);
  // read may return fewer bytes than asked, so the loop goes on and retries EINTR. Reaching the
  // end of the file stops it with TRUE and a short count: asking 100 with 40 left gives TRUE and
  // 40.
  while (dwDone < nNumberOfBytesToRead) {
    const ssize_t n = read(pFile->Fd(), pOut + dwDone, nNumberOfBytesToRead - dwDone);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetLastError(ERROR_READ_FAULT);
      // On a read error, the bytes already read are still reported in the count.
      if (lpNumberOfBytesRead) *lpNumberOfBytesRead = dwDone;
      return FALSE;
    }
    if (n == 0) break;
    dwDone += static_cast<DWORD>(n);
  }
  if (lpNumberOfBytesRead) *lpNumberOfBytesRead = dwDone;
  return TRUE;
}

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite,
               LPDWORD lpNumberOfBytesWritten, LPOVERLAPPED) {
  if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = 0;
  FileHandle* pFile = HandleObject::FromHandle<FileHandle>(hFile);
  if (!pFile) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  DWORD dwDone = 0;
  const char* pIn = static_cast<const char*>(lpBuffer);
  while (dwDone < nNumberOfBytesToWrite) {
    const ssize_t n = write(pFile->Fd(), pIn + dwDone, nNumberOfBytesToWrite - dwDone);
    if (n < 0 && errno == EINTR) continue;
    // A write that returns 0 ends the loop as a failure, so it cannot spin forever; ENOSPC becomes
    // ERROR_DISK_FULL.
    if (n <= 0) {
      SetLastError(errno == ENOSPC ? ERROR_DISK_FULL : ERROR_WRITE_FAULT);
      if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = dwDone;
      return FALSE;
    }
    dwDone += static_cast<DWORD>(n);
  }
  if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = dwDone;
  return TRUE;
}

BOOL CloseHandle(HANDLE hObject) {
  if (!hObject || hObject == INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Deleting through the base frees a FileHandle or a FindHandle alike, which lets FindClose reuse
  // this; only null and INVALID_HANDLE_VALUE are turned away.
  delete static_cast<HandleObject*>(hObject);
  return TRUE;
}

BOOL FlushFileBuffers(HANDLE hFile) {
  FileHandle* pFile = HandleObject::FromHandle<FileHandle>(hFile);
  if (!pFile) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // FlushFile gets both the descriptor and the path; any failure it reports becomes
  // ERROR_WRITE_FAULT.
  if (!DurableFile::FlushFile(pFile->Fd(), pFile->Path())) {
    SetLastError(ERROR_WRITE_FAULT);
    return FALSE;
  }
  return TRUE;
}

DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh) {
  FileHandle* pFile = HandleObject::FromHandle<FileHandle>(hFile);
  struct stat st;
  if (!pFile || fstat(pFile->Fd(), &st) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_FILE_SIZE;
  }
  const uint64_t nSize = static_cast<uint64_t>(st.st_size);
  if (lpFileSizeHigh) *lpFileSizeHigh = static_cast<DWORD>(nSize >> 32);
  // ERROR_SUCCESS lets a caller tell a real low part of 0xFFFFFFFF from INVALID_FILE_SIZE.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(nSize & 0xFFFFFFFFu);
}

DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh, DWORD dwMoveMethod) {
  FileHandle* pFile = HandleObject::FromHandle<FileHandle>(hFile);
  if (!pFile) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_SET_FILE_POINTER;
  }
  // Without a high part the LONG is sign-extended, so -10 moves back 10 bytes; with one, the parts
  // join as 64 bits: high 1, low 0 gives 4294967296.
  int64_t nDistance = lDistanceToMove;
  if (lpDistanceToMoveHigh) {
    nDistance = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(*lpDistanceToMoveHigh)) << 32) |
                                     static_cast<uint32_t>(lDistanceToMove));
  }
  // Any move method other than FILE_END or FILE_CURRENT is taken as FILE_BEGIN.
  const int whence = dwMoveMethod == FILE_END ? SEEK_END : (dwMoveMethod == FILE_CURRENT ? SEEK_CUR : SEEK_SET);
  const off_t nPos = lseek(pFile->Fd(), nDistance, whence);
  if (nPos < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  if (lpDistanceToMoveHigh) *lpDistanceToMoveHigh = static_cast<LONG>(static_cast<uint64_t>(nPos) >> 32);
  // Clearing the error lets a position whose low part is 0xFFFFFFFF be told apart from
  // INVALID_SET_FILE_POINTER.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(static_cast<uint64_t>(nPos) & 0xFFFFFFFFu);
}

BOOL SetEndOfFile(HANDLE hFile) {
  FileHandle* pFile = HandleObject::FromHandle<FileHandle>(hFile);
  if (!pFile) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The file is cut, or zero-extended, at the current pointer.
  const off_t nPos = lseek(pFile->Fd(), 0, SEEK_CUR);
  return (nPos >= 0 && ftruncate(pFile->Fd(), nPos) == 0) ? TRUE : FALSE;
}

BOOL CreateDirectoryA(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES) {
  if (!lpPathName || !*lpPathName) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  const std::string strPath = PathResolver::Resolve(lpPathName);
  // The folder is created with 0755, less the umask.
  if (mkdir(strPath.c_str(), 0755) != 0) {
    SetErrorFromErrno(strPath);
    return FALSE;
  }
  return TRUE;
}

BOOL RemoveDirectoryA(LPCSTR lpPathName) {
  const std::string strPath = PathResolver::Resolve(lpPathName);
  if (rmdir(strPath.c_str()) != 0) {
    SetErrorFromErrno(strPath);
    return FALSE;
  }
  return TRUE;
}

BOOL DeleteFileA(LPCSTR lpFileName) {
  const std::string strPath = PathResolver::Resolve(lpFileName);
  if (unlink(strPath.c_str()) != 0) {
    SetErrorFromErrno(strPath);
    return FALSE;
  }
  return TRUE;
}

BOOL MoveFileExA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags) {
  const std::string strFrom = PathResolver::Resolve(lpExistingFileName);
  const std::string strTo = PathResolver::Resolve(lpNewFileName);
  // Without MOVEFILE_REPLACE_EXISTING, an existing target fails with ERROR_ALREADY_EXISTS before
  // anything moves.
  if (!(dwFlags & MOVEFILE_REPLACE_EXISTING) && access(strTo.c_str(), F_OK) == 0) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  if (!DurableFile::Rename(strFrom, strTo)) {
    SetErrorFromErrno(strFrom);
    return FALSE;
  }
  // Without MOVEFILE_WRITE_THROUGH, success comes once the rename is done, with no folder flushed.
  if (!(dwFlags & MOVEFILE_WRITE_THROUGH)) return TRUE;
  // Both folders' entries changed when the move crossed folders.
  const bool bOtherFolder = PathResolver::ParentOf(strFrom) != PathResolver::ParentOf(strTo);
  if (!DurableFile::FlushFolderOf(strTo) || (bOtherFolder && !DurableFile::FlushFolderOf(strFrom))) {
    SetLastError(ERROR_WRITE_FAULT);
    return FALSE;
  }
  return TRUE;
}

DWORD GetFileAttributesA(LPCSTR lpFileName) {
  const std::string strPath = PathResolver::Resolve(lpFileName);
  struct stat st;
  if (stat(strPath.c_str(), &st) != 0) {
    SetErrorFromErrno(strPath);
    return INVALID_FILE_ATTRIBUTES;
  }
  // Only directory or archive is returned, never read-only or hidden.
  return S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
}

HANDLE FindFirstFileA(LPCSTR lpFileName, LPWIN32_FIND_DATAA lpFindFileData) {
  const std::string strResolved = PathResolver::Resolve(lpFileName);
  // The resolved path is split at its last '/' into folder and pattern.
  const size_t nSlash = strResolved.find_last_of('/');
  FindHandle* pFind = new FindHandle;
  pFind->strFolder = nSlash == std::string::npos ? std::string() : strResolved.substr(0, nSlash);
  // For "/name" the folder is the root, not the current directory that an empty folder would mean.
  if (nSlash == 0) pFind->strFolder = "/";
  std::string strPattern = nSlash == std::string::npos ? strResolved : strResolved.substr(nSlash + 1);
  if (strPattern == "*.*") strPattern = "*";  // Windows' "*.*" also matches names without a dot.

  if (DIR* dir = opendir(pFind->strFolder.empty() ? "." : pFind->strFolder.c_str())) {
    while (dirent* entry = readdir(dir)) {
      // FNM_CASEFOLD matches without regard to case; "." and ".." match "*" too, and names keep
      // readdir's order.
      if (fnmatch(strPattern.c_str(), entry->d_name, FNM_CASEFOLD) == 0) pFind->names.push_back(entry->d_name);
    }
    closedir(dir);
  }
  // A folder that cannot be opened and a folder with no match both fail with ERROR_FILE_NOT_FOUND.
  if (pFind->names.empty()) {
    delete pFind;
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  FillFindData(pFind->strFolder, pFind->names[0], lpFindFileData);
  // The first name has already been filled in, so FindNextFileA starts at index 1.
  pFind->nNext = 1;
  return HandleObject::ToHandle(pFind);
}

BOOL FindNextFileA(HANDLE hFindFile, LPWIN32_FIND_DATAA lpFindFileData) {
  FindHandle* pFind = HandleObject::FromHandle<FindHandle>(hFindFile);
  if (!pFind) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Running out gives ERROR_NO_MORE_FILES; the handle stays open until FindClose.
  if (pFind->nNext >= pFind->names.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  FillFindData(pFind->strFolder, pFind->names[pFind->nNext++], lpFindFileData);
  return TRUE;
}

BOOL FindClose(HANDLE hFindFile) { return CloseHandle(hFindFile); }

void GetLocalTime(SYSTEMTIME* lpSystemTime) {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  struct tm local;
  // localtime_r writes into the caller's struct.
  localtime_r(&ts.tv_sec, &local);
  lpSystemTime->wYear = static_cast<WORD>(local.tm_year + 1900);
  lpSystemTime->wMonth = static_cast<WORD>(local.tm_mon + 1);
  lpSystemTime->wDayOfWeek = static_cast<WORD>(local.tm_wday);
  lpSystemTime->wDay = static_cast<WORD>(local.tm_mday);
  lpSystemTime->wHour = static_cast<WORD>(local.tm_hour);
  lpSystemTime->wMinute = static_cast<WORD>(local.tm_min);
  lpSystemTime->wSecond = static_cast<WORD>(local.tm_sec);
  // Milliseconds come from the nanoseconds: 999999999 ns gives 999.
  lpSystemTime->wMilliseconds = static_cast<WORD>(ts.tv_nsec / 1000000);
}

DWORD GetModuleFileNameA(HMODULE, LPSTR lpFilename, DWORD nSize) {
  std::string strPath;
  const char* szFolder = getenv("GAME_FOLDER");
  if (szFolder && *szFolder) {
    strPath = szFolder;
    // A separator is added only if the folder lacks one: "/opt/g" gives "/opt/g/game".
    if (strPath.back() != '/' && strPath.back() != '\\') strPath += '/';
    strPath += "game";
  } else {
    char buffer[PATH_MAX];
    // readlink does not terminate its result, and a result of zero or fewer bytes returns 0.
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0) return 0;
    strPath.assign(buffer, static_cast<size_t>(n));
  }
  if (nSize == 0) return 0;
  // A path that does not fit is cut to nSize - 1 characters: a 10-character path with nSize 5
  // copies 4 plus the terminator and returns 5 with ERROR_INSUFFICIENT_BUFFER, while nSize 11
  // copies all 10 and returns 10.
  const size_t nCopy = strPath.size() < nSize ? strPath.size() : nSize - 1;
  std::memcpy(lpFilename, strPath.data(), nCopy);
  lpFilename[nCopy] = 0;
  if (nCopy < strPath.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return nSize;
  }
  return static_cast<DWORD>(nCopy);
}
