// The sample skinned, animated X file, written as text or as binary, and the numbers it is made
// of (the tests compute their expectations from them).  Standard library only.
//
// A frame "Root" holds the frame "Body" with the mesh "QuadMesh" and the bone chain "Bone0" ->
// "Bone1".  The mesh is a 2 x 2 strip of six vertices in two four-cornered faces, facing -z: the
// lower face is moved by Bone0, the upper by Bone1, the middle row by both.  The animation set
// "Sway" turns both bones about z and slides Bone0 along x over one second.
//
// Figure() is the same kind of file at the size of a game's person: a tube of a few thousand
// vertices up a chain of bones, each ring moved by its bone, the rings at the joints by two.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace XFileSample {

constexpr unsigned kTicksPerSecond = 100;
constexpr const char* kTextureName = "skin.bmp";

// A rotation about z by an angle in degrees.
struct RotationKey {
  unsigned nTicks;
  float fDegrees;
};
struct VectorKey {
  unsigned nTicks;
  float v[3];
};
struct BoneAnimation {
  const char* szFrame;
  std::vector<RotationKey> Rotations;
  std::vector<VectorKey> Scales;
  std::vector<VectorKey> Translations;
};

struct Vertex {
  float Position[3];
  float TexCoord[2];
};

inline const std::vector<Vertex>& Vertices() {
  static const std::vector<Vertex> kVertices = {
      {{-1, 0, 0}, {0, 1}}, {{1, 0, 0}, {1, 1}}, {{-1, 1, 0}, {0, 0.5f}},
      {{1, 1, 0}, {1, 0.5f}}, {{-1, 2, 0}, {0, 0}}, {{1, 2, 0}, {1, 0}},
  };
  return kVertices;
}
// Clockwise seen from -z, as Direct3D draws front faces.
inline const std::vector<std::vector<unsigned>>& Faces() {
  static const std::vector<std::vector<unsigned>> kFaces = {{0, 2, 3, 1}, {2, 4, 5, 3}};
  return kFaces;
}
// The translation of each bone frame in its parent (Bone1 sits one unit above Bone0).
inline const float kBone1Offset[3] = {0, 1, 0};
// Per bone: the vertices it moves and their weights.
struct BoneWeights {
  const char* szBone;
  std::vector<unsigned> Vertices;
  std::vector<float> Weights;
  float OffsetTranslation[3];
};
inline const std::vector<BoneWeights>& Skin() {
  static const std::vector<BoneWeights> kSkin = {
      {"Bone0", {0, 1, 2, 3}, {1, 1, 0.5f, 0.5f}, {0, 0, 0}},
      {"Bone1", {2, 3, 4, 5}, {0.5f, 0.5f, 1, 1}, {0, -1, 0}},
  };
  return kSkin;
}
inline const std::vector<BoneAnimation>& Animations() {
  static const std::vector<BoneAnimation> kAnimations = {
      {"Bone0", {{0, 0}, {100, 30}}, {{0, {1, 1, 1}}, {100, {1, 1, 1}}}, {{0, {0, 0, 0}}, {100, {0.5f, 0, 0}}}},
      {"Bone1", {{0, 0}, {50, 45}, {100, 90}}, {}, {{0, {0, 1, 0}}}},
  };
  return kAnimations;
}

// A skinned mesh under a chain of bones "Bone0", "Bone1" ..., each one BoneStep above the one before.
struct Model {
  std::vector<Vertex> Vertices;
  std::vector<std::vector<unsigned>> Faces;
  std::vector<unsigned> FaceMaterials;  // 0 skin, 1 cloth
  std::vector<BoneWeights> Skin;
  std::vector<BoneAnimation> Animations;
  float BoneStep[3];
};

inline Model Sway() { return {Vertices(), Faces(), {0, 1}, Skin(), Animations(), {kBone1Offset[0], kBone1Offset[1], kBone1Offset[2]}}; }

// Bone names that live as long as the program, so that records may point at them.
inline const char* BoneName(unsigned nBone) {
  static const std::vector<std::string> kNames = [] {
    std::vector<std::string> Names;
    for (unsigned n = 0; n < 256; ++n) Names.push_back("Bone" + std::to_string(n));
    return Names;
  }();
  return kNames.at(nBone).c_str();
}

