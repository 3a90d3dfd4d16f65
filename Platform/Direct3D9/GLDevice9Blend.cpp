// Vertex blending on the processor: each vertex is moved by its weighted world matrices
// (WORLDMATRIX(n), chosen by the vertex's indices when indexed blending is on), and the blended
// vertices are drawn with an identity world.
#include <cstring>
#include <vector>

#include "Platform/Direct3D9/GLDevice9.h"
#include "Platform/Direct3D9/GLFixedFunction.h"
#include "Platform/Direct3D9/GLVertexFormat.h"

namespace {

// How one draw blends its vertices. nWeights weights are read from each vertex; the matrix after
// them gets 1 minus their sum.
struct BlendSetup {
  UINT nWeights;  // weights read from the vertex; one more matrix takes the rest
  bool bIndexed;
  bool bColorIndices;  // indices packed as a D3DCOLOR (z, y, x, w)
};

// Adds fWeight times each element of m into Sum, so several calls build a weighted sum of
// matrices.
void AddScaled(const D3DMATRIX& m, float fWeight, D3DMATRIX& Sum) {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) Sum.m[i][j] += m.m[i][j] * fWeight;
  }
}

// Builds the world matrix for one vertex. Weights are read at BlendOffset. Packed indices sit
// after all of the format's weights, not only the ones in use. Without indexed blending, matrix i
// is WORLDMATRIX(i). Example: one weight of 0.25 with no indices gives 0.25 * WORLDMATRIX(0) +
// 0.75 * WORLDMATRIX(1).
D3DMATRIX BlendedWorld(const BYTE* pVertex, const GLVertexFormat& Format, const BlendSetup& Setup,
                       const D3DMATRIX* pTransforms) {
  float afWeights[4] = {};
  std::memcpy(afWeights, pVertex + Format.BlendOffset(), Setup.nWeights * sizeof(float));
  BYTE abIndices[4] = {0, 1, 2, 3};
  if (Setup.bIndexed) {
    const BYTE* pPacked = pVertex + Format.BlendOffset() + Format.BlendWeightCount() * sizeof(float);
    // A D3DCOLOR is stored as B, G, R, A bytes, so the first index comes from byte 2 and the third
    // from byte 0.
    if (Setup.bColorIndices) {
      abIndices[0] = pPacked[2];
      abIndices[1] = pPacked[1];
      abIndices[2] = pPacked[0];
      abIndices[3] = pPacked[3];
    } else {
      std::memcpy(abIndices, pPacked, 4);
    }
  }
  D3DMATRIX Sum{};
  float fRest = 1.0f;
  for (UINT i = 0; i < Setup.nWeights; ++i) {
    AddScaled(pTransforms[D3DTS_WORLDMATRIX(abIndices[i])], afWeights[i], Sum);
    fRest -= afWeights[i];
  }
  // The last matrix gets whatever weight is left over. With zero weights, fRest stays 1 and the
  // vertex uses matrix abIndices[0] alone.
  AddScaled(pTransforms[D3DTS_WORLDMATRIX(abIndices[Setup.nWeights])], fRest, Sum);
  return Sum;
}

// Multiplies a row vector by m, as Direct3D does, and keeps x, y and z only. fW = 1 adds the
// translation row (positions); fW = 0 leaves it out (normals).
void Transform(const float* pIn, const D3DMATRIX& m, float fW, float* pOut) {
  for (int j = 0; j < 3; ++j) pOut[j] = pIn[0] * m.m[0][j] + pIn[1] * m.m[1][j] + pIn[2] * m.m[2][j] + fW * m.m[3][j];
}

}  // namespace

