/*
 * Turns an already parsed tree of X file objects, each with a type, name, numbers, strings and
 * children, into XFileContent: frames with their matrices and meshes, meshes with positions,
 * triangles, normals, texture coordinates, colours, materials and skin weights, and animation sets
 * with their keys. ContentReader first collects the named top-level materials as a library for
 * references, then reads each top-level object. Each reader takes the object's numbers in member
 * order through a NumberCursor. Polygons are split into triangle fans, and m_FaceCorners keeps the
 * corner counts of the current mesh's own faces so that normals and material lists can be matched
 * to them. A failure stores a message and returns false all the way up, and Read then empties the
 * content.
 */
#include "Platform/D3DX/D3DX9MeshXFileContent.h"

#include <strings.h>

#include "Platform/Win32/Win32Error.h"

namespace {

// Type names are compared without regard to case, so "mesh" matches "Mesh".
bool IsType(const XFileObject& Object, const char* szType) { return strcasecmp(Object.Type.c_str(), szType) == 0; }

// Reads an object's numbers in member order; every read checks that enough numbers are left.
class NumberCursor {
public:
  // Only a reference to the numbers is held, so the cursor must not outlive the object.
  explicit NumberCursor(const XFileObject& Object) : m_Numbers(Object.Numbers) {}

  bool Float(float& fValue) {
    // At the end it returns false without moving on.
    if (m_nPos >= m_Numbers.size()) return false;
    fValue = static_cast<float>(m_Numbers[m_nPos++]);
    return true;
  }
  bool Dword(DWORD& dwValue) {
    if (m_nPos >= m_Numbers.size()) return false;
    const double dValue = m_Numbers[m_nPos++];
    // Rejects negative, too large, fractional and NaN values, since every comparison with NaN is
    // false. Example: 2.5 casts to 2, and 2.0 != 2.5, so it fails. The number is used up even when
    // it is rejected.
    if (!(dValue >= 0.0 && dValue <= 4294967295.0) || dValue != static_cast<double>(static_cast<DWORD>(dValue))) {
      return false;
    }
    dwValue = static_cast<DWORD>(dValue);
    return true;
  }
  // A count of items of nNumbersEach numbers that are all still there.
  bool Count(DWORD& dwCount, size_t nNumbersEach) {
    // Checks that the numbers left cover every item, which bounds every resize that follows.
    // Example: 10 numbers left and a count of 4 items of 3 needs 12, so it fails. Dword never
    // moves past the end, so the subtraction cannot wrap.
    return Dword(dwCount) && static_cast<size_t>(dwCount) * nNumbersEach <= m_Numbers.size() - m_nPos;
  }
  bool Index(DWORD& dwIndex, size_t nLimit) { return Dword(dwIndex) && dwIndex < nLimit; }
  bool Vector(D3DXVECTOR3& v) { return Float(v.x) && Float(v.y) && Float(v.z); }
  bool Matrix(D3DXMATRIX& m) {
    for (int i = 0; i < 16; ++i) {
      // Fills the matrix row by row. Example: i = 5 goes to m[1][1], that is _22.
      if (!Float(m.m[i / 4][i % 4])) return false;
    }
    return true;
  }

private:
  const std::vector<double>& m_Numbers;
  size_t m_nPos = 0;
};

class ContentReader {
public:
  explicit ContentReader(XFileContent& Content) : m_Content(Content) {}

  bool Read(const std::vector<XFileObject>& Objects) {
    for (const XFileObject& Object : Objects) {
      // The library is gathered before anything is read, so a mesh may refer to a named material
      // that appears later in the file.
      if (IsType(Object, "Material") && !Object.Name.empty()) m_pLibrary.push_back(&Object);
    }
    for (const XFileObject& Object : Objects) {
      if (!ReadTopLevel(Object)) return false;
    }
    return true;
  }

  const std::string& Fault() const { return m_strFault; }

private:
  bool Fail(const std::string& strFault) {
    // Only the last message is kept. Callers that add context overwrite it with a prefixed copy.
    m_strFault = strFault;
    return false;
  }

