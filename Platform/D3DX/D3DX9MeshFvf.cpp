/*
 * Decodes an FVF code into the byte offset of each component, in Direct3D's order: position with
 * betas, then normal, point size, diffuse, specular, and each texture set sized by its
 * TEXCOORDSIZE bits. D3DXGetFVFVertexSize returns that layout's stride, which is 0 for a rejected
 * code.
 */
#include "Platform/D3DX/D3DX9MeshFvf.h"

#include "Platform/D3DX/D3DX9Mesh.h"

namespace {

constexpr DWORD kKnownBits = D3DFVF_POSITION_MASK | D3DFVF_NORMAL | D3DFVF_PSIZE | D3DFVF_DIFFUSE | D3DFVF_SPECULAR |
                             D3DFVF_TEXCOUNT_MASK | D3DFVF_LASTBETA_UBYTE4 | D3DFVF_LASTBETA_D3DCOLOR | 0xFFFF0000u;

// Bytes of texture coordinate set i by its D3DFVF_TEXCOORDSIZEn bits.
UINT TexCoordBytes(DWORD dwFVF, UINT i) {
  // Each set has two bits starting at bit 16. A value of 0 (two floats) falls to the default of 8
  // bytes.
  switch ((dwFVF >> (16 + 2 * i)) & 3) {
    case D3DFVF_TEXTUREFORMAT1:
      return 4;
    case D3DFVF_TEXTUREFORMAT3:
      return 12;
    case D3DFVF_TEXTUREFORMAT4:
      return 16;
    default:
      return 8;
  }
}

}  // namespace

D3DX9MeshFvf::D3DX9MeshFvf(DWORD dwFVF) {
  const DWORD dwPosition = dwFVF & D3DFVF_POSITION_MASK;
  nTexCount = (dwFVF & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
  // A rejected code returns with bValid false and nStride 0.
  if ((dwFVF & ~kKnownBits) != 0 || nTexCount > 8) return;
  if (dwPosition == D3DFVF_XYZ) {
    nPositionBytes = 12;
  } else if (dwPosition == D3DFVF_XYZRHW || dwPosition == D3DFVF_XYZW) {
    nPositionBytes = 16;
  } else if (dwPosition >= D3DFVF_XYZB1 && dwPosition <= D3DFVF_XYZB5) {
    // For example, XYZB3 gives (0x00A - 0x004) / 2 = 3 betas and a 24-byte position.
    nBetas = (dwPosition - D3DFVF_XYZRHW) / 2;
    nPositionBytes = 12 + 4 * nBetas;
  } else {
    return;
  }
  UINT nOffset = nPositionBytes;
  auto Place = [&nOffset](int& nField, DWORD dwBit, DWORD dwFVFBits, UINT nBytes) {
    if (!(dwFVFBits & dwBit)) return;
    nField = static_cast<int>(nOffset);
    nOffset += nBytes;
  };
  Place(nNormal, D3DFVF_NORMAL, dwFVF, 12);
  Place(nPointSize, D3DFVF_PSIZE, dwFVF, 4);
  Place(nDiffuse, D3DFVF_DIFFUSE, dwFVF, 4);
  Place(nSpecular, D3DFVF_SPECULAR, dwFVF, 4);
  for (UINT i = 0; i < nTexCount; ++i) {
    TexOffsets[i] = static_cast<int>(nOffset);
    TexBytes[i] = TexCoordBytes(dwFVF, i);
    nOffset += TexBytes[i];
  }
  // For example, XYZ|NORMAL|TEX1 gives 12 + 12 + 8 = 32 bytes.
  nStride = nOffset;
  bValid = true;
}

UINT D3DXGetFVFVertexSize(DWORD FVF) { return D3DX9MeshFvf(FVF).nStride; }
