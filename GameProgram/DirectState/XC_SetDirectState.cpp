/*
 * XC_SetDirectState is a state block that holds keyed items: render, texture-stage and sampler
 * states, plus one texture per stage. Once begun, it sits on a chain whose bottom level is
 * g_pDirectState. Reads check the block's own item first and then the level beneath
 * (g_pPredecessor), so a block answers with the value in effect at its depth; the Apply methods
 * resolve that value and send it to the device. Begin links the block above the active level and
 * applies its items; End restores each item from the level beneath and unlinks. m_PAL_SetState
 * owns every item, while the typed lists index the same objects.
 */
#include "GameProgram/DirectState/XC_SetDirectState.h"

#include <cstring>
#include <new>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_Strtok.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"
#include "GameProgram/Resource/XC_Texture.h"
#include "GameProgram/Resource/XC_TextureManager.h"

// The chain starts at the shadow. This dynamic initialiser copies a pointer that is
// constant-initialised in another file.
XI_DirectState* g_pActiveDirectStateObj = g_pDirectState;

namespace {

// Reads the next number of a script; a line that ends early is reported.
bool ReadNumber(XC_Strtok* pStrtok, DWORD* pdwValue) {
  // When the line has run out of tokens, this asserts and returns false, leaving *pdwValue
  // unchanged.
  if (!XC_ASSERT(pStrtok->HasToken())) return false;
  *pdwValue = pStrtok->GetDword();
  return true;
}

// The first item the key matches, and its place in the list.
template <class T, class Match>
T* FindItem(const XC_PtrArrayList<T>& list, Match match, DWORD* pdwIndex) {
  // This is a linear search that returns the first match. The Set methods look up a key before
  // adding it, so each key has at most one item.
  for (DWORD i = 0; i < list.Count(); ++i) {
    T* pItem = list.GetPtr(i);
    if (!match(*pItem)) continue;
    // pdwIndex is optional; the index it receives is the item's place in the typed list searched,
    // not in m_PAL_SetState.
    if (pdwIndex) *pdwIndex = i;
    return pItem;
  }
  return nullptr;
}

// This only empties the list and deletes nothing itself.
template <class T>
void RemoveAll(XC_PtrArrayList<T>& list) {
  while (list.Count() > 0) list.RemoveAt(list.Count() - 1);
}

}  // namespace

// A null predecessor marks a block that is not begun.
XC_SetDirectState::XC_SetDirectState() : g_pPredecessor(nullptr) {}

// The items are freed first. If this block is the active one, the active pointer goes straight to
// g_pDirectState; if it was begun deeper in the chain, it is spliced out so the level above stops
// pointing at it.
XC_SetDirectState::~XC_SetDirectState() {
  Clear();
  if (this == g_pActiveDirectStateObj) {
    XC_ASSERT(g_pPredecessor);
    g_pActiveDirectStateObj = g_pDirectState;
  } else if (g_pPredecessor) {
    UnlinkFromChain();
  }
}

// A block that is not begun reads through to the shadow. A block that is its own predecessor would
// make every look-up loop forever, so the assert falls back to the shadow instead.
XI_DirectState* XC_SetDirectState::GetBeneath() {
  if (!g_pPredecessor) return g_pDirectState;
  if (!XC_ASSERT(g_pPredecessor != this)) return g_pDirectState;
  return g_pPredecessor;
}

// ---- the chain ----

HRESULT XC_SetDirectState::GetRenderState(D3DRENDERSTATETYPE eType, DWORD* pdwValue) {
  if (!XC_ASSERT(pdwValue)) return E_FAIL;
  // The block's own item wins; otherwise the level beneath answers. For example, with A begun over
  // B: if A has no CULLMODE item but B has one, B's value is returned, and if neither has one, the
  // shadow's table value is returned.
  if (XC_SetRenderState* pItem = FindRenderState(eType)) {
    *pdwValue = pItem->m_dwValue;
    return S_OK;
  }
  const HRESULT hr = GetBeneath()->GetRenderState(eType, pdwValue);
  XC_FAILED_RETURN(hr);
  return hr;
}

