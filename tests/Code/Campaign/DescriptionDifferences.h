// What a load changed of a game's description (DescribeGame), told by what the player or the record
// calls it: a line of the record by its label, and in it each column that differs.
#pragma once

#include <string>

namespace Campaign {

// Empty when the two agree.  Otherwise a line for each difference: "LABEL: COLUMN kept "A", loaded
// "B"" for a column of a record's line; "LABEL: kept "A", loaded "B"" for a line of other form;
// "LABEL: kept "A", not loaded" and "LABEL: loaded "B", not kept" for a line that one side alone
// has.  The label is what stands before a line's first colon; an indented line's is the label of
// the line it goes on and its own first word ("person 65537 ... , skills").
std::string DescriptionDifferences(const std::string& strKept, const std::string& strLoaded);

}  // namespace Campaign
