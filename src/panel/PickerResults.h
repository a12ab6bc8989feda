#pragma once

#include <string>

namespace veldrin {

// What the picker popups leave for the memory editor, and the editor's flag that makes the mode
// list answer with a mode name. Kept for the whole run; nothing empties them before a popup opens.
struct PickerResults {
    // True while a memory-list cell is being edited through its popup menu: the mode list then
    // leaves a name in PickedModeName instead of setting the radio's mode.
    bool CellEditActive = false;
    // "LSB", "USB", "CW", "CW-R", "FM", "WFM", "AM", "RTTY" or "RTTY-R"; unchanged when the mode
    // list closes without a choice.
    std::string PickedModeName;

    // frmInvulFreq: the frequency to start from (Hz digits, up to nine, possibly empty), set by
    // the caller; and the frequency entered, or FreqToEdit when the entry is zero or empty.
    std::string FreqToEdit;
    std::string EnteredFreq;
    // frmDub: "Sim", "Dup-" or "Dup+"; "0" when it closed without a choice.
    std::string PickedDuplex;
    // frmTone: "FM", "TONE", "TSQL" or "DTCS"; "FM" when it closed without a choice.
    std::string PickedToneType;
    // frmToneFr: the tone last chosen ("88.5"), written at each choice; empty before the first.
    std::string PickedToneFreq;
    // frmDtcs: code and polarity ("023NN") as last chosen in each list since the program started.
    std::string PickedDtcs;
    // frmDtcs's own two texts, which keep their values while the program runs.
    std::string DtcsCodeChosen;
    std::string DtcsPolarityChosen;
};

}  // namespace veldrin
