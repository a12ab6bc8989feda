#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "panel/PopupPlace.h"

namespace veldrin {

struct PickerResults;

// The popups of the memory editor, shown modally by the window system. The list pickers report
// their events to PickerPopups while they are open; frmInvulFreq runs its own FrequencyEntry.
class PickerPopupsView {
public:
    virtual ~PickerPopupsView() = default;
    // frmInvulFreq at `place`, modal; it leaves EnteredFreq when it closes.
    virtual void showFrequencyEntry(PopupPlace place) = 0;
    // frmDub and frmTone, modal at `place`: the position selected when the list closed, or none.
    virtual std::optional<int> pickFromList(const std::string& window,
                                            const std::vector<std::string>& entries, PopupPlace place) = 0;
    // frmToneFr and frmDtcs, modal at `place`; each choice goes to PickerPopups at once.
    virtual void showToneFrequencyList(PopupPlace place) = 0;
    virtual void showDtcsLists(PopupPlace place) = 0;
};

// The list pickers frmDub, frmTone, frmToneFr and frmDtcs and the frequency entry frmInvulFreq:
// each is opened by its caller at a place and leaves its result in PickerResults.
class PickerPopups {
public:
    explicit PickerPopups(PickerResults& results) : results_(results) {}
    void attachView(PickerPopupsView* view) { view_ = view; }
    PickerResults& results() { return results_; }

    // --- opened by the memory editor ---
    void openFrequencyEntry(PopupPlace place);
    // The two lists that close on a choice: true when an entry was chosen, false when the list
    // was left without one (the result then holds its value for no choice).
    bool openDuplex(PopupPlace place);
    // Without DTCS for a radio whose memories cannot hold it.
    bool openToneType(PopupPlace place, bool withDtcs = true);
    void openToneFrequency(PopupPlace place);
    void openDtcs(PopupPlace place);

    // --- events of the popups ---
    void onDubClosed(std::optional<int> position);
    void onToneClosed(std::optional<int> position, bool withDtcs = true);
    void onToneFrChosen(const std::string& tone);
    void onDtcsCodeChosen(const std::string& code);
    void onDtcsPolarityChosen(const std::string& polarity);
    void onDtcsClosed();

private:
    PickerResults& results_;
    PickerPopupsView* view_ = nullptr;
};

// The entries of the list pickers, in list order. frmTone's third entry reads "TQSL" and yields
// "TSQL".
inline constexpr std::array<const char*, 3> DubListEntries{"Sim", "Dup-", "Dup+"};
inline constexpr std::array<const char*, 4> ToneListEntries{"FM", "TONE", "TQSL", "DTCS"};
inline constexpr std::array<const char*, 4> ToneListResults{"FM", "TONE", "TSQL", "DTCS"};

}  // namespace veldrin
