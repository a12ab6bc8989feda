#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "finder/RadioSearch.h"

namespace veldrin {

// The words the operator reads about a search, the same in the setup panel and on the command line.

// "IC-7000", "IC-7000 or IC-746PRO", "IC-7000, IC-746PRO or IC-756PROIII".
std::string ModelsText(const std::vector<std::string>& models);

// The address as the panel's "TRX addr" shows it: two upper-case hex digits.
std::string AddressText(std::uint8_t address);

// "/dev/ttyUSB0 at 9600 baud, address 66"
std::string StepText(const SearchStep& step);

// "Found the IC-7000 at CI-V address 70 on /dev/ttyUSB0."
std::string FoundText(const FoundRadio& radio);

// "The IC-7000 on /dev/ttyUSB0 answers at 19200 baud; set its CI-V baud rate to 4800 in the
// radio's set mode"
std::string OtherSpeedText(const FoundRadio& radio);

// What became of one port that gave no radio, e.g. "/dev/ttyS0: no echo and no answer (no
// interface, or a dead cable)"; empty for a port where a radio answered.
std::string PortOutcomeText(const PortOutcome& outcome);

// The end of a search that found no radio, in a line: "No radio answered on 2 ports." with what
// is most likely (an echo: "The interface on /dev/ttyUSB0 echoes but no radio answers: is the
// radio switched on?").
std::string NothingFoundText(const SearchResult& result, SearchRequest::Addresses addresses);

// The ports worth the search over every address: those that echoed, else every port that opened
// and was searched to its end.
std::vector<std::string> PortsForEveryAddress(const SearchResult& result);

// The offer of the search over every address, with how long it takes.
std::string EveryAddressOffer(const std::vector<std::string>& ports);

// The settings the program would store, one key=value a line: port=, model=, address=, baud=
// (model= is empty when the operator must choose; models= then names the choice).
std::vector<std::string> SettingsLines(const FoundRadio& radio);

}  // namespace veldrin
