// The errands the campaign walk and the random player share outside battle: a mission taken at the
// town's consulate, and a place of the world map sailed to and entered.
#pragma once

#include <string>
#include <vector>

#include "Platform/Win32/Windows.h"
#include "tests/Code/Campaign/CampaignWalk.h"

class XC_Button;
class XC_CityProcedure;
class XC_ModuleBase;
struct XS_CitySiteItem;

namespace Campaign {

// The town's site that holds the consulate.
constexpr LONG kConsulateSite = 3;

void ClickButton(Game* pGame, XC_Button* pButton);
bool IsTop(XC_ModuleBase* pModule);
// The yes/no question is in front.
bool Asks();
XC_CityProcedure* Town(Game* pGame);
// The town's site buttons wait for a click: nothing over them, no walk to a site under way.
bool TownReady(Game* pGame);
// A text the frame draws, whole.
bool ShowsText(Game* pGame, const std::string& strText);
// The site of the id in the town in front; null when it has none.
XS_CitySiteItem* FindSite(Game* pGame, LONG nSiteID);
// The same, a failure when the town has no such site.
XS_CitySiteItem* SiteItem(Game* pGame, LONG nSiteID);

// From the town's site menu into the consulate, to the greeting's option; the visit names the first step.
Leg EnterConsulate(Walk* pWalk, const char* szVisit, int nOption);
// The mission list: the mission pointed at, its describe box read, clicked and accepted.  When
// Offered names missions, the list shows those by name, in that order, and no other.
Leg TakeMission(Walk* pWalk, const char* szVisit, LONG nMissionID, std::vector<LONG> Offered = {});
// Sails to the place, clicks its button and enters it; the voyage names the first step.
Leg SailTo(Walk* pWalk, const char* szVoyage, LONG nPlaceID);

}  // namespace Campaign
