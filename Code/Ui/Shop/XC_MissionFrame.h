// The consulate's list of offered missions: one button per entry of the offer list, the pointed
// mission's picture, name, difficulty, client, reward and explanation, and the question whether to
// take it.  Taking a mission accepts it at once and removes exactly that entry from the offer; the
// right button asks to leave.
#pragma once

#include "GameProgram/Module/XC_RenderModule.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"

class XC_DataMission;
class XC_IconButton;
class XC_ModuleManager;
class XC_RenderAnimation;
class XC_RenderPic;
class XC_RenderString;

class XC_MissionFrame : public XC_RenderModule {
public:
  enum {
    MS_Browse = 0,
    // The accept question is open.
    MS_Accept = 1,
  };

  XC_MissionFrame();
  ~XC_MissionFrame() override;

  void Update(float fElapsedTime) override;

  // Labels the buttons with their missions' names, then pushes the list.
  virtual HRESULT Enable();
  // Stores the manager and builds the list, one button per mission offered now.
  virtual HRESULT Initiate(XC_ModuleManager* pModuleManager);
  virtual HRESULT Finish();

  int GetButtonCount() const { return m_nButtonCount; }
  XC_IconButton* GetButton(int nIndex);
  int GetSelectButton() const { return m_nSelectButton; }
  LONG GetState() const { return m_nState; }
  XC_RenderAnimation* GetWindowObj() { return m_pRA_Window; }
  XC_RenderPic* GetPictureObj() { return m_pRP_Picture; }
  XC_RenderString* GetNameObj() { return m_pRS_Name; }
  XC_RenderString* GetLevelObj() { return m_pRS_Level; }
  XC_RenderString* GetClientObj() { return m_pRS_Client; }
  XC_RenderString* GetRewardObj() { return m_pRS_Reward; }
  XC_RenderString* GetExplainObj() { return m_pRS_Explain; }

private:
  XC_RenderString* NewText(float fX, float fY);
  void BuildButtons();
  // The buttons checked; true when one was clicked and the question opened.
  BOOL Browse(float fElapsedTime);
  // The answer to the accept question.
  void Accept();
  // The mission of an offer entry; null when the entry is gone or the table has no record.
  static XC_DataMission* OfferedMission(int nIndex);
  void WriteDescription();
  void ShowPicture(const XC_DataMission* pMission);

  XC_RenderAnimation* m_pRA_Window;
  XC_IconButton* m_pButtons;
  XC_RenderPic* m_pRP_Picture;
  XC_RenderString* m_pRS_Name;
  XC_RenderString* m_pRS_Level;
  XC_RenderString* m_pRS_Client;
  XC_RenderString* m_pRS_Reward;
  XC_RenderString* m_pRS_Explain;
  XC_RenderObjManager m_ObjManager;
  LONG m_nState;
  int m_nButtonCount;
  int m_nSelectButton;
  BOOL m_bAskLeave;
  // The entry whose picture shows; -1 none.
  int m_nPictureIndex;
};
