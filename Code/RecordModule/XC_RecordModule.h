// The save/load screen, one of the game's lasting modules: created once at device set-up and opened
// over whatever procedure runs.  It covers the whole screen and shows 100 record slots, five to a
// page; every save, load and backup load is confirmed through the yes/no dialog first.  It removes
// itself from the module stack when it closes (right mouse button or a confirmed load), so an opener
// sees it closed once IsInStack() gives 0 or once it becomes the top module again.
#pragma once

#include "Code/RecordModule/XC_ButtonRecordItem.h"
#include "Code/Ui/XC_Button.h"
#include "GameProgram/Module/XC_RenderModule.h"
#include "GameProgram/RenderingObject/XC_RenderObjManager.h"
#include "Platform/D3DX/D3DX9Buffer.h"

class XC_ModuleManager;
class XC_RenderAnimation;
class XC_RenderString;

// The modes of Enable: which tab shows first and whether the tab switch is offered.
enum {
  XD_RecordSave = 0,       // both tabs, save first
  XD_RecordLoad = 1,       // both tabs, load first
  XD_RecordSaveOnly = 2,   // save only; no backup load
  XD_RecordLoadOnly = 3,   // load only; no picture is captured
};

class XC_RecordModule : public XC_RenderModule {
public:
  static const int XD_RecordCount = 100;
  static const int XD_ItemsPerPage = 5;

  XC_RecordModule();
  ~XC_RecordModule() override;

  HRESULT OnPush() override;
  HRESULT OnPop() override;
  HRESULT OnBecomeTop() override;
  HRESULT OnLeaveTop() override;
  void Update(float fElapsedTime) override;

  // Binds the module to the stack without pushing it and builds the screen.
  virtual HRESULT Initiate(XC_ModuleManager* pModuleManager);
  virtual HRESULT Finish();
  // Opens the screen in one of the four modes; a failure leaves it closed.
  virtual HRESULT Enable(int nMode);
  virtual HRESULT UpdateSaveLoadIcon();
  virtual HRESULT UpdatePage();

  // The same as Enable, under the name some openers use.
  HRESULT SetData(int nMode) { return Enable(nMode); }

  HRESULT FindAllRecord();
  HRESULT LoadOutline(XS_RecordItem* pRecordItem, const char* szRecord);
  HRESULT LoadRecord(const char* szRecord);
  HRESULT SaveRecord(const char* szRecord);

  int GetMode() const { return m_nMode; }
  BOOL IsSaveTab() const { return m_bSaveTab; }
  int GetCurPage() const { return m_nCurPage; }
  int GetNewestIndex() const { return m_nNewestIndex; }
  int GetAskState() const { return m_nAskState; }
  // The slot last clicked: the one a confirmed save or load went to.
  int GetCurSel() const { return m_CurSel; }
  // The screen picture captured at opening is held.
  BOOL HasPicture() const { return m_pPictureBuffer != nullptr; }
  const XS_RecordItem* GetRecordItem(int nIndex) const;
  XC_ButtonRecordItem* GetItemButton(int nItem);
  XC_Button* GetUpButton() { return &m_ButtonUp; }
  XC_Button* GetDownButton() { return &m_ButtonDown; }
  XC_Button* GetChangeTabButton() { return &m_ButtonChangeTab; }
  XC_Button* GetBackupButton() { return &m_ButtonBackup; }
  XC_RenderString* GetPageObj() { return m_pRS_Page; }
  XC_RenderString* GetBackupTextObj() { return m_pRS_Backup; }
  XC_RenderAnimation* GetTabObj() { return m_pRA_Tab; }
  XC_RenderAnimation* GetNewObj() { return m_pRA_New; }

private:
  XC_RenderAnimation* NewAnimation(const char* szAnimation, float fX, float fY, float fZ);
  XC_RenderString* NewText(float fX, float fY, float fZ);
  void InitiateButton(XC_Button* pButton, const char* szButtonAni, float fX, float fY, float fZ);
  void PlaceButton(XC_Button* pButton, float fX, float fY, float fZ);
  void ReleasePicture();
  // The newest-record marker on item nItem of the page.
  void ShowNewMark(int nItem);
  // The backup button usable by the in-memory backup or a current backup record on disk.
  void CheckBackup();
  void EnableBackup(BOOL bUsable);
  void ResetInput();
  // Carries out a question answered yes; nonzero when the screen has closed.
  BOOL CarryOutAnswer();
  void SaveToSlot();
  BOOL LoadBackup();
  void UpdateInput(float fElapsedTime);
  // Nonzero when the arrows or the wheel turned the page.
  BOOL UpdatePageStep(float fElapsedTime);
  void Ask(DWORD dwTextID, int nAskState);
  // The picture captured at opening as the slot's "picture.bmp".
  HRESULT WritePicture(const char* szRecord);

  int m_nMode;
  BOOL m_bSaveTab;
  BOOL m_bBackupExist;
  XS_RecordItem m_RecordItemList[XD_RecordCount];
  XC_Button m_ButtonUp;
  XC_Button m_ButtonDown;
  XC_RenderAnimation* m_pRA_ScrollBar;
  XC_RenderString* m_pRS_Page;
  XC_RenderAnimation* m_pRA_Background;
  XC_RenderAnimation* m_pRA_Help;
  XC_RenderString* m_pRS_Help;
  int m_CurSel;
  int m_nCurPage;
  int m_nLastPage;
  XC_ButtonRecordItem m_ButtonRecordItem[XD_ItemsPerPage];
  XC_RenderAnimation* m_pRA_Tab;
  XC_Button m_ButtonChangeTab;
  XC_Button m_ButtonBackup;
  XC_RenderString* m_pRS_Backup;
  XC_RenderAnimation* m_pRA_New;
  int m_nNewestIndex;
  int m_nAskState;
  // A slot was saved since the screen opened.
  BOOL m_bSaved;
  XC_RenderObjManager m_RenderObjManager;
  LPD3DXBUFFER m_pPictureBuffer;
};

// Set while the module set holds it.
extern XC_RecordModule* g_pRecordModule;
