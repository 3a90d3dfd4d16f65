/*
 * Implements the D3DX maths functions for row vectors. A point multiplies a matrix from the left,
 * the translation sits in the fourth row (_41 to _43), and in a product A B the transform A
 * applies first. Most functions write their result through pOut and return it so calls can be
 * chained. They compute into a local or a returned value before writing, so pOut may be one of the
 * inputs. The inverse and the determinant share 2 x 2 minors computed in double precision.
 */
#include "Platform/D3DX/D3DX9Math.h"

#include <algorithm>
#include <cmath>

namespace {

// D3DERR_INVALIDCALL, kept local so that this file does not depend on the device header.
constexpr HRESULT kInvalidCall = static_cast<HRESULT>(0x8876086Cu);

// Each entry is row i of a times column j of b. The result is a fresh value, which lets operator*=
// and D3DXMatrixMultiply write to a matrix that is also an input.
D3DXMATRIX Product(const D3DXMATRIX& a, const D3DXMATRIX& b) {
  D3DXMATRIX out;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      out.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    }
  }
  return out;
}

D3DXMATRIX IdentityMatrix() {
  D3DXMATRIX out;
  D3DXMatrixIdentity(&out);
  return out;
}

D3DXMATRIX TranslationMatrix(const D3DXVECTOR3& v) {
  D3DXMATRIX out;
  D3DXMatrixTranslation(&out, v.x, v.y, v.z);
  return out;
}

D3DXMATRIX QuaternionMatrix(const D3DXQUATERNION& q) {
  D3DXMATRIX out;
  D3DXMatrixRotationQuaternion(&out, &q);
  return out;
}

// The 2 x 2 minors of the upper two rows (s) and of the lower two rows (c), shared by the
// determinant and the inverse.
struct Minors {
  double s[6];
  double c[6];
  // Laplace expansion over the upper and lower row pairs; 0 marks a singular matrix.
  double det;
};

// Works in double to limit cancellation. For the identity, s[0] and c[5] are 1 and the other
// minors are 0, so det is 1 × 1 = 1.
Minors ComputeMinors(const D3DXMATRIX& a) {
  auto e = [&a](int i, int j) { return static_cast<double>(a.m[i][j]); };
  Minors n;
  n.s[0] = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
  n.s[1] = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
  n.s[2] = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
  n.s[3] = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
  n.s[4] = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
  n.s[5] = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
  n.c[0] = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
  n.c[1] = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
  n.c[2] = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
  n.c[3] = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
  n.c[4] = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
  n.c[5] = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
  n.det = n.s[0] * n.c[5] - n.s[1] * n.c[4] + n.s[2] * n.c[3] + n.s[3] * n.c[2] - n.s[4] * n.c[1] +
          n.s[5] * n.c[0];
  return n;
}

// Each cofactor pairs entries of one row pair with minors of the other and is placed transposed,
// then divided by the determinant. The result is therefore already the inverse, and the caller
// must make sure det is non-zero.
D3DXMATRIX Adjugate(const D3DXMATRIX& a, const Minors& n) {
  auto e = [&a](int i, int j) { return static_cast<double>(a.m[i][j]); };
  const double* s = n.s;
  const double* c = n.c;
  const double b[4][4] = {
      {e(1, 1) * c[5] - e(1, 2) * c[4] + e(1, 3) * c[3], -e(0, 1) * c[5] + e(0, 2) * c[4] - e(0, 3) * c[3],
       e(3, 1) * s[5] - e(3, 2) * s[4] + e(3, 3) * s[3], -e(2, 1) * s[5] + e(2, 2) * s[4] - e(2, 3) * s[3]},
      {-e(1, 0) * c[5] + e(1, 2) * c[2] - e(1, 3) * c[1], e(0, 0) * c[5] - e(0, 2) * c[2] + e(0, 3) * c[1],
       -e(3, 0) * s[5] + e(3, 2) * s[2] - e(3, 3) * s[1], e(2, 0) * s[5] - e(2, 2) * s[2] + e(2, 3) * s[1]},
      {e(1, 0) * c[4] - e(1, 1) * c[2] + e(1, 3) * c[0], -e(0, 0) * c[4] + e(0, 1) * c[2] - e(0, 3) * c[0],
       e(3, 0) * s[4] - e(3, 1) * s[2] + e(3, 3) * s[0], -e(2, 0) * s[4] + e(2, 1) * s[2] - e(2, 3) * s[0]},
      {-e(1, 0) * c[3] + e(1, 1) * c[1] - e(1, 2) * c[0], e(0, 0) * c[3] - e(0, 1) * c[1] + e(0, 2) * c[0],
       -e(3, 0) * s[3] + e(3, 1) * s[1] - e(3, 2) * s[0], e(2, 0) * s[3] - e(2, 1) * s[1] + e(2, 2) * s[0]}};
  D3DXMATRIX out;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) out.m[i][j] = static_cast<float>(b[i][j] / n.det);
  }
  return out;
}

// (x, y, z, w) times M.
D3DXVECTOR4 RowTimes(float x, float y, float z, float w, const D3DXMATRIX& m) {
  // With w = 1 the fourth row translates a point; with w = 0 it is dropped, as for a direction.
  return D3DXVECTOR4(x * m._11 + y * m._21 + z * m._31 + w * m._41, x * m._12 + y * m._22 + z * m._32 + w * m._42,
                     x * m._13 + y * m._23 + z * m._33 + w * m._43, x * m._14 + y * m._24 + z * m._34 + w * m._44);
}

// Applies world, then view, then projection. A null matrix is left out, so three nulls give the
// identity.
D3DXMATRIX WorldViewProjection(const D3DXMATRIX* pProjection, const D3DXMATRIX* pView, const D3DXMATRIX* pWorld) {
  D3DXMATRIX m = pWorld ? *pWorld : IdentityMatrix();
  if (pView) m = Product(m, *pView);
  if (pProjection) m = Product(m, *pProjection);
  return m;
}

}  // namespace