// This looks at this block's own item only, with no fall-through. The item look-up runs before the
// pointer assert, so a missing item returns FALSE without asserting on a null pdwValue.
BOOL XC_SetDirectState::GetOwnRenderState(D3DRENDERSTATETYPE eType, DWORD* pdwValue) {
  XC_SetRenderState* pItem = FindRenderState(eType);
  if (!pItem || !XC_ASSERT(pdwValue)) return FALSE;
  *pdwValue = pItem->m_dwValue;
  return TRUE;
}

HRESULT XC_SetDirectState::GetTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType, DWORD* pdwValue) {
  if (!XC_ASSERT(pdwValue)) return E_FAIL;
  if (XC_SetTextureStageState* pItem = FindTextureStageState(dwStage, eType)) {
    *pdwValue = pItem->m_dwValue;
    return S_OK;
  }
  const HRESULT hr = GetBeneath()->GetTextureStageState(dwStage, eType, pdwValue);
  XC_FAILED_RETURN(hr);
  return hr;
}

HRESULT XC_SetDirectState::GetSamplerState(DWORD dwSampler, D3DSAMPLERSTATETYPE eType, DWORD* pdwValue) {
  if (!XC_ASSERT(pdwValue)) return E_FAIL;
  if (XC_SetSamplerState* pItem = FindSamplerState(dwSampler, eType)) {
    *pdwValue = pItem->m_dwValue;
    return S_OK;
  }
  const HRESULT hr = GetBeneath()->GetSamplerState(dwSampler, eType, pdwValue);
  XC_FAILED_RETURN(hr);
  return hr;
}

// The value is resolved from this block downward, not from the active top block, so calling this
// on a lower block can send a value that a higher block overrides.
HRESULT XC_SetDirectState::ApplyRenderState(D3DRENDERSTATETYPE eType) {
  DWORD dwValue = 0;
  XC_FAILED_RETURN(GetRenderState( eType , &dwValue ));
  // g_pVar itself is checked here, so a missing global gives E_FAIL rather than a null
  // dereference.
  IDirect3DDevice9* pDevice = g_pVar ? g_pVar->g_pD3DDevice : nullptr;
  return XC_ASSERT(pDevice) ? pDevice->SetRenderState(eType, dwValue) : E_FAIL;
}

HRESULT XC_SetDirectState::ApplyTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType) {
  DWORD dwValue = 0;
  XC_FAILED_RETURN(GetTextureStageState( dwStage , eType , &dwValue ));
  IDirect3DDevice9* pDevice = g_pVar ? g_pVar->g_pD3DDevice : nullptr;
  return XC_ASSERT(pDevice) ? pDevice->SetTextureStageState(dwStage, eType, dwValue) : E_FAIL;
}

HRESULT XC_SetDirectState::ApplySamplerState(DWORD dwSampler, D3DSAMPLERSTATETYPE eType) {
  DWORD dwValue = 0;
  XC_FAILED_RETURN(GetSamplerState( dwSampler , eType , &dwValue ));
  IDirect3DDevice9* pDevice = g_pVar ? g_pVar->g_pD3DDevice : nullptr;
  return XC_ASSERT(pDevice) ? pDevice->SetSamplerState(dwSampler, eType, dwValue) : E_FAIL;
}

// Begin checks three things: the block is not already active, it is not its own predecessor, and
// it is not begun elsewhere. Each failed check returns E_FAIL with the chain unchanged.
HRESULT XC_SetDirectState::Begin() {
  if (!XC_ASSERT(this != g_pActiveDirectStateObj)) return E_FAIL;
  if (!XC_ASSERT(this != g_pPredecessor)) return E_FAIL;
  // Begun deeper in the chain: linking it again would send every look-up round in a loop.
  if (!XC_ASSERT(g_pPredecessor == nullptr)) return E_FAIL;
  // The block goes directly above whatever is active; a null active pointer falls back to the
  // shadow.
  g_pPredecessor = g_pActiveDirectStateObj ? g_pActiveDirectStateObj : g_pDirectState;
  g_pActiveDirectStateObj = this;
  // Items are applied only after this block has become active, in the order they sit in
  // m_PAL_SetState.
  for (DWORD i = 0; i < m_PAL_SetState.Count(); ++i) m_PAL_SetState.GetPtr(i)->Apply();
  return S_OK;
}

