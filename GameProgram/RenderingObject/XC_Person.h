// A performer that is a character: its animations live in a folder named after the person, one pair
// per pose; some poses can be held loaded ahead of use; it marks its pixels in the stencil and
// casts its own ground shadow, which follows it as a child node.
#pragma once

#include <map>

#include "GameProgram/Common/XC_String.h"
#include "GameProgram/RenderingObject/XC_Performer.h"
#include "GameProgram/RenderingObject/XC_RenderShadow.h"

// Pose numbers read from a name "sN" carry these bits.
constexpr DWORD XD_NamedPoseBits = 0xA0000000;

class XC_Person : public XC_Performer {
public:
  XC_Person();
  ~XC_Person() override;

  virtual HRESULT SetPerson(const char* szPersonName, DWORD dwPose, DWORD dwDirection);
  virtual HRESULT FiniPerson();
  // Faces the axis along which the point lies farther; ties go to the z axis.
  virtual void TurnToPosition(const D3DXVECTOR3* pPosition);
  virtual HRESULT SetPersonName(const char* szPersonName);
  virtual const char* GetPersonName() { return m_szPersonName; }
  // The current pose is left playing as it is.
  virtual HRESULT SetPose(DWORD dwPose);
  virtual DWORD GetPose() { return m_dwPose; }
  // Holds a pose's animations loaded; a kept pose survives ClearPreparePose( 0 ).
  virtual HRESULT AddPreparePose(DWORD dwPose, BOOL bKeep);
  virtual HRESULT ClearPreparePose(BOOL bAll);
  virtual XC_RenderShadow* GetShadow() { return &m_RenderShadow; }
  virtual HRESULT LoadPose();

  HRESULT SetEnvironmentOfRender(XC_EnvironmentOfRender* pEnvironmentOfRender) override;
  void SetShow(BOOL bShow) override;
  void SetColor(DWORD dwColor) override;
  BOOL IsAlphaBlend() override { return TRUE; }

  static HRESULT SetPersonPoseIndex(const char* szPersonPose, DWORD dwPoseIndex);
  // A name of the pose-name map, or "sN" as N with the named-pose bits; anything else is 0.
  static DWORD GetPersonPoseIndex(const char* szPersonPose);
  // The animation pair's path without its "A.ant"/"B.ant" ending.
  static const char* GetPosePath(const char* szPersonName, DWORD dwPose);

protected:
  // The current pose number alone, without loading anything.
  void SetPoseNumber(DWORD dwPose) { m_dwPose = dwPose; }

private:
  struct XS_PreparePose {
    XC_AnimationObject* pAniObj_A;
    XC_AnimationObject* pAniObj_B;
    BOOL bKeep;
  };

  HRESULT CopyPersonName(const char* szPersonName);

  char* m_szPersonName;
  DWORD m_dwPose;
  std::map<DWORD, XS_PreparePose> m_PreparePoseMap;
  XC_RenderShadow m_RenderShadow;

  static std::map<XC_String, DWORD> s_PoseNameMap;
};