// ---- Class operators that need more than one line ----

D3DXMATRIX::D3DXMATRIX(const FLOAT* pf) {
  // Reads 16 floats row by row, so pf[4] becomes _21.
  for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = pf[i];
}

D3DXMATRIX::D3DXMATRIX(FLOAT f11, FLOAT f12, FLOAT f13, FLOAT f14, FLOAT f21, FLOAT f22, FLOAT f23, FLOAT f24,
                       FLOAT f31, FLOAT f32, FLOAT f33, FLOAT f34, FLOAT f41, FLOAT f42, FLOAT f43, FLOAT f44) {
  _11 = f11; _12 = f12; _13 = f13; _14 = f14;
  _21 = f21; _22 = f22; _23 = f23; _24 = f24;
  _31 = f31; _32 = f32; _33 = f33; _34 = f34;
  _41 = f41; _42 = f42; _43 = f43; _44 = f44;
}

D3DXMATRIX& D3DXMATRIX::operator*=(const D3DXMATRIX& mat) {
  *this = Product(*this, mat);
  return *this;
}

D3DXMATRIX& D3DXMATRIX::operator+=(const D3DXMATRIX& mat) {
  for (int i = 0; i < 16; ++i) m[i / 4][i % 4] += mat.m[i / 4][i % 4];
  return *this;
}

D3DXMATRIX& D3DXMATRIX::operator-=(const D3DXMATRIX& mat) {
  for (int i = 0; i < 16; ++i) m[i / 4][i % 4] -= mat.m[i / 4][i % 4];
  return *this;
}

D3DXMATRIX& D3DXMATRIX::operator*=(FLOAT f) {
  for (int i = 0; i < 16; ++i) m[i / 4][i % 4] *= f;
  return *this;
}

// Compares exactly, so values that differ only by rounding count as unequal.
bool D3DXMATRIX::operator==(const D3DXMATRIX& mat) const {
  for (int i = 0; i < 16; ++i) {
    if (m[i / 4][i % 4] != mat.m[i / 4][i % 4]) return false;
  }
  return true;
}

D3DXQUATERNION& D3DXQUATERNION::operator*=(const D3DXQUATERNION& q) {
  D3DXQuaternionMultiply(this, this, &q);
  return *this;
}

// Bits 24 to 31 hold alpha, followed by red, green and blue. For example, 0x80FF0000 gives a =
// 128/255 (about 0.502), r = 1 and g = b = 0.
D3DXCOLOR::D3DXCOLOR(DWORD argb)
    : r(static_cast<float>((argb >> 16) & 0xff) / 255.0f),
      g(static_cast<float>((argb >> 8) & 0xff) / 255.0f),
      b(static_cast<float>(argb & 0xff) / 255.0f),
      a(static_cast<float>(argb >> 24) / 255.0f) {}

D3DXCOLOR::operator DWORD() const {
  // Clamps to 0..1 and rounds, so 0.5 becomes 0.5 × 255 + 0.5 = 128 after truncation.
  auto byte = [](float f) -> DWORD {
    if (f >= 1.0f) return 0xff;
    if (f <= 0.0f) return 0;
    return static_cast<DWORD>(f * 255.0f + 0.5f);
  };
  return (byte(a) << 24) | (byte(r) << 16) | (byte(g) << 8) | byte(b);
}

// ---- Vectors of two components ----

FLOAT D3DXVec2Length(const D3DXVECTOR2* pV) { return std::sqrt(D3DXVec2LengthSq(pV)); }

FLOAT D3DXVec2LengthSq(const D3DXVECTOR2* pV) { return pV->x * pV->x + pV->y * pV->y; }

FLOAT D3DXVec2Dot(const D3DXVECTOR2* pV1, const D3DXVECTOR2* pV2) { return pV1->x * pV2->x + pV1->y * pV2->y; }

D3DXVECTOR2* D3DXVec2Add(D3DXVECTOR2* pOut, const D3DXVECTOR2* pV1, const D3DXVECTOR2* pV2) {
  *pOut = *pV1 + *pV2;
  return pOut;
}

D3DXVECTOR2* D3DXVec2Subtract(D3DXVECTOR2* pOut, const D3DXVECTOR2* pV1, const D3DXVECTOR2* pV2) {
  *pOut = *pV1 - *pV2;
  return pOut;
}

D3DXVECTOR2* D3DXVec2Minimize(D3DXVECTOR2* pOut, const D3DXVECTOR2* pV1, const D3DXVECTOR2* pV2) {
  *pOut = D3DXVECTOR2(std::min(pV1->x, pV2->x), std::min(pV1->y, pV2->y));
  return pOut;
}

D3DXVECTOR2* D3DXVec2Maximize(D3DXVECTOR2* pOut, const D3DXVECTOR2* pV1, const D3DXVECTOR2* pV2) {
  *pOut = D3DXVECTOR2(std::max(pV1->x, pV2->x), std::max(pV1->y, pV2->y));
  return pOut;
}

D3DXVECTOR2* D3DXVec2Scale(D3DXVECTOR2* pOut, const D3DXVECTOR2* pV, FLOAT s) {
  *pOut = *pV * s;
  return pOut;
}

D3DXVECTOR2* D3DXVec2Lerp(D3DXVECTOR2* pOut, const D3DXVECTOR2* pV1, const D3DXVECTOR2* pV2, FLOAT s) {
  *pOut = *pV1 + (*pV2 - *pV1) * s;
  return pOut;
}

// A zero-length vector normalizes to zero instead of dividing by zero; the three- and
// four-component, quaternion and plane versions do the same.
D3DXVECTOR2* D3DXVec2Normalize(D3DXVECTOR2* pOut, const D3DXVECTOR2* pV) {
  const float fLength = D3DXVec2Length(pV);
  *pOut = fLength == 0.0f ? D3DXVECTOR2(0.0f, 0.0f) : *pV / fLength;
  return pOut;
}

