/*
 * Adds to the base question window three texts (the money total, the tens digit and the ones
 * digit) and four arrow buttons, each hung on one of the digit texts. Enable stores the price and
 * a maximum count capped at 99, starts the count at 01 and hands the question to the base's Ask.
 * Each Update polls the arrows, steps one digit and recomputes the count and total through
 * UpdateCount, then closes with the count once the base reports an answer, or with 0 when the
 * answer is no.
 */
#include "Code/Ui/XC_DialogAskCount.h"

#include <cinttypes>

#include "GameProgram/Common/XC_ErrorReport.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"

XC_DialogAskCount* g_pDialogAskCount = nullptr;

namespace {

constexpr DWORD XD_CountColor = 0xFFFFFFFF;
// Highest count the two digits can show; Setup lowers any larger maximum from the caller to this.
constexpr DWORD XD_CountLimit = 99;

}  // namespace

XC_DialogAskCount::XC_DialogAskCount()
    : m_pRS_Money(nullptr),
      m_pRS_Ten(nullptr),
      m_pRS_One(nullptr),
      m_dwCount(0),
      m_dwPrice(0),
      m_dwMaxCount(0),
      m_dwTen(0),
      m_dwOne(0) {}

// The texts go before the window picture, which the base deletes.
XC_DialogAskCount::~XC_DialogAskCount() { DeleteTexts(); }

HRESULT XC_DialogAskCount::Initiate(XC_ModuleManager* pModuleManager) {
  // Texts left from an earlier Initiate are deleted first, so a second call rebuilds them instead
  // of leaving the old ones allocated.
  DeleteTexts();
  XC_FAILED_RETURN(InitiateWindow( pModuleManager ));
  m_pRS_Money = NewWindowText(14.0f, -52.0f);
  m_pRS_Ten = NewWindowText(90.0f, -100.0f);
  m_pRS_One = NewWindowText(112.0f, -100.0f);
  // The base's message text gets the font frame along with the three new texts.
  for (XC_RenderString* pText : {m_pRS_Message, m_pRS_Money, m_pRS_Ten, m_pRS_One}) pText->SetRenderFontFrame(TRUE);
  // The up arrow of each digit sits 30 above its down arrow; both use the same x offset of -3.
  PlaceArrow(&m_ButtonTenUp, "UI\\CounterUP.ant", m_pRS_Ten, 30.0f);
  PlaceArrow(&m_ButtonTenDown, "UI\\CounterDOWN.ant", m_pRS_Ten, 0.0f);
  PlaceArrow(&m_ButtonOneUp, "UI\\CounterUP.ant", m_pRS_One, 30.0f);
  PlaceArrow(&m_ButtonOneDown, "UI\\CounterDOWN.ant", m_pRS_One, 0.0f);
  return S_OK;
}

void XC_DialogAskCount::PlaceArrow(XC_Button* pButton, const char* szButtonAni, XC_RenderString* pDigit, float fY) {
  // A failed load is only reported: the arrow is still attached, placed and made visible.
  XC_FAILED_REPORT(pButton->Initiate( GetEnvironmentOfRender() , szButtonAni ));
  pDigit->AddChild(pButton);
  pButton->SetPosition(-3.0f, fY, -20.0f);
  // The arrows stand still when pointed at or pressed.
  pButton->SetPressOffset(0.0f, 0.0f);
  pButton->SetPointOffset(0.0f, 0.0f);
  pButton->Visible();
}

void XC_DialogAskCount::DeleteTexts() {
  for (XC_RenderString** ppText : {&m_pRS_Money, &m_pRS_Ten, &m_pRS_One}) {
    // Deleting a null pointer does nothing, so this can run before Initiate and twice in a row;
    // the nulling lets UpdateCount skip the texts once they are gone.
    delete *ppText;
    *ppText = nullptr;
  }
}

HRESULT XC_DialogAskCount::Finish() {
  DeleteTexts();
  FinishWindow();
  return S_OK;
}

