/*
 * Gathers the foundation's helpers, most of them independent of one another. Formatted text and
 * normalised paths come from one ring of 50 fixed slots, so a returned pointer holds its text only
 * until 50 more slots are taken. CompactPath holds the path rules that both path normalisers
 * share. Com_MemToFile writes through WriteInPlace, which creates missing folders with
 * Com_CreatePath; in replace mode it writes, flushes and moves through Com_ReplaceFile.
 */
#include "GameProgram/Common/Com_Function.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "GameProgram/Common/XC_ErrorReport.h"

namespace {

char g_TempStrings[XD_TempStringCount][XD_TempStringSize];
DWORD g_dwTempStringIndex = 0;

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Copies a path with the name rules: Big5 pairs whole, separator runs to one '\', A-Z lower-cased.
// Writes at most nCapacity - 1 bytes and gives the count written.
size_t CompactPath(const char* pIn, size_t nLength, char* pOut, size_t nCapacity) {
  size_t nOut = 0;
  size_t i = 0;
  // Stops with one byte of room left so the caller can add the NUL. Example: "A//b" gives "a\b", 3
  // bytes.
  while (i < nLength && nOut + 1 < nCapacity) {
    const char c = pIn[i];
    if (Com_IsNameLeadByte(c)) {
      if (i + 1 < nLength && nOut + 2 >= nCapacity) break;  // never split a pair at the end
      pOut[nOut++] = c;
      // A lead byte that ends the input is copied alone, and i then steps past nLength, which ends
      // the loop.
      if (i + 1 < nLength) pOut[nOut++] = pIn[i + 1];
      i += 2;
    } else if (Com_IsPathSeparator(c)) {
      while (i < nLength && Com_IsPathSeparator(pIn[i])) ++i;
      pOut[nOut++] = '\\';
    } else {
      pOut[nOut++] = LowerAscii(c);
      ++i;
    }
  }
  return nOut;
}

// Brings an angle into [0, 2π] by whole turns, so -π/2 becomes 3π/2; each turn costs one loop
// pass.
float WrapAngle(float a) {
  while (a < 0.0f) a += XD_2PI;
  while (a > XD_2PI) a -= XD_2PI;
  return a;
}

}  // namespace

char* Com_GetTempString() {
  if (g_dwTempStringIndex >= XD_TempStringCount) g_dwTempStringIndex = 0;
  return g_TempStrings[g_dwTempStringIndex++];
}

char* Com_FormatString(const char* szFormat, ...) {
  va_list args;
  va_start(args, szFormat);
  va_list argsCopy;
  va_copy(argsCopy, args);
  // This measuring pass consumes args, which is why the second pass uses the copy. The length
  // excludes the NUL, so 259 characters fit and 260 give null.
  const int nLength = vsnprintf(nullptr, 0, szFormat, args);
  va_end(args);
  char* szResult = nullptr;
  if (nLength >= 0 && static_cast<DWORD>(nLength) < XD_TempStringSize) {
    szResult = Com_GetTempString();
    vsnprintf(szResult, XD_TempStringSize, szFormat, argsCopy);
  }
  va_end(argsCopy);
  return szResult;
}

char* Com_GetNormalizedPath(const char* szPath) {
  // A slot is taken even for a null or empty path, and that slot then holds an empty text.
  char* szSlot = Com_GetTempString();
  if (!szPath) szPath = "";
  size_t nLength = std::strlen(szPath);
  XC_ASSERT(nLength < 260);
  size_t nBegin = 0;
  while (nLength > 0 && Com_IsTrimmedBlank(szPath[nLength - 1])) --nLength;
  while (nBegin < nLength && Com_IsTrimmedBlank(szPath[nBegin])) ++nBegin;
  // An over-long path is cut to what the slot holds.
  const size_t nWritten = CompactPath(szPath + nBegin, nLength - nBegin, szSlot, XD_TempStringSize);
  szSlot[nWritten] = 0;
  return szSlot;
}