// Treats the vector as (x, y, 0, 1) and returns all four components without dividing by w.
D3DXVECTOR4* D3DXVec2Transform(D3DXVECTOR4* pOut, const D3DXVECTOR2* pV, const D3DXMATRIX* pM) {
  *pOut = RowTimes(pV->x, pV->y, 0.0f, 1.0f, *pM);
  return pOut;
}

// Divides by the resulting w, the projective divide. With an affine matrix, w stays 1.
D3DXVECTOR2* D3DXVec2TransformCoord(D3DXVECTOR2* pOut, const D3DXVECTOR2* pV, const D3DXMATRIX* pM) {
  const D3DXVECTOR4 v = RowTimes(pV->x, pV->y, 0.0f, 1.0f, *pM);
  *pOut = D3DXVECTOR2(v.x / v.w, v.y / v.w);
  return pOut;
}

// Uses w = 0, so the fourth row's translation is ignored and only the upper 3 x 3 part acts.
D3DXVECTOR2* D3DXVec2TransformNormal(D3DXVECTOR2* pOut, const D3DXVECTOR2* pV, const D3DXMATRIX* pM) {
  const D3DXVECTOR4 v = RowTimes(pV->x, pV->y, 0.0f, 0.0f, *pM);
  *pOut = D3DXVECTOR2(v.x, v.y);
  return pOut;
}

// ---- Vectors of three components ----

FLOAT D3DXVec3Length(const D3DXVECTOR3* pV) { return std::sqrt(D3DXVec3LengthSq(pV)); }

FLOAT D3DXVec3LengthSq(const D3DXVECTOR3* pV) { return D3DXVec3Dot(pV, pV); }

FLOAT D3DXVec3Dot(const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2) {
  return pV1->x * pV2->x + pV1->y * pV2->y + pV1->z * pV2->z;
}

// Uses the usual component formula: (1,0,0) × (0,1,0) gives (0,0,1).
D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2) {
  *pOut = D3DXVECTOR3(pV1->y * pV2->z - pV1->z * pV2->y, pV1->z * pV2->x - pV1->x * pV2->z,
                      pV1->x * pV2->y - pV1->y * pV2->x);
  return pOut;
}

D3DXVECTOR3* D3DXVec3Add(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2) {
  *pOut = *pV1 + *pV2;
  return pOut;
}

D3DXVECTOR3* D3DXVec3Subtract(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2) {
  *pOut = *pV1 - *pV2;
  return pOut;
}

D3DXVECTOR3* D3DXVec3Minimize(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2) {
  *pOut = D3DXVECTOR3(std::min(pV1->x, pV2->x), std::min(pV1->y, pV2->y), std::min(pV1->z, pV2->z));
  return pOut;
}

D3DXVECTOR3* D3DXVec3Maximize(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2) {
  *pOut = D3DXVECTOR3(std::max(pV1->x, pV2->x), std::max(pV1->y, pV2->y), std::max(pV1->z, pV2->z));
  return pOut;
}

D3DXVECTOR3* D3DXVec3Scale(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, FLOAT s) {
  *pOut = *pV * s;
  return pOut;
}

// s = 0 gives pV1 and s = 1 gives pV2; values outside 0..1 extrapolate.
D3DXVECTOR3* D3DXVec3Lerp(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2, FLOAT s) {
  *pOut = *pV1 + (*pV2 - *pV1) * s;
  return pOut;
}

D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV) {
  const float fLength = D3DXVec3Length(pV);
  *pOut = fLength == 0.0f ? D3DXVECTOR3(0.0f, 0.0f, 0.0f) : *pV / fLength;
  return pOut;
}

D3DXVECTOR4* D3DXVec3Transform(D3DXVECTOR4* pOut, const D3DXVECTOR3* pV, const D3DXMATRIX* pM) {
  *pOut = RowTimes(pV->x, pV->y, pV->z, 1.0f, *pM);
  return pOut;
}

D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, const D3DXMATRIX* pM) {
  const D3DXVECTOR4 v = RowTimes(pV->x, pV->y, pV->z, 1.0f, *pM);
  *pOut = D3DXVECTOR3(v.x / v.w, v.y / v.w, v.z / v.w);
  return pOut;
}

D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, const D3DXMATRIX* pM) {
  const D3DXVECTOR4 v = RowTimes(pV->x, pV->y, pV->z, 0.0f, *pM);
  *pOut = D3DXVECTOR3(v.x, v.y, v.z);
  return pOut;
}

// Transforms to normalized device coordinates. With a viewport, it then maps x from -1..1 onto
// X..X+Width, y flipped so that +1 is the top row, and z from 0..1 onto MinZ..MaxZ. For Width 800
// and X 0, x = 0 lands at 400. Without a viewport the normalized coordinates are returned.
D3DXVECTOR3* D3DXVec3Project(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, const D3DVIEWPORT9* pViewport,
                             const D3DXMATRIX* pProjection, const D3DXMATRIX* pView, const D3DXMATRIX* pWorld) {
  const D3DXMATRIX m = WorldViewProjection(pProjection, pView, pWorld);
  D3DXVECTOR3 v;
  D3DXVec3TransformCoord(&v, pV, &m);
  if (pViewport) {
    const D3DVIEWPORT9& vp = *pViewport;
    v.x = static_cast<float>(vp.X) + (1.0f + v.x) * static_cast<float>(vp.Width) / 2.0f;
    v.y = static_cast<float>(vp.Y) + (1.0f - v.y) * static_cast<float>(vp.Height) / 2.0f;
    v.z = vp.MinZ + v.z * (vp.MaxZ - vp.MinZ);
  }
  *pOut = v;
  return pOut;
}

