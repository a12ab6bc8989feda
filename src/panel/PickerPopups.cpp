/*
 * Opens each picker popup through the attached view and turns what it reports into the strings of
 * PickerResults. List positions are mapped by the on-Closed handlers to an entry or a fallback,
 * while the DTCS choices are kept as they come and joined when that popup closes. With no view
 * attached, the open calls do nothing and the list pickers return false.
 */
#include "panel/PickerPopups.h"

#include "panel/PickerResults.h"

namespace veldrin {

namespace {

std::vector<std::string> Entries(const char* const* first, std::size_t count) {
    return std::vector<std::string>(first, first + count);
}

}  // namespace

void PickerPopups::openFrequencyEntry(PopupPlace place) {
    if (view_) view_->showFrequencyEntry(place);
}

bool PickerPopups::openDuplex(PopupPlace place) {
    if (!view_) return false;
    const auto position =
        view_->pickFromList("frmDub", Entries(DubListEntries.data(), DubListEntries.size()), place);
    // The result is written before the return, so a list left without a choice still leaves "0" in
    // PickedDuplex.
    onDubClosed(position);
    return position && *position >= 0 && *position < static_cast<int>(DubListEntries.size());
}

bool PickerPopups::openToneType(PopupPlace place, bool withDtcs) {
    if (!view_) return false;
    // Without DTCS the list stops one entry short: "FM", "TONE", "TQSL".
    const std::size_t count = withDtcs ? ToneListEntries.size() : ToneListEntries.size() - 1;
    const auto position = view_->pickFromList("frmTone", Entries(ToneListEntries.data(), count), place);
    onToneClosed(position, withDtcs);
    return position && *position >= 0 && *position < static_cast<int>(count);
}

void PickerPopups::openToneFrequency(PopupPlace place) {
    if (view_) view_->showToneFrequencyList(place);
}

void PickerPopups::openDtcs(PopupPlace place) {
    if (!view_) return;
    view_->showDtcsLists(place);
    onDtcsClosed();
}

void PickerPopups::onDubClosed(std::optional<int> position) {
    const int p = position.value_or(-1);
    results_.PickedDuplex = p >= 0 && p < static_cast<int>(DubListEntries.size())
                                ? DubListEntries[static_cast<std::size_t>(p)]
                                : "0";
}

void PickerPopups::onToneClosed(std::optional<int> position, bool withDtcs) {
    const int p = position.value_or(-1);
    // The bound follows the shorter list: with withDtcs false, position 2 gives "TSQL" but
    // position 3 gives "FM".
    const int count = static_cast<int>(ToneListResults.size()) - (withDtcs ? 0 : 1);
    results_.PickedToneType = p >= 0 && p < count ? ToneListResults[static_cast<std::size_t>(p)] : "FM";
}

void PickerPopups::onToneFrChosen(const std::string& tone) { results_.PickedToneFreq = tone; }

void PickerPopups::onDtcsCodeChosen(const std::string& code) { results_.DtcsCodeChosen = code; }

void PickerPopups::onDtcsPolarityChosen(const std::string& polarity) {
    results_.DtcsPolarityChosen = polarity;
}

void PickerPopups::onDtcsClosed() {
    // Joins the last code and polarity chosen, for example "023" and "NN" give "023NN".
    results_.PickedDtcs = results_.DtcsCodeChosen + results_.DtcsPolarityChosen;
}

}  // namespace veldrin
