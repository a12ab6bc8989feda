#pragma once

#include <string>

namespace veldrin {

// The order "Sort List" puts cells in, ascending:
//  1. blank cells first (so the trailing blank row comes to the top and can be removed);
//  2. cells that read as a number ("7050000", "88.5", "88,5"), by value: a 7 MHz channel comes
//     before a 14 MHz one, and the channel numbers 2 and 10 of the radios without banks sort as
//     numbers;
//  3. all other texts in natural order: runs of digits compare by value and the rest without
//     regard to case, so the IC-7000 labels run A1, A2, A12, B3 as the radio counts them.
// Returns <0, 0 or >0.
int CompareCells(const std::string& a, const std::string& b);

}  // namespace veldrin
