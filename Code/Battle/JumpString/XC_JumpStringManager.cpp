/*
 * Loads the glyph words from the definition file and builds one script work per floating number.
 * Jump makes the work from a numbered script, places it, fills its "JumpString" render string
 * through JumpNum and AddPrefixWords, then hands it to the sprite's work list. Every build checks
 * IsLoaded first, and a failing Init releases the whole set, so after Init the fifteen words are
 * either all present or all null.
 */
#include "Code/Battle/JumpString/XC_JumpStringManager.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "Code/XC_GameFileName.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Resource/Font/XC_TextureWord.h"
#include "GameProgram/Resource/XC_TextureManager.h"
#include "GameProgram/Script/XC_Script.h"
#include "GameProgram/SpriteWork/XC_ScriptWork.h"

XC_JumpStringManager* g_pJumpStringManager = nullptr;

namespace {

constexpr const char* kJumpStringName = "JumpString";

}  // namespace

XC_JumpStringManager::XC_JumpStringManager() = default;

XC_JumpStringManager::~XC_JumpStringManager() { Fini(); }

HRESULT XC_JumpStringManager::Init(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  if (!XC_ASSERT(pEnvironmentOfRender)) return E_FAIL;
  m_pEnvironmentOfRender = pEnvironmentOfRender;
  if (!XC_ASSERT(g_pGameDataFileWrapper) || !XC_ASSERT(g_pGameFileName)) return E_FAIL;
  const char* szJumpStringFileName = g_pGameFileName->GetFileName(XD_DefinitionFileID);
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  XC_FAILED_RETURN(g_pGameDataFileWrapper->GetFileMemory( szJumpStringFileName , &pBuffer , &dwSize ));
  // Frees the file buffer with delete[] on every return from here on, the failing LoadMem
  // included.
  const std::unique_ptr<BYTE[]> Buffer(pBuffer);
  XC_TextTree TTree;
  XC_FAILED_RETURN(TTree.LoadMem( ( LPSTR )pBuffer , dwSize ));

  // bLoaded short-circuits both loops: after the first word that fails, no further word is loaded.
  bool bLoaded = true;
  for (int i = 0; bLoaded && i < XD_DigitCount; ++i) {
    // Slot i holds the glyph from node "[Num i]", which JumpNum reaches as chDigit - '0'.
    bLoaded = SUCCEEDED(LoadWord(&TTree, Com_FormatString("[Num%d]", i), &m_pWordNum[i]));
  }
  const struct {
    const char* szNodeName;
    XC_TextureWord** ppWord;
  } kLabels[] = {{"[Add]", &m_pWordAdd}, {"[SP]", &m_pWordSP}, {"[MOR]", &m_pWordMOR},
                 {"[EXP]", &m_pWordEXP}, {"[JEXP]", &m_pWordJEXP}};
  for (const auto& Label : kLabels) {
    bLoaded = bLoaded && SUCCEEDED(LoadWord(&TTree, Label.szNodeName, Label.ppWord));
  }
  if (bLoaded) return S_OK;
  Fini();
  return E_FAIL;
}

HRESULT XC_JumpStringManager::LoadWord(XC_TextNode* pTNodeRoot, const char* szNodeName, XC_TextureWord** ppWord) {
  // Whatever the slot held is released first, so a second Init replaces the set; on every failure
  // below the slot stays null.
  ReleaseWord(ppWord);
  XC_TextNode* pNode = pTNodeRoot->FindChildNode(szNodeName);
  if (!XC_ASSERT(pNode)) return E_FAIL;
  auto* pWord = new (std::nothrow) XC_TextureWord;
  if (!XC_ASSERT(pWord)) return E_FAIL;
  // The texture name is the node's "Texture" leaf, empty when absent; with no texture manager the
  // word fails as if the texture were missing.
  XC_Texture* pTextureObj = g_pTextureManager ? g_pTextureManager->GetTexture(pNode->GetLeafStr("Texture", "")) : nullptr;
  if (!XC_ASSERT(pTextureObj)) {
    pWord->Release();
    return E_FAIL;
  }
  const HRESULT hr = pWord->SetTexture(pTextureObj);
  // The reference from GetTexture is dropped here whether SetTexture succeeded or not.
  pTextureObj->Release();
  if (FAILED(hr)) {
    pWord->Release();
    return hr;
  }
  pWord->SetWidth(static_cast<float>(pNode->GetLeafDword("Width", 0)));
  pWord->SetHeight(static_cast<float>(pNode->GetLeafDword("Height", 0)));
  *ppWord = pWord;
  return S_OK;
}

