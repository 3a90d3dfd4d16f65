// D3DX meshes, frame hierarchies and skin information, as far as the program uses them: meshes
// and their hierarchies loaded from X files (text or binary) through an allocation hierarchy of
// the caller, attribute tables, normals, skin information converted to indexed blended meshes,
// frames found by name, bounding spheres and the destruction of a hierarchy.
#pragma once

#include "Platform/Direct3D9/D3D9.h"
#include "Platform/D3DX/D3DX9Buffer.h"
#include "Platform/D3DX/D3DX9Math.h"

typedef D3DXMATRIX* LPD3DXMATRIX;
typedef D3DXVECTOR3* LPD3DXVECTOR3;

class ID3DXMesh;
class ID3DXSkinInfo;
class ID3DXAnimationController;
typedef ID3DXMesh* LPD3DXMESH;
typedef ID3DXSkinInfo* LPD3DXSKININFO;
typedef ID3DXAnimationController* LPD3DXANIMATIONCONTROLLER;

// Progressive and patch meshes are never made by the layer; they exist as types only.
class ID3DXPMesh : public IUnknown {};
class ID3DXPatchMesh : public IUnknown {};

// ---- Mesh options ----
#define D3DXMESH_32BIT 0x001
#define D3DXMESH_DONOTCLIP 0x002
#define D3DXMESH_POINTS 0x004
#define D3DXMESH_RTPATCHES 0x008
#define D3DXMESH_NPATCHES 0x4000
#define D3DXMESH_VB_SYSTEMMEM 0x010
#define D3DXMESH_VB_MANAGED 0x020
#define D3DXMESH_VB_WRITEONLY 0x040
#define D3DXMESH_VB_DYNAMIC 0x080
#define D3DXMESH_VB_SOFTWAREPROCESSING 0x8000
#define D3DXMESH_IB_SYSTEMMEM 0x100
#define D3DXMESH_IB_MANAGED 0x200
#define D3DXMESH_IB_WRITEONLY 0x400
#define D3DXMESH_IB_DYNAMIC 0x800
#define D3DXMESH_IB_SOFTWAREPROCESSING 0x10000
#define D3DXMESH_VB_SHARE 0x1000
#define D3DXMESH_USEHWONLY 0x2000
#define D3DXMESH_SYSTEMMEM 0x110
#define D3DXMESH_MANAGED 0x220
#define D3DXMESH_WRITEONLY 0x440
#define D3DXMESH_DYNAMIC 0x880
#define D3DXMESH_SOFTWAREPROCESSING 0x18000

// ---- Optimisation flags (accepted; the face order inside a subset is kept) ----
#define D3DXMESHOPT_DEVICEINDEPENDENT 0x00400000
#define D3DXMESHOPT_COMPACT 0x01000000
#define D3DXMESHOPT_ATTRSORT 0x02000000
#define D3DXMESHOPT_VERTEXCACHE 0x04000000
#define D3DXMESHOPT_STRIPREORDER 0x08000000
#define D3DXMESHOPT_IGNOREVERTS 0x10000000
#define D3DXMESHOPT_DONOTSPLIT 0x20000000

// ---- Errors of the X-file reader and of mesh data ----
#define D3DXFERR_BADOBJECT MAKE_D3DHRESULT(900)
#define D3DXFERR_BADVALUE MAKE_D3DHRESULT(901)
#define D3DXFERR_BADTYPE MAKE_D3DHRESULT(902)
#define D3DXFERR_NOTFOUND MAKE_D3DHRESULT(903)
#define D3DXFERR_BADFILETYPE MAKE_D3DHRESULT(908)
#define D3DXFERR_BADFILEVERSION MAKE_D3DHRESULT(909)
#define D3DXFERR_BADFILEFLOATSIZE MAKE_D3DHRESULT(910)
#define D3DXFERR_BADFILE MAKE_D3DHRESULT(911)
#define D3DXFERR_PARSEERROR MAKE_D3DHRESULT(912)
#ifndef D3DXERR_INVALIDDATA
#define D3DXERR_INVALIDDATA MAKE_D3DHRESULT(2905)
#endif
#define D3DXERR_INVALIDMESH MAKE_D3DHRESULT(2901)
#define D3DXERR_SKINNINGNOTSUPPORTED MAKE_D3DHRESULT(2903)