// A tube two units tall of nBones bones, nRingsPerBone rings of nSides sides each; every bone bends
// a few degrees about z and back over one second.
inline Model Figure(unsigned nBones = 24, unsigned nRingsPerBone = 6, unsigned nSides = 20) {
  constexpr float kHeight = 2.0f;
  constexpr float kRadius = 0.3f;
  const unsigned nRings = nBones * nRingsPerBone;
  const float fBoneLength = kHeight / static_cast<float>(nBones);
  Model Result{{}, {}, {}, {}, {}, {0, fBoneLength, 0}};
  for (unsigned r = 0; r <= nRings; ++r) {
    for (unsigned s = 0; s <= nSides; ++s) {
      const float fAngle = 6.2831853f * static_cast<float>(s) / static_cast<float>(nSides) - 1.5707963f;
      const float fY = kHeight * static_cast<float>(r) / static_cast<float>(nRings);
      Result.Vertices.push_back({{kRadius * std::cos(fAngle), fY, kRadius * std::sin(fAngle)},
                                 {static_cast<float>(s) / static_cast<float>(nSides), 1.0f - fY / kHeight}});
    }
  }
  // Clockwise seen from outside, as the sample's quads are seen from -z.
  for (unsigned r = 0; r < nRings; ++r) {
    for (unsigned s = 0; s < nSides; ++s) {
      const unsigned nAt = r * (nSides + 1) + s;
      Result.Faces.push_back({nAt, nAt + nSides + 1, nAt + nSides + 2, nAt + 1});
      Result.FaceMaterials.push_back(0);
    }
  }
  for (unsigned b = 0; b < nBones; ++b) {
    BoneWeights Bone{BoneName(b), {}, {}, {0, -fBoneLength * static_cast<float>(b), 0}};
    for (unsigned r = b * nRingsPerBone; r <= (b + 1) * nRingsPerBone; ++r) {
      const bool bJoint = (r == b * nRingsPerBone && b > 0) || (r == (b + 1) * nRingsPerBone && b + 1 < nBones);
      for (unsigned s = 0; s <= nSides; ++s) {
        Bone.Vertices.push_back(r * (nSides + 1) + s);
        Bone.Weights.push_back(bJoint ? 0.5f : 1.0f);
      }
    }
    Result.Skin.push_back(Bone);
    const float fBend = 3.0f + static_cast<float>(b % 3);
    Result.Animations.push_back({BoneName(b), {{0, 0}, {50, fBend}, {100, 0}}, {}, {{0, {0, b > 0 ? fBoneLength : 0.0f, 0}}}});
  }
  return Result;
}

// ---- Writers: one call per member group, in template order ----

class Writer {
public:
  virtual ~Writer() = default;
  virtual void Open(const char* szType, const char* szName) = 0;
  virtual void Close() = 0;
  virtual void Reference(const char* szName) = 0;
  virtual void Dword(unsigned n) = 0;
  virtual void String(const std::string& str) = 0;
  // Arrays of nEach-component records of floats ("x;y;z;,..." in text).
  virtual void FloatRecords(const std::vector<float>& Values, unsigned nEach) = 0;
  // One array of floats or DWORDs ("a,b,c;" in text); bArrayOfStruct closes with ";;".
  virtual void Floats(const std::vector<float>& Values, bool bArrayOfStruct) = 0;
  virtual void Dwords(const std::vector<unsigned>& Values) = 0;
  // Index lists each with its count ("3;a,b,c;,..." in text).
  virtual void IndexLists(const std::vector<std::vector<unsigned>>& Lists) = 0;
  // Timed keys: time, count and values each.
  virtual void Keys(const std::vector<std::pair<unsigned, std::vector<float>>>& Keys) = 0;
  virtual std::string Result() const = 0;
};

