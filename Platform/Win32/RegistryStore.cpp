/*
 * Holds the registry as an ordered list of keys, each with its values, and moves it to and from a
 * line-based text file. Load reads the whole file and hands it to FromText, which parses key
 * headers and value lines through the helpers here; Save turns the list into text with ToText, and
 * Write puts that text in place through a temporary file and a rename. Names and paths are matched
 * with PathResolver's case folding, so lookups ignore A to Z case while keys keep the case they
 * were first made with. Pointers and references into the key list stay valid only until the next
 * key is added.
 */
#include "Platform/Win32/RegistryStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Platform/CodePage/CodePage.h"
#include "Platform/Win32/DurableFile.h"
#include "Platform/Win32/PathResolver.h"
#include "Platform/Win32/Win32Registry.h"

namespace {

// A settings file is a few hundred bytes; anything far larger is not ours.
constexpr off_t kMaxFileSize = 4 * 1024 * 1024;

// Windows' limit on the length of one key name.
constexpr size_t kMaxKeyNameLength = 255;

const char kHexDigits[] = "0123456789abcdef";

// Accepts both cases, though this file writes only lower case; -1 marks a byte that is not a hex
// digit.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Two lower-case digits, high nibble first: 0xA7 becomes "a7".
void AppendHexByte(std::string& strOut, unsigned char c) {
  strOut += kHexDigits[c >> 4];
  strOut += kHexDigits[c & 15];
}

// Escapes only what Unquote needs to read back: '\' and '"' get a backslash, control bytes and
// 0x7F become \xHH (a newline gives \x0a), and bytes from 0x80 up, such as Big5, pass unchanged.
std::string Quote(const std::string& strText) {
  std::string strOut = "\"";
  for (const char ch : strText) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '\\' || c == '"') {
      strOut += '\\';
      strOut += ch;
    } else if (c < 0x20 || c == 0x7F) {
      strOut += "\\x";
      AppendHexByte(strOut, c);
    } else {
      strOut += ch;
    }
  }
  return strOut + "\"";
}

// Reads a quoted text starting at nPos; nPos ends just past the closing quote.
bool Unquote(const std::string& strLine, size_t& nPos, std::string& strOut) {
  if (nPos >= strLine.size() || strLine[nPos] != '"') return false;
  strOut.clear();
  for (++nPos; nPos < strLine.size(); ++nPos) {
    const char c = strLine[nPos];
    if (c == '"') {
      ++nPos;
      return true;
    }
    if (c != '\\') {
      strOut += c;
      continue;
    }
    // A backslash as the last byte, an unknown escape, or \x without two hex digits fails the
    // whole text.
    if (++nPos >= strLine.size()) return false;
    const char e = strLine[nPos];
    if (e == '\\' || e == '"') {
      strOut += e;
    } else if (e == 'x' && nPos + 2 < strLine.size() && HexValue(strLine[nPos + 1]) >= 0 &&
               HexValue(strLine[nPos + 2]) >= 0) {
      // Adds one byte and skips the two digits, so the loop's step lands on the byte after them.
      strOut += static_cast<char>(HexValue(strLine[nPos + 1]) * 16 + HexValue(strLine[nPos + 2]));
      nPos += 2;
    } else {
      return false;
    }
  }
  // Running off the end of the line without a closing quote fails.
  return false;
}

bool IsPlainText(const std::string& data) {
  // Only data with exactly one NUL, at its end, is shown as quoted text: "ab\0" qualifies, while
  // "a\0b\0" and empty data do not.
  return !data.empty() && data.back() == '\0' && data.find('\0') == data.size() - 1;
}

std::string DataToText(const RegistryStore::Value& value) {
  // A REG_DWORD is written as a number only when it has exactly 4 bytes, taken in the host's byte
  // order, which is how ParseData stores it back.
  if (value.dwType == REG_DWORD && value.data.size() == 4) {
    DWORD dw = 0;
    std::memcpy(&dw, value.data.data(), 4);
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "dword:%08x", dw);
    return buffer;
  }
  if (value.dwType == REG_SZ && IsPlainText(value.data)) return Quote(value.data.substr(0, value.data.size() - 1));
  // Everything else becomes hex, with the type number as hex(N) unless it is REG_BINARY, so a
  // REG_SZ lacking its NUL reads back with its type unchanged.
  std::string strOut = "hex";
  if (value.dwType != REG_BINARY) {
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "(%x)", value.dwType);
    strOut += buffer;
  }
  strOut += ':';
  for (size_t i = 0; i < value.data.size(); ++i) {
    if (i) strOut += ',';
    AppendHexByte(strOut, static_cast<unsigned char>(value.data[i]));
  }
  return strOut;
}