  bool ReadTopLevel(const XFileObject& Object) {
    if (IsType(Object, "Frame")) {
      m_Content.Frames.emplace_back();
      return ReadFrame(Object, m_Content.Frames.back());
    }
    if (IsType(Object, "Mesh")) {
      // A mesh outside any frame gets its own frame with an identity matrix.
      m_Content.Frames.emplace_back();
      D3DXMatrixIdentity(&m_Content.Frames.back().Matrix);
      m_Content.Frames.back().Meshes.emplace_back();
      return ReadMesh(Object, m_Content.Frames.back().Meshes.back());
    }
    if (IsType(Object, "AnimationSet")) {
      m_Content.AnimationSets.emplace_back();
      return ReadAnimationSet(Object, m_Content.AnimationSets.back());
    }
    if (IsType(Object, "AnimTicksPerSecond")) {
      DWORD dwTicks = 0;
      NumberCursor Numbers(Object);
      // A zero rate is rejected. A later AnimTicksPerSecond overwrites an earlier one, and unknown
      // top-level types are skipped.
      if (!Numbers.Dword(dwTicks) || dwTicks == 0) return Fail("AnimTicksPerSecond without a count");
      m_Content.dTicksPerSecond = dwTicks;
    }
    return true;
  }

  bool ReadFrame(const XFileObject& Object, XFileFrame& Frame) {
    Frame.bNamed = !Object.Name.empty();
    Frame.strName = Object.Name;
    // The identity stays when there is no FrameTransformMatrix child. A second such child
    // overwrites the first.
    D3DXMatrixIdentity(&Frame.Matrix);
    for (const XFileObject& Child : Object.Children) {
      if (IsType(Child, "FrameTransformMatrix")) {
        NumberCursor Numbers(Child);
        if (!Numbers.Matrix(Frame.Matrix)) return Fail("FrameTransformMatrix of frame " + Object.Name + " is short");
      } else if (IsType(Child, "Frame")) {
        Frame.Children.emplace_back();
        if (!ReadFrame(Child, Frame.Children.back())) return false;
      } else if (IsType(Child, "Mesh")) {
        Frame.Meshes.emplace_back();
        if (!ReadMesh(Child, Frame.Meshes.back())) return false;
      }
    }
    return true;
  }

  // ---- Meshes ----

  bool ReadMesh(const XFileObject& Object, XFileMesh& Mesh) {
    Mesh.bNamed = !Object.Name.empty();
    Mesh.strName = Object.Name;
    NumberCursor Numbers(Object);
    DWORD dwVertices = 0;
    // Count guarantees three numbers for every position, so none of the Vector reads below can run
    // short.
    if (!Numbers.Count(dwVertices, 3)) return Fail("Mesh " + Object.Name + ": vertices missing");
    Mesh.Positions.resize(dwVertices);
    for (D3DXVECTOR3& Position : Mesh.Positions) Numbers.Vector(Position);
    if (!ReadPolygons(Numbers, dwVertices, FaceOwner::Mesh, Mesh.Triangles)) return Fail("Mesh " + Object.Name + ": " + m_strFault);
    // Every triangle starts with material 0, which is what a mesh without a material list keeps.
    Mesh.TriangleMaterials.assign(Mesh.Triangles.size() / 3, 0);
    for (const XFileObject& Child : Object.Children) {
      // Children are read after the faces, so m_FaceCorners already belongs to this mesh when
      // normals or materials use it.
      if (!ReadMeshPart(Child, Mesh)) return Fail("Mesh " + Object.Name + ": " + m_strFault);
    }
    return true;
  }

  // Whose faces a polygon list gives: the mesh's own record their corner counts, the normals'
  // must match them face for face.
  enum class FaceOwner { Mesh, Normals };

  // A face count and the faces, each as a corner count and indices below nIndices, split into fans.
  bool ReadPolygons(NumberCursor& Numbers, size_t nIndices, FaceOwner Owner, std::vector<DWORD>& Triangles) {
    const bool bMeshFaces = Owner == FaceOwner::Mesh;
    // Only the mesh's own faces reset the corner counts. A normals list is checked against them
    // face by face instead.
    if (bMeshFaces) m_FaceCorners.clear();
    DWORD dwFaces = 0;
    if (!Numbers.Count(dwFaces, 1)) return Fail("faces missing");
    if (!bMeshFaces && dwFaces != m_FaceCorners.size()) return Fail("normal faces do not match the faces");
    std::vector<DWORD> Corners;
    for (DWORD dwFace = 0; dwFace < dwFaces; ++dwFace) {
      DWORD dwCorners = 0;
      // Count only confirms that one number is left for the corner count itself. The indices are
      // checked one by one through Index.
      if (!Numbers.Count(dwCorners, 1) || dwCorners < 3) return Fail("a face with fewer than three vertices");
      if (!bMeshFaces && dwCorners != m_FaceCorners[dwFace]) return Fail("normal faces do not match the faces");
      Corners.resize(dwCorners);
      for (DWORD& dwIndex : Corners) {
        if (!Numbers.Index(dwIndex, nIndices)) return Fail("a face index out of range");
      }
      // Fan split: corners a, b, c, d become (a, b, c) and (a, c, d), so n corners give n - 2
      // triangles. Normals split the same way, so TriangleNormals lines up corner for corner with
      // Triangles.
      for (DWORD i = 1; i + 1 < dwCorners; ++i) {
        Triangles.insert(Triangles.end(), {Corners[0], Corners[i], Corners[i + 1]});
      }
      if (bMeshFaces) m_FaceCorners.push_back(dwCorners);
    }
    return true;
  }

