// A saved slot against what the player saw when saving: its picture is the screen the save/load
// screen opened over, as the game last drew it, and not a blank one; its outline's texts (chapter,
// part, round, the hero's level, the difficulty, money and play time) are the game's own as it was
// saved.  And what the screen draws for each slot of its page, read each time it shows a page anew
// (opened, its page turned or its tab switched, a slot saved): the item's picture is the slot's own
// picture file, its eight lines the slot's own outline, and an empty slot shows neither.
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
  std::vector<std::string> Saved(int nSlot, const std::string& strPicture);
  // Every frame: what the screen on top draws for its slots, against the slots' files, when it
  // shows a page anew; one line for each difference.
  std::vector<std::string> Look();
  // The items read that showed a saved slot.
  int SlotsRead() const { return m_nSlotsRead; }

private:
  std::vector<std::string> PictureFaults(int nSlot, const std::string& strPicture) const;
  std::vector<std::string> OutlineFaults(int nSlot) const;
  // Item nItem of the page, showing slot nSlot, against the slot's files.
  std::vector<std::string> ItemFaults(int nItem, int nSlot);

  // The screen the open save/load screen was opened over, as a 128 x 128 BMP file.
  std::string m_strOpenedOver;
  bool m_bOpen = false;
  // The page last read, by its number drawn and its tab; empty while the screen is closed.
  std::string m_strPageRead;
  bool m_bSavedSince = false;
  int m_nSlotsRead = 0;
};

}  // namespace FreePlay