HRESULT XC_SetDirectState::End() {
  // Never begun: nothing to restore, and the active block stays as it is.
  if (!XC_ASSERT(g_pPredecessor)) return E_FAIL;
  // Restore is given the level beneath while the block is still linked, so restored values come
  // from the chain below it.
  for (DWORD i = 0; i < m_PAL_SetState.Count(); ++i) m_PAL_SetState.GetPtr(i)->Restore(g_pPredecessor);
  // In the usual case, End on the top block pops it, and the level beneath becomes active again.
  if (this == g_pActiveDirectStateObj) {
    g_pActiveDirectStateObj = g_pPredecessor;
  } else {
    XC_REPORT(Com_FormatString("( %s ) failed \r\n%s", "this == g_pActiveDirectStateObj", "死定了 重大錯誤"));
    // For an End out of order, the block is spliced out from the middle and the active top is left
    // unchanged.
    UnlinkFromChain();
  }
  // Clearing the predecessor returns the block to not-begun, so Begin can link it again.
  g_pPredecessor = nullptr;
  return S_OK;
}

// This walks down from the active level until it finds the level whose predecessor is this block,
// then points that level at this block's predecessor. For example, with chain C→B→A→shadow,
// unlinking B sets C's predecessor to A. The walk stops at the shadow or at this block.
void XC_SetDirectState::UnlinkFromChain() {
  XI_DirectState* pLevel = g_pActiveDirectStateObj;
  while (pLevel && pLevel != g_pDirectState && pLevel != this) {
    // Every level above the shadow is a begun block.
    XC_SetDirectState* pBlock = static_cast<XC_SetDirectState*>(pLevel);
    if (pBlock->g_pPredecessor == this) {
      pBlock->g_pPredecessor = g_pPredecessor;
      return;
    }
    pLevel = pBlock->g_pPredecessor;
  }
}

// ---- items ----

HRESULT XC_SetDirectState::AddSetState(XC_SetState* pSetStateObj) {
  // Ownership passes in either case. If the list refuses the item, it is deleted here, so the
  // caller must not use the pointer after a failure.
  if (!XC_ASSERT(pSetStateObj)) return E_FAIL;
  const HRESULT hr = m_PAL_SetState.Add(pSetStateObj);
  if (FAILED(hr)) delete pSetStateObj;
  return hr;
}

// This removes the item from the owning list and deletes it. Typed lists are not touched, so
// callers drop their typed entry themselves. A pointer not found in the list is reported and
// nothing is deleted.
void XC_SetDirectState::DeleteSetState(XC_SetState* pSetStateObj) {
  for (DWORD i = 0; i < m_PAL_SetState.Count(); ++i) {
    if (m_PAL_SetState.GetPtr(i) == pSetStateObj) {
      m_PAL_SetState.RemoveAt(i);
      delete pSetStateObj;
      return;
    }
  }
  XC_REPORT(nullptr);
}

HRESULT XC_SetDirectState::Clear() {
  // The all-items list owns the items; the typed lists only index them.
  for (DWORD i = 0; i < m_PAL_SetState.Count(); ++i) delete m_PAL_SetState.GetPtr(i);
  RemoveAll(m_PAL_SetState);
  RemoveAll(m_PAL_RenderState);
  RemoveAll(m_PAL_TextureStageState);
  RemoveAll(m_PAL_SamplerState);
  RemoveAll(m_PAL_Texture);
  return S_OK;
}

XC_SetRenderState* XC_SetDirectState::FindRenderState(D3DRENDERSTATETYPE eType, DWORD* pdwIndex) {
  return FindItem(m_PAL_RenderState, [&](const XC_SetRenderState& item) { return item.m_eType == eType; }, pdwIndex);
}

XC_SetTextureStageState* XC_SetDirectState::FindTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType,
                                                                  DWORD* pdwIndex) {
  return FindItem(
      m_PAL_TextureStageState,
      [&](const XC_SetTextureStageState& item) { return item.m_dwStage == dwStage && item.m_eType == eType; }, pdwIndex);
}

XC_SetSamplerState* XC_SetDirectState::FindSamplerState(DWORD dwSampler, D3DSAMPLERSTATETYPE eType, DWORD* pdwIndex) {
  return FindItem(
      m_PAL_SamplerState,
      [&](const XC_SetSamplerState& item) { return item.m_dwSampler == dwSampler && item.m_eType == eType; }, pdwIndex);
}

