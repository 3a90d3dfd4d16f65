// What the player chose on the save/load screen, taken as the screen's question about it comes up:
// the slot of the item under the pointer, on the page whose number the screen draws, or the
// backup.  Never the screen's own note of the slot chosen: a screen that takes a click for another
// slot than the one drawn under it is what the save and load checks look for.  And whether the
// item chosen bore the newest mark: a load that opens the newest slot for another shows only when
// the slot chosen is not the newest.
#pragma once

namespace FreePlay {

// What a choice names besides the slots 0-99.
constexpr int kBackupRecord = -1;
constexpr int kNoRecord = -2;

class RecordChoice {
public:
  // Every frame, once the game's frame is done: the pointer still stands where the frame's click
  // was read.
  void Watch();
  // The record the last question asked to save to, or to load; kNoRecord when it asked otherwise.
  // Each question is taken once: a save or a load answers it.
  int TakeSave();
  int TakeLoad();
  // The item of the record the last question named bore the newest mark.
  bool NewestMarked() const { return m_bNewest; }

private:
  int Take(bool bLoad);

  bool m_bAsking = false;
  // The screen's question (save, load, backup) and the record it names.
  int m_nQuestion = 0;
  int m_nRecord = kNoRecord;
  bool m_bNewest = false;
};

}  // namespace FreePlay
