// Fills a content text that is used as a printf format (a game text, a part-name pattern, a skill
// explanation).  Only the placeholders the caller gives values for are filled, in their order;
// "%%" becomes "%" and every other "%" stays as written, so a stray placeholder in content shows as
// text instead of reading an argument that was never passed.  A well-formed text comes out exactly
// as printf would make it.
#pragma once

#include <string>

std::string Com_FormatContentText(const char* szFormat, const char* szValue);
std::string Com_FormatContentText(const char* szFormat, int nValue);
// The same with every "%s" filled with szValue, for a text that names one thing twice.
std::string Com_FormatContentTextEach(const char* szFormat, const char* szValue);
