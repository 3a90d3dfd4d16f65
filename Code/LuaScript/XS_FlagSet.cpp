/*
 * Thin wrappers over the ordered std::map from flag number to value.
 */
#include "Code/LuaScript/XS_FlagSet.h"

LONG XS_FlagSet::GetIndex(LONG lFlag) { return m_Flags[lFlag]; }

void XS_FlagSet::SetIndex(LONG lFlag, LONG lValue) { m_Flags[lFlag] = lValue; }

void XS_FlagSet::Clear() { m_Flags.clear(); }
