// The clickable screen button: one animation drawn twice, as the button picture and, blended in
// front of it, as a highlight whose page and opacity follow the state (page 0 normal, 1 pointed at,
// 2 pressed).  It polls the mouse once a frame and reports a click as its result: a left-button
// press and release both over the button.
#pragma once

#include "GameProgram/D3DCommon/XC_RenderNode.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"

class XC_EnvironmentOfRender;
class XC_RenderAnimation;
class XC_RenderingObject;

// What UpdateMouse answers.
enum {
  XD_ButtonNone = 0,
  XD_ButtonClicked = 1,
  XD_ButtonPointed = 2,
};

// The animation page that shows a button held selected: its pressed look.
constexpr DWORD XD_SelectedPage = 2;

class XC_Button : public XC_RenderNode {
public:
  XC_Button();
  ~XC_Button() override;

  // A second call rebuilds the button; a failed load is reported and the button goes on.
  virtual HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender, const char* szButtonAni);
  virtual HRESULT Finish();
  virtual void Visible();
  virtual void Hidden();
  virtual void Enable();
  virtual void Disable();
  virtual void SetClickable(BOOL bClickable);
  // The normal look at once; the next UpdateMouse hit-tests again.
  virtual void ResetState();
  virtual BOOL IsVisible() { return m_bShow; }
  virtual BOOL IsEnable() { return m_bEnable; }
  // 0 nothing, 1 clicked, 2 the cursor is over the button.
  virtual int UpdateMouse(float fElapsedTime);
  virtual void SetColor(DWORD dwColor);
  virtual DWORD GetColor() { return m_dwColor; }
  virtual void UpdateState(float fElapsedTime);

  void SetPressOffset(float fX, float fY);
  void SetPointOffset(float fX, float fY);

  XC_RenderAnimation* GetButtonAnimation() { return m_pRA_Button; }
  XC_RenderAnimation* GetEffectAnimation() { return m_pRA_Effect; }
  int GetState() const { return m_nState; }

protected:
  // Drawn blended by its alpha through its own render-state block.
  static void BlendByAlpha(XC_RenderingObject* pObject);
  // The state the flags call for: 1 hidden, 2 disabled, 3 pressed, 4 pointed at, else 0.
  int DeriveState() const;
  void ApplyState(int nState);
  // The highlight's colour and the picture's offset one step nearer their targets.
  void Ease(float fElapsedTime);
  // Whether the cursor is over the button picture.
  BOOL HitTestCursor();

  XC_RenderAnimation* m_pRA_Button;
  XC_RenderAnimation* m_pRA_Effect;
  BOOL m_bShow;
  BOOL m_bEnable;
  BOOL m_bClickable;
  BOOL m_bPress;
  BOOL m_bPoint;
  int m_nState;
  DWORD m_dwEffectColor;
  float m_fPressOffsetX, m_fPressOffsetY;
  float m_fPointOffsetX, m_fPointOffsetY;
  float m_fOffsetX, m_fOffsetY;
  float m_fTargetOffsetX, m_fTargetOffsetY;
  BOOL m_bRetest;
  DWORD m_dwColor;
  XC_RenderObjManager m_RenderObjManager;
};
