/*
 * Gives the words for game level 0 to 3 and finds the level a record word names, using two tables
 * that are both indexed by level.
 */
#include "Code/Com_GameLevelWords.h"

#include <cstring>

namespace {

constexpr const char* XD_LevelWords[] = {"輕鬆", "一般", "艱難", "地獄"};
constexpr const char* XD_RecordWords[] = {"Easy", "Normal", "Hard", "Hell"};
constexpr int XD_LevelCount = 4;

}  // namespace

const char* Com_GameLevelWords(int nGameLevel) {
  return nGameLevel >= 0 && nGameLevel < XD_LevelCount ? XD_LevelWords[nGameLevel] : nullptr;
}

int Com_GameLevelOfRecordWord(const char* szWord) {
  for (int n = 0; szWord && n < XD_LevelCount; ++n) {
    if (std::strcmp(szWord, XD_RecordWords[n]) == 0) return n;
  }
  return -1;
}
