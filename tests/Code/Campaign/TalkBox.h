// The talk box as the sample's scenes draw it, read off the drawn frame: whose face speaks, and
// whether the line is whole and waits for its click.
#pragma once

#include <functional>

#include "tests/Code/Campaign/CampaignWalk.h"

namespace Campaign {

// The speakers' faces in the talk box.
constexpr DWORD kCaptainFace = 0x469646;
constexpr DWORD kHeroFace = 0xDCC8AA;
constexpr DWORD kShadeFace = 0x786EA0;

// A line of the speaker with that face, whole, its arrow waiting for the click (frames drawn).
std::function<bool()> LineWaiting(Game* pGame, DWORD dwFace);

// The captain's one line, read where it is drawn over the procedure in front, then clicked away:
// frames are drawn from the start of the scene on and stay drawn.  Check runs as the line is read.
void CaptainTells(Walk* pWalk, Leg* pLeg, const char* szLine, LONG nProcedureID, std::function<void()> Check = [] {});
// The captain's line over the map, read and clicked away; the ship stays on the map.
Leg CaptainTellsOnTheMap(Walk* pWalk, const char* szLine, std::function<void()> Check = [] {});
// The last mission taken, the captain tells over the map where the ruins lie; the small map marks them.
Leg TheWayToTheRuinsTold(Walk* pWalk);

}  // namespace Campaign
