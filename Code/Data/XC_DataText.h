// Byte widths of Big5 list and tip texts: cuts and pads that never split a double-byte character.
#pragma once

#include <cstdint>
#include <string>

// The full-width space, the padding of list labels.
inline constexpr const char* XD_FullWidthSpace = "\xA1\x40";

// Cuts the text to at most dwMaxBytes bytes, before any character that would not fit whole.
void DataText_CutToBytes(std::string& strText, uint32_t dwMaxBytes);
// Makes the text exactly dwBytes bytes long: cut as above, then padded with full-width spaces and,
// when one byte is left over, a half-width space.
void DataText_FitToBytes(std::string& strText, uint32_t dwBytes);
// The text in a slot of the temporary ring, cut as above when the slot cannot hold it whole: copy it
// at once.
const char* DataText_ToTempString(std::string strText);
