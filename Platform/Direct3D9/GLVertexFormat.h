// Where the parts of a vertex of a flexible vertex format lie, as Direct3D 9 packs them: position,
// blend weights, normal, point size, diffuse, specular, then the texture-coordinate sets.
#pragma once

#include "Platform/Direct3D9/D3D9Types.h"

class GLVertexFormat {
public:
  static constexpr UINT kMaxTexSets = 8;

  explicit GLVertexFormat(DWORD dwFVF);

  DWORD FVF() const { return m_dwFVF; }
  // False for a format the pipeline cannot draw (no position, or a position kind it lacks).
  bool IsValid() const { return m_bValid; }
  bool IsPretransformed() const { return m_bPretransformed; }
  UINT Size() const { return m_nSize; }

  // Blend weights (floats) after the position; the last is a packed index when HasBlendIndices.
  UINT BlendWeightCount() const { return m_nBlendWeights; }
  bool HasBlendIndices() const { return m_bBlendIndices; }
  UINT BlendOffset() const { return m_nBlendOffset; }

  bool HasNormal() const { return m_nNormalOffset != kNone; }
  bool HasPointSize() const { return m_nPointSizeOffset != kNone; }
  bool HasDiffuse() const { return m_nDiffuseOffset != kNone; }
  bool HasSpecular() const { return m_nSpecularOffset != kNone; }
  UINT PositionComponents() const { return m_nPositionComponents; }
  UINT NormalOffset() const { return m_nNormalOffset; }
  UINT PointSizeOffset() const { return m_nPointSizeOffset; }
  UINT DiffuseOffset() const { return m_nDiffuseOffset; }
  UINT SpecularOffset() const { return m_nSpecularOffset; }
  UINT TexSetCount() const { return m_nTexSets; }
  UINT TexSetOffset(UINT nSet) const { return m_anTexOffsets[nSet]; }
  UINT TexSetComponents(UINT nSet) const { return m_anTexComponents[nSet]; }

  // Vertices drawn for that many primitives of the type; 0 for an unknown type.
  static UINT VertexCount(D3DPRIMITIVETYPE Type, UINT nPrimitives);

private:
  static constexpr UINT kNone = 0xFFFFFFFF;

  DWORD m_dwFVF;
  bool m_bValid = true;
  bool m_bPretransformed = false;
  UINT m_nPositionComponents = 3;
  UINT m_nBlendWeights = 0;
  bool m_bBlendIndices = false;
  UINT m_nBlendOffset = 12;
  UINT m_nNormalOffset = kNone;
  UINT m_nPointSizeOffset = kNone;
  UINT m_nDiffuseOffset = kNone;
  UINT m_nSpecularOffset = kNone;
  UINT m_nTexSets = 0;
  UINT m_anTexOffsets[kMaxTexSets]{};
  UINT m_anTexComponents[kMaxTexSets]{};
  UINT m_nSize = 0;
};
