/*
 * Builds and fills the person summary panel. Initiate creates the portrait, the two window
 * animations, the race picture and one text object per kLines entry, and registers them with the
 * manager; it also sets up the two arrow buttons as children. SetPerson reloads the face and race
 * pictures from the person's values and rewrites every line through LineText. GetArrowClick polls
 * the arrows once per frame. Finish clears the manager and nulls the pointers, so a panel that is
 * not initiated ignores SetPerson.
 */
#include "Code/Ui/XC_PersonOutline.h"

#include <algorithm>

#include "Code/ControlData/XC_ControlPerson.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderPic.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"

namespace {

// Every line uses this font.
constexpr DWORD XD_LineFont = 1;
constexpr DWORD XD_LineObjectColor = 0xFF000000;
constexpr DWORD XD_LineTextColor = 0xFFFFFFFF;

// The screen position and printf-style format of one text line.
struct XS_LineLayout {
  float fX, fY;
  const char* szFormat;
};

// Indexed by XC_PersonOutline::XE_Line.  The morale line always shows the fixed maximum.
constexpr XS_LineLayout kLines[XC_PersonOutline::LINE_Count] = {
    {15.0f, -133.0f, "LV.%d"},
    {65.0f, -133.0f, "EXP.%3d"},
    {155.0f, -26.0f, "姓 名 : %s"},
    {155.0f, -46.0f, "稱 號 : %s"},
    {155.0f, -72.0f, "生 命 :%4d/%4d"},
    {155.0f, -97.0f, "精 神 :%4d/%4d"},
    {155.0f, -122.0f, "鬥 志 : %3d/ 150"},
    {440.0f, -30.0f, "攻 擊.  %4d"},
    {440.0f, -53.0f, "防 禦.  %4d"},
    {440.0f, -76.0f, "魔 攻.  %4d"},
    {440.0f, -99.0f, "魔 防.  %4d"},
    {440.0f, -122.0f, "命 中.  %4d"},
    {585.0f, -30.0f, "迴 避.  %4d"},
    {585.0f, -53.0f, "反 應.  %4d"},
    {585.0f, -76.0f, "移 動.  %4d"},
};

// The text of one line for a person.
const char* LineText(int nLine, const XC_ControlPerson& Person) {
  // The getters passed must match the format's conversions in number and order. HP and SP pass the
  // current value, then the maximum: 35 of 120 HP gives "生 命 :  35/ 120". Morale 80 gives " 80/
  // 150". The default branch serves LINE_Move, the last line.
  const char* szFormat = kLines[nLine].szFormat;
  switch (nLine) {
    case XC_PersonOutline::LINE_Level: return Com_FormatString(szFormat, Person.GetLevel());
    case XC_PersonOutline::LINE_Exp: return Com_FormatString(szFormat, Person.GetEXP());
    case XC_PersonOutline::LINE_Name: return Com_FormatString(szFormat, Person.GetName());
    case XC_PersonOutline::LINE_Title: return Com_FormatString(szFormat, Person.GetTitleName());
    case XC_PersonOutline::LINE_HP: return Com_FormatString(szFormat, Person.GetHP(), Person.GetMaxHP());
    case XC_PersonOutline::LINE_SP: return Com_FormatString(szFormat, Person.GetSP(), Person.GetMaxSP());
    case XC_PersonOutline::LINE_Morale: return Com_FormatString(szFormat, Person.GetMorale());
    case XC_PersonOutline::LINE_Attack: return Com_FormatString(szFormat, Person.GetPhysicalAttack());
    case XC_PersonOutline::LINE_Defense: return Com_FormatString(szFormat, Person.GetPhysicalDefense());
    case XC_PersonOutline::LINE_MagicAttack: return Com_FormatString(szFormat, Person.GetMagicAttack());
    case XC_PersonOutline::LINE_MagicDefense: return Com_FormatString(szFormat, Person.GetMagicDefense());
    case XC_PersonOutline::LINE_Hit: return Com_FormatString(szFormat, Person.GetHitRate());
    case XC_PersonOutline::LINE_Dodge: return Com_FormatString(szFormat, Person.GetDodgeRate());
    case XC_PersonOutline::LINE_Reaction: return Com_FormatString(szFormat, Person.GetReaction());
    default: return Com_FormatString(szFormat, Person.GetMove());
  }
}

}  // namespace

XC_PersonOutline::XC_PersonOutline()
    : m_pRA_Portrait(nullptr), m_pRA_Window1(nullptr), m_pRA_Window2(nullptr), m_pRP_Race(nullptr) {
  // All lines start null, so GetLine before Initiate returns null.
  std::fill(std::begin(m_apRS_Line), std::end(m_apRS_Line), nullptr);
}

// The destructor clears the rendering objects through Finish.
XC_PersonOutline::~XC_PersonOutline() { Finish(); }

