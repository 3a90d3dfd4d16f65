#include "tests/Code/Campaign/CampaignWalk.h"

namespace Campaign {

Leg WaresLeg(Walk*) { return {}; }

}  // namespace Campaign