// Textures are keyed by stage alone, so a stage holds at most one texture item.
XC_SetTexture* XC_SetDirectState::FindTexture(DWORD dwStage, DWORD* pdwIndex) {
  return FindItem(m_PAL_Texture, [&](const XC_SetTexture& item) { return item.m_dwStage == dwStage; }, pdwIndex);
}

// Keys outside the shadow's tables could never be restored, so the block refuses them.
HRESULT XC_SetDirectState::SetRenderState(D3DRENDERSTATETYPE eType, DWORD dwValue) {
  if (!XC_ASSERT(eType < XD_InitialRenderStateMax)) return E_FAIL;
  // An existing key is updated in place. A new item goes into the owning list first and only then
  // into its typed list.
  if (XC_SetRenderState* pItem = FindRenderState(eType)) {
    pItem->m_dwValue = dwValue;
    return S_OK;
  }
  // nothrow new turns an allocation failure into E_OUTOFMEMORY instead of an exception.
  XC_SetRenderState* pItem = new (std::nothrow) XC_SetRenderState(eType, dwValue);
  if (!XC_ASSERT(pItem)) return E_OUTOFMEMORY;
  XC_FAILED_RETURN(AddSetState(pItem));
  return m_PAL_RenderState.Add(pItem);
}

HRESULT XC_SetDirectState::SetTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType, DWORD dwValue) {
  if (!XC_ASSERT(dwStage < XD_TextureStageMax) || !XC_ASSERT(eType < XD_InitialTextureStageStateMax)) return E_FAIL;
  if (XC_SetTextureStageState* pItem = FindTextureStageState(dwStage, eType)) {
    pItem->m_dwValue = dwValue;
    return S_OK;
  }
  XC_SetTextureStageState* pItem = new (std::nothrow) XC_SetTextureStageState(dwStage, eType, dwValue);
  if (!XC_ASSERT(pItem)) return E_OUTOFMEMORY;
  XC_FAILED_RETURN(AddSetState(pItem));
  return m_PAL_TextureStageState.Add(pItem);
}

HRESULT XC_SetDirectState::SetSamplerState(DWORD dwSampler, D3DSAMPLERSTATETYPE eType, DWORD dwValue) {
  if (!XC_ASSERT(dwSampler < XD_TextureStageMax) || !XC_ASSERT(eType < XD_InitialSamplerStateMax)) return E_FAIL;
  if (XC_SetSamplerState* pItem = FindSamplerState(dwSampler, eType)) {
    pItem->m_dwValue = dwValue;
    return S_OK;
  }
  XC_SetSamplerState* pItem = new (std::nothrow) XC_SetSamplerState(dwSampler, eType, dwValue);
  if (!XC_ASSERT(pItem)) return E_OUTOFMEMORY;
  XC_FAILED_RETURN(AddSetState(pItem));
  return m_PAL_SamplerState.Add(pItem);
}

HRESULT XC_SetDirectState::SetTexture(DWORD dwStage, XC_Texture* pTextureObj) {
  // A null texture is refused; RemoveTexture is the way to clear a stage.
  if (!XC_ASSERT(dwStage < XD_TextureStageMax) || !XC_ASSERT(pTextureObj)) return E_FAIL;
  if (XC_SetTexture* pItem = FindTexture(dwStage)) {
    pItem->SetTextureObj(pTextureObj);
    return S_OK;
  }
  XC_SetTexture* pSetTextureObj = new (std::nothrow) XC_SetTexture(dwStage, pTextureObj);
  if (!XC_ASSERT(pSetTextureObj)) return E_OUTOFMEMORY;
  XC_FAILED_RETURN(AddSetState(pSetTextureObj));
  return m_PAL_Texture.Add(pSetTextureObj);
}

