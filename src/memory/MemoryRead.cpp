/*
 * Turns a memory read into the working list's lines. PlanMemRead fixes the model, the bank range
 * and the channel count from the bank selector's text; MemRead hands that plan to the session and
 * passes the readout through ResultOfRead. ResultOfRead writes one line per record with
 * MemReadLine and AddressText and counts every other answer. The label, bar-fraction and
 * partial-file helpers serve the progress display and its messages.
 */
#include "memory/MemoryRead.h"

#include <algorithm>

#include "link/CommandCatalogue.h"
#include "memory/RecordCodec.h"
#include "memory/TextLines.h"
#include "memory/WorkingListFile.h"
#include "session/RadioSession.h"

namespace veldrin {

namespace {

// Bank n is BankLetters[n - 1]; PlanMemRead and MemReadLabel both index it this way.
constexpr const char* BankLetters = "ABCDE";
constexpr int MaxBanks = 5;
constexpr int MaxChannelNumber = 99;  // the address carries four digits, the radios count to 99

// The model's frame end, kept on the IC-756PROIII's lines as its read always left it there.
bool KeepsFrameEnd(RadioModelBit model) { return model == IC756PROIII; }

}  // namespace

MemReadPlan PlanMemRead(const RadioModelInfo& model, const std::string& bankSelectorText,
                        int maxChannelsPerBank) {
    MemReadPlan plan;
    plan.model = model.bit;
    plan.banked = model.banks > 1;
    // Clamped to 0..99, so a negative setting gives 0 channels and ReadBarFraction then returns 0.
    plan.maxChannelsPerBank = std::clamp(maxChannelsPerBank, 0, MaxChannelNumber);
    // RecordDataLength counts hex digits, as the check in ResultOfRead (data.size() * 2) shows, so
    // halving it gives bytes.
    plan.recordBytes = RecordDataLength(model.bit) / 2;
    if (!plan.banked) {
        plan.firstBank = plan.lastBank = 1;
        return plan;
    }
    plan.firstBank = 1;
    plan.lastBank = std::min(model.banks, MaxBanks);
    // Only a one-character text can pick a bank: "C" is found at offset 2 and reads bank 3 alone.
    // "All" has three characters and keeps the whole range.
    if (bankSelectorText.size() == 1) {
        const char* letter = std::char_traits<char>::find(BankLetters, MaxBanks, bankSelectorText[0]);
        if (letter) plan.firstBank = plan.lastBank = static_cast<int>(letter - BankLetters) + 1;
    }
    return plan;
}

std::string MemReadLine(RadioModelBit model, const std::string& address, const std::string& data) {
    return address + ";" + data + (KeepsFrameEnd(model) ? "FD" : "");
}

std::string AddressText(RadioModelBit model, const MemoryAddress& address) {
    return ToHex(cmd::MemoryAddress(model, address.bank, address.channel));
}

double ReadBarFraction(const MemReadPlan& plan, int done) {
    // On the IC-7000 the bar is laid out for all five banks whatever the range.
    const double steps = static_cast<double>(plan.maxChannelsPerBank) * (plan.banked ? MaxBanks : 1);
    return steps > 0 ? done / steps : 0;
}

FileResult StorePartialList(const std::filesystem::path& appFolder, const std::vector<std::string>& lines) {
    return WriteFileSafely(appFolder / MemchPartialFileName, JoinedLines(lines));
}

std::string ChannelListText(const std::vector<std::string>& labels) {
    // Fifteen labels show the first twelve, then " and 3 more".
    constexpr std::size_t Shown = 12;
    std::string text;
    for (std::size_t i = 0; i < labels.size() && i < Shown; ++i) text += (i == 0 ? "" : ", ") + labels[i];
    if (labels.size() > Shown) text += " and " + std::to_string(labels.size() - Shown) + " more";
    return text;
}

std::string MemReadLabel(bool banked, int bank, int channel) {
    const std::string number = std::to_string(channel);
    if (!banked) return number;
    // A bank outside 1..5 shows as '?', so bank 6, channel 3 reads "?3".
    return std::string(1, bank >= 1 && bank <= MaxBanks ? BankLetters[bank - 1] : '?') + number;
}

void MemRead(RadioSession& session, const MemReadPlan& plan, std::shared_ptr<MemReadProgress> progress,
             std::function<void(const MemReadResult&)> done) {
    // The plan is captured by value because the callback runs after this call has returned; a null
    // `done` drops the result.
    session.readMemories(plan, std::move(progress), [plan, done = std::move(done)](MemoryReadout readout) {
        if (done) done(ResultOfRead(plan, readout));
    });
}

MemReadResult ResultOfRead(const MemReadPlan& plan, const MemoryReadout& readout) {
    MemReadResult result;
    result.planned = plan.planned();
    // A read that lost the radio to another transfer (busy) counts as stopped too.
    result.stopped = readout.stopped || readout.busy;
    for (const MemoryReadout::Channel& channel : readout.channels) {
        const MemoryReadAnswer& answer = channel.answer;
        switch (answer.kind) {
            case MemoryReadAnswer::Kind::Record:
                // A record of the wrong length is counted as malformed and falls through to
                // `missing`. Empty channels skip `missing` through their `continue`.
                if (answer.data.size() * 2 == RecordDataLength(plan.model)) {
                    result.lines.push_back(MemReadLine(plan.model, AddressText(plan.model, channel.address),
                                                       ToHex(answer.data)));
                    ++result.records;
                    continue;
                }
                ++result.malformed;
                break;
            case MemoryReadAnswer::Kind::Empty:
                ++result.empty;
                continue;
            case MemoryReadAnswer::Kind::Refused:
                ++result.refused;
                break;
            case MemoryReadAnswer::Kind::NoAnswer:
                ++result.unanswered;
                break;
        }
        result.missing.push_back(MemReadLabel(plan.banked, channel.address));
    }
    return result;
}

}  // namespace veldrin