  bool ReadMeshPart(const XFileObject& Child, XFileMesh& Mesh) {
    if (IsType(Child, "MeshNormals")) return ReadNormals(Child, Mesh);
    if (IsType(Child, "MeshTextureCoords")) return ReadTexCoords(Child, Mesh);
    if (IsType(Child, "MeshVertexColors")) return ReadColours(Child, Mesh);
    if (IsType(Child, "MeshMaterialList")) return ReadMaterialList(Child, Mesh);
    if (IsType(Child, "SkinWeights")) return ReadSkinWeights(Child, Mesh);
    // Unknown child types are ignored.
    return true;
  }

  bool ReadNormals(const XFileObject& Object, XFileMesh& Mesh) {
    NumberCursor Numbers(Object);
    DWORD dwNormals = 0;
    if (!Numbers.Count(dwNormals, 3)) return Fail("normals missing");
    // A second MeshNormals child replaces the first.
    Mesh.Normals.resize(dwNormals);
    for (D3DXVECTOR3& Normal : Mesh.Normals) Numbers.Vector(Normal);
    Mesh.TriangleNormals.clear();
    return ReadPolygons(Numbers, dwNormals, FaceOwner::Normals, Mesh.TriangleNormals);
  }

  bool ReadTexCoords(const XFileObject& Object, XFileMesh& Mesh) {
    NumberCursor Numbers(Object);
    DWORD dwCount = 0;
    // At least one pair per vertex is needed and extra pairs are ignored. Count guarantees the
    // numbers, so the reads below cannot run short.
    if (!Numbers.Count(dwCount, 2) || dwCount < Mesh.Positions.size()) return Fail("texture coordinates missing");
    Mesh.TexCoords.resize(Mesh.Positions.size());
    for (D3DXVECTOR2& TexCoord : Mesh.TexCoords) Numbers.Float(TexCoord.x) && Numbers.Float(TexCoord.y);
    return true;
  }

  bool ReadColours(const XFileObject& Object, XFileMesh& Mesh) {
    NumberCursor Numbers(Object);
    DWORD dwCount = 0;
    if (!Numbers.Count(dwCount, 5)) return Fail("vertex colours missing");
    // Vertices that are not listed stay 0xFFFFFFFF. Each entry is an index and then r, g, b, a,
    // five numbers in all, and a later entry for the same vertex wins.
    Mesh.Colours.assign(Mesh.Positions.size(), 0xFFFFFFFF);
    for (DWORD i = 0; i < dwCount; ++i) {
      DWORD dwVertex = 0;
      D3DXCOLOR Colour;
      if (!Numbers.Index(dwVertex, Mesh.Positions.size())) return Fail("a vertex colour index out of range");
      Numbers.Float(Colour.r) && Numbers.Float(Colour.g) && Numbers.Float(Colour.b) && Numbers.Float(Colour.a);
      Mesh.Colours[dwVertex] = Colour;
    }
    return true;
  }

