// The lighting of one drawing layer: eight device lights, an ambient colour, linear fog whose
// distances follow the camera, and a brightness that dims everything at once.  Scene files keep
// it as a [LightMan] section of their text tree.
#pragma once

#include <span>

#include "GameProgram/DirectState/XC_SetDirectState.h"
#include "GameProgram/LightMan/XC_LightBulb.h"
#include "Platform/Win32/Windows.h"

class XC_TextNode;

constexpr DWORD XD_LightBulbMax = 8;

class XC_LightMan {
public:
  XC_LightMan();
  virtual ~XC_LightMan();
  XC_LightMan(const XC_LightMan&) = delete;
  XC_LightMan& operator=(const XC_LightMan&) = delete;

  // Makes this the device's lighting; nothing happens while it already is and nothing changed.
  void Apply();
  void SetDirty() { m_bDirty = 1; }
  // Held within 0 to 1.
  void SetBrightness(float fBrightness);
  float GetBrightness() const { return m_fBrightness; }
  void SetLightBulb(DWORD dwLightInx, const XC_LightBulb* pLightBulb);
  void SetLightEnable(DWORD dwLightInx, BOOL bEnable);
  // Every bulb back to a default, disabled one.
  void ResetLightBulbs();
  // Added to the fog start and end: the camera's distance.
  void SetFogOffset(float fFogOffset);
  DWORD GetFogColor() const { return dwFogColor; }
  float GetFogEndValue() const { return fFogEndValue; }
  DWORD GetAmbientColor() const { return m_dwAmbientColor; }
  // Null past the eighth bulb.
  const XC_LightBulb* GetLightBulb(DWORD dwLightInx) const;

  // The light section: ambient and fog leaves, then bulbs 0 to 5 as child nodes.
  void SaveToTextTree(XC_TextNode* pTNode);
  // 0, changing nothing, for a section without its six bulb nodes.
  BOOL LoadFromTextTree(XC_TextNode* pTNode);

private:
  // One leaf of the section: a DWORD or a float field.
  struct XS_SectionKey {
    const char* szName;
    DWORD XC_LightMan::*pdwField;
    float XC_LightMan::*pfField;
  };
  static std::span<const XS_SectionKey> GetSectionKeys();

  void ApplyLights(IDirect3DDevice9* pDevice);
  void StoreFogStates();
  // The ambient colour dimmed by the brightness.
  DWORD GetAmbientState() const;

  float m_fBrightness;
  BOOL m_bDirty;
  XC_SetDirectState m_SetDirectState;
  XC_LightBulb m_LightBulb[XD_LightBulbMax];
  DWORD m_dwAmbientColor;
  DWORD AmbientLight_Red;
  DWORD AmbientLight_Green;
  DWORD AmbientLight_Blue;
  float m_fFogOffset;
  DWORD bFogEnable;
  DWORD dwFogColor;
  float fFogStartValue;
  float fFogEndValue;
};

// The manager whose lights the device holds now, or null.
extern XC_LightMan* g_pActiveLightMan;
extern XC_LightMan* g_pWorldLightMan;
extern XC_LightMan* g_pScreenLightMan;
