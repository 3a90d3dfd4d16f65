/*
 * Resizes packed A8R8G8B8 images. Each destination pixel's centre is mapped back into source
 * coordinates, and the pixel is filled by a point lookup, a blend of four neighbours, or an
 * average weighted by covered area. Every source read is clamped to the nearest edge pixel.
 * Channels accumulates each channel separately in double precision and rounds once when packing.
 * The None filter does no scaling and only copies the overlap.
 */
#include "Platform/D3DX/ImageResample.h"

#include <algorithm>
#include <cmath>

namespace {

struct Channels {
  double a = 0, r = 0, g = 0, b = 0;

  // Channels are weighted independently; colour is not multiplied by alpha before averaging.
  void Add(DWORD dwArgb, double dWeight) {
    a += dWeight * (dwArgb >> 24);
    r += dWeight * ((dwArgb >> 16) & 0xFF);
    g += dWeight * ((dwArgb >> 8) & 0xFF);
    b += dWeight * (dwArgb & 0xFF);
  }
  DWORD Pack(double dTotal) const {
    const auto Channel = [dTotal](double d) {
      // Divides by the total weight and rounds, then clamps to 0 to 255.
      return static_cast<DWORD>(std::clamp(std::lround(d / dTotal), 0L, 255L));
    };
    return (Channel(a) << 24) | (Channel(r) << 16) | (Channel(g) << 8) | Channel(b);
  }
};

struct Image {
  const DWORD* pPixels;
  UINT uWidth;
  UINT uHeight;

  DWORD At(long x, long y) const {
    // Coordinates outside the image repeat the border pixel, so the filters need no special case
    // at the edges.
    x = std::clamp(x, 0L, static_cast<long>(uWidth) - 1);
    y = std::clamp(y, 0L, static_cast<long>(uHeight) - 1);
    return pPixels[static_cast<size_t>(y) * uWidth + x];
  }
};

// Where the centre of destination pixel i falls in source pixel units.
double SourceCentre(UINT i, UINT uSource, UINT uDest) {
  // For example, going from 4 source pixels to 2, destination 0 centres at 1.0 and destination 1
  // at 3.0.
  return (i + 0.5) * uSource / uDest;
}

DWORD SamplePoint(const Image& Src, double dX, double dY) {
  return Src.At(static_cast<long>(std::floor(dX)), static_cast<long>(std::floor(dY)));
}

DWORD SampleLinear(const Image& Src, double dX, double dY) {
  // Source pixel centres lie at half-integers, hence the 0.5 shift. For example, dX = 1.0 gives
  // left 0 and fx = 0.5, an even blend of pixels 0 and 1.
  const double dLeft = std::floor(dX - 0.5), dTop = std::floor(dY - 0.5);
  const double fx = dX - 0.5 - dLeft, fy = dY - 0.5 - dTop;
  const long x = static_cast<long>(dLeft), y = static_cast<long>(dTop);
  Channels Sum;
  Sum.Add(Src.At(x, y), (1 - fx) * (1 - fy));
  Sum.Add(Src.At(x + 1, y), fx * (1 - fy));
  Sum.Add(Src.At(x, y + 1), (1 - fx) * fy);
  Sum.Add(Src.At(x + 1, y + 1), fx * fy);
  return Sum.Pack(1.0);
}

// The source area under one destination pixel, each source pixel weighted by how much of it is
// covered.
DWORD SampleArea(const Image& Src, double dLeft, double dTop, double dRight, double dBottom) {
  Channels Sum;
  double dTotal = 0;
  // For example, at scale 1.5, destination pixel 1 spans 1.5 to 3.0: source pixel 1 is covered
  // 0.5, source pixel 2 is covered 1, and the total weight is 1.5.
  for (long y = static_cast<long>(std::floor(dTop)); y < std::ceil(dBottom); ++y) {
    const double dCoverY = std::min<double>(y + 1, dBottom) - std::max<double>(y, dTop);
    for (long x = static_cast<long>(std::floor(dLeft)); x < std::ceil(dRight); ++x) {
      const double dWeight = dCoverY * (std::min<double>(x + 1, dRight) - std::max<double>(x, dLeft));
      Sum.Add(Src.At(x, y), dWeight);
      dTotal += dWeight;
    }
  }
  // The total is zero only for an empty span.
  return dTotal > 0 ? Sum.Pack(dTotal) : 0;
}

void CopyOverlap(const Image& Src, DWORD* pDest, UINT uDestWidth, UINT uDestHeight) {
  for (UINT y = 0; y < uDestHeight; ++y) {
    for (UINT x = 0; x < uDestWidth; ++x) {
      // Destination pixels beyond the source are set to 0, transparent black.
      pDest[static_cast<size_t>(y) * uDestWidth + x] = x < Src.uWidth && y < Src.uHeight ? Src.At(x, y) : 0;
    }
  }
}

}  // namespace

DWORD ImageResample::FilterKind(DWORD dwFilter) {
  const DWORD dwKind = dwFilter & 0xFF;
  // Only the low byte counts. D3DX_DEFAULT has 0xFF there, which is out of range, so it falls back
  // to Triangle, as does 0.
  return dwKind >= FilterNone && dwKind <= FilterBox ? dwKind : FilterTriangle;
}

void ImageResample::Resize(const DWORD* pSource, UINT uSourceWidth, UINT uSourceHeight, DWORD* pDest,
                           UINT uDestWidth, UINT uDestHeight, DWORD dwFilter) {
  const Image Src{pSource, uSourceWidth, uSourceHeight};
  const DWORD dwKind = FilterKind(dwFilter);
  if (dwKind == FilterNone) {
    CopyOverlap(Src, pDest, uDestWidth, uDestHeight);
    return;
  }
  const double dScaleX = static_cast<double>(uSourceWidth) / uDestWidth;
  const double dScaleY = static_cast<double>(uSourceHeight) / uDestHeight;
  // Averaging is chosen when either axis shrinks, and it then applies to both axes, so a growing
  // axis contributes a span narrower than one source pixel.
  const bool bAverage = (dwKind == FilterBox || dwKind == FilterTriangle) && (dScaleX > 1 || dScaleY > 1);
  for (UINT y = 0; y < uDestHeight; ++y) {
    const double dY = SourceCentre(y, uSourceHeight, uDestHeight);
    for (UINT x = 0; x < uDestWidth; ++x) {
      const double dX = SourceCentre(x, uSourceWidth, uDestWidth);
      DWORD& rDest = pDest[static_cast<size_t>(y) * uDestWidth + x];
      if (dwKind == FilterPoint) {
        rDest = SamplePoint(Src, dX, dY);
      } else if (bAverage) {
        rDest = SampleArea(Src, x * dScaleX, y * dScaleY, (x + 1) * dScaleX, (y + 1) * dScaleY);
      } else {
        rDest = SampleLinear(Src, dX, dY);
      }
    }
  }
}