// A failed load is only reported. The animation is still positioned, registered with the manager
// and returned.
XC_RenderAnimation* XC_PersonOutline::NewAnimation(const char* szAniName, float fX, float fY, float fZ) {
  XC_RenderAnimation* pAnimation = new XC_RenderAnimation;
  XC_FAILED_REPORT(pAnimation->LoadAnimation( szAniName ));
  pAnimation->ResetPlay();
  pAnimation->SetPosition(fX, fY, fZ);
  AddRenderingObject(pAnimation);
  return pAnimation;
}

HRESULT XC_PersonOutline::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  // Finish runs first, so a second Initiate drops the earlier objects before it creates new ones.
  Finish();
  SetEnvironmentOfRender(pEnvironmentOfRender);
  // A placeholder animation is shown until SetPerson loads the person's face.
  m_pRA_Portrait = NewAnimation("none.ant", 118.0f, -116.0f, 10.0f);
  m_pRA_Window1 = NewAnimation("ui\\stateWin01.ant", 0.0f, 0.0f, 100.0f);
  m_pRA_Window2 = NewAnimation("ui\\stateWin02.ant", 420.0f, 0.0f, 100.0f);
  m_pRP_Race = new XC_RenderPic;
  m_pRP_Race->SetPosition(380.0f, -20.0f, 10.0f);
  AddRenderingObject(m_pRP_Race);
  // There is one string per layout entry, placed at that entry's position with alignment 0.
  for (int i = 0; i < LINE_Count; ++i) {
    m_apRS_Line[i] = new XC_RenderString(XD_LineFont);
    AddRenderingObject(m_apRS_Line[i]);
    m_apRS_Line[i]->SetColor(XD_LineObjectColor);
    m_apRS_Line[i]->SetAligeText(0);
    m_apRS_Line[i]->SetPosition(kLines[i].fX, kLines[i].fY, 0.0f);
  }
  // The arrows are children, not rendering objects, and are positioned after their own Initiate
  // loads their animations.
  XC_FAILED_REPORT(m_ButtonArrowR.Initiate( pEnvironmentOfRender , "UI\\Arrow_R.ant" ));
  XC_FAILED_REPORT(m_ButtonArrowL.Initiate( pEnvironmentOfRender , "UI\\Arrow_L.ant" ));
  m_ButtonArrowR.SetPosition(402.0f, -50.0f, -100.0f);
  m_ButtonArrowL.SetPosition(-13.0f, -50.0f, -100.0f);
  AddChild(&m_ButtonArrowR);
  AddChild(&m_ButtonArrowL);
  SetCoordinateSystem(CS_Screen);
  return S_OK;
}

HRESULT XC_PersonOutline::Finish() {
  ClearAll();
  // Nulling the pointers after ClearAll lets SetPerson's portrait check see that the panel is not
  // initiated.
  m_pRA_Portrait = m_pRA_Window1 = m_pRA_Window2 = nullptr;
  m_pRP_Race = nullptr;
  std::fill(std::begin(m_apRS_Line), std::end(m_apRS_Line), nullptr);
  return S_OK;
}

HRESULT XC_PersonOutline::SetPerson(XC_ControlPerson* pControlPerson) {
  if (!XC_ASSERT(pControlPerson)) return E_FAIL;
  // Before Initiate, or after Finish, SetPerson changes nothing and still returns S_OK.
  if (!m_pRA_Portrait) return S_OK;
  // The face file is named from the surface id, padded to four digits: id 7 gives
  // "face\F0007.ant".
  XC_FAILED_REPORT(m_pRA_Portrait->LoadAnimation( Com_FormatString( "face\\F%04d.ant" , pControlPerson->GetSurfaceID() ) ));
  const char* ss = Com_FormatString("icon\\other\\Race_%s.bmp", pControlPerson->GetRace());
  XC_FAILED_REPORT(m_pRP_Race->SetTexture( ss ));
  WriteLines(pControlPerson);
  return S_OK;
}

void XC_PersonOutline::WriteLines(const XC_ControlPerson* pControlPerson) {
  // Every line is rewritten, each in the white text colour.
  for (int i = 0; i < LINE_Count; ++i) m_apRS_Line[i]->SetString(LineText(i, *pControlPerson), XD_LineTextColor);
}

void XC_PersonOutline::Visible() {
  SetShow(TRUE);
  // The arrows follow the panel's visibility. ShowArrows alone can hide them while the panel stays
  // shown.
  ShowArrows(TRUE);
}

void XC_PersonOutline::Hidden() {
  SetShow(FALSE);
  ShowArrows(FALSE);
}

void XC_PersonOutline::ShowArrows(BOOL bShow) {
  if (bShow) {
    m_ButtonArrowR.Visible();
    m_ButtonArrowL.Visible();
  } else {
    m_ButtonArrowR.Hidden();
    m_ButtonArrowL.Hidden();
  }
}

// When the right arrow is clicked, the left arrow gets no UpdateMouse call in that frame.
int XC_PersonOutline::GetArrowClick(float fElapsedTime) {
  if (m_ButtonArrowR.UpdateMouse(fElapsedTime) == XD_ButtonClicked) return ARROW_Right;
  if (m_ButtonArrowL.UpdateMouse(fElapsedTime) == XD_ButtonClicked) return ARROW_Left;
  return ARROW_None;
}
