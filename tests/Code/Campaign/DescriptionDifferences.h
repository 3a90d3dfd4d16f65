// What a load changed of a game's description (DescribeGame), told by what the player or the record
// calls it: a line of the record by its label, and in it each column that differs.
#pragma once

#include <string>

namespace Campaign {

// Empty when the two agree.  Otherwise a line for each difference: "LABEL: COLUMN kept "A", loaded
// "B"" for a column of a record's line; "LABEL: kept "A", loaded "B"" for a line of other form
// (the label is what stands before its first colon); "LABEL: kept "A", not loaded" and "LABEL:
// loaded "B", not kept" for a line that one side alone has.
std::string DescriptionDifferences(const std::string& strKept, const std::string& strLoaded);

}  // namespace Campaign
