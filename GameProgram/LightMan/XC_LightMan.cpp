/*
 * Keeps the device lights, a scene ambient colour and fog settings, reads and writes them as a
 * text section, and puts them on the device. Setters only mark the manager dirty, and Apply does
 * the work; it skips the work while this manager is already active and unchanged. Ambient and fog
 * go through m_SetDirectState, whose block is begun in Apply and ended when another manager
 * applies or this one is destroyed. Brightness dims the lights and ambient only as they are
 * applied, leaving the stored values untouched.
 */
#include "GameProgram/LightMan/XC_LightMan.h"

#include <cstring>
#include <string_view>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/Common/XC_TextNode.h"
#include "GameProgram/D3DCommon/XC_GlobalVariable.h"

// The manager whose states were applied last; Apply compares against it, and the destructor clears
// it.
XC_LightMan* g_pActiveLightMan = nullptr;
XC_LightMan* g_pWorldLightMan = nullptr;
XC_LightMan* g_pScreenLightMan = nullptr;

namespace {

// The writer pads names to these widths so that the values line up.
constexpr int XD_SectionKeyWidth = 18;
constexpr int XD_BulbKeyWidth = 15;
// Bulbs 6 and 7 are never kept in a light section.
constexpr int XD_SectionBulbCount = 6;

// One key of a text section: its name and a pointer to either a DWORD field or a float field.
// ReadKeys and WriteKeys use pdwField when it is set and pfField otherwise.
struct XS_BulbKey {
  const char* szName;
  DWORD XC_LightBulb::*pdwField;
  float XC_LightBulb::*pfField;
};

// Keys are written in this order, but reading finds each one by name, so the order within a file
// does not matter.
constexpr XS_BulbKey s_BulbKeys[] = {
    {"bEnable", &XC_LightBulb::bEnable, nullptr},
    {"dwLightType", &XC_LightBulb::dwLightType, nullptr},
    {"fDiffuseRed", nullptr, &XC_LightBulb::fDiffuseRed},
    {"fDiffuseGreen", nullptr, &XC_LightBulb::fDiffuseGreen},
    {"fDiffuseBlue", nullptr, &XC_LightBulb::fDiffuseBlue},
    {"fSpecularRed", nullptr, &XC_LightBulb::fSpecularRed},
    {"fSpecularGreen", nullptr, &XC_LightBulb::fSpecularGreen},
    {"fSpecularBlue", nullptr, &XC_LightBulb::fSpecularBlue},
    {"fAmbientRed", nullptr, &XC_LightBulb::fAmbientRed},
    {"fAmbientGreen", nullptr, &XC_LightBulb::fAmbientGreen},
    {"fAmbientBlue", nullptr, &XC_LightBulb::fAmbientBlue},
    {"fPositionX", nullptr, &XC_LightBulb::fPositionX},
    {"fPositionY", nullptr, &XC_LightBulb::fPositionY},
    {"fPositionZ", nullptr, &XC_LightBulb::fPositionZ},
    {"fLightYaw", nullptr, &XC_LightBulb::fLightYaw},
    {"fLightPitch", nullptr, &XC_LightBulb::fLightPitch},
    {"fRange", nullptr, &XC_LightBulb::fRange},
    {"fFalloff", nullptr, &XC_LightBulb::fFalloff},
    {"fAttenuation0", nullptr, &XC_LightBulb::fAttenuation0},
    {"fAttenuation1", nullptr, &XC_LightBulb::fAttenuation1},
    {"fAttenuation2", nullptr, &XC_LightBulb::fAttenuation2},
    {"fTheta", nullptr, &XC_LightBulb::fTheta},
    {"fPhi", nullptr, &XC_LightBulb::fPhi},
};

// A leaf name as read, less the blanks the writer padded it with.
std::string_view KeyName(const XC_TextLeaf* pLeaf) {
  // A leaf without a name reads as empty, which matches no key.
  std::string_view name = pLeaf->GetName() ? pLeaf->GetName() : "";
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
  return name;
}

// Every key by its plain name, 0 when it is missing; leaves of no known name are reported.
template <class T, class Key>
void ReadKeys(const XC_TextNode* pTNode, T* pObj, std::span<const Key> keys) {
  for (const Key& key : keys) {
    const XC_TextLeaf* pFound = nullptr;
    // The first leaf with a matching name wins, and later duplicates are ignored without a report.
    for (int i = 0; i < pTNode->GetLeafCount() && !pFound; ++i) {
      if (KeyName(pTNode->GetLeaf(i)) == key.szName) pFound = pTNode->GetLeaf(i);
    }
    if (key.pdwField) {
      // A missing key sets the field to 0 instead of keeping its old value, so a section without
      // fFogEndValue gives a fog end of 0.
      pObj->*key.pdwField = pFound ? pFound->GetDword() : 0;
    } else {
      pObj->*key.pfField = pFound ? pFound->GetFloat() : 0.0f;
    }
  }
  for (int i = 0; i < pTNode->GetLeafCount(); ++i) {
    const std::string_view name = KeyName(pTNode->GetLeaf(i));
    bool bKnown = false;
    // Names are compared without their padding, so "fRange" followed by blanks still counts as
    // known.
    for (const Key& key : keys) bKnown = bKnown || name == key.szName;
    if (!bKnown) {
      XC_REPORT(Com_FormatString("LightMan Unknow Key \"%.*s\" in %s", static_cast<int>(name.size()), name.data(),
                                 pTNode->GetName() ? pTNode->GetName() : ""));
    }
  }
}

template <class T, class Key>
void WriteKeys(XC_TextNode* pTNode, const T* pObj, std::span<const Key> keys, int nWidth) {
  for (const Key& key : keys) {
    // For example, "fRange" at width 15 is padded with nine blanks.
    const char* szName = Com_FormatString("%-*s", nWidth, key.szName);
    if (key.pdwField) {
      pTNode->AddLeaf(szName, pObj->*key.pdwField);
    } else {
      pTNode->AddLeaf(szName, pObj->*key.pfField);
    }
  }
}

// Gives the float's bit pattern as a DWORD, the form the device takes for fog start and end.
// memcpy copies the bits without reading the float through another type.
DWORD FloatBits(float fValue) {
  DWORD dwBits = 0;
  memcpy(&dwBits, &fValue, sizeof(dwBits));
  return dwBits;
}

// All four channels are scaled, alpha included.
D3DCOLORVALUE Dimmed(const D3DCOLORVALUE& color, float fBrightness) {
  return {color.r * fBrightness, color.g * fBrightness, color.b * fBrightness, color.a * fBrightness};
}

}  // namespace

