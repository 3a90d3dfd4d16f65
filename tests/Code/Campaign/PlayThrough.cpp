/*
 * Chains six legs into one leg of steps, in a fixed order from the first battle to the load.
 */
#include "tests/Code/Campaign/CampaignWalk.h"

namespace Campaign {

Leg PlayThrough(Walk* pWalk) {
  Leg Steps;
  for (Leg (*pLeg)(Walk*) : {FirstBattleLeg, VoyageLeg, WaresLeg, ConsulateLeg, LastBattleLeg, LoadLeg}) {
    const Leg More = pLeg(pWalk);
    Steps.insert(Steps.end(), More.begin(), More.end());
  }
  return Steps;
}

}  // namespace Campaign
