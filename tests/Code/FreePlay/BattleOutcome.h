// A battle's end against its win condition, as the player reads the condition on the battle's
// board: a battle counted won leaves standing no unit the condition names, and a battle counted
// lost leaves one.  The sample's conditions name every unit of the other side ("擊倒所有敵人") or
// the units of one name ("擊倒" and the name the unit panel shows); a unit stands while it is on
// the field and its record lives.  A condition of another shape is a fault of its own: this check
// cannot read it.
#pragma once

#include <string>
#include <vector>

namespace FreePlay {

// Read as the battle's end is counted, before its units leave the field: what was found wrong,
// one line each.
std::vector<std::string> BattleOutcomeFaults(bool bWon);

}  // namespace FreePlay
