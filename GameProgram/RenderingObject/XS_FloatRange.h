// Two float bounds; every draw gives its own value between them.
#pragma once

struct XS_FloatRange {
  float fBound1;
  float fBound2;

  // The bounds stay unset until the owner sets them.
  XS_FloatRange() = default;
  XS_FloatRange(float f1, float f2) : fBound1(f1), fBound2(f2) {}

  void Set(float f1, float f2) {
    fBound1 = f1;
    fBound2 = f2;
  }
  float Random() const;
};