// Undoes D3DXVec3Project. The viewport mapping is inverted first, then the point goes through the
// inverse of world, view and projection. Returns null, leaving *pOut untouched, when that product
// has no inverse.
D3DXVECTOR3* D3DXVec3Unproject(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV, const D3DVIEWPORT9* pViewport,
                               const D3DXMATRIX* pProjection, const D3DXMATRIX* pView, const D3DXMATRIX* pWorld) {
  D3DXMATRIX m = WorldViewProjection(pProjection, pView, pWorld);
  if (!D3DXMatrixInverse(&m, nullptr, &m)) return nullptr;
  D3DXVECTOR3 v = *pV;
  if (pViewport) {
    const D3DVIEWPORT9& vp = *pViewport;
    v.x = 2.0f * (v.x - static_cast<float>(vp.X)) / static_cast<float>(vp.Width) - 1.0f;
    v.y = 1.0f - 2.0f * (v.y - static_cast<float>(vp.Y)) / static_cast<float>(vp.Height);
    v.z = (v.z - vp.MinZ) / (vp.MaxZ - vp.MinZ);
  }
  return D3DXVec3TransformCoord(pOut, &v, &m);
}

// ---- Vectors of four components ----

FLOAT D3DXVec4Length(const D3DXVECTOR4* pV) { return std::sqrt(D3DXVec4LengthSq(pV)); }

FLOAT D3DXVec4LengthSq(const D3DXVECTOR4* pV) { return D3DXVec4Dot(pV, pV); }

FLOAT D3DXVec4Dot(const D3DXVECTOR4* pV1, const D3DXVECTOR4* pV2) {
  return pV1->x * pV2->x + pV1->y * pV2->y + pV1->z * pV2->z + pV1->w * pV2->w;
}

D3DXVECTOR4* D3DXVec4Add(D3DXVECTOR4* pOut, const D3DXVECTOR4* pV1, const D3DXVECTOR4* pV2) {
  *pOut = *pV1 + *pV2;
  return pOut;
}

D3DXVECTOR4* D3DXVec4Subtract(D3DXVECTOR4* pOut, const D3DXVECTOR4* pV1, const D3DXVECTOR4* pV2) {
  *pOut = *pV1 - *pV2;
  return pOut;
}

D3DXVECTOR4* D3DXVec4Minimize(D3DXVECTOR4* pOut, const D3DXVECTOR4* pV1, const D3DXVECTOR4* pV2) {
  *pOut = D3DXVECTOR4(std::min(pV1->x, pV2->x), std::min(pV1->y, pV2->y), std::min(pV1->z, pV2->z),
                      std::min(pV1->w, pV2->w));
  return pOut;
}

D3DXVECTOR4* D3DXVec4Maximize(D3DXVECTOR4* pOut, const D3DXVECTOR4* pV1, const D3DXVECTOR4* pV2) {
  *pOut = D3DXVECTOR4(std::max(pV1->x, pV2->x), std::max(pV1->y, pV2->y), std::max(pV1->z, pV2->z),
                      std::max(pV1->w, pV2->w));
  return pOut;
}

D3DXVECTOR4* D3DXVec4Scale(D3DXVECTOR4* pOut, const D3DXVECTOR4* pV, FLOAT s) {
  *pOut = *pV * s;
  return pOut;
}

D3DXVECTOR4* D3DXVec4Lerp(D3DXVECTOR4* pOut, const D3DXVECTOR4* pV1, const D3DXVECTOR4* pV2, FLOAT s) {
  *pOut = *pV1 + (*pV2 - *pV1) * s;
  return pOut;
}

D3DXVECTOR4* D3DXVec4Normalize(D3DXVECTOR4* pOut, const D3DXVECTOR4* pV) {
  const float fLength = D3DXVec4Length(pV);
  *pOut = fLength == 0.0f ? D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f) : *pV / fLength;
  return pOut;
}

D3DXVECTOR4* D3DXVec4Transform(D3DXVECTOR4* pOut, const D3DXVECTOR4* pV, const D3DXMATRIX* pM) {
  *pOut = RowTimes(pV->x, pV->y, pV->z, pV->w, *pM);
  return pOut;
}

// ---- Matrices ----

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* pOut) {
  // i % 5 == 0 picks flat indices 0, 5, 10 and 15, which form the diagonal.
  for (int i = 0; i < 16; ++i) pOut->m[i / 4][i % 4] = (i % 5 == 0) ? 1.0f : 0.0f;
  return pOut;
}

BOOL D3DXMatrixIsIdentity(const D3DXMATRIX* pM) { return *pM == IdentityMatrix() ? TRUE : FALSE; }

FLOAT D3DXMatrixDeterminant(const D3DXMATRIX* pM) { return static_cast<float>(ComputeMinors(*pM).det); }

D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* pOut, const D3DXMATRIX* pM1, const D3DXMATRIX* pM2) {
  *pOut = Product(*pM1, *pM2);
  return pOut;
}

// Copies the input first, so transposing in place does not read elements that were already
// overwritten.
D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* pOut, const D3DXMATRIX* pM) {
  const D3DXMATRIX m = *pM;
  for (int i = 0; i < 16; ++i) pOut->m[i / 4][i % 4] = m.m[i % 4][i / 4];
  return pOut;
}

// The determinant is written even when it is 0; in that case null is returned and *pOut keeps its
// old value. A determinant that is tiny but non-zero still inverts.
D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* pOut, FLOAT* pDeterminant, const D3DXMATRIX* pM) {
  const Minors minors = ComputeMinors(*pM);
  if (pDeterminant) *pDeterminant = static_cast<float>(minors.det);
  if (minors.det == 0.0) return nullptr;
  *pOut = Adjugate(*pM, minors);
  return pOut;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* pOut, FLOAT sx, FLOAT sy, FLOAT sz) {
  D3DXMatrixIdentity(pOut);
  pOut->_11 = sx;
  pOut->_22 = sy;
  pOut->_33 = sz;
  return pOut;
}

// The offset goes in the fourth row, as row vectors need.
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* pOut, FLOAT x, FLOAT y, FLOAT z) {
  D3DXMatrixIdentity(pOut);
  pOut->_41 = x;
  pOut->_42 = y;
  pOut->_43 = z;
  return pOut;
}