HRESULT Com_StrCopy(char** ppTarget, const char* szSource) {
  if (!XC_ASSERT(szSource)) {
    XC_REPORT("StrCopy Copy Error szSource == NULL");
    return E_POINTER;
  }
  // The caller owns the copy and frees it with delete[]; on failure *ppTarget is left as it was.
  const size_t nSize = std::strlen(szSource) + 1;
  char* pTarget = new (std::nothrow) char[nSize];
  if (!XC_ASSERT(pTarget)) {
    XC_REPORT("StrCopy Copy Error OUTOFMEMORY");
    return E_OUTOFMEMORY;
  }
  std::memcpy(pTarget, szSource, nSize);
  *ppTarget = pTarget;
  return S_OK;
}

int Com_RandInt(int a, int b) {
  if (a == b) return a;
  const int nLower = a < b ? a : b;
  const int nUpper = a < b ? b : a;
  // Computed in long long so that a range from INT_MIN to INT_MAX (2^32 values) does not overflow.
  // Example: (3, 1) gives lower 1, range 3, and so 1 + rand() % 3.
  const long long nRange = static_cast<long long>(nUpper) - nLower + 1;
  return static_cast<int>(nLower + rand() % nRange);
}

DWORD Com_RandUInt(DWORD a, DWORD b) {
  if (a == b) return a;
  const DWORD dwLower = a < b ? a : b;
  const DWORD dwUpper = a < b ? b : a;
  const DWORD dwRange = dwUpper - dwLower + 1;  // 0 when the range is the whole 32 bits
  const DWORD dwDraw = static_cast<DWORD>(rand());
  // With the full 32-bit range no modulus is taken, and the draw is added as it is.
  return dwLower + (dwRange ? dwDraw % dwRange : dwDraw);
}

float Com_RandFloat(float a, float b) {
  if (a == b) return a;
  const float fLower = a < b ? a : b;
  const float fUpper = a < b ? b : a;
  const float r = static_cast<float>(rand() / 32767.0);
  return fLower + (fUpper - fLower) * r;
}

float Com_AngleDelta(float a, float b) {
  // Both angles are wrapped first, and the difference is brought into [-π, π] as the signed short
  // turn from a to b. Example: a 350° and b 10° give -340°, which becomes 20°.
  float d = WrapAngle(b) - WrapAngle(a);
  if (d > XD_PI) d -= XD_2PI;
  if (d < -XD_PI) d += XD_2PI;
  return d;
}

int Com_AngleToQuadrant(float a) {
  // Adding π/4 centres quadrant 0 on angle 0, so [-π/4, π/4) gives 0. Example: π/2 becomes 3π/4,
  // divided by π/2 that is 1.5, so 1; a wrap to exactly 2π gives 4, which folds to 0.
  const int nQuadrant = static_cast<int>(WrapAngle(a + XD_PI_4) / XD_PI_2);
  return nQuadrant >= 4 ? 0 : nQuadrant;
}

bool Com_FloatEqual(float a, float b, float fEpsilon) { return std::fabs(a - b) < fEpsilon; }

HRESULT Com_CreatePath(const char* szPath) {
  if (CreateDirectoryA(szPath, nullptr)) return S_OK;
  // Only a missing parent is repaired. The last separator of either kind is cut off and that
  // parent is created recursively, with its own result ignored; the final CreateDirectoryA
  // decides, and an existing folder counts as success. Example: for a\b\c with a missing, a is
  // made, then a\b, then a\b\c.
  if (GetLastError() == ERROR_PATH_NOT_FOUND) {
    char* szParent = nullptr;
    if (FAILED(Com_StrCopy(&szParent, szPath))) return E_FAIL;
    char* pSlash = std::strrchr(szParent, '\\');
    char* pForward = std::strrchr(szParent, '/');
    if (!pSlash || (pForward && pForward > pSlash)) pSlash = pForward;
    if (pSlash) {
      *pSlash = 0;
      Com_CreatePath(szParent);
    }
    delete[] szParent;
  }
  if (CreateDirectoryA(szPath, nullptr)) return S_OK;
  return GetLastError() == ERROR_ALREADY_EXISTS ? S_OK : E_FAIL;
}

