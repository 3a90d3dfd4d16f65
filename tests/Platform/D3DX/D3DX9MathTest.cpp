/*
 * Checks the D3DX math types and functions against their definitions: memory layout, vector and
 * matrix arithmetic, rotations, projections, quaternions, planes, ray and triangle tests, viewport
 * projection and colours. Each test builds its inputs by hand and compares the results with values
 * worked out independently, either written as numbers or computed by helpers such as Rodrigues.
 * Near and its wrappers compare componentwise within a tolerance and, for quaternions, accept
 * either sign. Coord and Normal wrap the output-pointer calls so that a transform reads as an
 * expression.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "Platform/D3DX/D3DX9Math.h"

namespace {

// Absolute tolerance per component; tests on longer chains of matrices pass a looser 1e-4.
constexpr float kTolerance = 1e-5f;
const float kHalfPi = D3DX_PI / 2.0f;

::testing::AssertionResult Near(const float* actual, const float* expected, int count, float tolerance) {
  // Passes only if every component is within tolerance, and the check is written as !(<=) so that
  // a NaN fails. The failure message lists every component of both sides, not just the first bad
  // one.
  for (int i = 0; i < count; ++i) {
    if (!(std::fabs(actual[i] - expected[i]) <= tolerance)) {
      std::string text = "component " + std::to_string(i) + ": got";
      for (int k = 0; k < count; ++k) text += " " + std::to_string(actual[k]);
      text += ", expected";
      for (int k = 0; k < count; ++k) text += " " + std::to_string(expected[k]);
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult VecNear(const D3DXVECTOR3& a, const D3DXVECTOR3& b, float tolerance = kTolerance) {
  // A D3DXVECTOR3 converts to a pointer to its x, y and z, so Near can walk it as three floats.
  return Near(a, b, 3, tolerance);
}

::testing::AssertionResult MatNear(const D3DXMATRIX& a, const D3DXMATRIX& b, float tolerance = kTolerance) {
  return Near(a, b, 16, tolerance);
}

// Quaternions q and -q are the same rotation.
::testing::AssertionResult QuatNear(const D3DXQUATERNION& a, const D3DXQUATERNION& b, float tolerance = kTolerance) {
  // Either sign passes; when both fail, only the message from the negated attempt is kept.
  if (Near(a, b, 4, tolerance)) return ::testing::AssertionSuccess();
  return Near(a, -b, 4, tolerance);
}

D3DXMATRIX Identity() {
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  return m;
}

// TransformCoord treats v as a point with w = 1 and divides by the resulting w, as the test of w
// below shows.
D3DXVECTOR3 Coord(const D3DXVECTOR3& v, const D3DXMATRIX& m) {
  D3DXVECTOR3 out;
  D3DXVec3TransformCoord(&out, &v, &m);
  return out;
}

// TransformNormal uses only the upper 3x3 part: no translation and no divide.
D3DXVECTOR3 Normal(const D3DXVECTOR3& v, const D3DXMATRIX& m) {
  D3DXVECTOR3 out;
  D3DXVec3TransformNormal(&out, &v, &m);
  return out;
}

// Rodrigues' formula: v turned about the unit axis k by the angle.
D3DXVECTOR3 Rodrigues(const D3DXVECTOR3& v, const D3DXVECTOR3& k, float angle) {
  // The cross product k × v, written out.
  const D3DXVECTOR3 kxv(k.y * v.z - k.z * v.y, k.z * v.x - k.x * v.z, k.x * v.y - k.y * v.x);
  const float kdv = k.x * v.x + k.y * v.y + k.z * v.z;
  // v cos θ + (k × v) sin θ + k (k·v)(1 − cos θ); k must have unit length.
  return v * std::cos(angle) + kxv * std::sin(angle) + k * (kdv * (1.0f - std::cos(angle)));
}

D3DXVECTOR3 Unit(float x, float y, float z) {
  // The caller must pass a non-zero vector.
  const float length = std::sqrt(x * x + y * y + z * z);
  return D3DXVECTOR3(x / length, y / length, z / length);
}

}  // namespace

TEST(D3DX9Math, BaseTypesHaveDirect3DLayout) {
  // ARGB puts alpha in the top byte; RGBA takes the same channels in r, g, b, a order and gives
  // the same DWORD.
  EXPECT_EQ(D3DCOLOR_ARGB(0x12, 0x34, 0x56, 0x78), 0x12345678u);
  EXPECT_EQ(D3DCOLOR_RGBA(0x34, 0x56, 0x78, 0x12), 0x12345678u);
  // XRGB forces alpha to 0xFF, and a channel above 0xFF, such as 0x178, keeps only its low byte,
  // 0x78.
  EXPECT_EQ(D3DCOLOR_XRGB(0x34, 0x56, 0x178), 0xFF345678u);
  const D3DCOLOR color = D3DCOLOR_ARGB(4, 3, 2, 1);
  unsigned char bytes[4];
  std::memcpy(bytes, &color, 4);
  EXPECT_EQ(bytes[0], 1);  // blue first in memory
  EXPECT_EQ(bytes[3], 4);
  D3DMATRIX m{};
  m._42 = 7.0f;
  // _42 names row 4, column 2, which is m[3][1] in the zero-based array.
  EXPECT_EQ(m.m[3][1], 7.0f);
  // The sizes show no padding: 16, 3 and 4 floats of 4 bytes each.
  EXPECT_EQ(sizeof(D3DXMATRIX), 64u);
  EXPECT_EQ(sizeof(D3DXVECTOR3), 12u);
  EXPECT_EQ(sizeof(D3DXQUATERNION), 16u);
}

TEST(D3DX9Math, VectorFunctionsFollowTheirDefinitions) {
  const D3DXVECTOR3 a(1.0f, 2.0f, 3.0f);
  const D3DXVECTOR3 b(-4.0f, 5.0f, 0.5f);
  D3DXVECTOR3 out;
  EXPECT_FLOAT_EQ(D3DXVec3LengthSq(&a), 14.0f);
  EXPECT_FLOAT_EQ(D3DXVec3Length(&a), std::sqrt(14.0f));
  EXPECT_FLOAT_EQ(D3DXVec3Dot(&a, &b), -4.0f + 10.0f + 1.5f);
  // The cross product worked out per component is (-14, -12.5, 13), the same value the aliasing
  // check below expects.
  EXPECT_TRUE(VecNear(*D3DXVec3Cross(&out, &a, &b), D3DXVECTOR3(2 * 0.5f - 3 * 5, 3 * -4.0f - 1 * 0.5f, 1 * 5 - 2 * -4.0f)));
  EXPECT_TRUE(VecNear(*D3DXVec3Add(&out, &a, &b), D3DXVECTOR3(-3.0f, 7.0f, 3.5f)));
  EXPECT_TRUE(VecNear(*D3DXVec3Subtract(&out, &a, &b), D3DXVECTOR3(5.0f, -3.0f, 2.5f)));
  EXPECT_TRUE(VecNear(*D3DXVec3Scale(&out, &a, -2.0f), D3DXVECTOR3(-2.0f, -4.0f, -6.0f)));
  // Lerp is a + s(b − a), so x is 1 + 0.25·(−5) = −0.25.
  EXPECT_TRUE(VecNear(*D3DXVec3Lerp(&out, &a, &b, 0.25f), D3DXVECTOR3(1 - 1.25f, 2.75f, 3 - 0.625f)));
  EXPECT_TRUE(VecNear(*D3DXVec3Maximize(&out, &a, &b), D3DXVECTOR3(1.0f, 5.0f, 3.0f)));
  EXPECT_TRUE(VecNear(*D3DXVec3Minimize(&out, &a, &b), D3DXVECTOR3(-4.0f, 2.0f, 0.5f)));
  EXPECT_TRUE(VecNear(*D3DXVec3Normalize(&out, &a), a / std::sqrt(14.0f)));
  const D3DXVECTOR3 zero(0.0f, 0.0f, 0.0f);
  // Normalising the zero vector gives zero rather than NaN.
  EXPECT_EQ(*D3DXVec3Normalize(&out, &zero), zero);
  // The output may be one of the inputs.
  out = a;
  D3DXVec3Cross(&out, &out, &b);
  EXPECT_TRUE(VecNear(out, D3DXVECTOR3(-14.0f, -12.5f, 13.0f)));

  const D3DXVECTOR2 v2(3.0f, 4.0f);
  D3DXVECTOR2 out2;
  EXPECT_FLOAT_EQ(D3DXVec2Length(&v2), 5.0f);
  D3DXVec2Normalize(&out2, &v2);
  EXPECT_FLOAT_EQ(out2.x, 0.6f);
  const D3DXVECTOR4 v4(1.0f, 2.0f, 2.0f, 4.0f);
  D3DXVECTOR4 out4;
  EXPECT_FLOAT_EQ(D3DXVec4Length(&v4), 5.0f);
  // (1,2,2,4) has length 5, so w becomes 4/5 = 0.8.
  EXPECT_FLOAT_EQ(D3DXVec4Normalize(&out4, &v4)->w, 0.8f);
}

TEST(D3DX9Math, VectorOperatorsWorkPerComponent) {
  D3DXVECTOR3 v(1.0f, 2.0f, 3.0f);
  v += D3DXVECTOR3(1.0f, 1.0f, 1.0f);
  v *= 2.0f;
  v /= 4.0f;
  // (1,2,3) plus 1 is (2,3,4), doubled is (4,6,8) and quartered is (1,1.5,2).
  EXPECT_EQ(v, D3DXVECTOR3(1.0f, 1.5f, 2.0f));
  EXPECT_EQ(2.0f * -v, D3DXVECTOR3(-2.0f, -3.0f, -4.0f));
  EXPECT_NE(v, D3DXVECTOR3(1.0f, 1.5f, 2.5f));
  const D3DVECTOR plain = v;
  // Converting to the plain Direct3D vector and back loses nothing.
  EXPECT_EQ(D3DXVECTOR3(plain), v);
  const float* pf = v;
  EXPECT_EQ(pf[2], 2.0f);
  EXPECT_EQ(D3DXVECTOR4(1, 2, 3, 4) - D3DXVECTOR4(1, 1, 1, 1), D3DXVECTOR4(0, 1, 2, 3));
  EXPECT_EQ(D3DXVECTOR2(1, 2) * 3.0f, D3DXVECTOR2(3, 6));
}

TEST(D3DX9Math, TransformsTreatWAsTheirNamesSay) {
  D3DXMATRIX m = Identity();
  m._41 = 10.0f;
  m._44 = 2.0f;  // w of a point becomes 2
  const D3DXVECTOR3 v(2.0f, 4.0f, 6.0f);
  // As a point (2,4,6,1), x gains 10 to become 12 and w becomes 2, so dividing gives (6,2,3).
  EXPECT_TRUE(VecNear(Coord(v, m), D3DXVECTOR3(6.0f, 2.0f, 3.0f)));
  // The translation row and _44 are ignored, so the vector comes back unchanged.
  EXPECT_TRUE(VecNear(Normal(v, m), v));
  D3DXVECTOR4 out4;
  D3DXVec3Transform(&out4, &v, &m);
  // Vec3Transform keeps the undivided result, w included.
  EXPECT_EQ(out4, D3DXVECTOR4(12.0f, 4.0f, 6.0f, 2.0f));
  const D3DXVECTOR4 v4(1.0f, 1.0f, 1.0f, 0.0f);
  D3DXVec4Transform(&out4, &v4, &m);
  // With w = 0 neither the translation nor _44 has any effect.
  EXPECT_EQ(out4, D3DXVECTOR4(1.0f, 1.0f, 1.0f, 0.0f));
  const D3DXVECTOR2 v2(1.0f, 2.0f);
  D3DXVECTOR2 out2;
  // The 2D point is taken as (1,2,0,1): x becomes 11 and w becomes 2, which divides to (5.5, 1).
  EXPECT_EQ(*D3DXVec2TransformCoord(&out2, &v2, &m), D3DXVECTOR2(5.5f, 1.0f));
}

TEST(D3DX9Math, RotationsTurnTheAxesClockwiseSeenFromTheAxis) {
  struct Case {
    const char* name;
    D3DXMATRIX* (*rotation)(D3DXMATRIX*, float);
    D3DXVECTOR3 from;
    D3DXVECTOR3 to;
  };
  // Each row is a quarter turn taking one axis to another. Positive angles turn y to z about X, z
  // to x about Y and x to y about Z.
  const Case cases[] = {
      {"X", D3DXMatrixRotationX, D3DXVECTOR3(0, 1, 0), D3DXVECTOR3(0, 0, 1)},
      {"X", D3DXMatrixRotationX, D3DXVECTOR3(0, 0, 1), D3DXVECTOR3(0, -1, 0)},
      {"Y", D3DXMatrixRotationY, D3DXVECTOR3(0, 0, 1), D3DXVECTOR3(1, 0, 0)},
      {"Y", D3DXMatrixRotationY, D3DXVECTOR3(1, 0, 0), D3DXVECTOR3(0, 0, -1)},
      {"Z", D3DXMatrixRotationZ, D3DXVECTOR3(1, 0, 0), D3DXVECTOR3(0, 1, 0)},
      {"Z", D3DXMatrixRotationZ, D3DXVECTOR3(0, 1, 0), D3DXVECTOR3(-1, 0, 0)},
  };
  for (const Case& c : cases) {
    D3DXMATRIX m;
    c.rotation(&m, kHalfPi);
    EXPECT_TRUE(VecNear(Coord(c.from, m), c.to)) << c.name;
  }
}

TEST(D3DX9Math, RotationAxisIsRodriguesFormula) {
  const D3DXVECTOR3 axis(1.0f, -2.0f, 2.0f);  // not unit: the function normalises it
  const D3DXVECTOR3 k = Unit(1.0f, -2.0f, 2.0f);
  const D3DXVECTOR3 points[] = {D3DXVECTOR3(1, 0, 0), D3DXVECTOR3(0, 3, 1), D3DXVECTOR3(-2, 1, 5)};
  for (float angle : {0.3f, -1.2f, 2.5f}) {
    D3DXMATRIX m;
    D3DXMatrixRotationAxis(&m, &axis, angle);
    // Each point, at each angle, must match the formula using the normalised axis.
    for (const D3DXVECTOR3& p : points) EXPECT_TRUE(VecNear(Coord(p, m), Rodrigues(p, k, angle))) << angle;
  }
  D3DXMATRIX byAxis, byZ;
  const D3DXVECTOR3 zAxis(0.0f, 0.0f, 1.0f);
  // About the z axis, the general rotation must equal RotationZ.
  EXPECT_TRUE(MatNear(*D3DXMatrixRotationAxis(&byAxis, &zAxis, 0.7f), *D3DXMatrixRotationZ(&byZ, 0.7f)));
}

TEST(D3DX9Math, YawPitchRollAppliesRollThenPitchThenYaw) {
  struct Case {
    float yaw, pitch, roll;
    D3DXVECTOR3 from;
    D3DXVECTOR3 to;
  };
  // Each case turns one axis by quarter turns and names where it lands: single angles first, then
  // pairs that show the order.
  const Case cases[] = {
      {kHalfPi, 0, 0, D3DXVECTOR3(0, 0, 1), D3DXVECTOR3(1, 0, 0)},
      {0, kHalfPi, 0, D3DXVECTOR3(0, 0, 1), D3DXVECTOR3(0, -1, 0)},
      {0, 0, kHalfPi, D3DXVECTOR3(1, 0, 0), D3DXVECTOR3(0, 1, 0)},
      // Pitch before yaw: +z goes down first and the yaw then leaves it there.
      {kHalfPi, kHalfPi, 0, D3DXVECTOR3(0, 0, 1), D3DXVECTOR3(0, -1, 0)},
      // Roll before yaw: +x goes up first and the yaw then leaves it there.
      {kHalfPi, 0, kHalfPi, D3DXVECTOR3(1, 0, 0), D3DXVECTOR3(0, 1, 0)},
      // Roll before pitch: +x goes to +y, which the pitch turns to +z.
      {0, kHalfPi, kHalfPi, D3DXVECTOR3(1, 0, 0), D3DXVECTOR3(0, 0, 1)},
  };
  for (const Case& c : cases) {
    D3DXMATRIX m;
    D3DXMatrixRotationYawPitchRoll(&m, c.yaw, c.pitch, c.roll);
    EXPECT_TRUE(VecNear(Coord(c.from, m), c.to)) << c.yaw << " " << c.pitch << " " << c.roll;
    D3DXQUATERNION q;
    // The quaternion built from the same angles must give the same matrix, checked with the same
    // mapping.
    D3DXMatrixRotationQuaternion(&m, D3DXQuaternionRotationYawPitchRoll(&q, c.yaw, c.pitch, c.roll));
    EXPECT_TRUE(VecNear(Coord(c.from, m), c.to)) << "quaternion " << c.yaw << " " << c.pitch << " " << c.roll;
  }
}

TEST(D3DX9Math, MultiplyAppliesTheLeftMatrixFirst) {
  D3DXMATRIX t, s, ts, st;
  D3DXMatrixTranslation(&t, 1.0f, 2.0f, 3.0f);
  D3DXMatrixScaling(&s, 2.0f, 3.0f, 4.0f);
  D3DXMatrixMultiply(&ts, &t, &s);
  D3DXMatrixMultiply(&st, &s, &t);
  const D3DXVECTOR3 p(1.0f, 1.0f, 1.0f);
  // The left matrix applies first: (1,1,1) moves to (2,3,4) and then scales to (4,9,16). The other
  // order gives (2,3,4) + (1,2,3) = (3,5,7).
  EXPECT_TRUE(VecNear(Coord(p, ts), D3DXVECTOR3(4.0f, 9.0f, 16.0f)));
  EXPECT_TRUE(VecNear(Coord(p, st), D3DXVECTOR3(3.0f, 5.0f, 7.0f)));
  EXPECT_EQ(t * s, ts);
  D3DXMATRIX m = t;
  m *= s;
  EXPECT_EQ(m, ts);
  D3DXMatrixMultiply(&m, &m, &m);  // aliasing
  EXPECT_EQ(m, ts * ts);
  // Indexing with (row, col) is zero-based, so t(3,1) is _42, the y translation 2. The sum's
  // corner is 1 + 2 = 3, and doubling the z scale of 4 gives 8.
  EXPECT_EQ(t(3, 1), 2.0f);
  EXPECT_EQ((t + s)(0, 0), 3.0f);
  EXPECT_EQ((2.0f * s)._33, 8.0f);
}

TEST(D3DX9Math, InverseTimesMatrixIsIdentity) {
  D3DXMATRIX rotation, translation, scaling, projection, view;
  D3DXMatrixRotationYawPitchRoll(&rotation, 0.4f, -1.1f, 2.0f);
  D3DXMatrixTranslation(&translation, 5.0f, -3.0f, 12.0f);
  D3DXMatrixScaling(&scaling, 0.5f, 2.0f, -3.0f);
  D3DXMatrixPerspectiveFovLH(&projection, 0.9f, 4.0f / 3.0f, 1.0f, 500.0f);
  const D3DXVECTOR3 eye(3, 4, -5), at(0, 1, 2), up(0, 1, 0);
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  const D3DXMATRIX general(2, 1, 0, 3, -1, 4, 2, 0, 0, 1, 5, 1, 2, 0, 1, 6);
  // A composed affine matrix, a projection, a view-projection product and a dense matrix, so the
  // inverse is tested beyond rigid and diagonal cases.
  const D3DXMATRIX cases[] = {scaling * rotation * translation, projection, view * projection, general};
  for (const D3DXMATRIX& m : cases) {
    D3DXMATRIX inverse;
    float det = 0.0f;
    // The determinant that Inverse writes out must equal the one that Determinant computes.
    ASSERT_NE(D3DXMatrixInverse(&inverse, &det, &m), nullptr);
    EXPECT_FLOAT_EQ(det, D3DXMatrixDeterminant(&m));
    // Both orders must give the identity, with a looser tolerance for products of the projection's
    // larger values.
    EXPECT_TRUE(MatNear(inverse * m, Identity(), 1e-4f));
    EXPECT_TRUE(MatNear(m * inverse, Identity(), 1e-4f));
  }
  // 0.5 × 2 × −3 = −3, and a pure rotation has determinant 1.
  EXPECT_FLOAT_EQ(D3DXMatrixDeterminant(&scaling), -3.0f);
  EXPECT_NEAR(D3DXMatrixDeterminant(&rotation), 1.0f, 1e-5f);
}

TEST(D3DX9Math, SingularMatrixHasNoInverse) {
  D3DXMATRIX singular;
  // A zero y scale makes the determinant 0.
  D3DXMatrixScaling(&singular, 1.0f, 0.0f, 2.0f);
  D3DXMATRIX out = Identity();
  out._12 = 9.0f;
  const D3DXMATRIX before = out;
  float det = 5.0f;
  // On failure Inverse returns null and still writes det as 0, but it leaves the output matrix
  // untouched, as the marker in _12 shows.
  EXPECT_EQ(D3DXMatrixInverse(&out, &det, &singular), nullptr);
  EXPECT_EQ(det, 0.0f);
  EXPECT_EQ(out, before);
}

TEST(D3DX9Math, TransposeAndIdentity) {
  const D3DXMATRIX m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  D3DXMATRIX t;
  D3DXMatrixTranspose(&t, &m);
  // Transposing swaps _ij and _ji: t._12 is m._21 = 5 and t._41 is m._14 = 4. A second transpose
  // restores m.
  EXPECT_EQ(t._12, 5.0f);
  EXPECT_EQ(t._41, 4.0f);
  D3DXMatrixTranspose(&t, &t);
  EXPECT_EQ(t, m);
  EXPECT_TRUE(D3DXMatrixIsIdentity(&*D3DXMatrixIdentity(&t)));
  EXPECT_FALSE(D3DXMatrixIsIdentity(&m));
}

TEST(D3DX9Math, LookAtPutsTheEyeAtTheOriginLookingDownPlusZ) {
  const D3DXVECTOR3 eye(4.0f, 6.0f, -8.0f), at(1.0f, 2.0f, 4.0f), up(0.0f, 1.0f, 0.0f);
  D3DXMATRIX view;
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  // From eye to at is (−3, −4, 12), length 13, so at lands at (0,0,13).
  const D3DXVECTOR3 toTarget = at - eye;
  EXPECT_TRUE(VecNear(Coord(eye, view), D3DXVECTOR3(0, 0, 0), 1e-4f));
  EXPECT_TRUE(VecNear(Coord(at, view), D3DXVECTOR3(0, 0, D3DXVec3Length(&toTarget)), 1e-4f));
  // Up stays up: a point above the eye lands on the upper half of the y-z plane.
  const D3DXVECTOR3 above = Coord(eye + up, view);
  EXPECT_NEAR(above.x, 0.0f, 1e-5f);
  EXPECT_GT(above.y, 0.0f);
  // Left-handed: +x of the view is to the right of the view direction with +y up.
  D3DXVECTOR3 right;
  // up × toTarget points to the viewer's right in a left-handed frame.
  D3DXVec3Cross(&right, &up, &toTarget);
  EXPECT_GT(Coord(eye + right, view).x, 0.0f);
  // A rigid view matrix keeps volume and handedness, so its determinant is 1.
  EXPECT_NEAR(D3DXMatrixDeterminant(&view), 1.0f, 1e-5f);
}

TEST(D3DX9Math, PerspectiveMapsNearAndFarToDepthZeroAndOne) {
  const float fov = 0.8f, aspect = 1.5f, zn = 2.0f, zf = 100.0f;
  D3DXMATRIX proj;
  D3DXMatrixPerspectiveFovLH(&proj, fov, aspect, zn, zf);
  EXPECT_TRUE(VecNear(Coord(D3DXVECTOR3(0, 0, zn), proj), D3DXVECTOR3(0, 0, 0)));
  EXPECT_TRUE(VecNear(Coord(D3DXVECTOR3(0, 0, zf), proj), D3DXVECTOR3(0, 0, 1)));
  // The edges of the field of view land on the edges of the screen at any depth.
  const float z = 30.0f;
  // The half height of the view at depth z; times aspect it gives the half width, so this corner
  // maps to 1 in x and y.
  const float top = z * std::tan(fov / 2.0f);
  // Depth follows (z − zn)·zf / (z·(zf − zn)), which is 0 at zn and 1 at zf.
  EXPECT_TRUE(VecNear(Coord(D3DXVECTOR3(top * aspect, top, z), proj), D3DXVECTOR3(1, 1, (z - zn) * zf / (z * (zf - zn)))));
  D3DXVECTOR4 clip;
  const D3DXVECTOR3 p(0, 0, z);
  D3DXVec3Transform(&clip, &p, &proj);
  EXPECT_FLOAT_EQ(clip.w, z);  // w is the view depth

  D3DXMATRIX proj2;
  // The view volume is 8 wide and 6 high at the near plane, so (4,3,zn) is its top-right corner.
  D3DXMatrixPerspectiveLH(&proj2, 8.0f, 6.0f, zn, zf);
  EXPECT_TRUE(VecNear(Coord(D3DXVECTOR3(4, 3, zn), proj2), D3DXVECTOR3(1, 1, 0)));
  // At five times the near depth the half width grows to 20, so x = −40 lands at −2, outside the
  // screen.
  EXPECT_TRUE(VecNear(Coord(D3DXVECTOR3(-2 * 4 * 5, 0, 5 * zn), proj2), D3DXVECTOR3(-2, 0, (5 * zn - zn) * zf / (5 * zn * (zf - zn)))));
}

TEST(D3DX9Math, OrthoMapsTheBoxToTheUnitCube) {
  D3DXMATRIX ortho;
  // 800 by 600, centred on the origin, with depth from 1 to 11.
  D3DXMatrixOrthoLH(&ortho, 800.0f, 600.0f, 1.0f, 11.0f);
  EXPECT_TRUE(VecNear(Coord(D3DXVECTOR3(400, -300, 1), ortho), D3DXVECTOR3(1, -1, 0)));
  // x = −200 is a quarter of the width left of centre, giving −0.5, and the depth is (6 − 1)/10 =
  // 0.5.
  EXPECT_TRUE(VecNear(Coord(D3DXVECTOR3(-200, 150, 6), ortho), D3DXVECTOR3(-0.5f, 0.5f, 0.5f)));
  // Top 0 and bottom 600 flip y, so a y that grows downward maps to a y that grows upward.
  D3DXMatrixOrthoOffCenterLH(&ortho, 0.0f, 800.0f, 600.0f, 0.0f, 0.0f, 1.0f);
  EXPECT_TRUE(VecNear(Coord(D3DXVECTOR3(0, 0, 0), ortho), D3DXVECTOR3(-1, 1, 0)));
  EXPECT_TRUE(VecNear(Coord(D3DXVECTOR3(800, 600, 1), ortho), D3DXVECTOR3(1, -1, 1)));
  // x is 200/800·2 − 1 = −0.5 and y is 1 − 2·450/600 = −0.5.
  EXPECT_TRUE(VecNear(Coord(D3DXVECTOR3(200, 450, 0.25f), ortho), D3DXVECTOR3(-0.5f, -0.5f, 0.25f)));
}

TEST(D3DX9Math, TransformationScalesRotatesAboutCentresThenTranslates) {
  const D3DXVECTOR3 scalingCenter(1, 1, 1), scaling(2, 3, 4), rotationCenter(0, 0, 5), translation(10, 20, 30);
  D3DXQUATERNION quarterAboutY;
  const D3DXVECTOR3 yAxis(0, 1, 0);
  D3DXQuaternionRotationAxis(&quarterAboutY, &yAxis, kHalfPi);
  D3DXMATRIX m;
  // No scaling rotation: scale about (1,1,1), make a quarter turn about y around (0,0,5), then
  // translate.
  D3DXMatrixTransformation(&m, &scalingCenter, nullptr, &scaling, &rotationCenter, &quarterAboutY, &translation);
  // The same steps, written out by hand in the same order.
  auto expected = [&](const D3DXVECTOR3& p) {
    D3DXVECTOR3 s = p - scalingCenter;
    s = D3DXVECTOR3(s.x * 2, s.y * 3, s.z * 4) + scalingCenter;
    const D3DXVECTOR3 r = s - rotationCenter;
    return D3DXVECTOR3(r.z, r.y, -r.x) + rotationCenter + translation;  // a quarter turn about y
  };
  for (const D3DXVECTOR3& p : {D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(1, 2, 3), D3DXVECTOR3(-4, 0.5f, 7)}) {
    EXPECT_TRUE(VecNear(Coord(p, m), expected(p), 1e-4f));
  }

  // The scaling rotation turns the scaling axes: x scaling turned a quarter about z stretches y.
  D3DXQUATERNION quarterAboutZ;
  const D3DXVECTOR3 zAxis(0, 0, 1), stretchX(2, 1, 1);
  D3DXQuaternionRotationAxis(&quarterAboutZ, &zAxis, kHalfPi);
  D3DXMatrixTransformation(&m, nullptr, &quarterAboutZ, &stretchX, nullptr, nullptr, nullptr);
  EXPECT_TRUE(VecNear(Coord(D3DXVECTOR3(1, 1, 1), m), D3DXVECTOR3(1, 2, 1)));

  // All null arguments mean no scaling, rotation or translation, so the result is the identity.
  D3DXMatrixTransformation(&m, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(D3DXMatrixIsIdentity(&m));

  // Uniform scale 2 about the origin, then the same turn about the rotation centre, then the
  // translation.
  D3DXMatrixAffineTransformation(&m, 2.0f, &rotationCenter, &quarterAboutY, &translation);
  const D3DXVECTOR3 p(1, 2, 3);
  const D3DXVECTOR3 r = p * 2.0f - rotationCenter;
  EXPECT_TRUE(VecNear(Coord(p, m), D3DXVECTOR3(r.z, r.y, -r.x) + rotationCenter + translation, 1e-4f));
}

TEST(D3DX9Math, DecomposeGivesBackScaleRotationAndTranslation) {
  D3DXQUATERNION rotation;
  const D3DXVECTOR3 axis(1, 2, -1), scaling(2, 0.5f, 3), translation(-7, 8, 9);
  D3DXQuaternionRotationAxis(&rotation, &axis, 1.3f);
  D3DXMATRIX m;
  // Scale first, then rotation, then translation: the form Decompose separates, non-uniform scale
  // included.
  D3DXMatrixTransformation(&m, nullptr, nullptr, &scaling, nullptr, &rotation, &translation);
  D3DXVECTOR3 outScale, outTranslation;
  D3DXQUATERNION outRotation;
  EXPECT_EQ(D3DXMatrixDecompose(&outScale, &outRotation, &outTranslation, &m), S_OK);
  EXPECT_TRUE(VecNear(outScale, scaling, 1e-5f));
  EXPECT_TRUE(VecNear(outTranslation, translation));
  // The rotation may come back negated, which QuatNear accepts.
  EXPECT_TRUE(QuatNear(outRotation, rotation, 1e-5f));

  // With a zero scale along y, Decompose returns the failure code below instead of S_OK.
  D3DXMatrixScaling(&m, 1.0f, 0.0f, 1.0f);
  EXPECT_EQ(D3DXMatrixDecompose(&outScale, &outRotation, &outTranslation, &m), static_cast<HRESULT>(0x8876086Cu));
}

TEST(D3DX9Math, QuaternionMatchesTheMatrixRotations) {
  const D3DXVECTOR3 axis(-1, 3, 2);
  D3DXQUATERNION q;
  D3DXQuaternionRotationAxis(&q, &axis, 0.9f);
  // Unit length, with w = cos(θ/2) = cos(0.45) for θ = 0.9, even though the axis passed in is not
  // of unit length.
  EXPECT_NEAR(D3DXQuaternionLength(&q), 1.0f, 1e-6f);
  EXPECT_NEAR(q.w, std::cos(0.45f), 1e-6f);
  D3DXMATRIX fromQuaternion, fromAxis;
  D3DXMatrixRotationQuaternion(&fromQuaternion, &q);
  D3DXMatrixRotationAxis(&fromAxis, &axis, 0.9f);
  EXPECT_TRUE(MatNear(fromQuaternion, fromAxis));

  // Multiply gives the rotation Q1 followed by Q2, as the matrix product M1 x M2.
  D3DXQUATERNION q2, product;
  D3DXQuaternionRotationYawPitchRoll(&q2, 0.3f, 1.0f, -0.6f);
  D3DXQuaternionMultiply(&product, &q, &q2);
  D3DXMATRIX m2, mProduct;
  D3DXMatrixRotationQuaternion(&m2, &q2);
  D3DXMatrixRotationQuaternion(&mProduct, &product);
  EXPECT_TRUE(MatNear(mProduct, fromQuaternion * m2));
  // The operator gives the same product as the function.
  EXPECT_EQ(q * q2, product);
  D3DXMATRIX ypr;
  D3DXMatrixRotationYawPitchRoll(&ypr, 0.3f, 1.0f, -0.6f);
  // The yaw-pitch-roll quaternion and matrix agree.
  EXPECT_TRUE(MatNear(m2, ypr));
}

TEST(D3DX9Math, QuaternionFromMatrixRoundTripsThroughEveryBranch) {
  struct Case {
    D3DXVECTOR3 axis;
    float angle;
  };
  // A rotation matrix's trace is 1 + 2cos θ. At 0.5 rad it stays positive. A half turn about each
  // axis makes it −1 with one diagonal element largest. Angles near π about axes near x, y and z
  // add off-axis parts to those cases.
  const Case cases[] = {
      {D3DXVECTOR3(1, 2, 3), 0.5f},  // positive trace
      {D3DXVECTOR3(1, 0, 0), D3DX_PI},  {D3DXVECTOR3(0, 1, 0), D3DX_PI},  {D3DXVECTOR3(0, 0, 1), D3DX_PI},
      {D3DXVECTOR3(1, 0.2f, -0.1f), 3.0f}, {D3DXVECTOR3(0.1f, -1, 0.3f), 2.9f}, {D3DXVECTOR3(-0.2f, 0.1f, 1), 3.1f},
  };
  for (const Case& c : cases) {
    D3DXQUATERNION q, back;
    D3DXQuaternionRotationAxis(&q, &c.axis, c.angle);
    D3DXMATRIX m;
    D3DXMatrixRotationQuaternion(&m, &q);
    D3DXQuaternionRotationMatrix(&back, &m);
    // The sign of the result is free; only the rotation must match.
    EXPECT_TRUE(QuatNear(back, q, 1e-5f)) << c.axis.x << " " << c.axis.y << " " << c.axis.z << " " << c.angle;
  }
}

TEST(D3DX9Math, QuaternionInverseConjugateNormalizeAxisAngle) {
  const D3DXQUATERNION q(1.0f, -2.0f, 2.0f, 4.0f);  // length 5
  D3DXQUATERNION out;
  // The conjugate negates x, y and z and keeps w.
  EXPECT_EQ(*D3DXQuaternionConjugate(&out, &q), D3DXQUATERNION(-1, 2, -2, 4));
  // Normalising divides by the length 5.
  EXPECT_TRUE(QuatNear(*D3DXQuaternionNormalize(&out, &q), D3DXQUATERNION(0.2f, -0.4f, 0.4f, 0.8f)));
  D3DXQUATERNION inverse, identity;
  D3DXQuaternionInverse(&inverse, &q);
  EXPECT_TRUE(QuatNear(inverse * q, *D3DXQuaternionIdentity(&identity)));
  EXPECT_TRUE(D3DXQuaternionIsIdentity(&identity));
  // 1 + 4 + 4 + 16 = 25.
  EXPECT_FLOAT_EQ(D3DXQuaternionLengthSq(&q), 25.0f);

  D3DXQUATERNION r;
  const D3DXVECTOR3 axis(0, 0, 2);
  // The axis (0,0,2) is normalised to z, and the half angle is 0.6.
  D3DXQuaternionRotationAxis(&r, &axis, 1.2f);
  D3DXVECTOR3 outAxis;
  float angle = 0.0f;
  D3DXQuaternionToAxisAngle(&r, &outAxis, &angle);
  EXPECT_NEAR(angle, 1.2f, 1e-5f);
  // ToAxisAngle gives back the quaternion's x, y and z unscaled, (0,0,sin 0.6), not a unit axis.
  EXPECT_TRUE(VecNear(outAxis, D3DXVECTOR3(0, 0, std::sin(0.6f))));
}

TEST(D3DX9Math, SlerpFollowsTheShorterArcAtConstantSpeed) {
  D3DXQUATERNION identity, quarter, eighth, out;
  const D3DXVECTOR3 yAxis(0, 1, 0);
  D3DXQuaternionIdentity(&identity);
  D3DXQuaternionRotationAxis(&quarter, &yAxis, kHalfPi);
  D3DXQuaternionRotationAxis(&eighth, &yAxis, kHalfPi / 2.0f);
  // Halfway between the identity and a quarter turn is an eighth turn: constant speed along the
  // arc.
  EXPECT_TRUE(QuatNear(*D3DXQuaternionSlerp(&out, &identity, &quarter, 0.5f), eighth));
  EXPECT_TRUE(QuatNear(*D3DXQuaternionSlerp(&out, &identity, &quarter, 0.0f), identity));
  EXPECT_TRUE(QuatNear(*D3DXQuaternionSlerp(&out, &identity, &quarter, 1.0f), quarter));
  EXPECT_NEAR(D3DXQuaternionLength(D3DXQuaternionSlerp(&out, &identity, &quarter, 0.3f)), 1.0f, 1e-6f);
  // -quarter is the same rotation: the path stays the short one.
  const D3DXQUATERNION negated = -quarter;
  EXPECT_TRUE(QuatNear(*D3DXQuaternionSlerp(&out, &identity, &negated, 0.5f), eighth));
  // Two almost equal rotations still blend.
  D3DXQUATERNION tiny;
  D3DXQuaternionRotationAxis(&tiny, &yAxis, 0.001f);
  D3DXQuaternionSlerp(&out, &identity, &tiny, 0.5f);
  // Half of the 0.001 rad turn is 0.0005 rad, whose quaternion y is sin(0.00025).
  EXPECT_NEAR(out.y, std::sin(0.00025f), 1e-6f);
}

TEST(D3DX9Math, PlanesFromPointsNormalsAndTheirDistances) {
  D3DXPLANE plane;
  const D3DXVECTOR3 a(0, 0, 5), b(2, 0, 5), c(0, 3, 5);
  // (b − a) × (c − a) = (2,0,0) × (0,3,0) = (0,0,6), normalised to z, and d = −n·a = −5.
  D3DXPlaneFromPoints(&plane, &a, &b, &c);
  EXPECT_EQ(plane, D3DXPLANE(0, 0, 1, -5));
  D3DXPlaneFromPoints(&plane, &a, &c, &b);  // the other winding faces the other way
  EXPECT_EQ(plane, D3DXPLANE(0, 0, -1, 5));
  const D3DXVECTOR3 point(1, 2, 3), normal(0, 2, 0);
  // The normal is used as given, not normalised: d = −(normal·point) = −4.
  D3DXPlaneFromPointNormal(&plane, &point, &normal);
  EXPECT_EQ(plane, D3DXPLANE(0, 2, 0, -4));
  const D3DXVECTOR3 q(7, 5, -1);
  // 2·5 − 4 = 6. DotNormal drops d and gives 10. Dot uses w = 0.5 and gives 10 − 4·0.5 = 8.
  EXPECT_FLOAT_EQ(D3DXPlaneDotCoord(&plane, &q), 6.0f);
  EXPECT_FLOAT_EQ(D3DXPlaneDotNormal(&plane, &q), 10.0f);
  const D3DXVECTOR4 q4(7, 5, -1, 0.5f);
  EXPECT_FLOAT_EQ(D3DXPlaneDot(&plane, &q4), 8.0f);
  // All four values are divided by the normal's length, 2.
  D3DXPlaneNormalize(&plane, &plane);
  EXPECT_EQ(plane, D3DXPLANE(0, 1, 0, -2));
  EXPECT_FLOAT_EQ(D3DXPlaneDotCoord(&plane, &q), 3.0f);  // signed distance once normalised
}

TEST(D3DX9Math, PlaneIntersectLineUsesTheWholeLine) {
  const D3DXPLANE plane(0, 0, 1, -5);
  D3DXVECTOR3 out;
  const D3DXVECTOR3 v1(1, 2, 0), v2(2, 2, 1), v3(4, 4, 0);
  // The segment from v1 to v2 ends at z = 1, but the line runs on to reach z = 5 at (6,2,5).
  ASSERT_NE(D3DXPlaneIntersectLine(&out, &plane, &v1, &v2), nullptr);
  EXPECT_TRUE(VecNear(out, D3DXVECTOR3(6, 2, 5)));
  // The line from v1 to v3 lies in z = 0, parallel to the plane, so the result is null.
  EXPECT_EQ(D3DXPlaneIntersectLine(&out, &plane, &v1, &v3), nullptr);
}

TEST(D3DX9Math, IntersectTriGivesBarycentricUVAndRayDistance) {
  const D3DXVECTOR3 p0(0, 0, 0), p1(4, 0, 0), p2(0, 4, 0);
  struct Case {
    const char* name;
    D3DXVECTOR3 pos;
    D3DXVECTOR3 dir;
    BOOL hit;
    float u, v, dist;
  };
  // The triangle lies in z = 0; u weights p1 and v weights p2. dist counts lengths of dir, so dir
  // (0,0,2) starting at z = −8 gives 4. The back case shows that both windings hit.
  const Case cases[] = {
      {"front", D3DXVECTOR3(1, 2, -8), D3DXVECTOR3(0, 0, 2), TRUE, 0.25f, 0.5f, 4.0f},
      {"back", D3DXVECTOR3(1, 2, 8), D3DXVECTOR3(0, 0, -1), TRUE, 0.25f, 0.5f, 8.0f},
      {"slanted", D3DXVECTOR3(0, 0, -2), D3DXVECTOR3(1, 1, 1), TRUE, 0.5f, 0.5f, 2.0f},
      {"on an edge", D3DXVECTOR3(0, 1, -1), D3DXVECTOR3(0, 0, 1), TRUE, 0.0f, 0.25f, 1.0f},
      {"at a corner", D3DXVECTOR3(4, 0, -1), D3DXVECTOR3(0, 0, 1), TRUE, 1.0f, 0.0f, 1.0f},
      {"origin on the triangle", D3DXVECTOR3(2, 1, 0), D3DXVECTOR3(0, 0, 1), TRUE, 0.5f, 0.25f, 0.0f},
      {"beside", D3DXVECTOR3(3, 3, -1), D3DXVECTOR3(0, 0, 1), FALSE, 0, 0, 0},
      {"negative u", D3DXVECTOR3(-1, 1, -1), D3DXVECTOR3(0, 0, 1), FALSE, 0, 0, 0},
      {"behind", D3DXVECTOR3(1, 1, 1), D3DXVECTOR3(0, 0, 1), FALSE, 0, 0, 0},
      {"parallel", D3DXVECTOR3(1, 1, 0), D3DXVECTOR3(1, 0, 0), FALSE, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The outputs start at −1, so a hit must write all three.
    float u = -1, v = -1, dist = -1;
    EXPECT_EQ(D3DXIntersectTri(&p0, &p1, &p2, &c.pos, &c.dir, &u, &v, &dist), c.hit) << c.name;
    if (!c.hit) continue;
    EXPECT_FLOAT_EQ(u, c.u) << c.name;
    EXPECT_FLOAT_EQ(v, c.v) << c.name;
    EXPECT_FLOAT_EQ(dist, c.dist) << c.name;
    // Rebuilds the hit point from u and v and checks that it lies on the ray at dist.
    const D3DXVECTOR3 onTriangle = p0 + (p1 - p0) * u + (p2 - p0) * v;
    EXPECT_TRUE(VecNear(onTriangle, c.pos + c.dir * dist)) << c.name;
  }
  const D3DXVECTOR3 degenerate(8, 0, 0), pos(1, 0, -1), dir(0, 0, 1);
  // A triangle with collinear corners misses, and null output pointers are accepted.
  EXPECT_FALSE(D3DXIntersectTri(&p0, &p1, &degenerate, &pos, &dir, nullptr, nullptr, nullptr));
}

TEST(D3DX9Math, ProjectAndUnprojectUseTheViewport) {
  const D3DVIEWPORT9 viewport = {10, 20, 200, 100, 0.2f, 0.6f};
  D3DXVECTOR3 out;
  const D3DXVECTOR3 centre(0, 0, 0.5f), corner(1, 1, 0), other(-1, -1, 1);
  // Null matrices act as the identity: x = 10 + (0 + 1)·100 = 110, y = 20 + (1 − 0)·50 = 70, z =
  // 0.2 + 0.5·0.4 = 0.4.
  EXPECT_TRUE(VecNear(*D3DXVec3Project(&out, &centre, &viewport, nullptr, nullptr, nullptr), D3DXVECTOR3(110, 70, 0.4f)));
  // y is flipped: a clip y of 1 is the top edge, 20.
  EXPECT_TRUE(VecNear(*D3DXVec3Project(&out, &corner, &viewport, nullptr, nullptr, nullptr), D3DXVECTOR3(210, 20, 0.2f)));
  EXPECT_TRUE(VecNear(*D3DXVec3Project(&out, &other, &viewport, nullptr, nullptr, nullptr), D3DXVECTOR3(10, 120, 0.6f)));

  D3DXMATRIX world, view, projection;
  D3DXMatrixRotationY(&world, 0.7f);
  const D3DXVECTOR3 eye(0, 3, -10), at(0, 0, 0), up(0, 1, 0);
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  D3DXMatrixPerspectiveFovLH(&projection, D3DX_PI / 4, 2.0f, 1.0f, 100.0f);
  const D3DXVECTOR3 p(1.5f, -0.5f, 2.0f);
  D3DXVECTOR3 screen, back;
  D3DXVec3Project(&screen, &p, &viewport, &projection, &view, &world);
  // World, then view, then projection, each with the divide by w.
  const D3DXVECTOR3 expected = Coord(Coord(Coord(p, world), view), projection);
  EXPECT_NEAR(screen.x, 10 + (expected.x + 1) * 100, 1e-3f);
  EXPECT_NEAR(screen.y, 20 + (1 - expected.y) * 50, 1e-3f);
  // Unproject must invert the whole chain back to p.
  ASSERT_NE(D3DXVec3Unproject(&back, &screen, &viewport, &projection, &view, &world), nullptr);
  EXPECT_TRUE(VecNear(back, p, 1e-3f));

  D3DXMATRIX flat;
  D3DXMatrixScaling(&flat, 1, 1, 0);
  // A projection that flattens z cannot be inverted, so the result is null.
  EXPECT_EQ(D3DXVec3Unproject(&back, &screen, &viewport, &flat, nullptr, nullptr), nullptr);
}

TEST(D3DX9Math, ColourConvertsToAndFromPackedBytes) {
  // Packed as ARGB: alpha 0x80 = 128, red 0xFF, green 0x40 = 64, blue 0.
  const D3DXCOLOR c(0x80FF4000u);
  EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(c.r, 1.0f);
  EXPECT_FLOAT_EQ(c.g, 64.0f / 255.0f);
  EXPECT_FLOAT_EQ(c.b, 0.0f);
  EXPECT_EQ(static_cast<DWORD>(c), 0x80FF4000u);
  // Packing clamps to the range 0 to 1: 1.5 gives 0xFF, −0.5 gives 0, 0.5 gives 0x80, and alpha 1
  // gives 0xFF.
  EXPECT_EQ(static_cast<DWORD>(D3DXCOLOR(1.5f, -0.5f, 0.5f, 1.0f)), 0xFFFF0080u);
  D3DXCOLOR out;
  const D3DXCOLOR white(1, 1, 1, 1), half(0.5f, 0.25f, 0.0f, 1.0f);
  EXPECT_EQ(*D3DXColorModulate(&out, &half, &white), half);
  // Lerp halfway: 0.5 goes to 0.75, 0.25 to 0.625 and 0 to 0.5.
  EXPECT_EQ(*D3DXColorLerp(&out, &half, &white, 0.5f), D3DXCOLOR(0.75f, 0.625f, 0.5f, 1.0f));
  // Scale multiplies alpha too and does not clamp, so alpha becomes 2.
  EXPECT_EQ(*D3DXColorScale(&out, &half, 2.0f), D3DXCOLOR(1.0f, 0.5f, 0.0f, 2.0f));
  // The sum converts to the plain colour value.
  const D3DCOLORVALUE value = half + half;
  EXPECT_EQ(value.r, 1.0f);
}