HRESULT XC_SetDirectState::SetTexture(DWORD dwStage, const char* szTextureName) {
  if (!XC_ASSERT(szTextureName) || !XC_ASSERT(g_pTextureManager)) return E_FAIL;
  // The manager's texture is released after SetTexture whether or not that call succeeded, so this
  // method keeps no reference of its own.
  XC_Texture* pTextureObj = g_pTextureManager->GetTexture(szTextureName);
  if (!XC_ASSERT(pTextureObj)) return E_FAIL;
  const HRESULT hr = SetTexture(dwStage, pTextureObj);
  pTextureObj->Release();
  return hr;
}

// This checks this block's own item only and does not fall through the chain. A stage with no item
// yields null and still returns S_OK; the pointer is copied without an AddRef.
HRESULT XC_SetDirectState::GetTexture(DWORD dwStage, XC_Texture** ppTextureObj) {
  if (!XC_ASSERT(ppTextureObj)) return E_FAIL;
  XC_SetTexture* pItem = FindTexture(dwStage);
  *ppTextureObj = pItem ? pItem->m_pTextureObj : nullptr;
  return S_OK;
}

// DeleteSetState removes the item from the owning list and frees it. The typed entry is then
// removed by the index the find returned. An absent key still gives S_OK.
HRESULT XC_SetDirectState::RemoveRenderState(D3DRENDERSTATETYPE eType) {
  DWORD dwIndex = 0;
  if (XC_SetRenderState* pItem = FindRenderState(eType, &dwIndex)) {
    DeleteSetState(pItem);
    m_PAL_RenderState.RemoveAt(dwIndex);
  }
  return S_OK;
}

HRESULT XC_SetDirectState::RemoveTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType) {
  DWORD dwIndex = 0;
  if (XC_SetTextureStageState* pItem = FindTextureStageState(dwStage, eType, &dwIndex)) {
    DeleteSetState(pItem);
    m_PAL_TextureStageState.RemoveAt(dwIndex);
  }
  return S_OK;
}

HRESULT XC_SetDirectState::RemoveSamplerState(DWORD dwSampler, D3DSAMPLERSTATETYPE eType) {
  DWORD dwIndex = 0;
  if (XC_SetSamplerState* pItem = FindSamplerState(dwSampler, eType, &dwIndex)) {
    DeleteSetState(pItem);
    m_PAL_SamplerState.RemoveAt(dwIndex);
  }
  return S_OK;
}

HRESULT XC_SetDirectState::RemoveTexture(DWORD dwStage) {
  DWORD dwIndex = 0;
  if (XC_SetTexture* pItem = FindTexture(dwStage, &dwIndex)) {
    DeleteSetState(pItem);
    m_PAL_Texture.RemoveAt(dwIndex);
  }
  return S_OK;
}

// Merges the other block's items into this one: existing keys are overwritten and new keys are
// added. The merge carries on past failures and returns E_FAIL if any single set failed. Textures
// are passed as objects, not by name.
HRESULT XC_SetDirectState::Add(XC_SetDirectState* pOther) {
  if (!XC_ASSERT(pOther)) return E_FAIL;
  HRESULT hr = S_OK;
  for (DWORD i = 0; i < pOther->m_PAL_RenderState.Count(); ++i) {
    const XC_SetRenderState* pItem = pOther->m_PAL_RenderState.GetPtr(i);
    if (FAILED(SetRenderState(pItem->m_eType, pItem->m_dwValue))) hr = E_FAIL;
  }
  for (DWORD i = 0; i < pOther->m_PAL_TextureStageState.Count(); ++i) {
    const XC_SetTextureStageState* pItem = pOther->m_PAL_TextureStageState.GetPtr(i);
    if (FAILED(SetTextureStageState(pItem->m_dwStage, pItem->m_eType, pItem->m_dwValue))) hr = E_FAIL;
  }
  for (DWORD i = 0; i < pOther->m_PAL_SamplerState.Count(); ++i) {
    const XC_SetSamplerState* pItem = pOther->m_PAL_SamplerState.GetPtr(i);
    if (FAILED(SetSamplerState(pItem->m_dwSampler, pItem->m_eType, pItem->m_dwValue))) hr = E_FAIL;
  }
  for (DWORD i = 0; i < pOther->m_PAL_Texture.Count(); ++i) {
    const XC_SetTexture* pItem = pOther->m_PAL_Texture.GetPtr(i);
    if (FAILED(SetTexture(pItem->m_dwStage, pItem->m_pTextureObj))) hr = E_FAIL;
  }
  return hr;
}