// ---- Structures ----
enum D3DXMESHDATATYPE : DWORD {
  D3DXMESHTYPE_MESH = 1,
  D3DXMESHTYPE_PMESH = 2,
  D3DXMESHTYPE_PATCHMESH = 3,
};

struct D3DXMESHDATA {
  D3DXMESHDATATYPE Type;
  union {
    ID3DXMesh* pMesh;
    ID3DXPMesh* pPMesh;
    ID3DXPatchMesh* pPatchMesh;
  };
};

struct D3DXMATERIAL {
  D3DMATERIAL9 MatD3D;
  LPSTR pTextureFilename;
};
typedef D3DXMATERIAL* LPD3DXMATERIAL;

enum D3DXEFFECTDEFAULTTYPE : DWORD {
  D3DXEDT_STRING = 1,
  D3DXEDT_FLOATS = 2,
  D3DXEDT_DWORD = 3,
};

struct D3DXEFFECTDEFAULT {
  LPSTR pParamName;
  D3DXEFFECTDEFAULTTYPE Type;
  DWORD NumBytes;
  LPVOID pValue;
};

// The layer never reads effect instances from files: the pointer handed to the allocator is null.
struct D3DXEFFECTINSTANCE {
  LPSTR pEffectFilename;
  DWORD NumDefaults;
  D3DXEFFECTDEFAULT* pDefaults;
};
typedef D3DXEFFECTINSTANCE* LPD3DXEFFECTINSTANCE;

// One subset: faces FaceStart.. of attribute AttribId, using vertices VertexStart.. .
struct D3DXATTRIBUTERANGE {
  DWORD AttribId;
  DWORD FaceStart;
  DWORD FaceCount;
  DWORD VertexStart;
  DWORD VertexCount;
};

// One subset of an indexed blended mesh: the attribute of its faces and its matrix palette
// (BoneId[k] is the bone of palette entry k, UINT_MAX when unused).
struct D3DXBONECOMBINATION {
  DWORD AttribId;
  DWORD FaceStart;
  DWORD FaceCount;
  DWORD VertexStart;
  DWORD VertexCount;
  DWORD* BoneId;
};
typedef D3DXBONECOMBINATION* LPD3DXBONECOMBINATION;

struct D3DXMESHCONTAINER {
  LPSTR Name;
  D3DXMESHDATA MeshData;
  LPD3DXMATERIAL pMaterials;
  LPD3DXEFFECTINSTANCE pEffects;
  DWORD NumMaterials;
  DWORD* pAdjacency;
  LPD3DXSKININFO pSkinInfo;
  D3DXMESHCONTAINER* pNextMeshContainer;
};
typedef D3DXMESHCONTAINER* LPD3DXMESHCONTAINER;

struct D3DXFRAME {
  LPSTR Name;
  D3DXMATRIX TransformationMatrix;
  LPD3DXMESHCONTAINER pMeshContainer;
  D3DXFRAME* pFrameSibling;
  D3DXFRAME* pFrameFirstChild;
};
typedef D3DXFRAME* LPD3DXFRAME;

// ---- Interfaces ----

// Implemented by the caller: makes and frees the frames and mesh containers of a hierarchy.
class ID3DXAllocateHierarchy {
public:
  virtual HRESULT CreateFrame(LPCSTR Name, LPD3DXFRAME* ppNewFrame) = 0;
  virtual HRESULT CreateMeshContainer(LPCSTR Name, const D3DXMESHDATA* pMeshData, const D3DXMATERIAL* pMaterials,
                                      const D3DXEFFECTINSTANCE* pEffectInstances, DWORD NumMaterials,
                                      const DWORD* pAdjacency, LPD3DXSKININFO pSkinInfo,
                                      LPD3DXMESHCONTAINER* ppNewMeshContainer) = 0;
  virtual HRESULT DestroyFrame(LPD3DXFRAME pFrameToFree) = 0;
  virtual HRESULT DestroyMeshContainer(LPD3DXMESHCONTAINER pMeshContainerToFree) = 0;

protected:
  ~ID3DXAllocateHierarchy() = default;
};
typedef ID3DXAllocateHierarchy* LPD3DXALLOCATEHIERARCHY;

