// A device state block: the states it covers (all, the pixel or the vertex states of Direct3D 9's
// lists, or those set while it was recorded) and their values.  Capture reads them from the
// device, Apply sets them on it through the device's own calls.
#pragma once

#include <bitset>
#include <set>

#include "Platform/Com/ComBase.h"
#include "Platform/Direct3D9/GLDeviceState9.h"

class GLDevice9;

class GLStateBlock9 : public ComObject<IDirect3DStateBlock9> {
public:
  // A block covering the states of the type, captured at once.
  static GLStateBlock9* CreateOfType(GLDevice9& Device, D3DSTATEBLOCKTYPE Type);
  // An empty block that records what is set on the device until EndStateBlock.
  static GLStateBlock9* CreateRecording(GLDevice9& Device);

  HRESULT QueryInterface(REFIID riid, void** ppvObject) override { return QueryFor(riid, ppvObject, {}); }
  HRESULT GetDevice(IDirect3DDevice9** ppDevice) override;
  HRESULT Capture() override;
  HRESULT Apply() override;

  void RecordRenderState(DWORD dwState, DWORD dwValue);
  void RecordStageState(DWORD dwStage, DWORD dwType, DWORD dwValue);
  void RecordSamplerState(DWORD dwSampler, DWORD dwType, DWORD dwValue);
  void RecordTransform(DWORD dwState, const D3DMATRIX& Matrix);
  void RecordMaterial(const D3DMATERIAL9& Material);
  void RecordLight(DWORD dwIndex, const D3DLIGHT9& Light);
  void RecordLightEnable(DWORD dwIndex, BOOL bEnable);
  void RecordTexture(DWORD dwStage, IDirect3DBaseTexture9* pTexture);
  void RecordFVF(DWORD dwFVF);
  void RecordStream(IDirect3DVertexBuffer9* pBuffer, UINT nOffset, UINT nStride);
  void RecordIndices(IDirect3DIndexBuffer9* pBuffer);
  void RecordViewport(const D3DVIEWPORT9& Viewport);
  void RecordScissor(const RECT& Rect);
  void RecordClipPlane(DWORD dwIndex, const float* pPlane);

private:
  explicit GLStateBlock9(GLDevice9& Device);
  ~GLStateBlock9() override;

  void CoverPixelStates();
  void CoverVertexStates();
  void ApplyLights();

  GLDevice9& m_Device;
  GLDeviceState9 m_Values;
  std::bitset<GLDeviceState9::kRenderStates> m_RenderStates;
  std::bitset<GLDeviceState9::kStages * GLDeviceState9::kStageStates> m_StageStates;
  std::bitset<GLDeviceState9::kSamplers * GLDeviceState9::kSamplerStates> m_SamplerStates;
  std::bitset<GLDeviceState9::kTransforms> m_Transforms;
  std::bitset<GLDeviceState9::kStages> m_Textures;
  std::bitset<GLDeviceState9::kClipPlanes> m_ClipPlanes;
  std::set<DWORD> m_Lights;
  std::set<DWORD> m_LightEnables;
  bool m_bAllLights = false;
  bool m_bMaterial = false;
  bool m_bFVF = false;
  bool m_bStream = false;
  bool m_bIndices = false;
  bool m_bViewport = false;
  bool m_bScissor = false;
};
