/*
 * Advances one frame of the panels' eased slide toward a target.
 */
#include "Code/Battle/Menu/XC_PanelSlide.h"

#include <cmath>

namespace {

constexpr float XD_PanelRate = 30.0f;
constexpr float XD_SlideEnd = 0.99f;

}  // namespace

bool XC_PanelSlide::Step(float fElapsedTime, const D3DXVECTOR3& vTarget, D3DXVECTOR3& rvCurrent, float& rfProgress) {
  // At 1/30 s the factor is 1 - 0.6 = 0.4. The remaining progress, 0.6^n, first passes 0.99 on the
  // tenth such frame.
  const float k = 1.0f - std::pow(0.6f, XD_PanelRate * fElapsedTime);
  rfProgress += (1.0f - rfProgress) * k;
  rvCurrent += (vTarget - rvCurrent) * k;
  return rfProgress > XD_SlideEnd;
}
