#include "Code/Map/XC_UIPlace.h"

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderPic.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"

namespace {

// The text alignment that centres the caption on its position.
constexpr DWORD XD_AligeCentre = 1;

}  // namespace

XC_UIPlace::~XC_UIPlace() = default;

HRESULT XC_UIPlace::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, const char* szButtonAni) {
  XC_FAILED_RETURN(XC_IconButton::Initiate( pEnvironmentOfRender , szButtonAni ));
  SetPosition(112.0f, -126.0f, 0.0f);
  // Both relative to the button picture.
  GetIconObj()->SetPosition(143.0f, -79.0f, -10.0f);
  GetTextObj()->SetPosition(143.0f, -160.0f, -20.0f);
  GetTextObj()->SetAligeText(XD_AligeCentre);
  return S_OK;
}