// Brightness starts at 1, fog runs from 1 to 100, and the manager is not marked dirty.
XC_LightMan::XC_LightMan()
    : m_fBrightness(1.0f),
      m_bDirty(0),
      m_dwAmbientColor(0),
      AmbientLight_Red(0),
      AmbientLight_Green(0),
      AmbientLight_Blue(0),
      m_fFogOffset(0.0f),
      bFogEnable(0),
      dwFogColor(0),
      fFogStartValue(1.0f),
      fFogEndValue(100.0f) {}

XC_LightMan::~XC_LightMan() {
  // Ends this manager's block if it is still open, and leaves no pointer to this manager in
  // g_pActiveLightMan.
  if (m_SetDirectState.IsBegun()) m_SetDirectState.End();
  if (g_pActiveLightMan == this) g_pActiveLightMan = nullptr;
}

std::span<const XC_LightMan::XS_SectionKey> XC_LightMan::GetSectionKeys() {
  // The section's own keys, in the order they are written.
  static const XS_SectionKey s_SectionKeys[] = {
      {"AmbientLight_Red", &XC_LightMan::AmbientLight_Red, nullptr},
      {"AmbientLight_Green", &XC_LightMan::AmbientLight_Green, nullptr},
      {"AmbientLight_Blue", &XC_LightMan::AmbientLight_Blue, nullptr},
      {"bFogEnable", &XC_LightMan::bFogEnable, nullptr},
      {"dwFogColor", &XC_LightMan::dwFogColor, nullptr},
      {"fFogStartValue", nullptr, &XC_LightMan::fFogStartValue},
      {"fFogEndValue", nullptr, &XC_LightMan::fFogEndValue},
  };
  return s_SectionKeys;
}

