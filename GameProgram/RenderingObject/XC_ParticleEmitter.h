// A drawable that sprays textured point sprites (smoke, sparks, dust, glows) and a timer (rank 8)
// whose per-frame call runs them.  The object's node names a particle definition file; the file
// holds the texture, the blending and the ranges each new particle draws its values from.  The
// particles live in world coordinates in a fixed pool; the texture mode (one texture or the
// pages of a texture list) and rotation are resolved into two member-function pointers at load,
// so the per-frame loops test no mode.
#pragma once

#include "GameProgram/Common/XC_Timer.h"
#include "GameProgram/D3DCommon/XS_Sphere.h"
#include "GameProgram/RenderingObject/CRecyclingArray.h"
#include "GameProgram/RenderingObject/XC_RenderingObject.h"
#include "GameProgram/RenderingObject/XS_ColorRange.h"
#include "GameProgram/RenderingObject/XS_FloatRange.h"
#include "GameProgram/RenderingObject/XS_Particle.h"
#include "GameProgram/RenderingObject/XS_VectorRange.h"
#include "Platform/Direct3D9/D3D9.h"

class XC_Texture;
class XC_TextureList;

// One particle as the device draws it: world position, point size, colour.
struct VERTEX_XYZ_PSIZE_DIFFUSE {
  float x, y, z;
  float fSize;
  DWORD dwColor;
};

class XC_ParticleEmitter : public XC_RenderingObject, public XC_Timer {
public:
  static constexpr DWORD XD_MaxParticles = 2000;
  static constexpr DWORD XD_FVF = D3DFVF_XYZ | D3DFVF_PSIZE | D3DFVF_DIFFUSE;
  using ParticlePool = CRecyclingArray<XS_Particle, XD_MaxParticles>;

  XC_ParticleEmitter();
  ~XC_ParticleEmitter() override;

  HRESULT AnalyzeDataFromNode(XC_TextNode* pTNode) override;
  void OnJoinPainter() override;
  void OnLeavePainter() override;
  // 1 shows at once; anything else stops emitting, and the object hides when the last particle died.
  void SetShow(BOOL bShow) override;
  void Draw() override;
  BOOL IsAlphaBlend() override { return TRUE; }
  BOOL IsInFrustum(XC_Frustum* pFrustumObj) override;

  // Releases what an earlier load held, empties the pool and makes the vertex buffer.
  virtual HRESULT Init();
  virtual HRESULT Fini();
  virtual void UpdateEmitter(float fElapsedTime);
  virtual HRESULT Save(XC_TextNode* pTNode);
  virtual BOOL LoadParticleFile(const char* lpctstrFileName);
  virtual HRESULT Save(const char* szFileName);
  virtual BOOL LoadParticle(XC_TextNode* pTNode);
  // 0 one texture, 1 a texture list; any other number is reported and changes nothing.
  virtual bool SetTextureMode(DWORD dwMode);
  virtual void UpdateParticlesTexture(float fElapsedTime);
  virtual void UpdateParticlesTextureList(float fElapsedTime);
  virtual void UpdateParticlesTextureRotate(float fElapsedTime);
  virtual void UpdateParticlesTextureListRotate(float fElapsedTime);
  virtual void FillVerticesTexture();
  virtual void FillVerticesTextureList();

  void OnTimer(float fElapsedTime) override { UpdateEmitter(fElapsedTime); }

  const ParticlePool& GetParticles() const { return m_Particles; }
  DWORD GetMaxParticles() const { return m_dwMaxParticles; }
  DWORD GetPageCount() const { return m_dwPageCount; }
  const XS_Sphere& GetLocalBoundingSphere() const { return m_BoundingSphere; }
  const XS_FloatRange& GetSizeStart() const { return m_SizeStart; }
  const XS_FloatRange& GetSizeEnd() const { return m_SizeEnd; }
  const XS_ColorRange& GetColorStart() const { return m_ColorStart; }
  float GetRotateAngle() const { return m_fRotateAngle; }
  bool IsTextureListMode() const { return m_pfnFillVertices == &XC_ParticleEmitter::FillVerticesTextureList; }

private:
  using UpdateFunction = void (XC_ParticleEmitter::*)(float);
  using FillFunction = void (XC_ParticleEmitter::*)();

  // The four updates: age, move, recolour, resize, optionally turn and page; then emit.
  template <bool bPages, bool bRotate>
  void UpdateParticles(float fElapsedTime);
  template <bool bPages, bool bRotate>
  void AgeParticle(XS_Particle& Particle, float fElapsedTime) const;
  template <bool bPages, bool bRotate>
  void EmitParticles(int nCount);
  void StartParticle(XS_Particle& Particle) const;
  // The whole particles to emit this frame, within the budget.
  int TakeEmissionCount(float fElapsedTime);
  // The live particles (of one page in texture-list mode) drawn in batches of the buffer's size.
  template <bool bPages>
  void DrawBatches(DWORD dwPage);
  static DWORD VertexColor(const D3DXCOLOR& Color, DWORD dwObjectColor);
  void ReadDefinition(XC_TextNode* pTNode);
  void ComputeBoundingSphere();
  void ReleaseTextures();

  XS_Sphere m_BoundingSphere;
  BOOL m_bRotateParticleEnable;
  float m_fRotateAngle;  // radians per second
  D3DXVECTOR3 m_vRotateAxis;
  FillFunction m_pfnFillVertices;
  UpdateFunction m_pfnUpdateParticles;
  XC_TextureList* m_pTextureListObj;
  DWORD m_dwPageCount;
  XS_FloatRange m_TextureChangeTime;
  XC_Texture* m_pTextureObj;
  DWORD m_dwDestBlend;
  DWORD m_dwSrcBlend;
  DWORD m_dwMaxParticles;
  XS_FloatRange m_EmitRate;
  XS_FloatRange m_LifeTime;
  D3DXVECTOR3 m_vEmitPos;
  D3DXVECTOR3 m_vGravity;
  XS_VectorRange m_PosStart;
  XS_VectorRange m_PosEnd;
  BOOL m_bPosEndIsDir;
  XS_ColorRange m_ColorStart;
  XS_ColorRange m_ColorEnd;
  XS_FloatRange m_SizeStart;
  XS_FloatRange m_SizeEnd;
  float m_fEmitCarry;
  LPDIRECT3DVERTEXBUFFER9 m_pParticlesVB;
  BOOL m_bStopEmitting;
  DWORD m_dwVBCount;
  ParticlePool m_Particles;
  D3DXMATRIX m_matWorld;
  D3DXVECTOR3 m_vCurrentEmitPos;
  XS_VectorRange m_WorldPosStart;
  XS_VectorRange m_WorldPosEnd;
  BOOL m_bMoved;
  D3DXVECTOR3 m_vPrevEmitPos;
  D3DXVECTOR3 m_vMovement;
};
