/*
 * Steps and selects memory channels. The arrows compute the next MemChannelNumber and call
 * ChannelSelect, which selects the pending call channel or the regular channel, switches the radio
 * to memory mode, sets the captions and notes the choice with the session. MemorySelection holds
 * the state shared with the memory manager.
 */
#include "panel/ChannelSelection.h"

#include "link/NumericText.h"
#include "link/RadioModels.h"
#include "panel/ChannelCaptions.h"
#include "panel/MemorySelection.h"
#include "panel/SelectionView.h"
#include "panel/VfoMemCaption.h"
#include "session/RadioSession.h"
#include "settings/Options.h"

namespace veldrin {

namespace {

// A number written with at least `width` digits ("7" -> "07").
std::string AtLeast(long long value, std::size_t width) {
    std::string text = std::to_string(value);
    // Negative values are left unpadded.
    if (value >= 0 && text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

bool EndsWith00(const std::string& text) {
    return text.size() >= 2 && text.compare(text.size() - 2, 2, "00") == 0;
}

}  // namespace

std::string ChannelNumberUp(const std::string& number, bool banks) {
    if (banks) {
        const std::string bank = number.substr(0, 1);
        // With banks only the last two digits step and the bank digit stays: for "199", 99 + 1
        // gives "100", kept as "00", which becomes "01", so "101".
        const std::string lastTwo = number.size() >= 2 ? number.substr(number.size() - 2) : number;
        std::string next = AtLeast(NumericValue(lastTwo) + 1, 2);
        next = next.substr(next.size() - 2);  // 99 + 1 keeps 00
        if (next == "00") next = "01";
        return bank + next;
    }
    const std::string next = AtLeast(NumericValue(number) + 1, 2);
    // Without banks "99" gives "100", whose "00" wraps to "01".
    return EndsWith00(next) ? "01" : next;
}

std::string ChannelNumberDown(const std::string& number, bool banks) {
    if (banks) {
        // The whole number steps down, padded to three digits: "110" gives "109", "101" gives
        // "100", which becomes "199".
        std::string next = AtLeast(NumericValue(number) - 1, 3);
        if (EndsWith00(next)) next.replace(next.size() - 2, 2, "99");  // 100 becomes 199
        return next;
    }
    const std::string next = AtLeast(NumericValue(number) - 1, 2);
    return next == "00" ? "99" : next;
}

void ChannelSelection::ChannelSelect() {
    // Once set, openMemoryManager selects the channel again after showing the manager.
    p_.memory.ChannelSelectPending = true;
    if (p_.memory.MemSelectCommand)
        selectCallChannel(*p_.memory.MemSelectCommand);
    else
        selectRegularChannel();
    p_.session.selectVfo(VfoChoice::MemoryMode);
    ShowVfoMemCaption(p_.captions, "MEM");
    p_.session.noteVfoMem(VfoMemMode::Memory);
}

void ChannelSelection::selectCallChannel(CallChannel channel) {
    p_.session.selectVfo(VfoChoice::MemoryMode);
    ShowVfoMemCaption(p_.captions, "MEM");
    p_.session.selectCallChannel(channel);
    const bool second = channel == CallChannel::Ic7000Second;
    // The caption follows the model: "C1" or "C2" by number (Ic746Pro keeps its caption), "Call",
    // or unchanged.
    switch (RadioModelFor(p_.options.RadioModel).callCaption) {
        case CallChannelCaption::ByNumber:
            if (channel != CallChannel::Ic746Pro) p_.captions.setMemChannelCaption(second ? "C2" : "C1");
            break;
        case CallChannelCaption::Call:
            p_.captions.setMemChannelCaption("Call");
            break;
        case CallChannelCaption::Unchanged:
            break;
    }
    // Channel 2 for Ic7000Second, 1 otherwise, noted with its third field true.
    p_.session.noteMemoryChannel({1, second ? 2 : 1, true});
}

void ChannelSelection::selectRegularChannel() {
    const std::string& number = p_.memory.MemChannelNumber;
    const bool banks = RadioModelFor(p_.options.RadioModel).banks > 1;
    std::string bankDigit, bankLetter;
    std::string digits = number;
    // The first digit is the bank, 1 to 5 shown as A to E: "305" gives caption "C05", bank 3,
    // memory 5; "17" gives "A07". Other bank digits show no letter.
    if (banks && !number.empty()) {
        bankDigit = number.substr(0, 1);
        const char bank = number[0];
        if (bank >= '1' && bank <= '5') bankLetter = std::string(1, static_cast<char>('A' + (bank - '1')));
        digits = number.substr(1);
    }
    if (digits.size() == 1) digits.insert(0, "0");
    p_.captions.setMemChannelCaption(bankLetter + digits);
    // The bank is selected before the memory channel.
    if (banks) p_.session.selectBank(static_cast<int>(NumericValue(bankDigit)));
    p_.session.selectMemory(static_cast<int>(NumericValue(digits)));
    p_.session.noteMemoryChannel({banks ? static_cast<int>(NumericValue(bankDigit)) : 1,
                                  static_cast<int>(NumericValue(digits)), false});
}

void ChannelSelection::onChannelUp() {
    // The arrows step from the last regular channel, also right after a call channel.
    p_.memory.MemSelectCommand.reset();
    p_.memory.MemChannelNumber =
        ChannelNumberUp(p_.memory.MemChannelNumber, RadioModelFor(p_.options.RadioModel).banks > 1);
    ChannelSelect();
}

void ChannelSelection::onChannelDown() {
    p_.memory.MemSelectCommand.reset();
    p_.memory.MemChannelNumber =
        ChannelNumberDown(p_.memory.MemChannelNumber, RadioModelFor(p_.options.RadioModel).banks > 1);
    ChannelSelect();
}

void ChannelSelection::openMemoryManager() {
    p_.memory.MemSelectCommand.reset();
    // During a memory transfer the manager is not opened and nothing is selected.
    if (p_.session.link().MemoryTransferActive) return;
    p_.view.showMemoryManager();
    if (p_.memory.ChannelSelectPending) ChannelSelect();
}

void ChannelSelection::onScanLabelClick() {
    // The scan state is only this local flag, starting off; each click sends its opposite.
    scanning_ = !scanning_;
    p_.session.setScan(scanning_);
    p_.view.setScanCaption(scanning_ ? "Stop SMS" : "Start SMS", scanning_);
}

}  // namespace veldrin