// Custom data objects of X files are not handed out: the layer takes only a null loader.
class ID3DXLoadUserData;
typedef ID3DXLoadUserData* LPD3DXLOADUSERDATA;

class ID3DXBaseMesh : public IUnknown {
public:
  // Draws the faces of the attribute table's range of AttribId (or, without a table, every face
  // of that attribute) with the vertex format of the mesh.
  virtual HRESULT DrawSubset(DWORD AttribId) = 0;
  virtual DWORD GetNumFaces() = 0;
  virtual DWORD GetNumVertices() = 0;
  virtual DWORD GetFVF() = 0;
  virtual DWORD GetNumBytesPerVertex() = 0;
  virtual DWORD GetOptions() = 0;
  virtual HRESULT GetDevice(LPDIRECT3DDEVICE9* ppDevice) = 0;
  // The vertices converted to FVF (components it lacks are zero; a normal, colour or texture
  // coordinate of the source that FVF has is copied); indices, attributes and table are kept.
  virtual HRESULT CloneMeshFVF(DWORD Options, DWORD FVF, LPDIRECT3DDEVICE9 pD3DDevice, LPD3DXMESH* ppCloneMesh) = 0;
  virtual HRESULT GetVertexBuffer(LPDIRECT3DVERTEXBUFFER9* ppVB) = 0;
  virtual HRESULT GetIndexBuffer(LPDIRECT3DINDEXBUFFER9* ppIB) = 0;
  virtual HRESULT LockVertexBuffer(DWORD Flags, LPVOID* ppData) = 0;
  virtual HRESULT UnlockVertexBuffer() = 0;
  virtual HRESULT LockIndexBuffer(DWORD Flags, LPVOID* ppData) = 0;
  virtual HRESULT UnlockIndexBuffer() = 0;
  // With a null table: the number of ranges only.
  virtual HRESULT GetAttributeTable(D3DXATTRIBUTERANGE* pAttribTable, DWORD* pAttribTableSize) = 0;
  // Three entries per face: the face across edge (0,1), (1,2) and (2,0), UINT_MAX for none.
  // Vertices closer than Epsilon in every coordinate count as one.
  virtual HRESULT GenerateAdjacency(FLOAT Epsilon, DWORD* pAdjacency) = 0;
};

class ID3DXMesh : public ID3DXBaseMesh {
public:
  virtual HRESULT LockAttributeBuffer(DWORD Flags, DWORD** ppData) = 0;
  virtual HRESULT UnlockAttributeBuffer() = 0;
  // Also gives the faces of each range the range's attribute.
  virtual HRESULT SetAttributeTable(const D3DXATTRIBUTERANGE* pAttribTable, DWORD cAttribTableSize) = 0;
};