D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* pOut, FLOAT angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  D3DXMatrixIdentity(pOut);
  pOut->_22 = c;
  pOut->_23 = s;
  pOut->_32 = -s;
  pOut->_33 = c;
  return pOut;
}

D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* pOut, FLOAT angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  D3DXMatrixIdentity(pOut);
  pOut->_11 = c;
  pOut->_13 = -s;
  pOut->_31 = s;
  pOut->_33 = c;
  return pOut;
}

// Rotating (1,0,0) by pi/2 gives (0,1,0), since the first row becomes (cos, sin, 0). The X and Y
// versions follow the same pattern on their own axes.
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* pOut, FLOAT angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  D3DXMatrixIdentity(pOut);
  pOut->_11 = c;
  pOut->_12 = s;
  pOut->_21 = -s;
  pOut->_22 = c;
  return pOut;
}

// The axis is normalized first, so its length does not change the result.
D3DXMATRIX* D3DXMatrixRotationAxis(D3DXMATRIX* pOut, const D3DXVECTOR3* pV, FLOAT angle) {
  D3DXVECTOR3 v;
  D3DXVec3Normalize(&v, pV);
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const float t = 1.0f - c;
  D3DXMatrixIdentity(pOut);
  pOut->_11 = t * v.x * v.x + c;
  pOut->_12 = t * v.x * v.y + s * v.z;
  pOut->_13 = t * v.x * v.z - s * v.y;
  pOut->_21 = t * v.x * v.y - s * v.z;
  pOut->_22 = t * v.y * v.y + c;
  pOut->_23 = t * v.y * v.z + s * v.x;
  pOut->_31 = t * v.x * v.z + s * v.y;
  pOut->_32 = t * v.y * v.z - s * v.x;
  pOut->_33 = t * v.z * v.z + c;
  return pOut;
}

// Assumes a unit quaternion. The identity quaternion (0,0,0,1) gives the identity matrix.
D3DXMATRIX* D3DXMatrixRotationQuaternion(D3DXMATRIX* pOut, const D3DXQUATERNION* pQ) {
  const D3DXQUATERNION q = *pQ;
  D3DXMatrixIdentity(pOut);
  pOut->_11 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  pOut->_12 = 2.0f * (q.x * q.y + q.z * q.w);
  pOut->_13 = 2.0f * (q.x * q.z - q.y * q.w);
  pOut->_21 = 2.0f * (q.x * q.y - q.z * q.w);
  pOut->_22 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  pOut->_23 = 2.0f * (q.y * q.z + q.x * q.w);
  pOut->_31 = 2.0f * (q.x * q.z + q.y * q.w);
  pOut->_32 = 2.0f * (q.y * q.z - q.x * q.w);
  pOut->_33 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  return pOut;
}

// Roll about z applies first, then pitch about x, then yaw about y.
D3DXMATRIX* D3DXMatrixRotationYawPitchRoll(D3DXMATRIX* pOut, FLOAT yaw, FLOAT pitch, FLOAT roll) {
  D3DXMATRIX mRoll, mPitch, mYaw;
  D3DXMatrixRotationZ(&mRoll, roll);
  D3DXMatrixRotationX(&mPitch, pitch);
  D3DXMatrixRotationY(&mYaw, yaw);
  *pOut = Product(Product(mRoll, mPitch), mYaw);
  return pOut;
}

// Builds scaling about pScalingCenter along axes turned by pScalingRotation (turn back, scale,
// turn again), then rotation about pRotationCenter, then translation. A null scaling, rotation or
// translation skips that stage. A null centre means the origin, and a null scaling rotation means
// the identity.
D3DXMATRIX* D3DXMatrixTransformation(D3DXMATRIX* pOut, const D3DXVECTOR3* pScalingCenter,
                                     const D3DXQUATERNION* pScalingRotation, const D3DXVECTOR3* pScaling,
                                     const D3DXVECTOR3* pRotationCenter, const D3DXQUATERNION* pRotation,
                                     const D3DXVECTOR3* pTranslation) {
  D3DXMATRIX m = IdentityMatrix();
  if (pScaling) {
    const D3DXVECTOR3 center = pScalingCenter ? *pScalingCenter : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    D3DXMATRIX mSR = pScalingRotation ? QuaternionMatrix(*pScalingRotation) : IdentityMatrix();
    D3DXMATRIX mScale;
    D3DXMatrixScaling(&mScale, pScaling->x, pScaling->y, pScaling->z);
    // A rotation's inverse is its transpose.
    D3DXMATRIX mSRInverse;
    D3DXMatrixTranspose(&mSRInverse, &mSR);
    m = Product(Product(Product(Product(TranslationMatrix(-center), mSRInverse), mScale), mSR),
                TranslationMatrix(center));
  }
  if (pRotation) {
    const D3DXVECTOR3 center = pRotationCenter ? *pRotationCenter : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    m = Product(Product(Product(m, TranslationMatrix(-center)), QuaternionMatrix(*pRotation)),
                TranslationMatrix(center));
  }
  if (pTranslation) m = Product(m, TranslationMatrix(*pTranslation));
  *pOut = m;
  return pOut;
}

D3DXMATRIX* D3DXMatrixAffineTransformation(D3DXMATRIX* pOut, FLOAT scaling, const D3DXVECTOR3* pRotationCenter,
                                           const D3DXQUATERNION* pRotation, const D3DXVECTOR3* pTranslation) {
  // Uses one factor for all three axes, with no scaling centre or scaling rotation.
  const D3DXVECTOR3 scale(scaling, scaling, scaling);
  return D3DXMatrixTransformation(pOut, nullptr, nullptr, &scale, pRotationCenter, pRotation, pTranslation);
}