void XC_JumpStringManager::ReleaseWord(XC_TextureWord** ppWord) {
  // Accepts an empty slot and always leaves it null, so Fini can run again, as the destructor does
  // after an explicit Fini.
  if (*ppWord) (*ppWord)->Release();
  *ppWord = nullptr;
}

HRESULT XC_JumpStringManager::Fini() {
  for (XC_TextureWord*& pWord : m_pWordNum) ReleaseWord(&pWord);
  for (XC_TextureWord** ppWord : {&m_pWordAdd, &m_pWordSP, &m_pWordMOR, &m_pWordEXP, &m_pWordJEXP}) ReleaseWord(ppWord);
  ClearAllWork();
  return S_OK;
}

bool XC_JumpStringManager::IsLoaded() const {
  for (const XC_TextureWord* pWord : m_pWordNum) {
    if (!pWord) return false;
  }
  return m_pWordAdd && m_pWordSP && m_pWordMOR && m_pWordEXP && m_pWordJEXP;
}

HRESULT XC_JumpStringManager::JumpHP(const D3DXVECTOR3* pvPosition, LONG lHP) {
  // Zero counts as a loss, since only values above 0 take the Add form; the sign itself is never
  // drawn.
  return Jump(XD_HPScriptID, pvPosition, lHP, lHP > 0 ? JNT_HPAdd : JNT_HPSub, "lHP");
}

HRESULT XC_JumpStringManager::JumpHPAlt(const D3DXVECTOR3* pvPosition, LONG lHP) {
  return Jump(XD_HPAltScriptID, pvPosition, lHP, JNT_HPAlt, "lHP");
}

HRESULT XC_JumpStringManager::JumpSP(const D3DXVECTOR3* pvPosition, LONG lSP) {
  return Jump(XD_SPScriptID, pvPosition, lSP, lSP > 0 ? JNT_SPAdd : JNT_SPSub, "lSP");
}

HRESULT XC_JumpStringManager::JumpMOR(const D3DXVECTOR3* pvPosition, LONG lMOR) {
  return Jump(XD_MORScriptID, pvPosition, lMOR, lMOR > 0 ? JNT_MORAdd : JNT_MORSub, "lMOR");
}

HRESULT XC_JumpStringManager::JumpEXP(const D3DXVECTOR3* pvPosition, LONG lEXP) {
  return Jump(XD_EXPScriptID, pvPosition, lEXP, JNT_EXP, "lEXP");
}

HRESULT XC_JumpStringManager::JumpHit(const D3DXVECTOR3* pvPosition, LONG lHit) {
  return Jump(XD_HitScriptID, pvPosition, lHit, JNT_Hit, "lHit");
}

HRESULT XC_JumpStringManager::Jump(LONG nScriptID, const D3DXVECTOR3* pvPosition, LONG lValue,
                                   XE_JumpNumType eJumpNumType, const char* szValueName) {
  // After a failed Init the words are gone: nothing may be built on them.
  if (!XC_ASSERT(IsLoaded()) || !XC_ASSERT(pvPosition) || !XC_ASSERT(g_pGameFileName)) return E_FAIL;
  const char* szScriptFileName = g_pGameFileName->GetFileName(nScriptID);
  if (!XC_ASSERT(szScriptFileName)) return E_FAIL;
  // The unique_ptr deletes the half-built work on each early return below; only AddWork at the end
  // takes it over.
  auto pScriptWork = std::unique_ptr<XC_ScriptWork>(new (std::nothrow) XC_ScriptWork);
  if (!XC_ASSERT(pScriptWork)) return E_FAIL;
  if (FAILED(XC_FAILED_REPORT(pScriptWork->Init( szScriptFileName , m_pEnvironmentOfRender )))) return E_FAIL;
  if (!XC_ASSERT(pScriptWork->GetScriptObj())) return E_FAIL;
  XC_RenderObjManager* pObjects = pScriptWork->GetScriptObj()->GetRenderObjManager();
  pObjects->SetPositionFromVector(*pvPosition);
  // Null when the script has no object of that name or it is not a render string.
  auto* pRS_JumpString = dynamic_cast<XC_RenderString*>(pObjects->FindRenderingObject(kJumpStringName));
  if (!XC_ASSERT(pRS_JumpString)) return E_FAIL;

  const HRESULT hr = JumpNum(pRS_JumpString, lValue, eJumpNumType);
  // A failed fill is only reported: the work still starts, showing whatever JumpNum had added.
  if (FAILED(hr)) {
    XC_REPORT(Com_FormatString("( %s ) failed , hr = %x ",
                               Com_FormatString("JumpNum ( pRS_JumpString , %s , eJumpNumType )", szValueName),
                               static_cast<unsigned int>(hr)));
  }
  if (eJumpNumType == JNT_Hit) {
    XC_FAILED_REPORT(pRS_JumpString->AddString( " HIT" , XD_PlainColor ));
    // 3 hits give -650 and 4 hits -700, so each higher count sorts nearer and is drawn in front of
    // the earlier ones.
    pRS_JumpString->SetRanderSortDalta(-50.0f * static_cast<float>(lValue) - 500.0f);
    pRS_JumpString->GetSetDirectStateObj()->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  }
  // release() gives up ownership before the call; AddWork's result is only reported, and S_OK is
  // returned either way.
  XC_FAILED_REPORT(XC_Sprite::AddWork( pScriptWork.release() ));
  return S_OK;
}

