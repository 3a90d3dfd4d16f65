#include "tests/Code/Campaign/CampaignWalk.h"

namespace Campaign {

Leg VoyageLeg(Walk*) { return {}; }

}  // namespace Campaign
