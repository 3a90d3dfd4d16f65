/*
 * Turns the bytes of an uncompressed X file into tokens, one per Next call. Open checks the
 * 16-byte header, picks text or binary reading and the float width, and leaves the position just
 * past the header. Text reading skips spaces, separators and comments and sorts each word into a
 * number or a name. Binary reading decodes numbered tokens and keeps the count of a pending
 * integer or float list, so that later calls hand out its numbers one at a time. The first damage
 * sets a stored error, after which every Next returns false.
 */
#include "Platform/D3DX/D3DX9MeshXFileLexer.h"

#include <charconv>
#include <cstring>

#include "Platform/D3DX/D3DX9Mesh.h"

namespace {

// Four fields of four bytes: magic, version, format and float size, checked in that order by Open.
constexpr size_t kXFileHeaderSize = 16;

// Binary token numbers.
enum : WORD {
  kTokenName = 1,
  kTokenString = 2,
  kTokenInteger = 3,
  kTokenGuid = 5,
  kTokenIntegerList = 6,
  kTokenFloatList = 7,
  kTokenOpenBrace = 10,
  kTokenCloseBrace = 11,
  kTokenOpenParen = 12,
  kTokenSemicolon = 20,
  kTokenTemplate = 31,
  kTokenWord = 40,
  kTokenArray = 52,
};

// Characters that end a bare word, so "12;" yields the number 12 and leaves the semicolon to be
// skipped as a separator.
bool IsTextDelimiter(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '{' || c == '}' || c == ';' || c == ',' ||
         c == '"' || c == '<' || c == '>' || c == '[' || c == ']' || c == '#' || c == '/';
}

// A word that starts like a number and is a number from end to end.
bool ParseNumber(const char* pBegin, const char* pEnd, double& dValue) {
  // std::from_chars does not take a leading plus, so it is dropped here: "+2" reads as 2.
  if (pBegin < pEnd && *pBegin == '+') ++pBegin;
  if (pBegin == pEnd) return false;
  const char c = *pBegin;
  // The first-character test keeps words such as "inf" or "nan", which from_chars would accept, as
  // names.
  if (!(c == '-' || c == '.' || (c >= '0' && c <= '9'))) return false;
  const std::from_chars_result Result = std::from_chars(pBegin, pEnd, dValue);
  // The whole word must be consumed: "3x" stops at the x, so it becomes a name, not 3.
  return Result.ec == std::errc() && Result.ptr == pEnd;
}

}  // namespace

// State is reset before any check, so the lexer can be reopened on new data.
HRESULT D3DX9MeshXFileLexer::Open(const BYTE* pData, size_t nSize) {
  m_pData = pData;
  m_nSize = nSize;
  m_nPos = kXFileHeaderSize;
  m_dwListLeft = 0;
  m_hrError = S_OK;
  if (!pData || nSize < kXFileHeaderSize || std::memcmp(pData, "xof ", 4) != 0) return D3DXFERR_BADFILETYPE;
  if (std::memcmp(pData + 4, "0302", 4) != 0 && std::memcmp(pData + 4, "0303", 4) != 0) return D3DXFERR_BADFILEVERSION;
  if (std::memcmp(pData + 8, "txt ", 4) == 0) {
    m_bBinary = false;
  } else if (std::memcmp(pData + 8, "bin ", 4) == 0) {
    m_bBinary = true;
  } else {
    // Compressed files ("tzip", "bzip") are not read.
    return D3DXFERR_BADFILETYPE;
  }
  if (std::memcmp(pData + 12, "0032", 4) == 0) {
    m_bDoubles = false;
  } else if (std::memcmp(pData + 12, "0064", 4) == 0) {
    m_bDoubles = true;
  } else {
    return D3DXFERR_BADFILEFLOATSIZE;
  }
  return S_OK;
}

bool D3DX9MeshXFileLexer::Next(XFileToken& Token) {
  Token.Text.clear();
  Token.Number = 0.0;
  // A stored error is sticky: once any read fails, every later call returns false without moving.
  if (m_hrError != S_OK) return false;
  return m_bBinary ? NextBinary(Token) : NextText(Token);
}

