// A saved slot against what the player saw when saving: its picture is the screen the save/load
// screen opened over, as the game last drew it, and not a blank one; its outline's texts (chapter,
// part, round, the hero's level, the difficulty, money and play time) are the game's own as it was
// saved.
#pragma once

#include <string>
#include <vector>

namespace FreePlay {

class SlotCheck {
public:
  // Each time the stack of screens changed: a save/load screen that has just come on top with a
  // picture keeps the screen it opened over.
  void StackChanged();
  // A save wrote the slot, with its picture at strPicture, in this frame: what differs from what
  // the player saw, one line each.
  std::vector<std::string> Saved(int nSlot, const std::string& strPicture) const;

private:
  std::vector<std::string> PictureFaults(int nSlot, const std::string& strPicture) const;
  std::vector<std::string> OutlineFaults(int nSlot) const;

  // The screen the open save/load screen was opened over, as a 128 x 128 BMP file.
  std::string m_strOpenedOver;
  bool m_bOpen = false;
};

}  // namespace FreePlay
