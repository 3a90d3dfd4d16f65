#include "Platform/Win32/PathResolver.h"

#include <dirent.h>
#include <sys/stat.h>

#include <vector>

#include "Platform/CodePage/CodePage.h"

namespace {

unsigned char FoldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

bool Exists(const std::string& strPath) {
  struct stat st;
  return lstat(strPath.c_str(), &st) == 0;
}

// Splits a path into components; a '\' that is the second byte of a Big5 character is kept.
std::vector<std::string> Components(const char* szPath, bool& bTrailingSeparator) {
  std::vector<std::string> parts;
  std::string current;
  for (const char* p = szPath; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (IsDBCSLeadByte(c) && p[1] && p[1] != '/') {
      current += *p++;
      current += *p;
    } else if (c == '\\' || c == '/') {
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current += *p;
    }
  }
  bTrailingSeparator = current.empty() && !parts.empty();
  if (!current.empty()) parts.push_back(current);
  return parts;
}

// The first nCount components joined by '/' after the root, with a trailing '/' when asked.
std::string Joined(const std::string& strRoot, const std::vector<std::string>& parts, size_t nCount,
                   bool bTrailingSeparator) {
  std::string strPath = strRoot;
  for (size_t i = 0; i < nCount; ++i) strPath += parts[i] + "/";
  if (!strPath.empty() && strPath != "/" && !bTrailingSeparator) strPath.pop_back();
  return strPath;
}

// How many of the first components, all but the last, exist as written: sought from the longest.
size_t ExistingLead(const std::string& strRoot, const std::vector<std::string>& parts) {
  size_t nCount = parts.empty() ? 0 : parts.size() - 1;
  while (nCount > 0 && !Exists(Joined(strRoot, parts, nCount, false))) --nCount;
  return nCount;
}

}  // namespace

bool PathResolver::NamesEqualNoCase(const char* a, const char* b) {
  while (*a && *b) {
    const unsigned char ca = static_cast<unsigned char>(*a);
    const unsigned char cb = static_cast<unsigned char>(*b);
    if (IsDBCSLeadByte(ca) && a[1]) {
      if (ca != cb || a[1] != b[1]) return false;
      a += 2;
      b += 2;
      continue;
    }
    if (FoldAscii(ca) != FoldAscii(cb)) return false;
    ++a;
    ++b;
  }
  return *a == *b;
}

std::string PathResolver::FindEntry(const std::string& strFolder, const std::string& strName) {
  DIR* dir = opendir(strFolder.empty() ? "." : strFolder.c_str());
  if (!dir) return std::string();
  std::string found;
  while (dirent* entry = readdir(dir)) {
    if (NamesEqualNoCase(entry->d_name, strName.c_str())) {
      found = entry->d_name;
      break;
    }
  }
  closedir(dir);
  return found;
}

std::string PathResolver::Resolve(const char* szPath) {
  if (!szPath) return std::string();
  bool bTrailingSeparator = false;
  const std::vector<std::string> parts = Components(szPath, bTrailingSeparator);
  const std::string strRoot = (szPath[0] == '/' || szPath[0] == '\\') ? "/" : "";
  // A path that exists as written costs one status call; a miss is walked on from the longest
  // lead of it that exists as written, with folder listings only below that.
  const std::string strExact = Joined(strRoot, parts, parts.size(), bTrailingSeparator);
  if (Exists(strExact)) return strExact;
  const size_t nLead = ExistingLead(strRoot, parts);
  std::string strResult = Joined(strRoot, parts, nLead, true);
  bool bSearching = true;
  for (size_t i = nLead; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    std::string strCandidate = strResult + part;
    // The whole path was just found missing as written: no second call for the same name.
    if (bSearching && part != "." && part != ".." && (strCandidate == strExact || !Exists(strCandidate))) {
      const std::string strFound = FindEntry(strResult, part);
      if (strFound.empty()) {
        bSearching = false;
      } else {
        strCandidate = strResult + strFound;
      }
    }
    strResult = strCandidate + "/";
  }
  if (!strResult.empty() && strResult != "/" && !bTrailingSeparator) strResult.pop_back();
  return strResult;
}

std::string PathResolver::ParentOf(const std::string& strPath) {
  const size_t nSlash = strPath.find_last_of('/');
  if (nSlash == std::string::npos) return std::string();
  return nSlash == 0 ? std::string("/") : strPath.substr(0, nSlash);
}