void XC_LightMan::SetBrightness(float fBrightness) {
  // Clamped to [0, 1]; for example, 1.5 gives 1.
  m_fBrightness = fBrightness > 1.0f ? 1.0f : (fBrightness < 0.0f ? 0.0f : fBrightness);
  SetDirty();
}

void XC_LightMan::SetLightBulb(DWORD dwLightInx, const XC_LightBulb* pLightBulb) {
  if (!XC_ASSERT(dwLightInx < XD_LightBulbMax) || !XC_ASSERT(pLightBulb)) return;
  // The bulb is copied in and its device record rebuilt from its fields, so a stale record in the
  // caller's copy does not matter.
  m_LightBulb[dwLightInx] = *pLightBulb;
  m_LightBulb[dwLightInx].UpdateD3DLight();
  SetDirty();
}

void XC_LightMan::SetLightEnable(DWORD dwLightInx, BOOL bEnable) {
  if (!XC_ASSERT(dwLightInx < XD_LightBulbMax)) return;
  // Only the flag changes; the bulb's device record stays as it is.
  m_LightBulb[dwLightInx].bEnable = bEnable ? 1 : 0;
  SetDirty();
}

void XC_LightMan::ResetLightBulbs() {
  for (XC_LightBulb& bulb : m_LightBulb) bulb = XC_LightBulb();
  SetDirty();
}

void XC_LightMan::SetFogOffset(float fFogOffset) {
  m_fFogOffset = fFogOffset;
  SetDirty();
}

const XC_LightBulb* XC_LightMan::GetLightBulb(DWORD dwLightInx) const {
  return dwLightInx < XD_LightBulbMax ? &m_LightBulb[dwLightInx] : nullptr;
}

DWORD XC_LightMan::GetAmbientState() const {
  // At full brightness the colour packed at the last load is returned as is. Otherwise each
  // component is scaled and repacked as 0x00RRGGBB; for example, red 200 at brightness 0.5 gives
  // 100, shifted to 0x640000.
  if (m_fBrightness == 1.0f) return m_dwAmbientColor;
  const auto dim = [this](DWORD dwComponent) {
    // Scaling truncates: 255 at brightness 0.3 gives 76, cutting 76.5.
    return static_cast<DWORD>(static_cast<float>(dwComponent) * m_fBrightness) & 0xFF;
  };
  return (dim(AmbientLight_Red) << 16) | (dim(AmbientLight_Green) << 8) | dim(AmbientLight_Blue);
}

void XC_LightMan::Apply() {
  // An active manager with no changes has nothing to send.
  if (g_pActiveLightMan == this && !m_bDirty) return;
  IDirect3DDevice9* pDevice = g_pVar ? g_pVar->g_pD3DDevice : nullptr;
  if (!XC_ASSERT(pDevice)) return;
  // The block of the manager that held the device, this one included when it changed since.
  if (g_pActiveLightMan && g_pActiveLightMan->m_SetDirectState.IsBegun()) g_pActiveLightMan->m_SetDirectState.End();
  g_pActiveLightMan = this;
  // The mark is cleared before the states are written, so a setter called afterwards marks the
  // manager again.
  m_bDirty = 0;
  // Lights are set on the device directly, while ambient and fog are recorded in m_SetDirectState
  // before Begin.
  ApplyLights(pDevice);
  StoreFogStates();
  m_SetDirectState.Begin();
}

void XC_LightMan::ApplyLights(IDirect3DDevice9* pDevice) {
  for (DWORD i = 0; i < XD_LightBulbMax; ++i) {
    const XC_LightBulb& bulb = m_LightBulb[i];
    // Every slot is set each time and disabled ones are switched off, so lights left on by the
    // previous manager do not stay on.
    if (!bulb.bEnable) {
      pDevice->LightEnable(i, FALSE);
      continue;
    }
    pDevice->LightEnable(i, TRUE);
    // A copy is dimmed, so the stored record keeps full brightness.
    D3DLIGHT9 light = bulb.m_D3DLight;
    if (m_fBrightness != 1.0f) {
      light.Diffuse = Dimmed(light.Diffuse, m_fBrightness);
      light.Specular = Dimmed(light.Specular, m_fBrightness);
      light.Ambient = Dimmed(light.Ambient, m_fBrightness);
    }
    pDevice->SetLight(i, &light);
  }
  m_SetDirectState.SetRenderState(D3DRS_AMBIENT, GetAmbientState());
}

