// The root of the pages of a tabbed frame: a container of rendering objects that the frame shows,
// hides and gives the shown person to.  A derived page calls Initiate first and then builds its
// objects in m_ObjManager.
#pragma once

#include "GameProgram/RenderingObject/XC_RenderObjManager.h"

class XC_ControlPerson;
class XC_EnvironmentOfRender;
class XC_UIFrame;

class XC_UIPage {
public:
  XC_UIPage();
  XC_UIPage(const XC_UIPage&) = delete;
  XC_UIPage& operator=(const XC_UIPage&) = delete;
  virtual ~XC_UIPage();

  virtual HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, XC_UIFrame* pUIFrame);
  virtual HRESULT Finish();
  virtual HRESULT Visible();
  virtual HRESULT Hidden();
  virtual HRESULT SetPosition(float fX, float fY, float fZ);
  // Derived pages redraw their contents for the person.
  virtual HRESULT SetPerson(XC_ControlPerson* pControlPerson);
  // The page's own input while it is current.
  virtual HRESULT Update(float) { return S_OK; }

  XC_ControlPerson* GetPerson() const { return m_pControlPerson; }
  XC_RenderObjManager* GetObjManager() { return &m_ObjManager; }

protected:
  XC_ControlPerson* m_pControlPerson;
  XC_RenderObjManager m_ObjManager;
  XC_UIFrame* m_pUIFrame;
};
