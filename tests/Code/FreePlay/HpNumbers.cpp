#include "tests/Code/FreePlay/HpNumbers.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "Code/Battle/BattleWork/XC_PersonBattle.h"
#include "Code/Battle/GamePerson/XC_GamePerson.h"
#include "Code/Battle/GamePerson/XC_GamePersonManager.h"
#include "Code/Battle/JumpString/XC_JumpStringManager.h"
#include "Code/Battle/XC_BattleSceneController.h"
#include "Code/ControlData/XC_ControlPerson.h"
#include "Code/XC_GameFileName.h"
#include "GameProgram/Common/Com_Function.h"
#include "GameProgram/Common/FileWrapper.h"
#include "GameProgram/Common/XC_String.h"
#include "GameProgram/Common/XC_TextTree.h"
#include "GameProgram/RenderingObject/XC_RenderString.h"
#include "GameProgram/Resource/Font/XC_TextureWord.h"
#include "GameProgram/Resource/XC_Texture.h"
#include "GameProgram/Script/XC_Script.h"
#include "GameProgram/SpriteWork/XC_ScriptWork.h"

namespace FreePlay {

namespace {

// How far across the field a number may rise from a unit's feet and still be over it: units stand
// a floor apart.
constexpr float kOverUnit = 0.25f;
// HP a unit may stand off its numbers by: HP is a double, shares of the most among what it gains.
constexpr double kHpSlack = 1e-6;

std::string Normalized(const char* szName) {
  XC_String strName(szName ? szName : "");
  strName.NormalizePath();
  return strName.c_str();
}

// The action being played, by its work's id; 0 when none is (one may wait its turn).
DWORD ActionPlayed() {
  for (XC_Sprite* pWorks : {&g_pBattleSceneController->m_BattleWorkSprite_Simplex,
                            &g_pBattleSceneController->m_BattleWorkSprite_Multiplex}) {
    for (DWORD i = 0; i < pWorks->GetWorkCount(); ++i) {
      XC_SpriteWorkBase* pWork = pWorks->GetWork(i);
      if (dynamic_cast<XC_PersonBattle*>(pWork) && !pWork->IsWaiting()) return pWork->GetWorkId();
    }
  }
  return 0;
}

// The unit a number rises over: the one whose feet are nearest across the field, near enough.
XC_GamePerson* UnitUnder(const D3DXVECTOR3& vAt) {
  XC_GamePerson* pNearest = nullptr;
  float fNearest = kOverUnit;
  for (XC_GamePerson* pUnit = nullptr; g_pPersonManager->GetNextPerson(pUnit, &pUnit);) {
    const D3DXVECTOR3* pvFeet = pUnit->GetWorldPositionPtr();
    const float fApart = std::hypot(pvFeet->x - vAt.x, pvFeet->z - vAt.z);
    if (fApart <= fNearest) {
      fNearest = fApart;
      pNearest = pUnit;
    }
  }
  return pNearest;
}

}  // namespace

bool HpNumbers::ReadDefinition() {
  if (m_bDefinitionRead) return !m_DigitNames.empty();
  m_bDefinitionRead = true;
  BYTE* pBuffer = nullptr;
  DWORD dwSize = 0;
  const char* szName = g_pGameFileName->GetFileName(XC_JumpStringManager::XD_DefinitionFileID);
  if (!szName || FAILED(g_pGameDataFileWrapper->GetFileMemory(szName, &pBuffer, &dwSize))) return false;
  const std::unique_ptr<BYTE[]> Buffer(pBuffer);
  XC_TextTree Tree;
  if (FAILED(Tree.LoadMem(pBuffer, dwSize))) return false;
  const auto PictureOf = [&Tree](const std::string& strNode) {
    XC_TextNode* pNode = Tree.FindChildNode(strNode.c_str());
    return pNode ? Normalized(pNode->GetLeafStr("Texture", "")) : "";
  };
  std::vector<std::string> Digits;
  for (int i = 0; i < 10; ++i) Digits.push_back(PictureOf(Com_FormatString("[Num%d]", i)));
  m_strGainName = PictureOf("[Add]");
  if (std::count(Digits.begin(), Digits.end(), "") == 0) m_DigitNames = Digits;
  return !m_DigitNames.empty();
}

bool HpNumbers::Read(XC_RenderString* pNumber, int64_t* pnValue) {
  if (!ReadDefinition()) return false;
  bool bGain = false;
  int nDigits = 0;
  int64_t nValue = 0;
  for (DWORD i = 0; i < pNumber->GetWordCount(); ++i) {
    const auto* pWord = dynamic_cast<const XC_TextureWord*>(pNumber->GetRenderWord(i)->m_pWord);
    XC_Texture* pPicture = pWord ? pWord->GetTextureObj() : nullptr;
    if (!pPicture) return false;
    const std::string strPicture = Normalized(pPicture->GetName());
    if (strPicture == m_strGainName && i == 0) {
      bGain = true;
      continue;
    }
    const auto Digit = std::find(m_DigitNames.begin(), m_DigitNames.end(), strPicture);
    if (Digit == m_DigitNames.end()) return false;
    nValue = nValue * 10 + (Digit - m_DigitNames.begin());
    ++nDigits;
  }
  *pnValue = bGain ? nValue : -nValue;
  return nDigits > 0;
}

std::vector<std::string> HpNumbers::Frame() {
  if (!g_pJumpStringManager || !g_pPersonManager || !g_pBattleSceneController || !g_pGameFileName) {
    Forget();
    m_Read.clear();
    return {};
  }
  // The HP numbers that rose this frame, by the unit they rise over.
  std::map<int32_t, XS_Shown> Shown;
  std::set<DWORD> Showing;
  std::vector<std::string> Faults;
  for (DWORD i = 0; i < g_pJumpStringManager->GetWorkCount(); ++i) {
    auto* pWork = dynamic_cast<XC_ScriptWork*>(g_pJumpStringManager->GetWork(i));
    XC_Script* pScript = pWork ? pWork->GetScriptObj() : nullptr;
    if (!pScript) continue;
    Showing.insert(pWork->GetWorkId());
    if (m_Read.count(pWork->GetWorkId())) continue;
    XC_RenderObjManager* pObjects = pScript->GetRenderObjManager();
    auto* pNumber = dynamic_cast<XC_RenderString*>(pObjects->FindRenderingObject("JumpString"));
    int64_t nValue = 0;
    if (!pNumber || !Read(pNumber, &nValue)) continue;
    XC_GamePerson* pUnit = UnitUnder(pObjects->GetPosition());
    if (!pUnit) {
      Faults.push_back(Com_FormatString("an HP number of %+lld rises over no unit", static_cast<long long>(nValue)));
      continue;
    }
    XS_Shown& Over = Shown[pUnit->GetPersonID()];
    // A number shows its change cut toward zero: a gain of 20.8 shows "+20".
    Over.fLow += static_cast<double>(nValue > 0 ? nValue : nValue - 1);
    Over.fHigh += static_cast<double>(nValue < 0 ? nValue : nValue + 1);
    Over.strNumbers += Com_FormatString(Over.strNumbers.empty() ? "%+lld" : ", %+lld", static_cast<long long>(nValue));
  }
  m_Read = Showing;
  for (const auto& [nID, Over] : Shown) {
    const auto Before = m_Before.find(nID);
    if (Before == m_Before.end()) continue;
    const XC_ControlPerson* pUnit = g_pPersonManager->GetPerson(nID)->GetControlPerson();
    // Cut at 0 and at the most; a most that changed since (a level the action gained its actor once
    // its HP had moved) keeps the unit's share.
    const XS_Standing& Was = Before->second;
    const auto Within = [&Was, pUnit](double fBy) {
      return std::clamp(Was.fHP + fBy, 0.0, Was.fMost) * pUnit->GetMaxHPFloat() / Was.fMost;
    };
    const double fHP = pUnit->GetHPFloat();
    if (fHP < Within(Over.fLow) - kHpSlack || fHP > Within(Over.fHigh) + kHpSlack)
      Faults.push_back(Com_FormatString("unit %d's HP went from %.1f to %.1f while the numbers over it show %s",
                                        static_cast<int>(nID), Was.fHP, fHP, Over.strNumbers.c_str()));
  }
  // An action's numbers rise at its end, measured from where its units stood in the frame before
  // it began: what came before (a level its target gained in the action it answers, the share of
  // HP kept) is not its doing.
  const DWORD dwAction = ActionPlayed();
  std::map<int32_t, XS_Standing> Now = WhereUnitsStand();
  if (!dwAction) {
    m_Before = Now;
  } else if (dwAction != m_dwAction) {
    m_Before = m_LastFrame;
  }
  m_dwAction = dwAction;
  m_LastFrame = std::move(Now);
  return Faults;
}

std::map<int32_t, HpNumbers::XS_Standing> HpNumbers::WhereUnitsStand() {
  std::map<int32_t, XS_Standing> Standing;
  for (XC_GamePerson* pUnit = nullptr; g_pPersonManager->GetNextPerson(pUnit, &pUnit);)
    Standing[pUnit->GetPersonID()] = {pUnit->GetControlPerson()->GetHPFloat(),
                                      pUnit->GetControlPerson()->GetMaxHPFloat()};
  return Standing;
}

}  // namespace FreePlay