class TextWriter : public Writer {
public:
  TextWriter() : m_str("xof 0303txt 0032\r\n") {}
  void Open(const char* szType, const char* szName) override {
    Line(std::string(szType) + (szName ? std::string(" ") + szName : "") + " {");
    ++m_nDepth;
  }
  void Close() override {
    --m_nDepth;
    Line("}");
  }
  void Reference(const char* szName) override { Line(std::string("{ ") + szName + " }"); }
  void Dword(unsigned n) override { Line(std::to_string(n) + ";"); }
  void String(const std::string& str) override { Line("\"" + str + "\";"); }
  void FloatRecords(const std::vector<float>& Values, unsigned nEach) override {
    for (size_t i = 0; i < Values.size(); i += nEach) {
      std::string strLine;
      for (unsigned k = 0; k < nEach; ++k) strLine += Number(Values[i + k]) + ";";
      Line(strLine + (i + nEach < Values.size() ? "," : ";"));
    }
  }
  void Floats(const std::vector<float>& Values, bool bArrayOfStruct) override {
    std::string strLine;
    for (size_t i = 0; i < Values.size(); ++i) strLine += Number(Values[i]) + (i + 1 < Values.size() ? "," : "");
    Line(strLine + (bArrayOfStruct ? ";;" : ";"));
  }
  void Dwords(const std::vector<unsigned>& Values) override { Line(Joined(Values) + ";"); }
  void IndexLists(const std::vector<std::vector<unsigned>>& Lists) override {
    for (size_t i = 0; i < Lists.size(); ++i) {
      Line(std::to_string(Lists[i].size()) + ";" + Joined(Lists[i]) + ";" + (i + 1 < Lists.size() ? "," : ";"));
    }
  }
  void Keys(const std::vector<std::pair<unsigned, std::vector<float>>>& KeyList) override {
    for (size_t i = 0; i < KeyList.size(); ++i) {
      std::string strLine = std::to_string(KeyList[i].first) + ";" + std::to_string(KeyList[i].second.size()) + ";";
      for (size_t k = 0; k < KeyList[i].second.size(); ++k) {
        strLine += Number(KeyList[i].second[k]) + (k + 1 < KeyList[i].second.size() ? "," : "");
      }
      Line(strLine + ";;" + (i + 1 < KeyList.size() ? "," : ";"));
    }
  }
  std::string Result() const override { return m_str; }

private:
  static std::string Joined(const std::vector<unsigned>& Values) {
    std::string str;
    for (size_t i = 0; i < Values.size(); ++i) str += (i > 0 ? "," : "") + std::to_string(Values[i]);
    return str;
  }
  static std::string Number(float f) {
    char sz[32];
    std::snprintf(sz, sizeof(sz), "%f", static_cast<double>(f));
    return sz;
  }
  void Line(const std::string& strLine) { m_str += std::string(m_nDepth * 2, ' ') + strLine + "\r\n"; }

  std::string m_str;
  int m_nDepth = 0;
};

class BinaryWriter : public Writer {
public:
  BinaryWriter() : m_str("xof 0303bin 0032") {}
  void Open(const char* szType, const char* szName) override {
    Name(szType);
    if (szName) Name(szName);
    Token(10);
  }
  void Close() override { Token(11); }
  void Reference(const char* szName) override {
    Token(10);
    Name(szName);
    Token(11);
  }
  void Dword(unsigned n) override { IntegerList({n}); }
  void String(const std::string& str) override {
    Token(2);
    Put(static_cast<uint32_t>(str.size()));
    m_str += str;
    Token(20);
  }
  void FloatRecords(const std::vector<float>& Values, unsigned) override { FloatList(Values); }
  void Floats(const std::vector<float>& Values, bool) override { FloatList(Values); }
  void Dwords(const std::vector<unsigned>& Values) override { IntegerList(Values); }
  void IndexLists(const std::vector<std::vector<unsigned>>& Lists) override {
    std::vector<unsigned> Flat;
    for (const std::vector<unsigned>& List : Lists) {
      Flat.push_back(static_cast<unsigned>(List.size()));
      Flat.insert(Flat.end(), List.begin(), List.end());
    }
    IntegerList(Flat);
  }
  void Keys(const std::vector<std::pair<unsigned, std::vector<float>>>& KeyList) override {
    for (const auto& Key : KeyList) {
      IntegerList({Key.first, static_cast<unsigned>(Key.second.size())});
      FloatList(Key.second);
    }
  }
  std::string Result() const override { return m_str; }

private:
  template <class T>
  void Put(T Value) {
    char Bytes[sizeof(T)];
    std::memcpy(Bytes, &Value, sizeof(T));
    m_str.append(Bytes, sizeof(T));
  }
  void Token(uint16_t nToken) { Put(nToken); }
  void Name(const char* szName) {
    Token(1);
    Put(static_cast<uint32_t>(std::strlen(szName)));
    m_str += szName;
  }
  void IntegerList(const std::vector<unsigned>& Values) {
    Token(6);
    Put(static_cast<uint32_t>(Values.size()));
    for (unsigned n : Values) Put(static_cast<uint32_t>(n));
  }
  void FloatList(const std::vector<float>& Values) {
    Token(7);
    Put(static_cast<uint32_t>(Values.size()));
    for (float f : Values) Put(f);
  }

