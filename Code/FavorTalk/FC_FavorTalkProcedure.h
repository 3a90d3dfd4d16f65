// The favour talk: a background, a portrait and a message box beside a column of party members to
// talk with.  Pointing at a member shows that member's portrait and explanation; a click asks in
// an option box, and a yes queues the member's talk script, which plays the talk and leads on.
#pragma once

#include "Code/FavorTalk/XS_FavorMemberItem.h"
#include "Code/XC_GameProcedure.h"

class FC_DataMember;
class XC_RenderAnimation;
class XC_RenderString;
class XC_WelcomeOption;

class FC_FavorTalkProcedure : public XC_GameProcedure {
public:
  enum {
    FS_Choose = 0,
    // The option box is open; handled once it has closed.
    FS_Answer = 1,
  };

  FC_FavorTalkProcedure();
  // Also undoes a partial Initiate.
  ~FC_FavorTalkProcedure() override;

  HRESULT Initiate() override;
  HRESULT Finish() override;
  HRESULT OnBecomeTop() override;
  void FrameMove(float fElapsedTime) override;

  LONG GetState() const { return m_nState; }
  XS_FavorMemberItem* GetMemberItem(DWORD dwIndex) { return dwIndex < m_nMemberCount ? &m_pMemberList[dwIndex] : nullptr; }
  DWORD GetMemberCount() const { return m_nMemberCount; }
  XC_RenderAnimation* GetPortrait() { return m_pRA_Portrait; }
  XC_RenderString* GetNameText() { return m_pRS_Name; }
  XC_RenderString* GetExplainText() { return m_pRS_Explain; }
  XC_WelcomeOption* GetWelcomeOption() { return m_pWelcomeOption; }

private:
  XC_RenderString* NewBoxText(float fX, float fY);
  HRESULT InitMemberList();
  void DeleteObjects();
  void UpdateChoose(float fElapsedTime);
  void AskMember(DWORD dwIndex);
  void UpdateAnswer();
  // The portrait and explanation of a member, or of the talk itself for null.
  void ShowPortrait(const FC_DataMember* pDataMember);

  LONG m_nState;
  XS_FavorMemberItem* m_pMemberList;
  DWORD m_nMemberCount;
  XC_RenderAnimation* m_pRA_BaseMap;
  XC_RenderAnimation* m_pRA_Portrait;
  XC_RenderAnimation* m_pRA_MessageBox;
  XC_RenderString* m_pRS_Name;
  XC_RenderString* m_pRS_Explain;
  DWORD m_nCurMemberIndex;
  XC_WelcomeOption* m_pWelcomeOption;
  // Whose portrait shows, so that resting on a member does not restart it every frame.
  const FC_DataMember* m_pShownMember;
};
