// The numbers and short words that rise over units in battle: HP lost or gained, SP, morale and
// experience changes and the hit count of a multi-hit.  Each number is a script work of its own,
// made from a numbered script file whose render string "JumpString" the manager fills with glyph
// pictures; how the number moves and fades is the script's content.  The digits and labels come
// from the definition file of game file 55.
#pragma once

#include <array>

#include "GameProgram/Sprite/XC_Sprite.h"
#include "Platform/D3DX/D3DX9Math.h"
#include "Platform/Win32/Windows.h"

class XC_EnvironmentOfRender;
class XC_RenderString;
class XC_TextNode;
class XC_TextureWord;

// The forms of a number: which labels go before the digits and in which colours.
enum XE_JumpNumType : int32_t {
  JNT_HPAdd = 0,
  JNT_HPSub = 1,
  JNT_HPAlt = 2,
  JNT_SPAdd = 3,
  JNT_SPSub = 4,
  JNT_MORAdd = 5,
  JNT_MORSub = 6,
  JNT_EXP = 7,
  JNT_JEXP = 8,
  JNT_Hit = 9,
};

class XC_JumpStringManager : public XC_Sprite {
public:
  static constexpr LONG XD_DefinitionFileID = 55;
  static constexpr LONG XD_HPScriptID = 220;
  static constexpr LONG XD_SPScriptID = 221;
  static constexpr LONG XD_HPAltScriptID = 222;
  static constexpr LONG XD_MORScriptID = 223;
  static constexpr LONG XD_EXPScriptID = 224;
  static constexpr LONG XD_HitScriptID = 227;
  static constexpr DWORD XD_GainColor = 0xFFA6E771;
  static constexpr DWORD XD_PlainColor = 0xFFFFFFFF;
  static constexpr DWORD XD_AltColor = 0xFFFF0000;

  XC_JumpStringManager();
  ~XC_JumpStringManager() override;

  // Keeps the environment and loads every glyph; a word that fails releases them all.
  HRESULT Init(XC_EnvironmentOfRender* pEnvironmentOfRender);
  // Releases the glyphs and deletes every number still showing.
  HRESULT Fini();

  // Each shows one number over pvPosition; E_FAIL when the number's work cannot be built.
  HRESULT JumpHP(const D3DXVECTOR3* pvPosition, LONG lHP);
  HRESULT JumpHPAlt(const D3DXVECTOR3* pvPosition, LONG lHP);
  HRESULT JumpSP(const D3DXVECTOR3* pvPosition, LONG lSP);
  HRESULT JumpMOR(const D3DXVECTOR3* pvPosition, LONG lMOR);
  HRESULT JumpEXP(const D3DXVECTOR3* pvPosition, LONG lEXP);
  // "n HIT", drawn over everything else and the later hits in front.
  HRESULT JumpHit(const D3DXVECTOR3* pvPosition, LONG lHit);
  // The form's labels, then the value's digits without a sign.
  HRESULT JumpNum(XC_RenderString* pRS_JumpString, LONG lValue, XE_JumpNumType eJumpNumType);

private:
  static constexpr int XD_DigitCount = 10;

  // Builds, fills and starts one number; szValueName names the value in reports.
  HRESULT Jump(LONG nScriptID, const D3DXVECTOR3* pvPosition, LONG lValue, XE_JumpNumType eJumpNumType,
               const char* szValueName);
  HRESULT LoadWord(XC_TextNode* pTNodeRoot, const char* szNodeName, XC_TextureWord** ppWord);
  // The labels of a form, in order, and the colour of its digits.
  void AddPrefixWords(XC_RenderString* pRS_JumpString, XE_JumpNumType eJumpNumType, DWORD* pdwDigitColor);
  static void ReleaseWord(XC_TextureWord** ppWord);
  bool IsLoaded() const;

  std::array<XC_TextureWord*, XD_DigitCount> m_pWordNum{};
  XC_TextureWord* m_pWordAdd = nullptr;
  XC_TextureWord* m_pWordSP = nullptr;
  XC_TextureWord* m_pWordMOR = nullptr;
  XC_TextureWord* m_pWordEXP = nullptr;
  XC_TextureWord* m_pWordJEXP = nullptr;
  XC_EnvironmentOfRender* m_pEnvironmentOfRender = nullptr;
};

// The floating numbers of the battle running now; null outside a battle.
extern XC_JumpStringManager* g_pJumpStringManager;
