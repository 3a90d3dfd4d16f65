// What an X file holds for D3DX, checked: frames with their matrices and meshes, meshes with
// triangulated faces, normals, texture coordinates, colours, materials and skin weights, and the
// animation sets with their keys.  Every index is known to be in range.
#pragma once

#include <string>
#include <vector>

#include "Platform/D3DX/D3DX9Mesh.h"
#include "Platform/D3DX/D3DX9MeshXFileParser.h"

struct XFileMaterial {
  D3DMATERIAL9 Material{};
  bool bHasTexture = false;
  std::string strTexture;
};

struct XFileSkinWeights {
  std::string strBone;
  std::vector<DWORD> Vertices;
  std::vector<float> Weights;
  D3DXMATRIX Offset;
};

struct XFileMesh {
  bool bNamed = false;
  std::string strName;
  std::vector<D3DXVECTOR3> Positions;
  // Three vertex indices per triangle; polygons are split as fans.
  std::vector<DWORD> Triangles;
  // The material of each triangle (0 when the file gives no material list).
  std::vector<DWORD> TriangleMaterials;
  // Empty, or three indices into Normals per triangle.
  std::vector<D3DXVECTOR3> Normals;
  std::vector<DWORD> TriangleNormals;
  // Empty, or one per vertex.
  std::vector<D3DXVECTOR2> TexCoords;
  std::vector<D3DCOLOR> Colours;
  std::vector<XFileMaterial> Materials;
  std::vector<XFileSkinWeights> Skin;
};

struct XFileFrame {
  bool bNamed = false;
  std::string strName;
  D3DXMATRIX Matrix;
  std::vector<XFileMesh> Meshes;
  std::vector<XFileFrame> Children;
};

template <class Type>
struct XFileKey {
  double dTicks;
  Type Value;
};

struct XFileAnimation {
  std::string strFrame;
  std::vector<XFileKey<D3DXVECTOR3>> Scales;
  std::vector<XFileKey<D3DXQUATERNION>> Rotations;
  std::vector<XFileKey<D3DXVECTOR3>> Translations;
};

struct XFileAnimationSet {
  std::string strName;
  std::vector<XFileAnimation> Animations;
};

struct XFileContent {
  // Top-level frames, and top-level meshes each in an unnamed frame of its own.
  std::vector<XFileFrame> Frames;
  std::vector<XFileAnimationSet> AnimationSets;
  // 4800 unless the file says otherwise.
  double dTicksPerSecond = 4800.0;
};

class D3DX9MeshXFileContent {
public:
  // S_OK, or D3DXERR_INVALIDDATA when an object lacks members or an index or count is out of
  // range; a line of debugger output names the fault.
  static HRESULT Read(const std::vector<XFileObject>& Objects, XFileContent& Content);
};
