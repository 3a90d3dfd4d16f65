// A device that only remembers the states, textures, transforms and lights it is given, and
// logs each such call, so tests can see exactly what state blocks, lights and effects send.
#pragma once

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Direct3D9/D3D9.h"
#include "tests/GameProgram/D3DCommon/NullDevice.h"

// Every other call is the null device's: nothing else is used by the code under test.
class RecordingDevice : public NullDevice {
public:
  // Returns the zero-filled m_Caps unless a test fills it in first.
  HRESULT GetDeviceCaps(D3DCAPS9* pCaps) override {
    *pCaps = m_Caps;
    return S_OK;
  }
  HRESULT SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) override {
    // Each setter logs the call as a short tag and decimal numbers, so turning alpha blending on
    // gives "RS 27 1", then keeps the value for the matching getter.
    Log("RS " + std::to_string(State) + " " + std::to_string(Value));
    m_RenderState[State] = Value;
    return S_OK;
  }
  HRESULT GetRenderState(D3DRENDERSTATETYPE State, DWORD* pValue) override {
    *pValue = m_RenderState[State];
    return S_OK;
  }
  HRESULT SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) override {
    Log("TSS " + std::to_string(Stage) + " " + std::to_string(Type) + " " + std::to_string(Value));
    m_TextureStageState[{Stage, Type}] = Value;
    return S_OK;
  }
  HRESULT GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* pValue) override {
    *pValue = m_TextureStageState[{Stage, Type}];
    return S_OK;
  }
  HRESULT SetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value) override {
    Log("SS " + std::to_string(Sampler) + " " + std::to_string(Type) + " " + std::to_string(Value));
    m_SamplerState[{Sampler, Type}] = Value;
    return S_OK;
  }
  HRESULT GetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD* pValue) override {
    *pValue = m_SamplerState[{Sampler, Type}];
    return S_OK;
  }
  HRESULT SetTexture(DWORD Stage, IDirect3DBaseTexture9* pTexture) override {
    // Only whether a texture was given is logged; the pointer is stored as it is, with no
    // reference taken.
    Log("TEX " + std::to_string(Stage) + (pTexture ? " set" : " null"));
    m_Texture[Stage] = pTexture;
    return S_OK;
  }
  HRESULT GetTexture(DWORD Stage, IDirect3DBaseTexture9** ppTexture) override {
    *ppTexture = m_Texture[Stage];
    return S_OK;
  }
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) override {
    Log("XF " + std::to_string(State));
    // The matrix is copied, so later changes to the caller's matrix have no effect here.
    m_Transform[State] = *pMatrix;
    return S_OK;
  }
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE State, D3DMATRIX* pMatrix) override {
    *pMatrix = m_Transform[State];
    return S_OK;
  }
  HRESULT SetLight(DWORD Index, const D3DLIGHT9* pLight) override {
    Log("LIGHT " + std::to_string(Index));
    m_Light[Index] = *pLight;
    return S_OK;
  }
  HRESULT GetLight(DWORD Index, D3DLIGHT9* pLight) override {
    *pLight = m_Light[Index];
    return S_OK;
  }
  HRESULT LightEnable(DWORD Index, BOOL Enable) override {
    Log("LE " + std::to_string(Index) + " " + std::to_string(Enable));
    m_LightEnable[Index] = Enable;
    return S_OK;
  }
  HRESULT GetLightEnable(DWORD Index, BOOL* pEnable) override {
    *pEnable = m_LightEnable[Index];
    return S_OK;
  }

  // Calls are kept in the order made, so tests can compare whole sequences.
  void Log(std::string strCall) { m_Calls.push_back(std::move(strCall)); }
  // The logged calls since the last time they were taken.
  std::vector<std::string> TakeCalls() { return std::exchange(m_Calls, {}); }

  D3DCAPS9 m_Caps = {};
  std::map<DWORD, DWORD> m_RenderState;
  // Keyed by the stage and type pair, so each stage keeps its own value for the same type.
  std::map<std::pair<DWORD, DWORD>, DWORD> m_TextureStageState;
  std::map<std::pair<DWORD, DWORD>, DWORD> m_SamplerState;
  std::map<DWORD, IDirect3DBaseTexture9*> m_Texture;
  std::map<DWORD, D3DMATRIX> m_Transform;
  std::map<DWORD, D3DLIGHT9> m_Light;
  std::map<DWORD, BOOL> m_LightEnable;
  std::vector<std::string> m_Calls;
};