  std::string m_str;
};

// ---- The sample ----

inline std::vector<float> Translation(const float t[3]) {
  return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, t[0], t[1], t[2], 1};
}

inline void WriteMatrixObject(Writer& W, const float t[3]) {
  W.Open("FrameTransformMatrix", nullptr);
  W.Floats(Translation(t), true);
  W.Close();
}

// The most bones that move one vertex, and one face.
inline std::vector<unsigned> SkinMeshHeader(const Model& M) {
  std::vector<std::vector<unsigned>> VertexBones(M.Vertices.size());
  for (unsigned b = 0; b < M.Skin.size(); ++b) {
    for (unsigned v : M.Skin[b].Vertices) VertexBones[v].push_back(b);
  }
  size_t nPerVertex = 0;
  size_t nPerFace = 0;
  for (const std::vector<unsigned>& Bones : VertexBones) nPerVertex = std::max(nPerVertex, Bones.size());
  for (const std::vector<unsigned>& Face : M.Faces) {
    std::vector<unsigned> Bones;
    for (unsigned v : Face) Bones.insert(Bones.end(), VertexBones[v].begin(), VertexBones[v].end());
    std::sort(Bones.begin(), Bones.end());
    nPerFace = std::max(nPerFace, static_cast<size_t>(std::unique(Bones.begin(), Bones.end()) - Bones.begin()));
  }
  return {static_cast<unsigned>(nPerVertex), static_cast<unsigned>(nPerFace), static_cast<unsigned>(M.Skin.size())};
}

inline void WriteMesh(Writer& W, const Model& M) {
  W.Open("Mesh", "QuadMesh");
  std::vector<float> Positions;
  std::vector<float> TexCoords;
  for (const Vertex& V : M.Vertices) {
    Positions.insert(Positions.end(), V.Position, V.Position + 3);
    TexCoords.insert(TexCoords.end(), V.TexCoord, V.TexCoord + 2);
  }
  W.Dword(static_cast<unsigned>(M.Vertices.size()));
  W.FloatRecords(Positions, 3);
  W.Dword(static_cast<unsigned>(M.Faces.size()));
  W.IndexLists(M.Faces);
  W.Open("MeshNormals", nullptr);
  W.Dword(1);
  W.FloatRecords({0, 0, -1}, 3);
  W.Dword(static_cast<unsigned>(M.Faces.size()));
  std::vector<std::vector<unsigned>> NormalFaces;
  for (const std::vector<unsigned>& Face : M.Faces) NormalFaces.emplace_back(Face.size(), 0u);
  W.IndexLists(NormalFaces);
  W.Close();
  W.Open("MeshTextureCoords", nullptr);
  W.Dword(static_cast<unsigned>(M.Vertices.size()));
  W.FloatRecords(TexCoords, 2);
  W.Close();
  W.Open("MeshMaterialList", nullptr);
  W.Dword(2);
  W.Dword(static_cast<unsigned>(M.FaceMaterials.size()));
  W.Dwords(M.FaceMaterials);
  W.Open("Material", "Skin");
  W.FloatRecords({1, 1, 1, 1}, 4);
  W.Floats({8}, false);
  W.FloatRecords({0.5f, 0.5f, 0.5f}, 3);
  W.FloatRecords({0, 0, 0}, 3);
  W.Open("TextureFilename", nullptr);
  W.String(kTextureName);
  W.Close();
  W.Close();
  W.Open("Material", "Cloth");
  W.FloatRecords({0.2f, 0.4f, 1, 1}, 4);
  W.Floats({0}, false);
  W.FloatRecords({0, 0, 0}, 3);
  W.FloatRecords({0, 0, 0}, 3);
  W.Close();
  W.Close();
  W.Open("XSkinMeshHeader", nullptr);
  W.Dwords(SkinMeshHeader(M));
  W.Close();
  for (const BoneWeights& Bone : M.Skin) {
    W.Open("SkinWeights", nullptr);
    W.String(Bone.szBone);
    W.Dword(static_cast<unsigned>(Bone.Vertices.size()));
    W.Dwords(Bone.Vertices);
    W.Floats(Bone.Weights, false);
    W.Floats(Translation(Bone.OffsetTranslation), true);
    W.Close();
  }
  W.Close();
}

