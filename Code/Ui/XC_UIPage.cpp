/*
 * A base page holding a rendering-object manager that the frame shows and hides as a whole, plus
 * the person the frame binds to it. SetPosition moves all of the page's objects at once, and
 * Finish clears them.
 */
#include "Code/Ui/XC_UIPage.h"

XC_UIPage::XC_UIPage() : m_pControlPerson(nullptr), m_pUIFrame(nullptr) {}

XC_UIPage::~XC_UIPage() = default;

HRESULT XC_UIPage::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, XC_UIFrame* pUIFrame) {
  m_pUIFrame = pUIFrame;
  m_ObjManager.SetEnvironmentOfRender(pEnvironmentOfRender);
  // Reset to the origin, so a page that is initiated again drops any earlier SetPosition.
  m_ObjManager.SetPosition(0.0f, 0.0f, 0.0f);
  return S_OK;
}

HRESULT XC_UIPage::Finish() { return m_ObjManager.ClearAll(); }

HRESULT XC_UIPage::Visible() {
  m_ObjManager.SetShow(TRUE);
  return S_OK;
}

HRESULT XC_UIPage::Hidden() {
  m_ObjManager.SetShow(FALSE);
  return S_OK;
}

HRESULT XC_UIPage::SetPosition(float fX, float fY, float fZ) {
  m_ObjManager.SetPosition(fX, fY, fZ);
  return S_OK;
}

HRESULT XC_UIPage::SetPerson(XC_ControlPerson* pControlPerson) {
  m_pControlPerson = pControlPerson;
  return S_OK;
}
