// What a battle's frame places where, at full precision: the camera's eye and look-at point and
// each unit's world position.  Two runs that should agree part here before a pixel shows it.
#pragma once

#include <string>

namespace FreePlay {

// The frame's part of a digest line, empty outside a battle.
std::string BattleDigest();

}  // namespace FreePlay
