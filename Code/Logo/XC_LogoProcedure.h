// The opening logo: one animation played once on a black screen, then the title.  The game starts
// here, and a finished play-through comes back here after its save screen.
#pragma once

#include "Code/XC_GameProcedure.h"

class XC_RenderAnimation;

class XC_LogoProcedure : public XC_GameProcedure {
public:
  XC_LogoProcedure();
  ~XC_LogoProcedure() override;

  HRESULT Initiate() override;
  HRESULT Finish() override;
  // Shows the logo on the first frame; once it rests on its last page, asks for the title.  Input
  // never skips it.
  void FrameMove(float fElapsedTime) override;

  XC_RenderAnimation* GetLogoAnimation() const { return m_pRenderAni_Logo; }

private:
  XC_RenderAnimation* m_pRenderAni_Logo;
};