// TRUE tells Ask to post dwMessage when the dialog closes; the other overload passes FALSE and 0.
void XC_DialogAskCount::Enable(const char* szMessage, DWORD dwPrice, DWORD dwMaxCount, DWORD dwMessage) {
  Setup(dwPrice, dwMaxCount);
  Ask(szMessage, TRUE, dwMessage);
}

void XC_DialogAskCount::Enable(const char* szMessage, DWORD dwPrice, DWORD dwMaxCount) {
  XC_ASSERT(szMessage);
  Setup(dwPrice, dwMaxCount);
  Ask(szMessage, FALSE, 0);
}

void XC_DialogAskCount::Setup(DWORD dwPrice, DWORD dwMaxCount) {
  m_dwPrice = dwPrice;
  // A maximum of 250 becomes 99, and a maximum of 5 stays 5.
  m_dwMaxCount = dwMaxCount > XD_CountLimit ? XD_CountLimit : dwMaxCount;
  m_dwTen = 0;
  // The count starts at 01. With a maximum of 0, UpdateCount lowers it to 00 straight away.
  m_dwOne = 1;
  UpdateCount();
}

void XC_DialogAskCount::UpdateCount() {
  // A digit raised past 9 comes round to 0, one lowered below 0 (wrapped past zero) to 9.
  for (DWORD* pdwDigit : {&m_dwTen, &m_dwOne}) {
    if (*pdwDigit == 10) *pdwDigit = 0;
    if (*pdwDigit > 9) *pdwDigit = 9;
  }
  m_dwCount = m_dwTen * 10 + m_dwOne;
  // Digits over the maximum jump to the maximum. With a maximum of 35, raising the tens of 25
  // gives 45, which is set back to 35 with digits 3 and 5.
  if (m_dwCount > m_dwMaxCount) {
    m_dwCount = m_dwMaxCount;
    m_dwTen = m_dwMaxCount / 10;
    m_dwOne = m_dwMaxCount % 10;
  }
  // Counted in 64 bits: a large price must not come out negative.
  const uint64_t qwMoney = static_cast<uint64_t>(m_dwCount) * m_dwPrice;
  // The total is written as the number followed by " G". Each text is skipped while still null, so
  // Setup can run before Initiate.
  if (m_pRS_Money) XC_FAILED_REPORT(m_pRS_Money->SetString( Com_FormatString( "%" PRIu64 " G" , qwMoney ) , XD_CountColor ));
  if (m_pRS_Ten) XC_FAILED_REPORT(m_pRS_Ten->SetString( Com_FormatString( "%d" , m_dwTen ) , XD_CountColor ));
  if (m_pRS_One) XC_FAILED_REPORT(m_pRS_One->SetString( Com_FormatString( "%d" , m_dwOne ) , XD_CountColor ));
}

void XC_DialogAskCount::Update(float fElapsedTime) {
  // The three tables are parallel: clicking arrow i adds Steps[i] to *Digits[i]. The -1 steps rely
  // on unsigned wrap, which UpdateCount folds back to 9.
  XC_Button* const Arrows[] = {&m_ButtonTenUp, &m_ButtonTenDown, &m_ButtonOneUp, &m_ButtonOneDown};
  DWORD* const Digits[] = {&m_dwTen, &m_dwTen, &m_dwOne, &m_dwOne};
  const DWORD Steps[] = {1, static_cast<DWORD>(-1), 1, static_cast<DWORD>(-1)};
  int anArrow[4];
  // All four arrows are polled every frame before the answer is read, including the frame on which
  // the dialog closes.
  for (int i = 0; i < 4; ++i) anArrow[i] = Arrows[i]->UpdateMouse(fElapsedTime);
  const XE_Answer eAnswer = UpdateAnswer(fElapsedTime);
  for (int i = 0; i < 4; ++i) {
    // More than one arrow clicked in the same frame each apply a step, with the count recomputed
    // after each.
    if (anArrow[i] != XD_ButtonClicked) continue;
    *Digits[i] += Steps[i];
    UpdateCount();
  }
  if (eAnswer == AN_None) return;
  // Only a no answer zeroes the count; every other answer closes with the chosen count.
  if (eAnswer == AN_No) m_dwCount = 0;
  Close(m_dwCount);
}
