/*
 * Builds the tree of XFileObject values from the lexer's tokens by recursive descent. Run reads
 * the top-level items, skipping templates and reading each named object. ReadObject takes the
 * type, an optional name, an optional GUID and the opening brace. ReadBody then collects numbers
 * and strings in file order, nested objects and references until the closing brace.
 */
#include "Platform/D3DX/D3DX9MeshXFileParser.h"

#include "Platform/D3DX/D3DX9Mesh.h"
#include "Platform/D3DX/D3DX9MeshXFileLexer.h"

namespace {

// Deeper nesting than any real hierarchy; it keeps a damaged file from exhausting the stack.
constexpr int kMaxDepth = 256;

class Parser {
public:
  HRESULT Run(const BYTE* pData, size_t nSize, std::vector<XFileObject>& Objects) {
    const HRESULT hr = m_Lexer.Open(pData, nSize);
    if (hr != S_OK) return hr;
    // An End token between top-level items is a normal finish. Any failure breaks out and reports
    // the lexer's error, or a parse error when the lexer saw none.
    while (Advance()) {
      if (m_Token.Kind == XFileTokenKind::End) return S_OK;
      if (m_Token.Kind == XFileTokenKind::Template) {
        if (!SkipTemplate()) break;
      } else if (m_Token.Kind == XFileTokenKind::Name) {
        Objects.emplace_back();
        if (!ReadObject(Objects.back(), 0)) break;
      } else {
        return D3DXFERR_PARSEERROR;
      }
    }
    return m_Lexer.Error() != S_OK ? m_Lexer.Error() : D3DXFERR_PARSEERROR;
  }

private:
  bool Advance() { return m_Lexer.Next(m_Token); }
  bool Is(XFileTokenKind Kind) const { return m_Token.Kind == Kind; }

  // The template's name, GUID and members up to its closing brace.
  bool SkipTemplate() {
    // The template keyword is already consumed. Depth counts braces, and the first brace that
    // brings it back to 0 closes the template, so nested braces inside it are passed over.
    int nDepth = 0;
    while (Advance() && !Is(XFileTokenKind::End)) {
      if (Is(XFileTokenKind::OpenBrace)) ++nDepth;
      if (Is(XFileTokenKind::CloseBrace) && --nDepth == 0) return true;
    }
    return false;
  }

  // The current token is the object's type.
  bool ReadObject(XFileObject& Object, int nDepth) {
    // Each child is read one level deeper; past kMaxDepth the read fails.
    if (nDepth > kMaxDepth) return false;
    Object.Type = m_Token.Text;
    if (!Advance()) return false;
    if (Is(XFileTokenKind::Name)) {
      Object.Name = m_Token.Text;
      if (!Advance()) return false;
    }
    if (Is(XFileTokenKind::Guid) && !Advance()) return false;
    if (!Is(XFileTokenKind::OpenBrace)) return false;
    return ReadBody(Object, nDepth);
  }

  bool ReadBody(XFileObject& Object, int nDepth) {
    while (Advance()) {
      switch (m_Token.Kind) {
        case XFileTokenKind::CloseBrace:
          return true;
        case XFileTokenKind::Number:
          // Members are flattened: an array of vectors becomes one run of numbers in file order,
          // and whoever reads the tree recovers the structure.
          Object.Numbers.push_back(m_Token.Number);
          break;
        case XFileTokenKind::String:
          Object.Strings.push_back(m_Token.Text);
          break;
        case XFileTokenKind::Guid:
          break;
        case XFileTokenKind::OpenBrace:
          if (!ReadReference(Object)) return false;
          break;
        case XFileTokenKind::Name:
          Object.Children.emplace_back();
          if (!ReadObject(Object.Children.back(), nDepth + 1)) return false;
          break;
        // End or Template inside a body means the object never closed.
        default:
          return false;
      }
    }
    return false;
  }

  // "{ name }", "{ name <guid> }" or "{ <guid> }".
  bool ReadReference(XFileObject& Object) {
    // The last name seen wins and GUIDs are passed over, so a reference with only a GUID gives a
    // child with an empty name.
    std::string strName;
    while (Advance()) {
      if (Is(XFileTokenKind::CloseBrace)) {
        Object.Children.emplace_back();
        Object.Children.back().Name = strName;
        return true;
      }
      if (Is(XFileTokenKind::Name)) {
        strName = m_Token.Text;
      } else if (!Is(XFileTokenKind::Guid)) {
        return false;
      }
    }
    return false;
  }

  D3DX9MeshXFileLexer m_Lexer;
  XFileToken m_Token;
};

}  // namespace

HRESULT D3DX9MeshXFileParser::Parse(const BYTE* pData, size_t nSize, std::vector<XFileObject>& Objects) {
  // Cleared at the start and again on failure, so the caller never sees a partial tree.
  Objects.clear();
  Parser TheParser;
  const HRESULT hr = TheParser.Run(pData, nSize, Objects);
  if (hr != S_OK) Objects.clear();
  return hr;
}
