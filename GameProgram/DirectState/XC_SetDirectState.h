// A state block: render, texture-stage and sampler states and stage textures, filled from text
// trees, state scripts or direct calls.  Begin writes them to the device and makes the block the
// active one; End puts back whatever the blocks beneath it, and at the bottom the device-state
// shadow, say.  Blocks nest like a stack through their predecessors.
#pragma once

#include "GameProgram/Common/XC_PtrArrayList.h"
#include "GameProgram/DirectState/XC_DirectState.h"
#include "GameProgram/DirectState/XC_SetRenderState.h"
#include "GameProgram/DirectState/XC_SetSamplerState.h"
#include "GameProgram/DirectState/XC_SetTexture.h"
#include "GameProgram/DirectState/XC_SetTextureStageState.h"
#include "Platform/Win32/Windows.h"

class XC_Strtok;
class XC_TextNode;
class XC_Texture;

// The block that is active now; the device-state shadow when no block is.
extern XI_DirectState* g_pActiveDirectStateObj;

class XC_SetDirectState : public XI_DirectState {
public:
  XC_SetDirectState();
  ~XC_SetDirectState() override;
  XC_SetDirectState(const XC_SetDirectState&) = delete;
  XC_SetDirectState& operator=(const XC_SetDirectState&) = delete;

  // Write the value the chain gives for one key to the device.
  HRESULT ApplyRenderState(D3DRENDERSTATETYPE eType) override;
  HRESULT ApplyTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType) override;
  HRESULT ApplySamplerState(DWORD dwSampler, D3DSAMPLERSTATETYPE eType) override;
  // This block's own value, else the predecessor's (down to the shadow).
  HRESULT GetRenderState(D3DRENDERSTATETYPE eType, DWORD* pdwValue) override;
  HRESULT GetTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType, DWORD* pdwValue) override;
  HRESULT GetSamplerState(DWORD dwSampler, D3DSAMPLERSTATETYPE eType, DWORD* pdwValue) override;

  // Exactly the other block's settings.
  virtual HRESULT Copy(XC_SetDirectState* pOther);
  // The other block's settings replace those of the same key here; textures are shared.
  virtual HRESULT Add(XC_SetDirectState* pOther);
  virtual HRESULT LoadMem(const void* pData, DWORD dwSize);
  // Adds the sections of the node's children; unknown sections are reported and skipped.
  virtual HRESULT Load(XC_TextNode* pTNode);
  virtual HRESULT LoadRenderState(XC_TextNode* pTNode);
  virtual HRESULT LoadTextureStageState(XC_TextNode* pTNode);
  virtual HRESULT LoadSamplerState(XC_TextNode* pTNode);
  virtual HRESULT LoadTexture(XC_TextNode* pTNode);
  virtual HRESULT Begin();
  virtual HRESULT End();
  virtual HRESULT Clear();
  // Add or replace; the device sees the value at the next Begin.
  virtual HRESULT SetRenderState(D3DRENDERSTATETYPE eType, DWORD dwValue);
  virtual HRESULT SetTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType, DWORD dwValue);
  virtual HRESULT SetSamplerState(DWORD dwSampler, D3DSAMPLERSTATETYPE eType, DWORD dwValue);
  // The block takes its own reference.
  virtual HRESULT SetTexture(DWORD dwStage, XC_Texture* pTextureObj);
  virtual HRESULT SetTexture(DWORD dwStage, const char* szTextureName);
  // This block's own texture of the stage (no reference added); null when none.
  virtual HRESULT GetTexture(DWORD dwStage, XC_Texture** ppTextureObj);
  virtual HRESULT RemoveRenderState(D3DRENDERSTATETYPE eType);
  virtual HRESULT RemoveTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType);
  virtual HRESULT RemoveSamplerState(DWORD dwSampler, D3DSAMPLERSTATETYPE eType);
  virtual HRESULT RemoveTexture(DWORD dwStage);
  // One script line: a command word, then that command's numbers (and a texture name).
  virtual HRESULT ScriptSetDirectState(const char* szScript);
  virtual HRESULT ScriptSetDirectState(XC_Strtok* pStrtok);
  // The section forms: the numbers alone.
  virtual HRESULT ScriptSetRenderState(const char* szScript);
  virtual HRESULT ScriptSetRenderState(XC_Strtok* pStrtok);
  virtual HRESULT ScriptSetTextureStageState(const char* szScript);
  virtual HRESULT ScriptSetTextureStageState(XC_Strtok* pStrtok);
  virtual HRESULT ScriptSetSamplerState(const char* szScript);
  virtual HRESULT ScriptSetSamplerState(XC_Strtok* pStrtok);
  virtual HRESULT ScriptSetTexture(const char* szScript);
  virtual HRESULT ScriptSetTexture(XC_Strtok* pStrtok);
  virtual HRESULT ScriptRemoveRenderState(const char* szScript);
  virtual HRESULT ScriptRemoveRenderState(XC_Strtok* pStrtok);
  virtual HRESULT ScriptRemoveTextureStageState(const char* szScript);
  virtual HRESULT ScriptRemoveTextureStageState(XC_Strtok* pStrtok);
  virtual HRESULT ScriptRemoveSamplerState(const char* szScript);
  virtual HRESULT ScriptRemoveSamplerState(XC_Strtok* pStrtok);
  virtual HRESULT ScriptRemoveTexture(const char* szScript);
  virtual HRESULT ScriptRemoveTexture(XC_Strtok* pStrtok);

  // Counts of the block's own items.
  DWORD GetStateCount() const { return m_PAL_SetState.Count(); }
  // This block's own value only: FALSE, writing nothing, when the block does not set the state.
  BOOL GetOwnRenderState(D3DRENDERSTATETYPE eType, DWORD* pdwValue);
  BOOL IsBegun() const { return g_pPredecessor != nullptr; }