void XC_LightMan::StoreFogStates() {
  const DWORD dwRasterCaps = g_pVar->g_D3DCaps.RasterCaps;
  // Table fog is used only when the card supports table fog together with z or w fog; otherwise
  // linear vertex fog is used. In both cases exactly one of the two modes is linear.
  const bool bTableFog = (dwRasterCaps & D3DPRASTERCAPS_FOGTABLE) &&
                         (dwRasterCaps & (D3DPRASTERCAPS_ZFOG | D3DPRASTERCAPS_WFOG));
  m_SetDirectState.SetRenderState(D3DRS_FOGENABLE, bFogEnable);
  m_SetDirectState.SetRenderState(D3DRS_FOGCOLOR, dwFogColor);
  // The offset shifts start and end together: start 10 and end 100 with offset 5 give 15 to 105.
  m_SetDirectState.SetRenderState(D3DRS_FOGSTART, FloatBits(fFogStartValue + m_fFogOffset));
  m_SetDirectState.SetRenderState(D3DRS_FOGEND, FloatBits(fFogEndValue + m_fFogOffset));
  m_SetDirectState.SetRenderState(D3DRS_FOGTABLEMODE, bTableFog ? D3DFOG_LINEAR : D3DFOG_NONE);
  m_SetDirectState.SetRenderState(D3DRS_FOGVERTEXMODE, bTableFog ? D3DFOG_NONE : D3DFOG_LINEAR);
}

void XC_LightMan::SaveToTextTree(XC_TextNode* pTNode) {
  if (!XC_ASSERT(pTNode)) return;
  WriteKeys(pTNode, this, GetSectionKeys(), XD_SectionKeyWidth);
  // Only the first XD_SectionBulbCount bulbs are written, each as a child node named [LightBulbN].
  for (int i = 0; i < XD_SectionBulbCount; ++i) {
    XC_TextNode* pTNodeBulb = pTNode->CreateChildNode(Com_FormatString("[LightBulb%d]", i));
    // A child that cannot be made stops the save, leaving the earlier bulbs already written.
    if (!XC_ASSERT(pTNodeBulb)) return;
    WriteKeys(pTNodeBulb, &m_LightBulb[i], std::span<const XS_BulbKey>(s_BulbKeys), XD_BulbKeyWidth);
  }
}

BOOL XC_LightMan::LoadFromTextTree(XC_TextNode* pTNode) {
  if (!XC_ASSERT(pTNode)) return 0;
  // A section cut short keeps the lighting as it was rather than use bulbs that are not there.
  if (!XC_ASSERT(pTNode->GetChildNodeCount() >= XD_SectionBulbCount)) return 0;
  ReadKeys(pTNode, this, GetSectionKeys());
  // Each component is masked to a byte and packed as 0x00RRGGBB; a red of 300 keeps only its low
  // byte, 44.
  m_dwAmbientColor = ((AmbientLight_Red & 0xFF) << 16) | ((AmbientLight_Green & 0xFF) << 8) | (AmbientLight_Blue & 0xFF);
  for (int i = 0; i < XD_SectionBulbCount; ++i) {
    XC_LightBulb& bulb = m_LightBulb[i];
    // Bulbs are read from the child nodes by position, not by name, so child i becomes bulb i.
    ReadKeys(pTNode->GetChildNode(i), &bulb, std::span<const XS_BulbKey>(s_BulbKeys));
    // Lights that fall off with distance need a constant term; directional ones have none.
    if (bulb.dwLightType + 1 != D3DLIGHT_DIRECTIONAL && bulb.fAttenuation0 > -0.001f && bulb.fAttenuation0 < 0.001f) {
      bulb.fAttenuation0 = 1.0f;
    }
    bulb.UpdateD3DLight();
  }
  // Marked dirty so the next Apply sends the new section even while this manager is active.
  SetDirty();
  return 1;
}