bool ParseHexBytes(const std::string& strText, std::string& data) {
  data.clear();
  // Each byte is two hex digits followed by a comma, except after the last: "01,00,ff" steps nPos
  // through 0, 3 and 6 and gives three bytes; an empty text gives no bytes and succeeds.
  for (size_t nPos = 0; nPos < strText.size(); nPos += 3) {
    if (nPos + 2 > strText.size()) return false;
    const int hi = HexValue(strText[nPos]);
    const int lo = HexValue(strText[nPos + 1]);
    if (hi < 0 || lo < 0) return false;
    if (nPos + 2 < strText.size() && strText[nPos + 2] != ',') return false;
    data += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

bool ParseData(const std::string& strText, RegistryStore::Value& value) {
  if (strText.rfind("dword:", 0) == 0) {
    const std::string strDigits = strText.substr(6);
    // Exactly eight hex digits are needed, so "dword:1" fails.
    if (strDigits.size() != 8 || strDigits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
      return false;
    }
    const DWORD dw = static_cast<DWORD>(std::strtoul(strDigits.c_str(), nullptr, 16));
    value.dwType = REG_DWORD;
    value.data.assign(reinterpret_cast<const char*>(&dw), 4);
    return true;
  }
  if (!strText.empty() && strText[0] == '"') {
    size_t nPos = 0;
    // The closing quote must end the text; anything after it fails the value.
    if (!Unquote(strText, nPos, value.data) || nPos != strText.size()) return false;
    value.dwType = REG_SZ;
    // Puts back the NUL that DataToText stripped, so a quoted text reads back byte for byte.
    value.data += '\0';
    return true;
  }
  if (strText.rfind("hex:", 0) == 0) {
    value.dwType = REG_BINARY;
    return ParseHexBytes(strText.substr(4), value.data);
  }
  unsigned int nType = 0;
  int nUsed = 0;
  // %n is stored only if "):" also matched, so nUsed stays 0 for "hex(3" and the line fails;
  // "hex(7):00" gives type 7, with the bytes read from position 7.
  if (std::sscanf(strText.c_str(), "hex(%x):%n", &nType, &nUsed) == 1 && nUsed > 0) {
    value.dwType = nType;
    return ParseHexBytes(strText.substr(static_cast<size_t>(nUsed)), value.data);
  }
  return false;
}

bool ParseValueLine(const std::string& strLine, RegistryStore::Value& value) {
  size_t nPos = 0;
  if (!Unquote(strLine, nPos, value.strName)) return false;
  // The name must be followed directly by '=', with no spaces between.
  if (nPos >= strLine.size() || strLine[nPos] != '=') return false;
  return ParseData(strLine.substr(nPos + 1), value);
}

// Components separated by '\\'; a Big5 pair stays whole even when its second byte is '\\'.
std::vector<std::string> SplitPath(const std::string& strPath) {
  // Starts with one empty part, so "" gives {""}; two backslashes in a row, or a trailing one,
  // give an empty component, which IsValidPath rejects.
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < strPath.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(strPath[i]);
    // A lead byte always takes the next byte with it, so a second byte equal to '\' does not
    // split.
    if (IsDBCSLeadByte(c) && i + 1 < strPath.size()) {
      parts.back() += strPath[i];
      parts.back() += strPath[++i];
    } else if (c == '\\') {
      parts.emplace_back();
    } else {
      parts.back() += strPath[i];
    }
  }
  return parts;
}

// The settings are the player's: a file that cannot take them is said in one line, once for the
// file, and the game plays on without them.
void SayCannotSave(const std::string& strFile, int nError) {
  // Only the last file named is remembered: a failure for a different file is said and replaces
  // it, and an empty file name is said every time.
  static std::string s_strSaid;
  if (s_strSaid == strFile && !strFile.empty()) return;
  s_strSaid = strFile;
  fprintf(stderr, "The settings cannot be saved to %s: %s\n", strFile.empty() ? "(no file)" : strFile.c_str(),
          strerror(nError));
}

bool CreateFolders(const std::string& strFile) {
  // The search starts at 1, so a leading '/' does not ask for an empty folder; "/a/b/c.txt" makes
  // "/a" and then "/a/b", never the file itself.
  for (size_t nSlash = strFile.find('/', 1); nSlash != std::string::npos; nSlash = strFile.find('/', nSlash + 1)) {
    const std::string strFolder = strFile.substr(0, nSlash);
    // A folder that already exists is fine; any other failure leaves errno for Write to return.
    if (mkdir(strFolder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

bool WriteAll(int fd, const std::string& strText) {
  size_t nDone = 0;
  while (nDone < strText.size()) {
    const ssize_t n = write(fd, strText.data() + nDone, strText.size() - nDone);
    // Interrupted writes are retried; a write of 0 bytes counts as failure, so the loop cannot
    // spin.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    nDone += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::string RegistryStore::FilePath() {
  const char* szFile = getenv("GAME_REGISTRY_FILE");
  // A non-empty GAME_REGISTRY_FILE is used as given, without resolving it.
  if (szFile && *szFile) return szFile;
  std::string strBase;
  const char* szConfig = getenv("XDG_CONFIG_HOME");
  // XDG_CONFIG_HOME counts only when it is absolute; otherwise HOME, and after it the password
  // entry, gives the base.
  if (szConfig && szConfig[0] == '/') {
    strBase = szConfig;
  } else {
    const char* szHome = getenv("HOME");
    if (!szHome || !*szHome) {
      const passwd* pUser = getpwuid(getuid());
      szHome = pUser ? pUser->pw_dir : nullptr;
    }
    // With no home at all the path is "", which Load reports as ERROR_PATH_NOT_FOUND and Write as
    // ENOENT.
    if (!szHome || !*szHome) return std::string();
    strBase = std::string(szHome) + "/.config";
  }
  return strBase + "/tactics/registry.txt";
}

LONG RegistryStore::Load(const std::string& strFile) {
  // Cleared first, so every failure below leaves an empty registry.
  m_Keys.clear();
  if (strFile.empty()) return ERROR_PATH_NOT_FOUND;
  const int fd = open(strFile.c_str(), O_RDONLY | O_CLOEXEC);
  // Only a missing file counts as success; any other open failure is ERROR_BADDB.
  if (fd < 0) return errno == ENOENT ? ERROR_SUCCESS : ERROR_BADDB;
  struct stat st;
  // Anything that is not a regular file, or is larger than kMaxFileSize, is rejected before memory
  // is taken for it.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxFileSize) {
    close(fd);
    return ERROR_BADDB;
  }
  std::string strText(static_cast<size_t>(st.st_size), '\0');
  size_t nDone = 0;
  while (nDone < strText.size()) {
    const ssize_t n = read(fd, strText.data() + nDone, strText.size() - nDone);
    if (n < 0 && errno == EINTR) continue;
    // A read error or an early end keeps what was read: the text is cut to nDone and parsed as far
    // as it goes.
    if (n <= 0) break;
    nDone += static_cast<size_t>(n);
  }
  close(fd);
  strText.resize(nDone);
  FromText(strText);
  return ERROR_SUCCESS;
}

LONG RegistryStore::Save(const std::string& strFile) const {
  const int nError = Write(strFile);
  if (nError == 0) return ERROR_SUCCESS;
  SayCannotSave(strFile, nError);
  return ERROR_CANTWRITE;
}

int RegistryStore::Write(const std::string& strFile) const {
  if (strFile.empty()) return ENOENT;
  if (!CreateFolders(strFile)) return errno;
  // The process ID keeps two running copies from writing the same temporary file.
  const std::string strTemp = strFile + ".tmp-" + std::to_string(getpid());
  const int fd = open(strTemp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  const bool bWritten = WriteAll(fd, ToText()) && DurableFile::FlushFile(fd, strTemp);
  // A failure that left errno at 0 is reported as EIO, so 0 keeps meaning success.
  int nError = bWritten ? 0 : (errno ? errno : EIO);
  // A close failure counts only when nothing failed earlier, so the first error is the one
  // returned.
  if (close(fd) != 0 && nError == 0) nError = errno;
  // The rename happens only after the data was written, flushed and closed, so the target holds
  // either the old text or the whole new text.
  if (nError == 0 && !DurableFile::Rename(strTemp, strFile)) nError = errno ? errno : EIO;
  if (nError != 0) {
    // The temporary file is removed after any failure that comes before the rename.
    unlink(strTemp.c_str());
    return nError;
  }
  // The target already holds the new text at this point; a failure here is still returned.
  return DurableFile::FlushFolderOf(strFile) ? 0 : (errno ? errno : EIO);
}

RegistryStore::Key* RegistryStore::FindKey(const std::string& strPath) {
  // Linear search; the first match wins.
  for (Key& key : m_Keys) {
    if (PathResolver::NamesEqualNoCase(key.strPath.c_str(), strPath.c_str())) return &key;
  }
  return nullptr;
}

RegistryStore::Key& RegistryStore::EnsureKey(const std::string& strPath, bool* pbCreated) {
  // The root key, whose path is "", is made first, so every walk below starts from it.
  Key* pKey = FindKey(std::string());
  if (!pKey) {
    m_Keys.push_back(Key{std::string(), {}});
    pKey = &m_Keys.back();
  }
  bool bCreated = false;
  if (strPath.empty()) {
    if (pbCreated) *pbCreated = false;
    return *pKey;
  }
  for (const std::string& strPart : SplitPath(strPath)) {
    // The prefix is the found key's stored path, so asking for "SOFTWARE\Game" when "Software"
    // exists makes "Software\Game", keeping the stored case.
    const std::string strCandidate = pKey->strPath.empty() ? strPart : pKey->strPath + "\\" + strPart;
    pKey = FindKey(strCandidate);
    // Only the last component decides *pbCreated; parents made along the way are not reported.
    bCreated = pKey == nullptr;
    if (bCreated) {
      m_Keys.push_back(Key{strCandidate, {}});
      pKey = &m_Keys.back();
    }
  }
  if (pbCreated) *pbCreated = bCreated;
  return *pKey;
}

bool RegistryStore::IsValidPath(const std::string& strPath) {
  if (strPath.empty()) return true;
  for (const std::string& strPart : SplitPath(strPath)) {
    if (strPart.empty() || strPart.size() > kMaxKeyNameLength) return false;
    for (const char c : strPart) {
      // Bytes below 0x20 and 0x7F are refused in any component; Big5 bytes from 0x80 up pass.
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    }
  }
  return true;
}

RegistryStore::Value* RegistryStore::FindValue(Key& key, const char* szName) {
  for (Value& value : key.values) {
    if (PathResolver::NamesEqualNoCase(value.strName.c_str(), szName)) return &value;
  }
  return nullptr;
}

std::string RegistryStore::ToText() const {
  // The header line starts with ';', so FromText skips it as a line that does not parse.
  std::string strText = "; The game's registry (HKEY_CURRENT_USER). Rewritten whole on every change.\n";
  for (const Key& key : m_Keys) {
    // The root key is written only when it holds values.
    if (key.strPath.empty() && key.values.empty()) continue;
    // The path is not quoted; FromText takes everything between the first '[' and the last ']'.
    strText += "[" + key.strPath + "]\n";
    for (const Value& value : key.values) strText += Quote(value.strName) + "=" + DataToText(value) + "\n";
  }
  return strText;
}

void RegistryStore::FromText(const std::string& strText) {
  m_Keys.clear();
  Key* pKey = nullptr;
  size_t nStart = 0;
  while (nStart < strText.size()) {
    size_t nEnd = strText.find('\n', nStart);
    if (nEnd == std::string::npos) nEnd = strText.size();
    std::string strLine = strText.substr(nStart, nEnd - nStart);
    nStart = nEnd + 1;
    // A trailing '\r' is dropped, so files with CRLF line ends read the same.
    if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
    if (strLine.size() >= 2 && strLine.front() == '[' && strLine.back() == ']') {
      const std::string strPath = strLine.substr(1, strLine.size() - 2);
      // A header with an invalid path sets pKey to null, so its value lines are skipped until the
      // next valid header; a repeated header, in any case, reaches the same key.
      pKey = IsValidPath(strPath) ? &EnsureKey(strPath, nullptr) : nullptr;
      continue;
    }
    Value value;
    if (!pKey || !ParseValueLine(strLine, value)) continue;
    // A repeated name replaces the earlier value in place, so the last line wins while the first
    // position is kept.
    if (Value* pOld = FindValue(*pKey, value.strName.c_str())) {
      *pOld = value;
    } else {
      pKey->values.push_back(value);
    }
  }
}
