/*
 * Finds, for each side of each triangle, a face that shares that edge by position. PointReps
 * merges vertices lying within an epsilon in every coordinate into one representative. Generate
 * keys each side by the representatives of its two ends, sorts the sides so that equal edges sit
 * together, and links the faces within each run.
 */
#include "Platform/D3DX/D3DX9MeshAdjacency.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr DWORD kNone = 0xFFFFFFFF;

// One face side. Its ends are stored low then high, so sides A-B and B-A compare equal, and
// sorting by face last keeps each run in face order.
struct Edge {
  DWORD dwLow;
  DWORD dwHigh;
  DWORD dwFace;
  DWORD dwSide;

  bool operator<(const Edge& Other) const {
    if (dwLow != Other.dwLow) return dwLow < Other.dwLow;
    if (dwHigh != Other.dwHigh) return dwHigh < Other.dwHigh;
    return dwFace < Other.dwFace;
  }
  bool SameEdge(const Edge& Other) const { return dwLow == Other.dwLow && dwHigh == Other.dwHigh; }
};

}  // namespace

std::vector<DWORD> D3DX9MeshAdjacency::PointReps(const std::vector<D3DXVECTOR3>& Positions, float fEpsilon) {
  const DWORD dwCount = static_cast<DWORD>(Positions.size());
  std::vector<DWORD> Reps(dwCount);
  std::iota(Reps.begin(), Reps.end(), 0u);
  std::vector<DWORD> ByX(Reps);
  std::stable_sort(ByX.begin(), ByX.end(), [&](DWORD a, DWORD b) { return Positions[a].x < Positions[b].x; });
  for (size_t i = 0; i < ByX.size(); ++i) {
    const D3DXVECTOR3& p = Positions[ByX[i]];
    // Because the list is sorted by x, the scan stops at the first vertex more than fEpsilon
    // further along x, leaving only y and z to test.
    for (size_t j = i + 1; j < ByX.size() && Positions[ByX[j]].x - p.x <= fEpsilon; ++j) {
      const D3DXVECTOR3& q = Positions[ByX[j]];
      if (std::fabs(q.y - p.y) > fEpsilon || std::fabs(q.z - p.z) > fEpsilon) continue;
      // e.g. v0 and v2 at (1,0,0) and v1 at (0,0,0): only the pair v0, v2 matches and both take
      // min(0, 2), giving representatives 0, 1, 0.
      const DWORD dwLow = std::min(Reps[ByX[i]], Reps[ByX[j]]);
      Reps[ByX[i]] = Reps[ByX[j]] = dwLow;
    }
  }
  // Chains of near points all end on their lowest vertex.
  for (DWORD v = 0; v < dwCount; ++v) Reps[v] = Reps[Reps[v]];
  return Reps;
}

void D3DX9MeshAdjacency::Generate(const std::vector<DWORD>& PointReps, const std::vector<DWORD>& Corners,
                                  DWORD* pAdjacency) {
  const DWORD dwFaces = static_cast<DWORD>(Corners.size() / 3);
  std::fill_n(pAdjacency, dwFaces * size_t{3}, kNone);
  std::vector<Edge> Edges;
  Edges.reserve(Corners.size());
  for (DWORD dwFace = 0; dwFace < dwFaces; ++dwFace) {
    for (DWORD dwSide = 0; dwSide < 3; ++dwSide) {
      const DWORD a = PointReps[Corners[dwFace * 3 + dwSide]];
      const DWORD b = PointReps[Corners[dwFace * 3 + (dwSide + 1) % 3]];
      // A side whose two ends share a representative has collapsed to a point and joins no edge.
      if (a != b) Edges.push_back(Edge{std::min(a, b), std::max(a, b), dwFace, dwSide});
    }
  }
  std::sort(Edges.begin(), Edges.end());
  // Each face of a run of one edge takes the first other face of the run.
  for (size_t nStart = 0; nStart < Edges.size();) {
    size_t nEnd = nStart + 1;
    while (nEnd < Edges.size() && Edges[nEnd].SameEdge(Edges[nStart])) ++nEnd;
    // e.g. for a run of faces 2, 5 and 7, face 2 takes 5, and faces 5 and 7 take 2.
    for (size_t i = nStart; i < nEnd; ++i) {
      for (size_t j = nStart; j < nEnd; ++j) {
        if (Edges[j].dwFace == Edges[i].dwFace) continue;
        pAdjacency[Edges[i].dwFace * size_t{3} + Edges[i].dwSide] = Edges[j].dwFace;
        break;
      }
    }
    nStart = nEnd;
  }
}