protected:
  using SectionLoader = HRESULT (XC_SetDirectState::*)(XC_TextNode*);
  // The loader of one of the four state sections; null for any other name.
  static SectionLoader FindSectionLoader(const char* szSectionName);
  // Runs a section loader; a failure clears the block.
  HRESULT LoadSection(SectionLoader pLoader, XC_TextNode* pTNode);
  // Appends an item the block owns from now on to the apply order.
  HRESULT AddSetState(XC_SetState* pSetStateObj);

private:
  using TextScript = HRESULT (XC_SetDirectState::*)(const char*);
  using TokenScript = HRESULT (XC_SetDirectState::*)(XC_Strtok*);

  // The level beneath this block: its predecessor, or the shadow when it has none.
  XI_DirectState* GetBeneath();
  HRESULT RunScript(const char* szScript, TokenScript pScript);
  HRESULT LoadLeaves(XC_TextNode* pTNode, TextScript pScript, const char* szStatement);
  XC_SetRenderState* FindRenderState(D3DRENDERSTATETYPE eType, DWORD* pdwIndex = nullptr);
  XC_SetTextureStageState* FindTextureStageState(DWORD dwStage, D3DTEXTURESTAGESTATETYPE eType,
                                                 DWORD* pdwIndex = nullptr);
  XC_SetSamplerState* FindSamplerState(DWORD dwSampler, D3DSAMPLERSTATETYPE eType, DWORD* pdwIndex = nullptr);
  XC_SetTexture* FindTexture(DWORD dwStage, DWORD* pdwIndex = nullptr);
  // Takes an item out of the apply order and deletes it.
  void DeleteSetState(XC_SetState* pSetStateObj);
  // A block ended or destroyed while others begun on it are still open: the one begun on it
  // rests on its predecessor from now on.
  void UnlinkFromChain();

  XI_DirectState* g_pPredecessor;
  XC_PtrArrayList<XC_SetRenderState> m_PAL_RenderState;
  XC_PtrArrayList<XC_SetTextureStageState> m_PAL_TextureStageState;
  XC_PtrArrayList<XC_SetSamplerState> m_PAL_SamplerState;
  XC_PtrArrayList<XC_SetTexture> m_PAL_Texture;
  XC_PtrArrayList<XC_SetState> m_PAL_SetState;
};
