/*
 * Computes, from an FVF code, the byte offset of each vertex part. Each part that is present adds
 * its size to a running offset in Direct3D's order, and the final total becomes the vertex size.
 * Parts that are absent keep the offset kNone.
 */
#include "Platform/Direct3D9/GLVertexFormat.h"

namespace {

UINT TexComponents(DWORD dwFVF, UINT nSet) {
  // Each texture set has a two-bit format field starting at bit 16. The unmatched value,
  // D3DFVF_TEXTUREFORMAT2, gives two floats.
  switch ((dwFVF >> (16 + nSet * 2)) & 3) {
    case D3DFVF_TEXTUREFORMAT1:
      return 1;
    case D3DFVF_TEXTUREFORMAT3:
      return 3;
    case D3DFVF_TEXTUREFORMAT4:
      return 4;
    default:
      return 2;
  }
}

}  // namespace

GLVertexFormat::GLVertexFormat(DWORD dwFVF) : m_dwFVF(dwFVF) {
  UINT nOffset = 0;
  switch (dwFVF & D3DFVF_POSITION_MASK) {
    case D3DFVF_XYZ:
      nOffset = 12;
      break;
    case D3DFVF_XYZRHW:
      m_bPretransformed = true;
      m_nPositionComponents = 4;
      nOffset = 16;
      break;
    case D3DFVF_XYZW:
      m_nPositionComponents = 4;
      nOffset = 16;
      break;
    case D3DFVF_XYZB1:
    case D3DFVF_XYZB2:
    case D3DFVF_XYZB3:
    case D3DFVF_XYZB4:
    case D3DFVF_XYZB5: {
      // The XYZB kinds step by 2 above XYZRHW. For example, XYZB3 minus XYZRHW is 6, which gives 3
      // betas, so position and betas take 12 + 12 = 24 bytes.
      const UINT nBetas = ((dwFVF & D3DFVF_POSITION_MASK) - D3DFVF_XYZRHW) / 2;
      // With a last-beta flag, the final beta holds packed indices instead of a weight, so one
      // fewer weight is counted.
      m_bBlendIndices = (dwFVF & (D3DFVF_LASTBETA_UBYTE4 | D3DFVF_LASTBETA_D3DCOLOR)) != 0;
      m_nBlendWeights = m_bBlendIndices ? nBetas - 1 : nBetas;
      nOffset = 12 + nBetas * 4;
      break;
    }
    default:
      // A missing or unknown position marks the format invalid, but the other parts are still laid
      // out starting from offset 0.
      m_bValid = false;
      break;
  }
  if (dwFVF & D3DFVF_NORMAL) {
    m_nNormalOffset = nOffset;
    nOffset += 12;
  }
  if (dwFVF & D3DFVF_PSIZE) {
    m_nPointSizeOffset = nOffset;
    nOffset += 4;
  }
  if (dwFVF & D3DFVF_DIFFUSE) {
    m_nDiffuseOffset = nOffset;
    nOffset += 4;
  }
  if (dwFVF & D3DFVF_SPECULAR) {
    m_nSpecularOffset = nOffset;
    nOffset += 4;
  }
  m_nTexSets = (dwFVF & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
  // A count above what the arrays hold marks the format invalid and is clamped, so the loop below
  // stays inside the arrays.
  if (m_nTexSets > kMaxTexSets) {
    m_bValid = false;
    m_nTexSets = kMaxTexSets;
  }
  for (UINT nSet = 0; nSet < m_nTexSets; ++nSet) {
    m_anTexOffsets[nSet] = nOffset;
    m_anTexComponents[nSet] = TexComponents(dwFVF, nSet);
    nOffset += m_anTexComponents[nSet] * 4;
  }
  m_nSize = nOffset;
}

UINT GLVertexFormat::VertexCount(D3DPRIMITIVETYPE Type, UINT nPrimitives) {
  switch (Type) {
    case D3DPT_POINTLIST:
      return nPrimitives;
    case D3DPT_LINELIST:
      return nPrimitives * 2;
    case D3DPT_LINESTRIP:
      // Strips share vertices. For example, 3 triangles in a strip or fan need 3 + 2 = 5 vertices.
      return nPrimitives + 1;
    case D3DPT_TRIANGLELIST:
      return nPrimitives * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
      return nPrimitives + 2;
  }
  return 0;
}