// The view z axis points from the eye to the target, x is up × z, and y is z × x, so the three are
// orthonormal when up is not parallel to the view direction. The columns hold the axes, and the
// fourth row moves the eye to the origin.
D3DXMATRIX* D3DXMatrixLookAtLH(D3DXMATRIX* pOut, const D3DXVECTOR3* pEye, const D3DXVECTOR3* pAt,
                               const D3DXVECTOR3* pUp) {
  D3DXVECTOR3 zAxis = *pAt - *pEye;
  D3DXVec3Normalize(&zAxis, &zAxis);
  D3DXVECTOR3 xAxis;
  D3DXVec3Cross(&xAxis, pUp, &zAxis);
  D3DXVec3Normalize(&xAxis, &xAxis);
  D3DXVECTOR3 yAxis;
  D3DXVec3Cross(&yAxis, &zAxis, &xAxis);
  *pOut = D3DXMATRIX(xAxis.x, yAxis.x, zAxis.x, 0.0f, xAxis.y, yAxis.y, zAxis.y, 0.0f, xAxis.z, yAxis.z, zAxis.z, 0.0f,
                     -D3DXVec3Dot(&xAxis, pEye), -D3DXVec3Dot(&yAxis, pEye), -D3DXVec3Dot(&zAxis, pEye), 1.0f);
  return pOut;
}

// After the divide by w (the view z), depth zn maps to 0 and zf to 1. At z = zf the third column
// gives zf × zf/(zf − zn) + zn × zf/(zn − zf) = zf, and dividing by zf gives 1. w and h are the
// view's size at the near plane.
D3DXMATRIX* D3DXMatrixPerspectiveLH(D3DXMATRIX* pOut, FLOAT w, FLOAT h, FLOAT zn, FLOAT zf) {
  *pOut = D3DXMATRIX(2.0f * zn / w, 0.0f, 0.0f, 0.0f, 0.0f, 2.0f * zn / h, 0.0f, 0.0f, 0.0f, 0.0f, zf / (zf - zn),
                     1.0f, 0.0f, 0.0f, zn * zf / (zn - zf), 0.0f);
  return pOut;
}

D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* pOut, FLOAT fovy, FLOAT aspect, FLOAT zn, FLOAT zf) {
  // yScale is the cotangent of half the vertical field of view, so a field of view of pi/2 gives
  // 1. xScale divides by the aspect ratio, width over height.
  const float yScale = 1.0f / std::tan(fovy / 2.0f);
  const float xScale = yScale / aspect;
  *pOut = D3DXMATRIX(xScale, 0.0f, 0.0f, 0.0f, 0.0f, yScale, 0.0f, 0.0f, 0.0f, 0.0f, zf / (zf - zn), 1.0f, 0.0f,
                     0.0f, zn * zf / (zn - zf), 0.0f);
  return pOut;
}

D3DXMATRIX* D3DXMatrixOrthoLH(D3DXMATRIX* pOut, FLOAT w, FLOAT h, FLOAT zn, FLOAT zf) {
  // Builds a box centred on the view axis.
  return D3DXMatrixOrthoOffCenterLH(pOut, -w / 2.0f, w / 2.0f, -h / 2.0f, h / 2.0f, zn, zf);
}

// Maps l to -1 and r to 1; at x = l, 2l/(r − l) + (l + r)/(l − r) = -1. It likewise maps b to -1,
// t to 1, zn to 0 and zf to 1, and w stays 1.
D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* pOut, FLOAT l, FLOAT r, FLOAT b, FLOAT t, FLOAT zn,
                                       FLOAT zf) {
  *pOut = D3DXMATRIX(2.0f / (r - l), 0.0f, 0.0f, 0.0f, 0.0f, 2.0f / (t - b), 0.0f, 0.0f, 0.0f, 0.0f, 1.0f / (zf - zn),
                     0.0f, (l + r) / (l - r), (t + b) / (b - t), zn / (zn - zf), 1.0f);
  return pOut;
}

// The length of each of the first three rows is that axis's scale. Dividing the rows by it leaves
// the rotation, which is turned into a quaternion. Scale and translation are written before the
// zero-scale check, so on failure they are set but the rotation is not.
HRESULT D3DXMatrixDecompose(D3DXVECTOR3* pOutScale, D3DXQUATERNION* pOutRotation, D3DXVECTOR3* pOutTranslation,
                            const D3DXMATRIX* pM) {
  D3DXMATRIX m = *pM;
  D3DXVECTOR3 rows[3];
  float scale[3];
  for (int i = 0; i < 3; ++i) {
    rows[i] = D3DXVECTOR3(m.m[i][0], m.m[i][1], m.m[i][2]);
    scale[i] = D3DXVec3Length(&rows[i]);
  }
  *pOutScale = D3DXVECTOR3(scale[0], scale[1], scale[2]);
  *pOutTranslation = D3DXVECTOR3(m._41, m._42, m._43);
  if (scale[0] == 0.0f || scale[1] == 0.0f || scale[2] == 0.0f) return kInvalidCall;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) m.m[i][j] = rows[i][j] / scale[i];
  }
  D3DXQuaternionRotationMatrix(pOutRotation, &m);
  return S_OK;
}

// ---- Quaternions ----

FLOAT D3DXQuaternionLength(const D3DXQUATERNION* pQ) { return std::sqrt(D3DXQuaternionLengthSq(pQ)); }

FLOAT D3DXQuaternionLengthSq(const D3DXQUATERNION* pQ) { return D3DXQuaternionDot(pQ, pQ); }

FLOAT D3DXQuaternionDot(const D3DXQUATERNION* pQ1, const D3DXQUATERNION* pQ2) {
  return pQ1->x * pQ2->x + pQ1->y * pQ2->y + pQ1->z * pQ2->z + pQ1->w * pQ2->w;
}

D3DXQUATERNION* D3DXQuaternionIdentity(D3DXQUATERNION* pOut) {
  *pOut = D3DXQUATERNION(0.0f, 0.0f, 0.0f, 1.0f);
  return pOut;
}

BOOL D3DXQuaternionIsIdentity(const D3DXQUATERNION* pQ) {
  return *pQ == D3DXQUATERNION(0.0f, 0.0f, 0.0f, 1.0f) ? TRUE : FALSE;
}