  bool ReadMaterialList(const XFileObject& Object, XFileMesh& Mesh) {
    NumberCursor Numbers(Object);
    DWORD dwMaterials = 0;
    DWORD dwFaceIndexes = 0;
    // The layout is the material count, the face count and then one material per face.
    if (!Numbers.Dword(dwMaterials) || !Numbers.Count(dwFaceIndexes, 1)) return Fail("material list is short");
    // Each material is a child (inline or a reference); the faces are the mesh's own.
    if (dwMaterials > Object.Children.size()) return Fail("materials missing");
    // Sized by the mesh's own faces, not by its triangles.
    std::vector<DWORD> FaceMaterials(m_FaceCorners.size(), 0);
    for (DWORD i = 0; i < dwFaceIndexes; ++i) {
      DWORD dwMaterial = 0;
      if (!Numbers.Index(dwMaterial, dwMaterials)) return Fail("a face material beyond the materials");
      // Entries beyond the face count are still range-checked, then dropped.
      if (i < FaceMaterials.size()) FaceMaterials[i] = dwMaterial;
    }
    // A shorter list gives the remaining faces its last material.
    for (size_t i = dwFaceIndexes; i < FaceMaterials.size() && dwFaceIndexes > 0; ++i) {
      FaceMaterials[i] = FaceMaterials[dwFaceIndexes - 1];
    }
    size_t nTriangle = 0;
    // Each face's material goes to each of its fan triangles. A four-corner face covers two
    // triangles.
    for (size_t nFace = 0; nFace < m_FaceCorners.size(); ++nFace) {
      for (DWORD i = 2; i < m_FaceCorners[nFace]; ++i) {
        if (nTriangle >= Mesh.TriangleMaterials.size()) return Fail("material list does not match the faces");
        Mesh.TriangleMaterials[nTriangle++] = FaceMaterials[nFace];
      }
    }
    Mesh.Materials.clear();
    for (const XFileObject& Child : Object.Children) {
      if (Mesh.Materials.size() == dwMaterials) break;
      // A child with no type is a reference by name into the library. An inline child of another
      // type is passed over without taking a material slot.
      const XFileObject* pMaterial = Child.Type.empty() ? FindMaterial(Child.Name) : &Child;
      if (!pMaterial) return Fail("unknown material " + Child.Name);
      if (IsType(*pMaterial, "Material") && !ReadMaterial(*pMaterial, Mesh.Materials)) return false;
    }
    if (Mesh.Materials.size() < dwMaterials) return Fail("materials missing");
    return true;
  }

  const XFileObject* FindMaterial(const std::string& strName) const {
    // The first library entry whose name matches exactly wins. Unlike types, names are compared
    // with case.
    for (const XFileObject* pMaterial : m_pLibrary) {
      if (pMaterial->Name == strName) return pMaterial;
    }
    return nullptr;
  }

  bool ReadMaterial(const XFileObject& Object, std::vector<XFileMaterial>& Materials) {
    XFileMaterial Material;
    D3DMATERIAL9& M = Material.Material;
    NumberCursor Numbers(Object);
    // Eleven numbers: diffuse r, g, b, a, then power, then specular r, g, b, then emissive r, g,
    // b. The file gives no alpha for the last two, so they are set to 1.
    const bool bRead = Numbers.Float(M.Diffuse.r) && Numbers.Float(M.Diffuse.g) && Numbers.Float(M.Diffuse.b) &&
                       Numbers.Float(M.Diffuse.a) && Numbers.Float(M.Power) && Numbers.Float(M.Specular.r) &&
                       Numbers.Float(M.Specular.g) && Numbers.Float(M.Specular.b) && Numbers.Float(M.Emissive.r) &&
                       Numbers.Float(M.Emissive.g) && Numbers.Float(M.Emissive.b);
    if (!bRead) return Fail("material " + Object.Name + " is short");
    M.Specular.a = 1.0f;
    M.Emissive.a = 1.0f;
    for (const XFileObject& Child : Object.Children) {
      if (IsType(Child, "TextureFilename") && !Child.Strings.empty()) {
        Material.bHasTexture = true;
        // A later TextureFilename child overwrites an earlier one. Only its first string is used.
        Material.strTexture = Child.Strings.front();
      }
    }
    Materials.push_back(Material);
    return true;
  }

  bool ReadSkinWeights(const XFileObject& Object, XFileMesh& Mesh) {
    XFileSkinWeights Skin;
    NumberCursor Numbers(Object);
    DWORD dwWeights = 0;
    if (Object.Strings.empty()) return Fail("skin weights without a bone");
    Skin.strBone = Object.Strings.front();
    // The numbers must be exactly the count, the vertex indices, the weights and a 16-number
    // offset matrix. Example: 3 weights need 1 + 6 + 16 = 23. That exact size is why the weight
    // and matrix reads below are not checked.
    if (!Numbers.Count(dwWeights, 2) || Object.Numbers.size() != 1 + 2 * static_cast<size_t>(dwWeights) + 16) {
      return Fail("skin weights of bone " + Skin.strBone + " do not match their vertices");
    }
    Skin.Vertices.resize(dwWeights);
    Skin.Weights.resize(dwWeights);
    for (DWORD& dwVertex : Skin.Vertices) {
      if (!Numbers.Index(dwVertex, Mesh.Positions.size())) return Fail("a skin weight's vertex out of range");
    }
    for (float& fWeight : Skin.Weights) Numbers.Float(fWeight);
    Numbers.Matrix(Skin.Offset);
    Mesh.Skin.push_back(Skin);
    return true;
  }

  // ---- Animation ----

