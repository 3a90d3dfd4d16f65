/*
 * Fills one save-slot button. Initiate hangs a picture and eight text lines under the button's
 * animation and registers each with the button's render manager. SetRecordItem then writes one
 * record's fields into the lines as label-plus-value texts and fetches the slot's picture through
 * the game's texture manager. A slot with no picture, or no texture manager, shows "none.bmp".
 */
#include "Code/RecordModule/XC_ButtonRecordItem.h"

#include <new>
#include <string>

#include "Code/XC_Game.h"
#include "Code/XD_PlainColors.h"
#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderAnimation.h"
#include "GameProgram/RenderingObject/XC_RenderPic.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Resource/XC_TextureManager.h"

namespace {

// The middle of the three system fonts.
constexpr DWORD XD_LineFont = 1;
constexpr DWORD XD_LineColor = 0xFF000000;

// A line's label and the outline text it shows.
void SetLine(XC_RenderString* pLine, const char* szFormat, const EasyString& strValue) {
  if (!pLine) return;
  // A null string from GetString becomes empty, so the format never receives a null for %s.
  const char* szValue = strValue.GetString() ? strValue.GetString() : "";
  pLine->SetString(Com_FormatString(szFormat, szValue), XD_White);
}

void ClearLine(XC_RenderString* pLine) {
  // The line is emptied rather than hidden, so its label disappears along with its value.
  if (pLine) pLine->SetString("", XD_White);
}

bool IsEmpty(const EasyString& strValue) { return strValue.GetLength() == 0; }

}  // namespace

XC_ButtonRecordItem::XC_ButtonRecordItem()
    : m_pRP_Picture(nullptr),
      m_pRS_Date(nullptr),
      m_pRS_Chapter(nullptr),
      m_pRS_Part(nullptr),
      m_pRS_Round(nullptr),
      m_pRS_PleyerLv(nullptr),
      m_pRS_GameLv(nullptr),
      m_pRS_Money(nullptr),
      m_pRS_Playtime(nullptr) {}

HRESULT XC_ButtonRecordItem::Initiate(XC_EnvironmentOfRender* pEnvironmentOfRender) {
  XC_FAILED_RETURN(XC_Button::Initiate( pEnvironmentOfRender , "record\\sl_bar01.ant" ));
  m_pRP_Picture = new XC_RenderPic;
  m_pRA_Button->AddChild(m_pRP_Picture);
  // The picture's offset and scale are relative to the button animation it is attached to.
  m_pRP_Picture->SetPosition(65.0f, -48.0f, -10.0f);
  m_pRP_Picture->SetScale(0.88f, 0.66f, 1.0f);
  m_RenderObjManager.AddRenderingObject(m_pRP_Picture);
  // Two columns of four lines, 23 units apart.
  m_pRS_Chapter = NewLine("m_pRS_Chapter", 140.0f, -22.0f);
  m_pRS_Part = NewLine("m_pRS_Part", 140.0f, -45.0f);
  m_pRS_Round = NewLine("m_pRS_Round", 140.0f, -68.0f);
  m_pRS_GameLv = NewLine("m_pRS_GameLv", 140.0f, -91.0f);
  // The second column starts at x 460, which is 320 units right of the first.
  m_pRS_PleyerLv = NewLine("m_pRS_PleyerLv", 460.0f, -22.0f);
  m_pRS_Money = NewLine("m_pRS_Money", 460.0f, -45.0f);
  m_pRS_Playtime = NewLine("m_pRS_Playtime", 460.0f, -68.0f);
  m_pRS_Date = NewLine("m_pRS_Date", 460.0f, -91.0f);
  m_RenderObjManager.SetCoordinateSystem(CS_Screen);
  return S_OK;
}

XC_RenderString* XC_ButtonRecordItem::NewLine(const char* szMember, float fX, float fY) {
  // With nothrow, a failed allocation yields null instead of throwing; the member's name is
  // reported and that line stays null, which SetLine and ClearLine both skip.
  XC_RenderString* pLine = new (std::nothrow) XC_RenderString(XD_LineFont);
  if (!pLine) {
    XC_REPORT(szMember);
    return nullptr;
  }
  pLine->SetColor(XD_LineColor);
  m_pRA_Button->AddChild(pLine);
  m_RenderObjManager.AddRenderingObject(pLine);
  pLine->SetPosition(fX, fY, -10.0f);
  return pLine;
}

HRESULT XC_ButtonRecordItem::SetRecordItem(const XS_RecordItem* pRecordItem, const char* szPicture) {
  // Before Initiate there is nothing to fill, so the call succeeds without touching anything.
  if (!m_pRP_Picture) return S_OK;
  // Kept aside: the name may sit in a formatter buffer that the lines below reuse.
  const std::string strPicture = szPicture ? szPicture : "";
  // Dropped first, so that a file rewritten under the same name is read anew.
  m_pRP_Picture->SetTextureObj(nullptr);
  // This is where the null record sent by the record module's OnPop stops, after the texture has
  // been dropped.
  if (!pRecordItem) return S_OK;
  XC_RenderString* const apLines[] = {m_pRS_Date,     m_pRS_Chapter, m_pRS_Part,  m_pRS_Round,
                                      m_pRS_PleyerLv, m_pRS_GameLv,  m_pRS_Money, m_pRS_Playtime};
  // An invalid record clears every line and returns before ShowPicture, so the slot stays without
  // a texture.
  if (!pRecordItem->bValid) {
    for (XC_RenderString* pLine : apLines) ClearLine(pLine);
    return S_OK;
  }
  SetLine(m_pRS_Date, "存檔時間 : %s", pRecordItem->strDate);
  SetLine(m_pRS_Chapter, "章節名稱 : %s", pRecordItem->strChapter);
  SetLine(m_pRS_Part, "關卡名稱 : %s", pRecordItem->strPart);
  SetLine(m_pRS_Round, "目前回合 : %s", pRecordItem->strRound);
  SetLine(m_pRS_PleyerLv, "主角等級 : %s", pRecordItem->strPleyerLv);
  SetLine(m_pRS_GameLv, "遊戲難度 : %s", pRecordItem->strGameLv);
  SetLine(m_pRS_Money, "所持金錢 : %s", pRecordItem->strMoney);
  SetLine(m_pRS_Playtime, "遊玩時間 : %s", pRecordItem->strPlaytime);
  // Out of battle there is no stage and no round: no bare label either.
  if (IsEmpty(pRecordItem->strPart)) ClearLine(m_pRS_Part);
  if (IsEmpty(pRecordItem->strRound)) ClearLine(m_pRS_Round);
  // This uses the copy made above, not szPicture.
  ShowPicture(strPicture);
  return S_OK;
}

void XC_ButtonRecordItem::ShowPicture(const std::string& strPicture) {
  // No texture manager or an empty name goes straight to the fallback, with no lookup.
  XC_Texture* pTexture =
      g_pGameTextureManager && !strPicture.empty() ? g_pGameTextureManager->GetTexture(strPicture.c_str()) : nullptr;
  if (!pTexture) {
    m_pRP_Picture->SetTexture("none.bmp");
    return;
  }
  // The picture holds a reference of its own.
  m_pRP_Picture->SetTextureObj(pTexture);
  pTexture->Release();
}