D3DXQUATERNION* D3DXQuaternionConjugate(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ) {
  *pOut = D3DXQUATERNION(-pQ->x, -pQ->y, -pQ->z, pQ->w);
  return pOut;
}

void D3DXQuaternionToAxisAngle(const D3DXQUATERNION* pQ, D3DXVECTOR3* pAxis, FLOAT* pAngle) {
  if (pAxis) *pAxis = D3DXVECTOR3(pQ->x, pQ->y, pQ->z);
  // Clamps w so that rounding just past ±1 cannot leave acos's domain; w = 1 gives angle 0.
  if (pAngle) *pAngle = 2.0f * std::acos(std::clamp(pQ->w, -1.0f, 1.0f));
}

D3DXQUATERNION* D3DXQuaternionRotationMatrix(D3DXQUATERNION* pOut, const D3DXMATRIX* pM) {
  const D3DXMATRIX& m = *pM;
  const float trace = m._11 + m._22 + m._33;
  D3DXQUATERNION q;
  // The branch picks the largest of the trace and the three diagonal entries, so that s, the
  // divisor, is as large as possible. For the identity, trace 3 gives s = 4 and q = (0,0,0,1).
  if (trace > 0.0f) {
    const float s = 2.0f * std::sqrt(trace + 1.0f);  // 4 w
    q = D3DXQUATERNION((m._23 - m._32) / s, (m._31 - m._13) / s, (m._12 - m._21) / s, s / 4.0f);
  } else if (m._11 >= m._22 && m._11 >= m._33) {
    const float s = 2.0f * std::sqrt(1.0f + m._11 - m._22 - m._33);  // 4 x
    q = D3DXQUATERNION(s / 4.0f, (m._12 + m._21) / s, (m._13 + m._31) / s, (m._23 - m._32) / s);
  } else if (m._22 >= m._33) {
    const float s = 2.0f * std::sqrt(1.0f - m._11 + m._22 - m._33);  // 4 y
    q = D3DXQUATERNION((m._12 + m._21) / s, s / 4.0f, (m._23 + m._32) / s, (m._31 - m._13) / s);
  } else {
    const float s = 2.0f * std::sqrt(1.0f - m._11 - m._22 + m._33);  // 4 z
    q = D3DXQUATERNION((m._13 + m._31) / s, (m._23 + m._32) / s, s / 4.0f, (m._12 - m._21) / s);
  }
  *pOut = q;
  return pOut;
}

D3DXQUATERNION* D3DXQuaternionRotationAxis(D3DXQUATERNION* pOut, const D3DXVECTOR3* pV, FLOAT angle) {
  D3DXVECTOR3 v;
  D3DXVec3Normalize(&v, pV);
  // Uses half angles, so a turn of pi about (0,0,1) gives (0,0,1,0).
  const float s = std::sin(angle / 2.0f);
  *pOut = D3DXQUATERNION(v.x * s, v.y * s, v.z * s, std::cos(angle / 2.0f));
  return pOut;
}

D3DXQUATERNION* D3DXQuaternionRotationYawPitchRoll(D3DXQUATERNION* pOut, FLOAT yaw, FLOAT pitch, FLOAT roll) {
  // Each factor is a half-angle turn about one axis: z for roll, x for pitch, y for yaw.
  const D3DXQUATERNION qRoll(0.0f, 0.0f, std::sin(roll / 2.0f), std::cos(roll / 2.0f));
  const D3DXQUATERNION qPitch(std::sin(pitch / 2.0f), 0.0f, 0.0f, std::cos(pitch / 2.0f));
  const D3DXQUATERNION qYaw(0.0f, std::sin(yaw / 2.0f), 0.0f, std::cos(yaw / 2.0f));
  *pOut = qRoll * qPitch * qYaw;
  return pOut;
}

