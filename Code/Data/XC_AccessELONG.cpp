/*
 * Clones the separate signed 32-bit column kind with its field position.
 */
#include "Code/Data/XC_AccessELONG.h"

XC_AccessVariable* XC_AccessELONG::Clone() const { return new XC_AccessELONG(*this); }