HRESULT XC_SetDirectState::Copy(XC_SetDirectState* pOther) {
  if (!XC_ASSERT(pOther)) return E_FAIL;
  // Copying onto itself must return early, because Clear would empty the source before Add reads
  // it.
  if (pOther == this) return S_OK;
  Clear();
  return Add(pOther);
}

// ---- text trees ----

HRESULT XC_SetDirectState::LoadMem(const void* pData, DWORD dwSize) {
  if (!XC_ASSERT(pData) || !XC_ASSERT(dwSize > 0)) return E_FAIL;
  // The text tree is local, so nothing from the parsed text outlives this call except the items it
  // sets.
  XC_TextTree TTree;
  XC_FAILED_RETURN(TTree.LoadMem( pData , dwSize ));
  return Load(&TTree);
}

XC_SetDirectState::SectionLoader XC_SetDirectState::FindSectionLoader(const char* szSectionName) {
  static const struct {
    const char* szName;
    SectionLoader pLoader;
  } s_Sections[] = {
      {"[SetRenderState]", &XC_SetDirectState::LoadRenderState},
      {"[SetTextureStageState]", &XC_SetDirectState::LoadTextureStageState},
      {"[SetSamplerState]", &XC_SetDirectState::LoadSamplerState},
      {"[SetTexture]", &XC_SetDirectState::LoadTexture},
  };
  for (const auto& section : s_Sections) {
    // Matching is exact and case-sensitive, and includes the square brackets.
    if (strcmp(section.szName, szSectionName) == 0) return section.pLoader;
  }
  return nullptr;
}

HRESULT XC_SetDirectState::LoadSection(SectionLoader pLoader, XC_TextNode* pTNode) {
  const HRESULT hr = (this->*pLoader)(pTNode);
  // On failure the whole block is cleared, so sections loaded earlier are lost too, not only the
  // failing one.
  if (FAILED(hr)) {
    Clear();
    XC_FAILED_RETURN(hr);
  }
  return hr;
}

// Unknown section names are reported and skipped. A child with no name clears the block and fails
// the load.
HRESULT XC_SetDirectState::Load(XC_TextNode* pTNode) {
  if (!XC_ASSERT(pTNode)) return E_FAIL;
  for (int i = 0; i < pTNode->GetChildNodeCount(); ++i) {
    XC_TextNode* pTNodeSection = pTNode->GetChildNode(i);
    const char* szName = pTNodeSection->GetName();
    if (!XC_ASSERT(szName)) {
      Clear();
      return E_FAIL;
    }
    if (SectionLoader pLoader = FindSectionLoader(szName)) {
      XC_FAILED_RETURN(LoadSection(pLoader, pTNodeSection));
    } else {
      XC_REPORT(Com_FormatString("Unknow SetStateType \"%s\"", szName));
    }
  }
  return S_OK;
}

// Each leaf is one script line. A failing leaf is reported and skipped, so this returns S_OK even
// when some leaves failed.
HRESULT XC_SetDirectState::LoadLeaves(XC_TextNode* pTNode, TextScript pScript, const char* szStatement) {
  if (!XC_ASSERT(pTNode)) return E_FAIL;
  for (int i = 0; i < pTNode->GetLeafCount(); ++i) {
    XC_TextLeaf* pLeaf = pTNode->GetLeaf(i);
    if (!XC_ASSERT(pLeaf) || !XC_ASSERT(pLeaf->GetStr())) continue;
    const HRESULT hr = (this->*pScript)(pLeaf->GetStr());
    if (FAILED(hr)) {
      // szStatement is used only as the text of this report.
      XC_REPORT(Com_FormatString("( %s ) failed , hr = %x ", szStatement, static_cast<unsigned int>(hr)));
    }
  }
  return S_OK;
}

HRESULT XC_SetDirectState::LoadRenderState(XC_TextNode* pTNode) {
  return LoadLeaves(pTNode, &XC_SetDirectState::ScriptSetRenderState, "ScriptSetRenderState( pLeaf->GetStr() )");
}

HRESULT XC_SetDirectState::LoadTextureStageState(XC_TextNode* pTNode) {
  return LoadLeaves(pTNode, &XC_SetDirectState::ScriptSetTextureStageState,
                    "ScriptSetTextureStageState( pLeaf->GetStr() )");
}