HRESULT XC_JumpStringManager::JumpNum(XC_RenderString* pRS_JumpString, LONG lValue, XE_JumpNumType eJumpNumType) {
  if (!XC_ASSERT(pRS_JumpString) || !XC_ASSERT(IsLoaded())) return E_FAIL;
  XC_FAILED_RETURN(pRS_JumpString->ClearString());
  DWORD dwDigitColor = XD_PlainColor;
  AddPrefixWords(pRS_JumpString, eJumpNumType, &dwDigitColor);
  // Widened first: the most negative value has no positive counterpart in 32 bits.
  const std::string strDigits = std::to_string(std::llabs(static_cast<long long>(lValue)));
  // For -1234 the digits are "1234"; for the most negative LONG, -2147483648 becomes "2147483648".
  for (char chDigit : strDigits) {
    if (chDigit >= '0' && chDigit <= '9') {
      XC_FAILED_REPORT(pRS_JumpString->AddWord( m_pWordNum[chDigit - '0'] , dwDigitColor ));
    } else {
      XC_REPORT(Com_FormatString("JumpNum , not a digit : %c", chDigit));
      const char szText[2] = {chDigit, '\0'};
      XC_FAILED_REPORT(pRS_JumpString->AddString( szText , dwDigitColor ));
    }
  }
  return S_OK;
}

void XC_JumpStringManager::AddPrefixWords(XC_RenderString* pRS_JumpString, XE_JumpNumType eJumpNumType,
                                          DWORD* pdwDigitColor) {
  XC_TextureWord* pLabel = nullptr;
  bool bGain = false;
  // JNT_SPAdd gives the SP label in plain colour, then the Add word and digits in the gain colour;
  // JNT_SPSub gives the SP label and plain digits; JNT_HPAdd gives only the Add word and
  // gain-coloured digits; JNT_HPSub gives plain digits alone; JNT_HPAlt gives digits in the alt
  // colour; JNT_Hit and any other value add nothing.
  switch (eJumpNumType) {
    case JNT_HPAdd: bGain = true; break;
    case JNT_HPAlt: *pdwDigitColor = XD_AltColor; break;
    case JNT_SPAdd: bGain = true; [[fallthrough]];
    case JNT_SPSub: pLabel = m_pWordSP; break;
    case JNT_MORAdd: bGain = true; [[fallthrough]];
    case JNT_MORSub: pLabel = m_pWordMOR; break;
    case JNT_EXP: pLabel = m_pWordEXP; break;
    case JNT_JEXP: pLabel = m_pWordJEXP; break;
    default: break;
  }
  if (pLabel) XC_FAILED_REPORT(pRS_JumpString->AddWord( pLabel , XD_PlainColor ));
  // The Add word always follows the label and turns the digits to the gain colour too.
  if (!bGain) return;
  XC_FAILED_REPORT(pRS_JumpString->AddWord( m_pWordAdd , XD_GainColor ));
  *pdwDigitColor = XD_GainColor;
}
