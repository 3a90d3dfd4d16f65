// The HP a floating number shows over a unit is the HP the unit lost or gained.  A number is read
// as the player reads it, from the pictures it is drawn with: the digits the numbers' definition
// (game file 55) names, its "+" before a gain and nothing before a loss, over the unit it rises
// from.  When HP numbers rise over a unit, its HP has moved by their sum from where it stood before
// the action that shows them, a loss cut at 0 and a gain at the unit's most: where it stood in the
// frame before that action began, or in the frame before outside an action.  A counter-attack is an
// action of its own, after the one it answers.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Platform/Win32/Windows.h"

class XC_RenderString;

namespace FreePlay {

class HpNumbers {
public:
  // Every frame, once the game's frame is done: what was found wrong, one line each.
  std::vector<std::string> Frame();
  // A record was loaded: its units stand where it says.
  void Forget() {
    m_Before.clear();
    m_LastFrame.clear();
    m_dwAction = 0;
  }

private:
  // The value an HP number shows (a loss below 0); false for another number (one with a label
  // before its digits or a word after them).
  bool Read(XC_RenderString* pNumber, int64_t* pnValue);
  // The names the definition gives the digits' and the gain's pictures, read once.
  bool ReadDefinition();
  // The numbers that rose over one unit in a frame: the change they allow, and their values.
  struct XS_Shown {
    double fLow = 0.0, fHigh = 0.0;
    std::string strNumbers;
  };

  // The HP a unit stands at, and its most then.
  struct XS_Standing {
    double fHP, fMost;
  };
  // Every unit's, by its id.
  static std::map<int32_t, XS_Standing> WhereUnitsStand();

  // Where each unit stood before the action being played, or before this frame outside an action.
  std::map<int32_t, XS_Standing> m_Before;
  // Where each unit stood at the end of the last frame, and the action played in it (its work's
  // id, 0 for none).
  std::map<int32_t, XS_Standing> m_LastFrame;
  DWORD m_dwAction = 0;
  // The numbers already read, by their works' ids.
  std::set<DWORD> m_Read;
  std::vector<std::string> m_DigitNames;
  std::string m_strGainName;
  bool m_bDefinitionRead = false;
};

}  // namespace FreePlay
