#include "tests/Code/Campaign/CampaignWalk.h"

namespace Campaign {

Leg ConsulateLeg(Walk*) { return {}; }

}  // namespace Campaign
