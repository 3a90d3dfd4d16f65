/*
 * Fills the Direct3D light record from the bulb's editable fields, turning the stored type, angles
 * in degrees and colours into the device's form. The constructor builds the record once from its
 * defaults. Any later change to the fields needs another UpdateD3DLight before the record reflects
 * it.
 */
#include "GameProgram/LightMan/XC_LightBulb.h"

#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/D3DCommon/XF_D3DCommon.h"
#include "Platform/D3DX/D3DX9Math.h"

XC_LightBulb::XC_LightBulb()
    : m_D3DLight(),
      bEnable(0),
      dwLightType(2),
      fDiffuseRed(1.0f),
      fDiffuseGreen(1.0f),
      fDiffuseBlue(1.0f),
      fSpecularRed(0.0f),
      fSpecularGreen(0.0f),
      fSpecularBlue(0.0f),
      fAmbientRed(0.0f),
      fAmbientGreen(0.0f),
      fAmbientBlue(0.0f),
      fPositionX(0.0f),
      fPositionY(0.0f),
      fPositionZ(0.0f),
      fLightYaw(0.0f),
      fLightPitch(0.0f),
      fRange(0.0f),
      fFalloff(0.0f),
      fAttenuation0(0.0f),
      fAttenuation1(0.0f),
      fAttenuation2(0.0f),
      fTheta(0.0f),
      fPhi(0.0f) {
  // The qualified call runs this class's version, as any call from a constructor would.
  XC_LightBulb::UpdateD3DLight();
}

void XC_LightBulb::UpdateD3DLight() {
  if (dwLightType > 2) {
    XC_REPORT("不支援燈光類型");
    return;
  }
  // Stored types 0 to 2 sit one below D3DLIGHT_POINT, D3DLIGHT_SPOT and D3DLIGHT_DIRECTIONAL (1 to
  // 3), so a stored 2 becomes directional.
  m_D3DLight.Type = static_cast<D3DLIGHTTYPE>(dwLightType + 1);

  D3DXMATRIX matRotation;
  D3DXMatrixRotationYawPitchRoll(&matRotation, fLightYaw * XD_DegreeToRadian, fLightPitch * XD_DegreeToRadian, 0.0f);
  // The direction is the +z axis turned by the yaw and pitch matrix, with no roll.
  m_D3DLight.Direction = XF_TransformPoint(D3DXVECTOR3(0.0f, 0.0f, 1.0f), matRotation);

  // Alpha is set to 0 for all three colours.
  m_D3DLight.Diffuse = {fDiffuseRed, fDiffuseGreen, fDiffuseBlue, 0.0f};
  m_D3DLight.Specular = {fSpecularRed, fSpecularGreen, fSpecularBlue, 0.0f};
  m_D3DLight.Ambient = {fAmbientRed, fAmbientGreen, fAmbientBlue, 0.0f};
  m_D3DLight.Position = {fPositionX, fPositionY, fPositionZ};
  m_D3DLight.Range = fRange;
  m_D3DLight.Falloff = fFalloff;
  m_D3DLight.Attenuation0 = fAttenuation0;
  m_D3DLight.Attenuation1 = fAttenuation1;
  m_D3DLight.Attenuation2 = fAttenuation2;
  // The cone angles are kept in degrees but go to the device in radians, with Theta as the inner
  // cone and Phi as the outer.
  m_D3DLight.Theta = fTheta * XD_DegreeToRadian;
  m_D3DLight.Phi = fPhi * XD_DegreeToRadian;
}
