// Face adjacency of triangle lists through point representatives: vertices at one position
// (within an epsilon) stand for one point, so faces that share a position-wise edge are
// neighbours even where the vertices were split for normals or texture coordinates.
#pragma once

#include <vector>

#include "Platform/D3DX/D3DX9Math.h"

class D3DX9MeshAdjacency {
public:
  // For each vertex the lowest-numbered vertex whose position is within fEpsilon in x, y and z.
  static std::vector<DWORD> PointReps(const std::vector<D3DXVECTOR3>& Positions, float fEpsilon);
  // Three entries per face (Corners holds three vertices per face): the neighbour across the
  // edges from corner 0 to 1, 1 to 2 and 2 to 0, UINT_MAX where there is none.
  static void Generate(const std::vector<DWORD>& PointReps, const std::vector<DWORD>& Corners, DWORD* pAdjacency);
};