HRESULT XC_SetDirectState::LoadSamplerState(XC_TextNode* pTNode) {
  return LoadLeaves(pTNode, &XC_SetDirectState::ScriptSetSamplerState, "ScriptSetSamplerState( pLeaf->GetStr() )");
}

HRESULT XC_SetDirectState::LoadTexture(XC_TextNode* pTNode) {
  return LoadLeaves(pTNode, &XC_SetDirectState::ScriptSetTexture, "ScriptSetTexture( pLeaf->GetStr() )");
}

// ---- scripts ----

HRESULT XC_SetDirectState::RunScript(const char* szScript, TokenScript pScript) {
  // The tokeniser is local. The token handler reads its numbers and names from it in order.
  XC_Strtok StrtokObj;
  XC_FAILED_RETURN(StrtokObj.SetData( szScript ));
  return (this->*pScript)(&StrtokObj);
}

HRESULT XC_SetDirectState::ScriptSetDirectState(const char* szScript) {
  // Because RunScript takes a TokenScript, &XC_SetDirectState::ScriptSetDirectState resolves here
  // to the XC_Strtok* overload, not to this method.
  return RunScript(szScript, &XC_SetDirectState::ScriptSetDirectState);
}

HRESULT XC_SetDirectState::ScriptSetDirectState(XC_Strtok* pStrtok) {
  static const struct {
    const char* szCommand;
    TokenScript pScript;
  } s_Commands[] = {
      {"SetRenderState", &XC_SetDirectState::ScriptSetRenderState},
      {"SetTextureStageState", &XC_SetDirectState::ScriptSetTextureStageState},
      {"SetSamplerState", &XC_SetDirectState::ScriptSetSamplerState},
      {"SetTexture", &XC_SetDirectState::ScriptSetTexture},
      {"RemoveRenderState", &XC_SetDirectState::ScriptRemoveRenderState},
      {"RemoveTextureStageState", &XC_SetDirectState::ScriptRemoveTextureStageState},
      {"RemoveSamplerState", &XC_SetDirectState::ScriptRemoveSamplerState},
      {"RemoveTexture", &XC_SetDirectState::ScriptRemoveTexture},
  };
  if (!XC_ASSERT(pStrtok)) return E_FAIL;
  const char* szToken = pStrtok->GetToken();
  if (!XC_ASSERT(szToken)) return E_FAIL;
  for (const auto& command : s_Commands) {
    // The first token picks the command, matched exactly and case-sensitively, and the remaining
    // tokens go to the handler. For example, "SetRenderState 22 2" reaches ScriptSetRenderState,
    // which reads 22 and 2 and calls SetRenderState(22, 2).
    if (strcmp(command.szCommand, szToken) == 0) return (this->*command.pScript)(pStrtok);
  }
  XC_REPORT("ScriptSetDirectState Can't Find Token");
  return E_FAIL;
}

HRESULT XC_SetDirectState::ScriptSetRenderState(const char* szScript) {
  return RunScript(szScript, &XC_SetDirectState::ScriptSetRenderState);
}

HRESULT XC_SetDirectState::ScriptSetRenderState(XC_Strtok* pStrtok) {
  DWORD dwType = 0, dwValue = 0;
  // The numbers are read as type, then value. A missing number returns E_FAIL before the block
  // changes.
  if (!XC_ASSERT(pStrtok) || !ReadNumber(pStrtok, &dwType) || !ReadNumber(pStrtok, &dwValue)) return E_FAIL;
  return SetRenderState(static_cast<D3DRENDERSTATETYPE>(dwType), dwValue);
}

HRESULT XC_SetDirectState::ScriptSetTextureStageState(const char* szScript) {
  return RunScript(szScript, &XC_SetDirectState::ScriptSetTextureStageState);
}

HRESULT XC_SetDirectState::ScriptSetTextureStageState(XC_Strtok* pStrtok) {
  DWORD dwStage = 0, dwType = 0, dwValue = 0;
  if (!XC_ASSERT(pStrtok) || !ReadNumber(pStrtok, &dwStage) || !ReadNumber(pStrtok, &dwType) ||
      !ReadNumber(pStrtok, &dwValue)) {
    return E_FAIL;
  }
  // The order is stage, type, value; the bounds are checked inside SetTextureStageState.
  return SetTextureStageState(dwStage, static_cast<D3DTEXTURESTAGESTATETYPE>(dwType), dwValue);
}

