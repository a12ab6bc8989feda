#include "memory/MemoryRead.h"

#include <algorithm>

#include "link/CommandCatalogue.h"
#include "memory/RecordCodec.h"
#include "memory/TextLines.h"
#include "memory/WorkingListFile.h"

namespace veldrin {

namespace {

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
    plan.maxChannelsPerBank = std::clamp(maxChannelsPerBank, 0, MaxChannelNumber);
    if (!plan.banked) {
        plan.firstBank = plan.lastBank = 1;
        return plan;
    }
    plan.firstBank = 1;
    plan.lastBank = std::min(model.banks, MaxBanks);
    if (bankSelectorText.size() == 1) {
        const char* letter = std::char_traits<char>::find(BankLetters, MaxBanks, bankSelectorText[0]);
        if (letter) plan.firstBank = plan.lastBank = static_cast<int>(letter - BankLetters) + 1;
    }
    return plan;
}

std::string MemReadLine(RadioModelBit model, const std::string& address, const std::string& data) {
    return address + ";" + data + (KeepsFrameEnd(model) ? "FD" : "");
}

std::string MemReadLabel(bool banked, int bank, int channel) {
    const std::string number = std::to_string(channel);
    if (!banked) return number;
    return std::string(1, bank >= 1 && bank <= MaxBanks ? BankLetters[bank - 1] : '?') + number;
}

MemReadResult MemRead(SessionCore& session, const MemReadPlan& plan, const std::filesystem::path& appFolder,
                      MemReadProgress* progress, const std::atomic<bool>* stop) {
    MemReadResult result;
    const int banks = plan.lastBank - plan.firstBank + 1;
    result.planned = std::max(banks, 0) * plan.maxChannelsPerBank;
    // On the IC-7000 the bar is laid out for all five banks whatever the range.
    const double barSteps = static_cast<double>(plan.maxChannelsPerBank) * (plan.banked ? MaxBanks : 1);

    session.beginMemoryTransfer();
    if (progress) progress->readStarted(plan, result.planned);
    const bool polling = session.pollingActive();
    session.stopPolling();

    session.SendTo(cmd::MemoryReadModeItem(plan.model, false));
    // Every channel's answer in request order; one given up on may still come in later.
    std::vector<std::pair<std::string, MemoryReadAnswer>> answers;
    answers.reserve(static_cast<std::size_t>(result.planned));
    MemReadStep step;
    step.planned = result.planned;
    auto stopped = [stop] { return stop && stop->load(); };
    for (int bank = plan.firstBank; bank <= plan.lastBank && !stopped(); ++bank) {
        for (int channel = 1; channel <= plan.maxChannelsPerBank && !stopped(); ++channel) {
            const std::string address = cmd::MemoryAddress(plan.model, bank, channel);
            const MemoryReadAnswer answer = session.readMemoryRecord(address);
            answers.emplace_back(address, answer);
            ++step.done;
            step.bank = bank;
            step.channel = channel;
            step.label = MemReadLabel(plan.banked, bank, channel);
            step.answer = answer.kind;
            step.kept = answer.kind == MemoryReadAnswer::Kind::Record &&
                        answer.data.size() == RecordDataLength(plan.model);
            step.barFraction = barSteps > 0 ? step.done / barSteps : 0;
            if (progress) progress->channelRead(step);
        }
    }
    session.SendTo(cmd::MemoryReadModeItem(plan.model, true));
    if (polling) session.startPolling();
    result.stopped = stopped();

    for (auto& [address, answer] : answers) {
        // An answer that came after its requests were given up (a stall) is still its channel's.
        if (answer.kind == MemoryReadAnswer::Kind::NoAnswer) answer = session.lateMemoryAnswer(address);
        switch (answer.kind) {
            case MemoryReadAnswer::Kind::Record:
                if (answer.data.size() == RecordDataLength(plan.model)) {
                    result.lines.push_back(MemReadLine(plan.model, address, answer.data));
                    ++result.records;
                } else {
                    ++result.malformed;
                }
                break;
            case MemoryReadAnswer::Kind::Empty:
                ++result.empty;
                break;
            case MemoryReadAnswer::Kind::Refused:
                ++result.refused;
                break;
            case MemoryReadAnswer::Kind::NoAnswer:
                ++result.unanswered;
                result.missing.push_back(address);
                break;
        }
    }

    if (result.radioAnswered() && !result.stopped) {
        result.lastCopy = CopyFileSafely(appFolder / MemchFileName, appFolder / MemchLastFileName);
        std::string contents;
        for (const std::string& line : result.lines) contents += line + LineEnd;
        result.file = WriteFileSafely(appFolder / MemchFileName, contents);
    }

    session.endMemoryTransfer();
    if (progress) progress->readFinished();
    return result;
}

}  // namespace veldrin