  bool ReadAnimationSet(const XFileObject& Object, XFileAnimationSet& Set) {
    Set.strName = Object.Name;
    for (const XFileObject& Child : Object.Children) {
      if (!IsType(Child, "Animation")) continue;
      XFileAnimation Animation;
      if (!ReadAnimation(Child, Animation)) return Fail("AnimationSet " + Object.Name + ": " + m_strFault);
      // An animation that names no frame is dropped.
      if (!Animation.strFrame.empty()) Set.Animations.push_back(Animation);
    }
    return true;
  }

  bool ReadAnimation(const XFileObject& Object, XFileAnimation& Animation) {
    for (const XFileObject& Child : Object.Children) {
      // The first untyped child, a reference, names the animated frame. Later ones are ignored.
      if (Child.Type.empty() && Animation.strFrame.empty()) Animation.strFrame = Child.Name;
      if (IsType(Child, "AnimationKey") && !ReadKeys(Child, Animation)) return false;
    }
    return true;
  }

  bool ReadKeys(const XFileObject& Object, XFileAnimation& Animation) {
    // Numbers per key by type: 0 rotation 4, 1 scale 3, 2 translation 3, 4 matrix 16. Type 3 has 0
    // and is rejected.
    static const DWORD kValues[5] = {4, 3, 3, 0, 16};
    NumberCursor Numbers(Object);
    DWORD dwType = 0;
    DWORD dwKeys = 0;
    if (!Numbers.Dword(dwType) || dwType > 4 || kValues[dwType] == 0) return Fail("unknown animation key type");
    // Each key takes its time, its value count and its values, hence 2 + values numbers per key.
    if (!Numbers.Count(dwKeys, 2 + kValues[dwType])) return Fail("animation keys missing");
    for (DWORD i = 0; i < dwKeys; ++i) {
      DWORD dwTime = 0;
      DWORD dwValues = 0;
      Numbers.Dword(dwTime);
      if (!Numbers.Dword(dwValues) || dwValues != kValues[dwType]) return Fail("an animation key of the wrong size");
      ReadKey(Numbers, dwType, dwTime, Animation);
    }
    return true;
  }

  // Rotations are stored w, x, y, z, as the conjugate of D3DX's quaternion (the convention of
  // the retained mode the format comes from).  Matrix keys become the three kinds of keys.
  static void ReadKey(NumberCursor& Numbers, DWORD dwType, double dTicks, XFileAnimation& Animation) {
    // Numbers missing from a short key read as 0.
    D3DXVECTOR3 v{};
    D3DXQUATERNION q{};
    D3DXMATRIX m{};
    switch (dwType) {
      case 0:
        Numbers.Float(q.w) && Numbers.Float(q.x) && Numbers.Float(q.y) && Numbers.Float(q.z);
        // Conjugating negates x, y and z in place, turning the file's rotation into D3DX's.
        Animation.Rotations.push_back({dTicks, *D3DXQuaternionConjugate(&q, &q)});
        break;
      case 1:
      case 2:
        Numbers.Vector(v);
        (dwType == 1 ? Animation.Scales : Animation.Translations).push_back({dTicks, v});
        break;
      // Only type 4 reaches here, since type 3 is rejected in ReadKeys. Scale, rotation and
      // translation are pushed with the same time, so the three lists stay parallel for matrix
      // keys.
      default: {
        Numbers.Matrix(m);
        D3DXVECTOR3 Scale(0.0f, 0.0f, 0.0f);
        D3DXQuaternionIdentity(&q);
        // The translation row _41, _42, _43 is put into v before the decomposition.
        v = D3DXVECTOR3(m._41, m._42, m._43);
        D3DXMatrixDecompose(&Scale, &q, &v, &m);
        Animation.Scales.push_back({dTicks, Scale});
        Animation.Rotations.push_back({dTicks, q});
        Animation.Translations.push_back({dTicks, v});
        break;
      }
    }
  }

  XFileContent& m_Content;
  std::vector<const XFileObject*> m_pLibrary;
  // Corner counts of the mesh's own faces, of the mesh being read.
  std::vector<DWORD> m_FaceCorners;
  std::string m_strFault;
};

}  // namespace

HRESULT D3DX9MeshXFileContent::Read(const std::vector<XFileObject>& Objects, XFileContent& Content) {
  // Emptied first, so nothing from an earlier read mixes in. On failure it is emptied again, so
  // the caller never sees partial content.
  Content = XFileContent();
  ContentReader Reader(Content);
  if (Reader.Read(Objects)) return S_OK;
  OutputDebugStringA(("D3DX: X file data is invalid: " + Reader.Fault() + "\n").c_str());
  Content = XFileContent();
  return D3DXERR_INVALIDDATA;
}
