// The game levels as the game names them to a player (the words of the title's level buttons);
// the stored outline keeps them in the record's own words ("Easy" .. "Hell").
#pragma once

// The words of nGameLevel 0 to 3, or nullptr for any other value.
const char* Com_GameLevelWords(int nGameLevel);
// The level a record's own word names ("Easy", "Normal", "Hard", "Hell"), or -1.
int Com_GameLevelOfRecordWord(const char* szWord);