class ID3DXSkinInfo : public IUnknown {
public:
  virtual HRESULT SetBoneInfluence(DWORD Bone, DWORD NumInfluences, const DWORD* pVertices,
                                   const FLOAT* pWeights) = 0;
  virtual DWORD GetNumBoneInfluences(DWORD Bone) = 0;
  virtual HRESULT GetBoneInfluence(DWORD Bone, DWORD* pVertices, FLOAT* pWeights) = 0;
  virtual HRESULT GetMaxVertexInfluences(DWORD* pMaxVertexInfluences) = 0;
  virtual DWORD GetNumBones() = 0;
  // The largest number of bones that the three vertices of one face are influenced by.
  virtual HRESULT GetMaxFaceInfluences(LPDIRECT3DINDEXBUFFER9 pIB, DWORD NumFaces,
                                       DWORD* pMaxFaceInfluences) = 0;
  virtual HRESULT SetBoneName(DWORD Bone, LPCSTR pName) = 0;
  virtual LPCSTR GetBoneName(DWORD Bone) = 0;
  virtual HRESULT SetBoneOffsetMatrix(DWORD Bone, const D3DXMATRIX* pBoneTransform) = 0;
  virtual LPD3DXMATRIX GetBoneOffsetMatrix(DWORD Bone) = 0;
  virtual DWORD GetFVF() = 0;
  virtual HRESULT SetFVF(DWORD FVF) = 0;
  // Faces grouped by attribute into subsets of at most paletteSize bones; each vertex carries
  // up to four influences as weights and palette indices (D3DFVF_XYZBn | D3DFVF_LASTBETA_UBYTE4).
  // Subset i of the new mesh is bone combination i.  The optional outputs: adjacency of the new
  // faces, the old face of each new face, and a buffer with the old vertex of each new vertex.
  virtual HRESULT ConvertToIndexedBlendedMesh(LPD3DXMESH pMesh, DWORD Options, DWORD paletteSize,
                                              const DWORD* pAdjacencyIn, LPDWORD pAdjacencyOut,
                                              DWORD* pFaceRemap, LPD3DXBUFFER* ppVertexRemap,
                                              DWORD* pMaxVertexInfl, DWORD* pNumBoneCombinations,
                                              LPD3DXBUFFER* ppBoneCombinationTable, LPD3DXMESH* ppMesh) = 0;
};

// ---- Functions ----

// Reads the X file in memory: the frames (a file with several top-level objects gets an unnamed
// root frame above them), the meshes of each frame with materials, adjacency and skin
// information, and an animation controller when the file has animation sets (else null).
HRESULT D3DXLoadMeshHierarchyFromXInMemory(LPCVOID Memory, DWORD SizeOfMemory, DWORD MeshOptions,
                                           LPDIRECT3DDEVICE9 pDevice, LPD3DXALLOCATEHIERARCHY pAlloc,
                                           LPD3DXLOADUSERDATA pUserDataLoader, LPD3DXFRAME* ppFrameHierarchy,
                                           LPD3DXANIMATIONCONTROLLER* ppAnimController);
// Frees the frame, its siblings and children and their mesh containers through pAlloc.
HRESULT D3DXFrameDestroy(LPD3DXFRAME pFrameRoot, LPD3DXALLOCATEHIERARCHY pAlloc);
// Depth first: the frame, its children, then its siblings; null when no frame has the name.
LPD3DXFRAME D3DXFrameFind(const D3DXFRAME* pFrameRoot, LPCSTR Name);
// The spheres of the meshes (centroid and farthest vertex) placed by the frames' matrices from
// the root down; the centre is the mean of their centres and the radius reaches every sphere.
HRESULT D3DXFrameCalculateBoundingSphere(const D3DXFRAME* pFrameRoot, LPD3DXVECTOR3 pObjectCenter,
                                         FLOAT* pObjectRadius);
// The centroid of the positions and the distance to the farthest one.
HRESULT D3DXComputeBoundingSphere(const D3DXVECTOR3* pFirstPosition, DWORD NumVertices, DWORD dwStride,
                                  D3DXVECTOR3* pCenter, FLOAT* pRadius);
// Vertex normals as the angle-weighted mean of the normals of the faces around each vertex;
// with adjacency, vertices at one position share their normal.
HRESULT D3DXComputeNormals(LPD3DXMESH pMesh, const DWORD* pAdjacency);
// A mesh of NumFaces faces and NumVertices vertices of format FVF, contents zero.
HRESULT D3DXCreateMeshFVF(DWORD NumFaces, DWORD NumVertices, DWORD Options, DWORD FVF,
                          LPDIRECT3DDEVICE9 pD3DDevice, LPD3DXMESH* ppMesh);
// Skin information for NumVertices vertices of format FVF and NumBones bones without influences.
HRESULT D3DXCreateSkinInfoFVF(DWORD NumVertices, DWORD FVF, DWORD NumBones, LPD3DXSKININFO* ppSkinInfo);
// The size of one vertex of the format.
UINT D3DXGetFVFVertexSize(DWORD FVF);
