#pragma once

#include <optional>
#include <string>
#include <vector>

namespace veldrin {

// "Find radio" beside the setup panel's port list: its button, a line that shows where the search
// is (with "Stop") and, once done, what it found.
class FindRadioView {
public:
    virtual ~FindRadioView() = default;

    // While a search runs the button waits and "Stop" shows.
    virtual void setSearching(bool searching) = 0;
    // Where the search is ("/dev/ttyUSB0 at 9600 baud, address 66") and how far of it, 0..100.
    virtual void setProgress(const std::string& text, int percent) = 0;
    // What the search came to, in a line (`found`: a radio to use, in the panel now), and a line
    // for each port that gave no radio (details for whoever wants them); an empty text clears it.
    virtual void setOutcome(const std::string& text, bool found, const std::vector<std::string>& details) = 0;
    // Which of `models` the radio is; nothing when the operator would not say.
    virtual std::optional<std::string> chooseModel(const std::string& question,
                                                   const std::vector<std::string>& models) = 0;
    // Yes or No to a question: the search over every address.
    virtual bool confirm(const std::string& question) = 0;
};

}  // namespace veldrin
