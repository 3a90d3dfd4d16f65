#include "tests/Code/Campaign/CampaignWalk.h"

namespace Campaign {

Leg LastBattleLeg(Walk*) { return {}; }

}  // namespace Campaign
