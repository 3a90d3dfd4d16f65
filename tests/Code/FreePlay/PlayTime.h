// The play time a save's outline and the screens show: the main record's seconds played grow by
// the game time of every frame, whatever the procedure and the game's speed.  Only a record's load
// sets them anew: a slot's or the backup's, between frames, and the new game the title makes from
// its record within one of its frames (the title's frames are not held to it: they play no game).
#pragma once

#include <string>
#include <vector>

namespace FreePlay {

class PlayTime {
public:
  // Every frame, once the game's frame is done, fSeconds of game time having passed in it: what
  // was found wrong, one line.
  std::vector<std::string> Frame(int nFrame, double fSeconds);
  // A record was loaded between frames: the next frame starts from the time the record holds.
  void Loaded() { m_bKnown = false; }

private:
  // The play time at the end of the last frame, when known.
  bool m_bKnown = false;
  double m_fLast = 0.0;
};

}  // namespace FreePlay
