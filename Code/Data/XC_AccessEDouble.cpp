/*
 * Clones the separate double column kind, keeping its field position.
 */
#include "Code/Data/XC_AccessEDouble.h"

XC_AccessVariable* XC_AccessEDouble::Clone() const { return new XC_AccessEDouble(*this); }
