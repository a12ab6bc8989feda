#pragma once

namespace veldrin {

// The passband each of the radio's three IF filters stands for, by mode: the figures Hamlib
// itself reports for these radios, filter 1 wide, 2 normal, 3 narrow. The radios let the operator
// set the real widths in their menus; the network servers tell these figures and map a width a
// client asks for to the nearest filter.

inline constexpr int NormalFilter = 2;

// The passband in Hz of `filter` (1..3) in a mode (a CI-V mode byte); 0 for a filter outside 1..3
// or another mode byte.
int FilterPassband(int civMode, int filter);

// The filter for a passband a client asks for: 0 is the mode's normal filter (2), -1 keeps
// `currentFilter`, any other width picks the filter nearest to it (the normal one on a tie).
int FilterForPassband(int civMode, long passband, int currentFilter);

}  // namespace veldrin
