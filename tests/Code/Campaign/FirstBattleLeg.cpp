#include "tests/Code/Campaign/CampaignWalk.h"

namespace Campaign {

Leg FirstBattleLeg(Walk*) { return {}; }

}  // namespace Campaign
