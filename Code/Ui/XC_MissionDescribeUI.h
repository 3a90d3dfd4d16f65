// The mission description box, one of the game's lasting modules: created once at device set-up and
// pushed over whatever screen runs (the world-map menu, the town, the consulate).  It shows the
// current mission's name and orders, or that there is none, and closes on the next key, left click
// or right click.  While a mission is shown, input is ignored for a moment after opening, so the key
// that opened it does not close it at once.
#pragma once

#include <string>

#include "GameProgram/Module/XC_RenderModule.h"

class XC_DataMission;
class XC_ModuleManager;
class XC_RenderAnimation;
class XC_RenderString;

class XC_MissionDescribeUI : public XC_RenderModule {
public:
  XC_MissionDescribeUI();

  // Builds the box.
  HRESULT OnPush() override;
  // Deletes the box.
  HRESULT OnPop() override;
  // After the wait, any key change or left or right press closes the box.
  void Update(float fElapsedTime) override;

  // Binds the module to the stack without pushing it.
  virtual HRESULT Initiate(XC_ModuleManager* pModuleManager);
  virtual HRESULT Finish();
  // Opens the box over the screen beneath.
  virtual HRESULT Enable() { return PushModule(); }

  XC_RenderAnimation* GetBaseMapObj() { return m_pRA_BaseMap; }
  XC_RenderString* GetMessageObj() { return m_pRS_Message; }
  float GetWaitTime() const { return m_fWaitTime; }

protected:
  // Where and how a box draws.
  struct XS_BoxLook {
    const char* szBaseMapAni;
    float fBaseMapX, fBaseMapY;
    DWORD dwFontSize;
    BOOL bFontFrame;
    float fLineLength;
    float fTextX, fTextY;
  };

  explicit XC_MissionDescribeUI(float fWaitTime);

  // The record of the current mission; null when none is current or the table lacks it.
  static XC_DataMission* CurrentMission();
  // The box of that look with its text; a shown mission starts the wait.
  void BuildBox(const XS_BoxLook& Look, const std::string& strText, BOOL bMission);

private:
  XC_RenderAnimation* m_pRA_BaseMap;
  XC_RenderString* m_pRS_Message;
  float m_fWaitTime;
};

// The text both boxes show without a current mission.
extern const char* const XD_NoMissionText;

// Set while the module set holds it.
extern XC_MissionDescribeUI* g_pMissionDescribeUI;