// Rotation keys are written w, x, y, z of the conjugate of the rotation's D3DX quaternion.
inline std::vector<float> RotationValues(float fDegrees) {
  const float fHalf = fDegrees * 3.14159265358979323846f / 360.0f;
  return {std::cos(fHalf), 0, 0, -std::sin(fHalf)};
}

inline void WriteAnimation(Writer& W, const BoneAnimation& Animation) {
  W.Open("Animation", nullptr);
  W.Reference(Animation.szFrame);
  auto WriteVectors = [&W](unsigned nType, const std::vector<VectorKey>& Keys) {
    if (Keys.empty()) return;
    std::vector<std::pair<unsigned, std::vector<float>>> Values;
    for (const VectorKey& Key : Keys) Values.push_back({Key.nTicks, {Key.v[0], Key.v[1], Key.v[2]}});
    W.Open("AnimationKey", nullptr);
    W.Dword(nType);
    W.Dword(static_cast<unsigned>(Keys.size()));
    W.Keys(Values);
    W.Close();
  };
  std::vector<std::pair<unsigned, std::vector<float>>> Rotations;
  for (const RotationKey& Key : Animation.Rotations) Rotations.push_back({Key.nTicks, RotationValues(Key.fDegrees)});
  W.Open("AnimationKey", nullptr);
  W.Dword(0);
  W.Dword(static_cast<unsigned>(Rotations.size()));
  W.Keys(Rotations);
  W.Close();
  WriteVectors(1, Animation.Scales);
  WriteVectors(2, Animation.Translations);
  W.Close();
}

inline std::string Write(Writer& W, const Model& M) {
  const float Zero[3] = {0, 0, 0};
  W.Open("AnimTicksPerSecond", nullptr);
  W.Dword(kTicksPerSecond);
  W.Close();
  W.Open("Frame", "Root");
  WriteMatrixObject(W, Zero);
  W.Open("Frame", "Body");
  WriteMatrixObject(W, Zero);
  WriteMesh(W, M);
  W.Close();
  for (unsigned b = 0; b < M.Skin.size(); ++b) {
    W.Open("Frame", BoneName(b));
    WriteMatrixObject(W, b > 0 ? M.BoneStep : Zero);
  }
  for (unsigned b = 0; b < M.Skin.size(); ++b) W.Close();
  W.Close();
  W.Open("AnimationSet", "Sway");
  for (const BoneAnimation& Animation : M.Animations) WriteAnimation(W, Animation);
  W.Close();
  return W.Result();
}

inline std::string Text(const Model& M = Sway()) {
  TextWriter W;
  return Write(W, M);
}

inline std::string Binary(const Model& M = Sway()) {
  BinaryWriter W;
  return Write(W, M);
}

// A 2 x 2 24-bit bitmap of one colour (0xRRGGBB) for the mesh's texture.
inline std::string TextureBitmap(uint32_t nColour) {
  std::string str = "BM";
  auto Put32 = [&str](uint32_t n) { str.append(reinterpret_cast<const char*>(&n), 4); };
  auto Put16 = [&str](uint16_t n) { str.append(reinterpret_cast<const char*>(&n), 2); };
  Put32(54 + 16);
  Put32(0);
  Put32(54);
  Put32(40);
  Put32(2);
  Put32(2);
  Put16(1);
  Put16(24);
  for (int i = 0; i < 6; ++i) Put32(0);
  for (int nRow = 0; nRow < 2; ++nRow) {
    for (int nPixel = 0; nPixel < 2; ++nPixel) {
      str += static_cast<char>(nColour & 0xFF);
      str += static_cast<char>((nColour >> 8) & 0xFF);
      str += static_cast<char>((nColour >> 16) & 0xFF);
    }
    str += std::string(2, '\0');
  }
  return str;
}

}  // namespace XFileSample
