// One record slot of the save/load screen: a wide button showing the slot's picture and eight
// labelled lines of its outline.  Clicks, highlights and enabling are those of the plain button.
#pragma once

#include <string>

#include "Code/Ui/XC_Button.h"
#include "GameProgram/Common/EasyString.h"

class XC_RenderPic;
class XC_RenderString;

// One slot's outline as shown.
struct XS_RecordItem {
  BOOL bValid = 0;
  EasyString strDate;
  EasyString strChapter;
  EasyString strPart;
  EasyString strRound;
  EasyString strPleyerLv;
  EasyString strGameLv;
  EasyString strMoney;
  EasyString strPlaytime;
};

class XC_ButtonRecordItem : public XC_Button {
public:
  XC_ButtonRecordItem();

  virtual HRESULT Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender);
  // A null record drops the picture and keeps the texts; an invalid one clears both.  The picture
  // is a file name relative to the game folder, read anew on every call.
  virtual HRESULT SetRecordItem(const XS_RecordItem* pRecordItem, const char* szPicture);

  XC_RenderPic* GetPictureObj() { return m_pRP_Picture; }
  XC_RenderString* GetDateObj() { return m_pRS_Date; }
  XC_RenderString* GetChapterObj() { return m_pRS_Chapter; }
  XC_RenderString* GetPartObj() { return m_pRS_Part; }
  XC_RenderString* GetRoundObj() { return m_pRS_Round; }
  XC_RenderString* GetPleyerLvObj() { return m_pRS_PleyerLv; }
  XC_RenderString* GetGameLvObj() { return m_pRS_GameLv; }
  XC_RenderString* GetMoneyObj() { return m_pRS_Money; }
  XC_RenderString* GetPlaytimeObj() { return m_pRS_Playtime; }

private:
  using XC_Button::Initiate;

  XC_RenderString* NewLine(const char* szMember, float fX, float fY);
  // From the game's texture manager, or "none.bmp" when it has none.
  void ShowPicture(const std::string& strPicture);

  XC_RenderPic* m_pRP_Picture;
  XC_RenderString* m_pRS_Date;
  XC_RenderString* m_pRS_Chapter;
  XC_RenderString* m_pRS_Part;
  XC_RenderString* m_pRS_Round;
  XC_RenderString* m_pRS_PleyerLv;
  XC_RenderString* m_pRS_GameLv;
  XC_RenderString* m_pRS_Money;
  XC_RenderString* m_pRS_Playtime;
};