HRESULT Com_FileToMem(const char* szFileName, BYTE** ppBuffer, DWORD* pdwSize) {
  *ppBuffer = nullptr;
  *pdwSize = 0;
  HANDLE hFile = CreateFileA(szFileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  if (hFile == INVALID_HANDLE_VALUE) {
    // The first open fails while another handle holds the file for writing; this retry allows
    // writers alongside.
    hFile = CreateFileA(szFileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  if (hFile == INVALID_HANDLE_VALUE) return E_FAIL;

  const DWORD dwSize = GetFileSize(hFile, nullptr);
  // An empty file gets a one-byte buffer, so success still hands back a pointer, with size 0; the
  // caller frees it with delete[].
  BYTE* pBuffer = dwSize == INVALID_FILE_SIZE ? nullptr : new (std::nothrow) BYTE[dwSize ? dwSize : 1];
  if (!XC_ASSERT(pBuffer)) {
    CloseHandle(hFile);
    return E_FAIL;
  }
  DWORD dwRead = 0;
  const BOOL bRead = ReadFile(hFile, pBuffer, dwSize, &dwRead, nullptr);
  CloseHandle(hFile);
  if (!bRead || dwRead != dwSize) {
    delete[] pBuffer;
    return E_FAIL;
  }
  *ppBuffer = pBuffer;
  *pdwSize = dwSize;
  return S_OK;
}

namespace {

HANDLE OpenForWriting(const char* szFileName, DWORD dwMode) {
  // Mode 1 truncates or creates the file; other modes open or create it and keep its contents.
  return CreateFileA(szFileName, GENERIC_WRITE, FILE_SHARE_READ, nullptr, dwMode == 1 ? CREATE_ALWAYS : OPEN_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

HRESULT WriteInPlace(const char* szFileName, const void* pBuffer, DWORD dwSize, DWORD dwMode) {
  HANDLE hFile = OpenForWriting(szFileName, dwMode);
  // An open failure is taken to mean missing folders: the folders up to the last separator are
  // created and the open is tried once more. A name with no separator fails at once.
  if (hFile == INVALID_HANDLE_VALUE) {
    const std::string strName = szFileName;
    const size_t nSeparator = strName.find_last_of("\\/");
    if (nSeparator == std::string::npos) return E_FAIL;
    if (FAILED(Com_CreatePath(strName.substr(0, nSeparator).c_str()))) return E_FAIL;
    hFile = OpenForWriting(szFileName, dwMode);
    if (hFile == INVALID_HANDLE_VALUE) return E_FAIL;
  }
  // Writing starts at the end, which appends in the other modes and is offset 0 for a truncated
  // file.
  SetFilePointer(hFile, 0, nullptr, FILE_END);
  DWORD dwWritten = 0;
  const BOOL bWritten = WriteFile(hFile, pBuffer, dwSize, &dwWritten, nullptr);
  CloseHandle(hFile);
  return (bWritten && dwWritten == dwSize) ? S_OK : E_FAIL;
}

bool FlushToDisk(const char* szFileName) {
  const HANDLE hFile = CreateFileA(szFileName, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (hFile == INVALID_HANDLE_VALUE) return false;
  const BOOL bFlushed = FlushFileBuffers(hFile);
  CloseHandle(hFile);
  return bFlushed;
}

}  // namespace

HRESULT Com_MemToFile(const char* szFileName, const void* pBuffer, DWORD dwSize, DWORD dwMode) {
  if (dwMode != 1) return WriteInPlace(szFileName, pBuffer, dwSize, dwMode);
  // Example: save.dat is written to save.dat.saving, which is then moved over save.dat.
  const std::string strPending = std::string(szFileName) + ".saving";
  return Com_ReplaceFile(szFileName, strPending.c_str(),
                         [&] { return WriteInPlace(strPending.c_str(), pBuffer, dwSize, 1); });
}

HRESULT Com_ReplaceFile(const char* szFileName, const char* szPending, const std::function<HRESULT()>& Write) {
  HRESULT hr = Write();
  if (SUCCEEDED(hr) && !FlushToDisk(szPending)) hr = E_FAIL;
  if (SUCCEEDED(hr) && !MoveFileExA(szPending, szFileName, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) hr = E_FAIL;
  // The pending file is removed on any failure, including a Write that failed part way through.
  if (FAILED(hr)) DeleteFileA(szPending);
  return hr;
}

bool Com_FileExists(const char* szFileName) {
  HANDLE hFile = CreateFileA(szFileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  if (hFile == INVALID_HANDLE_VALUE) return false;
  CloseHandle(hFile);
  return true;
}

void Com_TrimString(std::string& str) {
  const size_t nBegin = str.find_first_not_of(" \t\r");
  if (nBegin == std::string::npos) {
    str.clear();
    return;
  }
  const size_t nEnd = str.find_last_not_of(" \t\r");
  str = str.substr(nBegin, nEnd - nBegin + 1);
}

void Com_NormalizePathString(std::string& str) {
  Com_TrimString(str);
  size_t nBegin = 0;
  while (nBegin < str.size() && Com_IsPathSeparator(str[nBegin])) ++nBegin;
  // The output buffer is one byte longer than the input, which CompactPath never outgrows, so
  // unlike Com_GetNormalizedPath nothing is cut; leading separators are dropped here as well.
  // Example: " /Data//Map.TXT " gives "data\map.txt".
  std::string strResult(str.size() - nBegin + 1, '\0');
  const size_t nWritten = CompactPath(str.data() + nBegin, str.size() - nBegin, strResult.data(), strResult.size());
  strResult.resize(nWritten);
  str = strResult;
}

void Com_StringToLower(std::string& str) {
  // The cast keeps bytes from 0x80 up in the range tolower accepts.
  for (char& c : str) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
}

void Com_FitStringLength(std::string& str, DWORD dwLength, const char* szFill) {
  if (!szFill || !*szFill) return;
  while (str.size() < dwLength) str += szFill;
  // Pads with whole copies of the fill, then cuts: "ab" with 5 and "xy" gives "abxyxy", then
  // "abxyx". A string longer than dwLength is cut too, unless the fill is empty.
  str.resize(dwLength);
}

// An optional minus and up to nine digits cannot overflow; anything else (blanks, a plus, longer
// numbers) is left to atoi.  Reading stops at the first other byte, as atoi's does.
int Com_StringToInt(const char* szText) {
  const char* p = szText + (*szText == '-' ? 1 : 0);
  if (*p < '0' || *p > '9') return atoi(szText);
  int nValue = 0;
  for (int nDigits = 0; *p >= '0' && *p <= '9'; ++p, ++nDigits) {
    // A tenth digit could overflow int, so such text goes whole to atoi. Example: "-123abc" gives
    // -123, while "1234567890" goes to atoi.
    if (nDigits == 9) return atoi(szText);
    nValue = nValue * 10 + (*p - '0');
  }
  return *szText == '-' ? -nValue : nValue;
}

// from_chars rounds as strtod does and skips no blanks; it does not read a plus, "0x" or a
// character of other locales, which go to strtod, as does any text it refuses.
double Com_StringToDouble(const char* szText, char** ppEnd) {
  const char* p = szText;
  const auto IsBlank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (IsBlank(*p)) ++p;
  const char* pDigits = p + (*p == '-' ? 1 : 0);
  const bool bHex = pDigits[0] == '0' && (pDigits[1] == 'x' || pDigits[1] == 'X');
  // A number holds no blank: the next one bounds it.
  const char* pStop = p;
  while (*pStop && !IsBlank(*pStop)) ++pStop;
  double dValue = 0.0;
  const std::from_chars_result Result =
      bHex ? std::from_chars_result{p, std::errc::invalid_argument} : std::from_chars(p, pStop, dValue);
  // Example: "  1.5e3 x" skips the blanks, stops at the space, gives 1500 and ends at that space.
  // "+2" is refused here and read by strtod from the start of the text.
  if (Result.ec != std::errc()) return std::strtod(szText, ppEnd);
  if (ppEnd) *ppEnd = const_cast<char*>(Result.ptr);
  return dValue;
}

float Com_StringToFloat(const char* szText, char** ppEnd) {
  return static_cast<float>(Com_StringToDouble(szText, ppEnd));
}

void Com_NumberToCommaString(XC_String& str, DWORD dwNumber) {
  const std::string strDigits = std::to_string(dwNumber);
  std::string strResult;
  for (size_t i = 0; i < strDigits.size(); ++i) {
    // A comma goes before each digit that has a multiple of three digits after it: 1234567 gets
    // commas before the 2 and the 5, giving 1,234,567.
    if (i > 0 && (strDigits.size() - i) % 3 == 0) strResult += ',';
    strResult += strDigits[i];
  }
  str = strResult;
}