bool D3DX9MeshXFileLexer::Fail() {
  m_hrError = D3DXFERR_PARSEERROR;
  return false;
}

// ---- Text ----

void D3DX9MeshXFileLexer::SkipTextSpace() {
  while (m_nPos < m_nSize) {
    const char c = static_cast<char>(m_pData[m_nPos]);
    // '#' and '//' start comments that run to the end of the line; a single '/' is not a comment
    // and comes out of NextText as a one-character name.
    const bool bComment = c == '#' || (c == '/' && m_nPos + 1 < m_nSize && m_pData[m_nPos + 1] == '/');
    if (bComment) {
      while (m_nPos < m_nSize && m_pData[m_nPos] != '\n') ++m_nPos;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';' || c == ',' || c == '\0') {
      ++m_nPos;
    } else {
      return;
    }
  }
}

bool D3DX9MeshXFileLexer::NextText(XFileToken& Token) {
  SkipTextSpace();
  if (m_nPos >= m_nSize) {
    Token.Kind = XFileTokenKind::End;
    return true;
  }
  const char c = static_cast<char>(m_pData[m_nPos]);
  if (c == '{' || c == '}') {
    ++m_nPos;
    Token.Kind = c == '{' ? XFileTokenKind::OpenBrace : XFileTokenKind::CloseBrace;
    return true;
  }
  if (c == '"') return ReadTextString(Token);
  if (c == '<') return SkipTextGuid(Token);
  // Array sizes of template members ("[nVertices]") appear only inside skipped templates.
  if (c == '[' || c == ']' || c == '>' || c == '/') {
    ++m_nPos;
    Token.Kind = XFileTokenKind::Name;
    Token.Text.assign(1, c);
    return true;
  }
  return ReadTextWord(Token);
}

bool D3DX9MeshXFileLexer::ReadTextWord(XFileToken& Token) {
  const size_t nStart = m_nPos;
  while (m_nPos < m_nSize && !IsTextDelimiter(static_cast<char>(m_pData[m_nPos]))) ++m_nPos;
  const char* pBegin = reinterpret_cast<const char*>(m_pData + nStart);
  const char* pEnd = reinterpret_cast<const char*>(m_pData + m_nPos);
  if (ParseNumber(pBegin, pEnd, Token.Number)) {
    Token.Kind = XFileTokenKind::Number;
    return true;
  }
  Token.Text.assign(pBegin, pEnd);
  Token.Kind = Token.Text == "template" ? XFileTokenKind::Template : XFileTokenKind::Name;
  return true;
}

bool D3DX9MeshXFileLexer::ReadTextString(XFileToken& Token) {
  // The position moves past the opening quote, and the text is everything up to the next quote,
  // with no escapes; a string with no closing quote fails.
  const size_t nStart = ++m_nPos;
  while (m_nPos < m_nSize && m_pData[m_nPos] != '"') ++m_nPos;
  if (m_nPos >= m_nSize) return Fail();
  Token.Kind = XFileTokenKind::String;
  Token.Text.assign(reinterpret_cast<const char*>(m_pData + nStart), m_nPos - nStart);
  ++m_nPos;
  return true;
}

// The GUID's text is not kept: everything up to '>' is skipped and only the kind is reported.
bool D3DX9MeshXFileLexer::SkipTextGuid(XFileToken& Token) {
  while (m_nPos < m_nSize && m_pData[m_nPos] != '>') ++m_nPos;
  if (m_nPos >= m_nSize) return Fail();
  ++m_nPos;
  Token.Kind = XFileTokenKind::Guid;
  return true;
}

// ---- Binary ----

bool D3DX9MeshXFileLexer::Read(void* pOut, size_t nBytes) {
  // Written as a subtraction so that a large nBytes cannot wrap the sum; this holds because every
  // advance keeps m_nPos at or below m_nSize.
  if (m_nSize - m_nPos < nBytes) return Fail();
  std::memcpy(pOut, m_pData + m_nPos, nBytes);
  m_nPos += nBytes;
  return true;
}