HRESULT GLDevice9::DrawBlended(D3DPRIMITIVETYPE Type, const GLVertexFormat& Format, const BYTE* pVertices,
                               UINT nStride, UINT nVertices, const void* pIndices, D3DFORMAT IndexFormat,
                               UINT nIndices) {
  const DWORD dwBlend = m_State.RenderStates[D3DRS_VERTEXBLEND];
  // D3DVBF_0WEIGHTS becomes zero weights read, so the single remaining matrix takes weight 1; the
  // other values used here are the number of weights to read. The count is capped at what the
  // vertex format holds, so a state asking for 3 weights on a 2-weight format reads 2.
  BlendSetup Setup{dwBlend == D3DVBF_0WEIGHTS ? 0u : dwBlend, false, false};
  if (Setup.nWeights > Format.BlendWeightCount()) Setup.nWeights = Format.BlendWeightCount();
  Setup.bIndexed = m_State.RenderStates[D3DRS_INDEXEDVERTEXBLENDENABLE] && Format.HasBlendIndices();
  Setup.bColorIndices = (Format.FVF() & D3DFVF_LASTBETA_D3DCOLOR) != 0;

  // The same vertex without its blend data: position, then everything after the weights.
  const DWORD dwPlainFVF = (Format.FVF() & ~(D3DFVF_POSITION_MASK | D3DFVF_LASTBETA_UBYTE4 | D3DFVF_LASTBETA_D3DCOLOR)) |
                           D3DFVF_XYZ;
  const GLVertexFormat Plain(dwPlainFVF);
  // Bytes after the position, weights and packed indices (the four index bytes count as one more
  // float). Example: XYZ, 2 weights and a normal is 12 + 8 + 12 = 32 bytes with BlendOffset 12, so
  // the tail is 32 - 12 - 8 = 12 bytes.
  const UINT nTail = Format.Size() - Format.BlendOffset() - (Format.BlendWeightCount() + (Format.HasBlendIndices() ? 1 : 0)) * 4;
  std::vector<BYTE> Blended(static_cast<size_t>(nVertices) * Plain.Size());
  for (UINT v = 0; v < nVertices; ++v) {
    const BYTE* pIn = pVertices + static_cast<size_t>(v) * nStride;
    BYTE* pOut = Blended.data() + static_cast<size_t>(v) * Plain.Size();
    // The tail goes right after the 12-byte plain position, which is where the plain format
    // expects it. The normal, if present, is therefore already in pOut and is transformed in place
    // below.
    std::memcpy(pOut + 12, pIn + Format.Size() - nTail, nTail);
    const D3DMATRIX World = BlendedWorld(pIn, Format, Setup, m_State.Transforms);
    float afIn[3];
    float afOut[3];
    std::memcpy(afIn, pIn, sizeof(afIn));
    Transform(afIn, World, 1.0f, afOut);
    std::memcpy(pOut, afOut, sizeof(afOut));
    if (Plain.HasNormal()) {
      std::memcpy(afIn, pOut + Plain.NormalOffset(), sizeof(afIn));
      Transform(afIn, World, 0.0f, afOut);
      std::memcpy(pOut + Plain.NormalOffset(), afOut, sizeof(afOut));
    }
  }

  // The world matrix and FVF are swapped for identity and the plain format only for this draw,
  // then put back. TransformChanged runs both times so the fixed-function pipeline sees each
  // change.
  const D3DMATRIX SavedWorld = m_State.Transforms[D3DTS_WORLD];
  const DWORD dwSavedFVF = m_State.FVF;
  D3DMATRIX Identity{};
  Identity._11 = Identity._22 = Identity._33 = Identity._44 = 1.0f;
  m_State.Transforms[D3DTS_WORLD] = Identity;
  m_State.FVF = dwPlainFVF;
  TransformChanged(D3DTS_WORLD);
  // The plain format has no blend data, so NeedsBlending is false here and DrawFromMemory draws
  // instead of coming back. The blended copy starts at vertex 0.
  const HRESULT hr = DrawFromMemory(Type, nVertices, Blended.data(), Plain.Size(), pIndices, IndexFormat, nIndices, 0);
  m_State.Transforms[D3DTS_WORLD] = SavedWorld;
  m_State.FVF = dwSavedFVF;
  TransformChanged(D3DTS_WORLD);
  return hr;
}
