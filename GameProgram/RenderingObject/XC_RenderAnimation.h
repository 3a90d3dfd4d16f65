// The drawable that plays an .ant animation page by page: each page shows its pictures for its own
// time, sounds when it comes up and carries a message number.  The object keeps a page range, a
// replay, play and speed setting, can be mirrored and scaled from pixels into world units.  Its
// timer part (rank 8) is the page clock; it runs only while the object is in the painter.
#pragma once

#include "GameProgram/Common/XC_Timer.h"
#include "GameProgram/RenderingObject/XC_RenderingObject.h"

class XC_AnimationObject;
class XC_AnimationPage;
class XC_AnimationPic;
class XC_Strtok;
class XC_TextNode;

class XC_RenderAnimation : public XC_RenderingObject, public XC_Timer {
public:
  XC_RenderAnimation();
  ~XC_RenderAnimation() override;

  // Through the animation manager ("error.ant" in place of a missing file); always 0.
  virtual HRESULT LoadAnimation(const char* szAnimationName);
  // Null hides the object; an animation without pages is E_FAIL and leaves it without animation.
  virtual HRESULT SetAnimationObject(XC_AnimationObject* pAniObj, BOOL bResetPlay = TRUE);
  // One more reference for the caller; E_FAIL without animation.
  virtual HRESULT GetAnimationObject(XC_AnimationObject** ppAniObj);
  virtual HRESULT CopyRenderAnimation(XC_RenderAnimation* pSource);
  // A script line after "RenderAni": a command and its argument.
  virtual HRESULT AnalyzeRenderAniCommand(XC_Strtok* pStrtok);
  virtual void SetPixelHitTest(BOOL bFlag) { m_bPixelHitTest = bFlag; }
  // Draws the current page's pictures, later ones in front of earlier ones.
  virtual void DrawPage(XC_AnimationPage* pPageObj, const D3DXMATRIX* pMatrix, DWORD dwColor, BOOL bMirror);
  virtual void DrawPic(XC_AnimationPic* pPicObj, const D3DXMATRIX* pMatrix, DWORD dwColor, BOOL bMirror);
  // The next step is a first run: it only gathers time, and the current page sounds again.
  virtual void ResetPlay();
  virtual LONG GetPageMessage(DWORD dwPage);
  // The current page's message in the step in which it came up, else 0.
  virtual LONG GetAniPageMessage();
  virtual BOOL IsLastPageEnd();
  virtual BOOL IsPageChanged() { return m_bPageChanged; }
  virtual void SetCurrentPage(DWORD dwPage);
  virtual void SetRePlay(BOOL bFlag) { m_bRePlay = bFlag; }
  virtual void Play() { m_bPlay = TRUE; }
  virtual void SetPlay(BOOL bFlag) { m_bPlay = bFlag; }
  virtual void SetBeginPage(DWORD dwPage);
  virtual void SetEndPage(DWORD dwPage);
  virtual void SetPlaySpeed(float fSpeed) { m_fPlaySpeed = fSpeed; }
  virtual DWORD GetCurrentPage() { return m_dwCurrentPage; }
  virtual BOOL GetRePlay() { return m_bRePlay; }
  virtual BOOL GetPlay() { return m_bPlay; }
  virtual DWORD GetBeginPage() { return m_dwBeginPage; }
  virtual DWORD GetEndPage() { return m_dwEndPage; }
  virtual float GetPlaySpeed() { return m_fPlaySpeed; }
  // Rewinds to the begin page.
  virtual void StopPlay();
  virtual void PausePlay() { m_bPlay = FALSE; }
  virtual BOOL IsPlaying() { return m_bPlay; }
  virtual void SetMirror(BOOL bFlag);
  virtual BOOL GetMirror() { return m_bMirror; }
  virtual void SetUseRatioOfPic(BOOL bFlag);
  virtual BOOL GetUseRatioOfPic() { return m_bUseRatioOfPic; }
  // At most one page a step; a surplus of time is carried on.
  virtual void AdvancePage();

  void BuildWorldMatrix(const D3DXVECTOR3* pPosition, const D3DXQUATERNION* pQuaternion,
                        const D3DXVECTOR3* pScale) override;
  XC_RenderingObject* Clone() override;
  void OnJoinPainter() override;
  void OnLeavePainter() override;
  void Draw() override;
  BOOL IsAlphaBlend() override;
  BOOL IsInFrustum(XC_Frustum* pFrustum) override;
  // The page clock.
  void OnTimer(float fElapsedTime) override;

  // The ray against the current page's pictures; 1 at the first hit.
  BOOL Pick(const D3DXVECTOR3* pRayOrigin, const D3DXVECTOR3* pRayDirection, float* pfDistance) override;
  // The ray against the one rectangle that bounds the current page's pictures, their clear texels
  // and the gaps between them included: what a player takes for the figure.
  virtual BOOL PickBounds(const D3DXVECTOR3* pRayOrigin, const D3DXVECTOR3* pRayDirection, float* pfDistance);
  // The rendering object's keys, then the animation's own.
  HRESULT AnalyzeDataFromNode(XC_TextNode* pTNode) override;
  // "RenderAni" lines; every other group goes to the rendering object.
  HRESULT AnalyzeScriptToken(XC_Strtok* pStrtok) override;

protected:
  // The page range and playback keys of a text tree, every key but the animation's name.
  void AnalyzePlaybackFromNode(XC_TextNode* pTNode);

private:
  void ReleaseAnimation();
  // The current page, after a report when there is none.
  XC_AnimationPage* GetCurrentPageObj();
  DWORD GetLastPage();
  void PlayPageSound();
  // The picture's colour tinted by the object's.
  static DWORD GetPicColor(const XC_AnimationPic* pPicObj, DWORD dwColor);

  BOOL m_bPixelHitTest;
  float m_fPageTime;
  DWORD m_dwCurrentPage;
  BOOL m_bRePlay;
  BOOL m_bPlay;
  DWORD m_dwBeginPage;
  DWORD m_dwEndPage;
  float m_fPlaySpeed;
  BOOL m_bFirstRun;
  BOOL m_bPageChanged;
  BOOL m_bLastPageEndinFrameMove;
  BOOL m_bMirror;
  BOOL m_bUseRatioOfPic;
  XC_AnimationObject* m_pAniObj;
};