D3DXQUATERNION* D3DXQuaternionMultiply(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ1,
                                       const D3DXQUATERNION* pQ2) {
  // The Hamilton product Q2 Q1: Q1 turns first.
  const D3DXQUATERNION a = *pQ2;
  const D3DXQUATERNION b = *pQ1;
  *pOut = D3DXQUATERNION(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                         a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
  return pOut;
}

D3DXQUATERNION* D3DXQuaternionNormalize(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ) {
  const float fLength = D3DXQuaternionLength(pQ);
  *pOut = fLength == 0.0f ? D3DXQUATERNION(0.0f, 0.0f, 0.0f, 0.0f) : *pQ / fLength;
  return pOut;
}

// Divides the conjugate by the squared length; for a unit quaternion the result is just the
// conjugate.
D3DXQUATERNION* D3DXQuaternionInverse(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ) {
  const float fLengthSq = D3DXQuaternionLengthSq(pQ);
  D3DXQUATERNION q;
  D3DXQuaternionConjugate(&q, pQ);
  *pOut = q / fLengthSq;
  return pOut;
}

D3DXQUATERNION* D3DXQuaternionSlerp(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ1, const D3DXQUATERNION* pQ2,
                                    FLOAT t) {
  // A negative dot product means the quaternions lie in opposite hemispheres. Flipping Q2's sign
  // reaches the same rotation along the shorter arc.
  float cosine = D3DXQuaternionDot(pQ1, pQ2);
  float sign = 1.0f;
  if (cosine < 0.0f) {
    cosine = -cosine;
    sign = -1.0f;
  }
  float w1 = 1.0f - t;
  float w2 = t;
  // Nearly equal rotations blend linearly, where the sine would lose its precision.
  if (cosine < 0.999f) {
    const float theta = std::acos(cosine);
    const float sine = std::sin(theta);
    // For example, cosine 0 gives theta = pi/2, and at t = 0.5 the weights are w1 = w2 =
    // sin(pi/4), about 0.707.
    w1 = std::sin((1.0f - t) * theta) / sine;
    w2 = std::sin(t * theta) / sine;
  }
  *pOut = *pQ1 * w1 + *pQ2 * (w2 * sign);
  return pOut;
}

// ---- Planes ----

FLOAT D3DXPlaneDot(const D3DXPLANE* pP, const D3DXVECTOR4* pV) {
  // w weights d: w = 1 for a point and w = 0 for a direction, the two cases that DotCoord and
  // DotNormal cover.
  return pP->a * pV->x + pP->b * pV->y + pP->c * pV->z + pP->d * pV->w;
}

FLOAT D3DXPlaneDotCoord(const D3DXPLANE* pP, const D3DXVECTOR3* pV) { return D3DXPlaneDotNormal(pP, pV) + pP->d; }

FLOAT D3DXPlaneDotNormal(const D3DXPLANE* pP, const D3DXVECTOR3* pV) {
  return pP->a * pV->x + pP->b * pV->y + pP->c * pV->z;
}

D3DXPLANE* D3DXPlaneNormalize(D3DXPLANE* pOut, const D3DXPLANE* pP) {
  // All four terms are divided by the normal's length, so DotCoord then gives true signed
  // distances.
  const float fLength = std::sqrt(pP->a * pP->a + pP->b * pP->b + pP->c * pP->c);
  *pOut = fLength == 0.0f ? D3DXPLANE(0.0f, 0.0f, 0.0f, 0.0f) : *pP / fLength;
  return pOut;
}

// Solves for t along pV1 + t (pV2 − pV1). t is not clamped, so the point may lie beyond the
// segment. For the plane y = 0 with pV1 (0,2,0) and pV2 (0,−2,0), fDot is −4, t is 0.5, and the
// point is the origin. A direction parallel to the plane returns null.
D3DXVECTOR3* D3DXPlaneIntersectLine(D3DXVECTOR3* pOut, const D3DXPLANE* pP, const D3DXVECTOR3* pV1,
                                    const D3DXVECTOR3* pV2) {
  const D3DXVECTOR3 direction = *pV2 - *pV1;
  const float fDot = D3DXPlaneDotNormal(pP, &direction);
  if (fDot == 0.0f) return nullptr;
  const float t = -D3DXPlaneDotCoord(pP, pV1) / fDot;
  *pOut = *pV1 + direction * t;
  return pOut;
}

// Sets d = −(point · normal), so the point itself gives DotCoord 0.
D3DXPLANE* D3DXPlaneFromPointNormal(D3DXPLANE* pOut, const D3DXVECTOR3* pPoint, const D3DXVECTOR3* pNormal) {
  *pOut = D3DXPLANE(pNormal->x, pNormal->y, pNormal->z, -D3DXVec3Dot(pPoint, pNormal));
  return pOut;
}

// The normal is (V2 − V1) × (V3 − V1), so swapping two points flips which side counts as positive.
D3DXPLANE* D3DXPlaneFromPoints(D3DXPLANE* pOut, const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2,
                               const D3DXVECTOR3* pV3) {
  const D3DXVECTOR3 edge1 = *pV2 - *pV1;
  const D3DXVECTOR3 edge2 = *pV3 - *pV1;
  D3DXVECTOR3 normal;
  D3DXVec3Cross(&normal, &edge1, &edge2);
  D3DXVec3Normalize(&normal, &normal);
  return D3DXPlaneFromPointNormal(pOut, pV1, &normal);
}

// ---- Colours ----

D3DXCOLOR* D3DXColorScale(D3DXCOLOR* pOut, const D3DXCOLOR* pC, FLOAT s) {
  *pOut = *pC * s;
  return pOut;
}

// Multiplies channel by channel, alpha included.
D3DXCOLOR* D3DXColorModulate(D3DXCOLOR* pOut, const D3DXCOLOR* pC1, const D3DXCOLOR* pC2) {
  *pOut = D3DXCOLOR(pC1->r * pC2->r, pC1->g * pC2->g, pC1->b * pC2->b, pC1->a * pC2->a);
  return pOut;
}

D3DXCOLOR* D3DXColorLerp(D3DXCOLOR* pOut, const D3DXCOLOR* pC1, const D3DXCOLOR* pC2, FLOAT s) {
  *pOut = *pC1 + (*pC2 - *pC1) * s;
  return pOut;
}

// ---- Ray and triangle ----

BOOL D3DXIntersectTri(const D3DXVECTOR3* p0, const D3DXVECTOR3* p1, const D3DXVECTOR3* p2,
                      const D3DXVECTOR3* pRayPos, const D3DXVECTOR3* pRayDir, FLOAT* pU, FLOAT* pV, FLOAT* pDist) {
  // Solves origin + dist × dir = p0 + u edge1 + v edge2 with triple products, returning as soon as
  // u, v or dist falls out of range.
  const D3DXVECTOR3 edge1 = *p1 - *p0;
  const D3DXVECTOR3 edge2 = *p2 - *p0;
  D3DXVECTOR3 p;
  D3DXVec3Cross(&p, pRayDir, &edge2);
  const float det = D3DXVec3Dot(&edge1, &p);
  if (det == 0.0f) return FALSE;  // parallel to the triangle, or a degenerate triangle
  const D3DXVECTOR3 s = *pRayPos - *p0;
  const float u = D3DXVec3Dot(&s, &p) / det;
  if (u < 0.0f || u > 1.0f) return FALSE;
  D3DXVECTOR3 q;
  D3DXVec3Cross(&q, &s, &edge1);
  const float v = D3DXVec3Dot(pRayDir, &q) / det;
  // u and v weight p1 and p2. The hit lies inside the triangle when both are at least 0 and their
  // sum is at most 1.
  if (v < 0.0f || u + v > 1.0f) return FALSE;
  const float dist = D3DXVec3Dot(&edge2, &q) / det;
  // Rejects hits behind the ray origin. dist is measured in lengths of pRayDir, so it is the true
  // distance only for a unit direction.
  if (dist < 0.0f) return FALSE;
  if (pU) *pU = u;
  if (pV) *pV = v;
  if (pDist) *pDist = dist;
  return TRUE;
}