bool D3DX9MeshXFileLexer::NextBinary(XFileToken& Token) {
  // Numbers still owed from a list header are handed out before any new token is read.
  if (m_dwListLeft > 0) return ReadBinaryList(Token);
  // Loops because separators and type keywords come back with Kind End and nothing to hand out; a
  // list with a count of 0 also falls through to the next token.
  while (true) {
    if (m_nPos >= m_nSize) {
      Token.Kind = XFileTokenKind::End;
      return true;
    }
    if (!ReadBinaryToken(Token)) return false;
    if (Token.Kind != XFileTokenKind::End) return true;
    // A separator or a type keyword: nothing to hand out.
    if (m_dwListLeft > 0) return ReadBinaryList(Token);
  }
}

bool D3DX9MeshXFileLexer::ReadBinaryList(XFileToken& Token) {
  // The count drops before the read; if the read fails, the stored error stops every later call,
  // so the count no longer matters.
  --m_dwListLeft;
  Token.Kind = XFileTokenKind::Number;
  // Integer lists hold 4-byte DWORDs. Float lists hold 8-byte doubles when the header said "0064"
  // and 4-byte floats otherwise.
  if (!m_bFloatList) {
    DWORD dwValue = 0;
    if (!Read(&dwValue, sizeof(dwValue))) return false;
    Token.Number = dwValue;
  } else if (m_bDoubles) {
    if (!Read(&Token.Number, sizeof(double))) return false;
  } else {
    float fValue = 0.0f;
    if (!Read(&fValue, sizeof(fValue))) return false;
    Token.Number = fValue;
  }
  return true;
}

// Reads one token; a token that carries nothing (separators, type keywords) leaves Kind End.
bool D3DX9MeshXFileLexer::ReadBinaryToken(XFileToken& Token) {
  WORD wToken = 0;
  if (!Read(&wToken, sizeof(wToken))) return false;
  Token.Kind = XFileTokenKind::End;
  DWORD dwCount = 0;
  switch (wToken) {
    case kTokenName:
    case kTokenString:
      // A DWORD length, then that many bytes of text with no terminator.
      if (!Read(&dwCount, sizeof(dwCount)) || m_nSize - m_nPos < dwCount) return Fail();
      Token.Text.assign(reinterpret_cast<const char*>(m_pData + m_nPos), dwCount);
      m_nPos += dwCount;
      Token.Kind = wToken == kTokenName ? XFileTokenKind::Name : XFileTokenKind::String;
      return true;
    case kTokenInteger:
      if (!Read(&dwCount, sizeof(dwCount))) return false;
      Token.Kind = XFileTokenKind::Number;
      Token.Number = dwCount;
      return true;
    case kTokenGuid:
      // A binary GUID is 16 raw bytes, skipped without being kept.
      if (m_nSize - m_nPos < 16) return Fail();
      m_nPos += 16;
      Token.Kind = XFileTokenKind::Guid;
      return true;
    case kTokenIntegerList:
    case kTokenFloatList:
      // Only the count is read here; Kind stays End, and NextBinary then starts handing out the
      // numbers.
      if (!Read(&m_dwListLeft, sizeof(m_dwListLeft))) return false;
      m_bFloatList = wToken == kTokenFloatList;
      return true;
    case kTokenOpenBrace:
      Token.Kind = XFileTokenKind::OpenBrace;
      return true;
    case kTokenCloseBrace:
      Token.Kind = XFileTokenKind::CloseBrace;
      return true;
    case kTokenTemplate:
      Token.Kind = XFileTokenKind::Template;
      return true;
    default:
      // Token numbers from kTokenOpenParen to kTokenSemicolon and from kTokenWord to kTokenArray
      // carry no data and are consumed as nothing; any other number counts as damage.
      if ((wToken >= kTokenOpenParen && wToken <= kTokenSemicolon) || (wToken >= kTokenWord && wToken <= kTokenArray)) {
        return true;
      }
      return Fail();
  }
}