HRESULT XC_SetDirectState::ScriptSetSamplerState(const char* szScript) {
  return RunScript(szScript, &XC_SetDirectState::ScriptSetSamplerState);
}

HRESULT XC_SetDirectState::ScriptSetSamplerState(XC_Strtok* pStrtok) {
  DWORD dwSampler = 0, dwType = 0, dwValue = 0;
  if (!XC_ASSERT(pStrtok) || !ReadNumber(pStrtok, &dwSampler) || !ReadNumber(pStrtok, &dwType) ||
      !ReadNumber(pStrtok, &dwValue)) {
    return E_FAIL;
  }
  return SetSamplerState(dwSampler, static_cast<D3DSAMPLERSTATETYPE>(dwType), dwValue);
}

HRESULT XC_SetDirectState::ScriptSetTexture(const char* szScript) {
  return RunScript(szScript, &XC_SetDirectState::ScriptSetTexture);
}

HRESULT XC_SetDirectState::ScriptSetTexture(XC_Strtok* pStrtok) {
  DWORD dwStage = 0;
  // The line holds a stage number followed by a texture name, and the name is looked up through
  // g_pTextureManager.
  if (!XC_ASSERT(pStrtok) || !ReadNumber(pStrtok, &dwStage)) return E_FAIL;
  const char* szTextureName = pStrtok->GetToken();
  if (!XC_ASSERT(szTextureName)) return E_FAIL;
  return SetTexture(dwStage, szTextureName);
}

HRESULT XC_SetDirectState::ScriptRemoveRenderState(const char* szScript) {
  return RunScript(szScript, &XC_SetDirectState::ScriptRemoveRenderState);
}

HRESULT XC_SetDirectState::ScriptRemoveRenderState(XC_Strtok* pStrtok) {
  DWORD dwType = 0;
  if (!XC_ASSERT(pStrtok) || !ReadNumber(pStrtok, &dwType)) return E_FAIL;
  // Removing a key the block does not hold still returns S_OK.
  return RemoveRenderState(static_cast<D3DRENDERSTATETYPE>(dwType));
}

HRESULT XC_SetDirectState::ScriptRemoveTextureStageState(const char* szScript) {
  return RunScript(szScript, &XC_SetDirectState::ScriptRemoveTextureStageState);
}

HRESULT XC_SetDirectState::ScriptRemoveTextureStageState(XC_Strtok* pStrtok) {
  DWORD dwStage = 0, dwType = 0;
  if (!XC_ASSERT(pStrtok) || !ReadNumber(pStrtok, &dwStage) || !ReadNumber(pStrtok, &dwType)) return E_FAIL;
  return RemoveTextureStageState(dwStage, static_cast<D3DTEXTURESTAGESTATETYPE>(dwType));
}

HRESULT XC_SetDirectState::ScriptRemoveSamplerState(const char* szScript) {
  return RunScript(szScript, &XC_SetDirectState::ScriptRemoveSamplerState);
}

HRESULT XC_SetDirectState::ScriptRemoveSamplerState(XC_Strtok* pStrtok) {
  DWORD dwSampler = 0, dwType = 0;
  if (!XC_ASSERT(pStrtok) || !ReadNumber(pStrtok, &dwSampler) || !ReadNumber(pStrtok, &dwType)) return E_FAIL;
  return RemoveSamplerState(dwSampler, static_cast<D3DSAMPLERSTATETYPE>(dwType));
}

HRESULT XC_SetDirectState::ScriptRemoveTexture(const char* szScript) {
  return RunScript(szScript, &XC_SetDirectState::ScriptRemoveTexture);
}

HRESULT XC_SetDirectState::ScriptRemoveTexture(XC_Strtok* pStrtok) {
  DWORD dwStage = 0;
  if (!XC_ASSERT(pStrtok) || !ReadNumber(pStrtok, &dwStage)) return E_FAIL;
  return RemoveTexture(dwStage);
}
