/*
 * Reads every memory of the radio without a window. It checks the stored port and model and opens
 * a RadioSession on the calling thread with a timer that never runs. MemRead then walks the plan
 * while TerminalProgress prints one line per channel, and the port is closed before anything is
 * stored. A complete read replaces "memch.txt", a partial one goes to a file of its own and leaves
 * the list alone, and a read with no answer stores nothing; each outcome has its own return value.
 */
#include "memory/HeadlessMemoryRead.h"

#include "memory/MemoryRead.h"
#include "memory/WorkingListFile.h"
#include "platform/PollTimer.h"
#include "session/RadioSession.h"
#include "settings/ProgramSettings.h"
#include "settings/SettingsKeys.h"
#include "settings/SetupRules.h"

namespace veldrin {

namespace {

// No polling runs without a window; the session still wants its Timer1.
class IdleTimer : public PollTimer {
public:
    // The session may start and stop its timer; here that does nothing and it never reports itself
    // active, so no poll fires.
    void start() override {}
    void stop() override {}
    bool isActive() const override { return false; }
};

// kept is the step's whole flag: a record answer that was not whole is reported as left out.
const char* AnswerWord(MemoryReadAnswer::Kind kind, bool kept) {
    switch (kind) {
        case MemoryReadAnswer::Kind::Record:
            return kept ? "data" : "data of the wrong length, left out";
        case MemoryReadAnswer::Kind::Empty:
            return "empty";
        case MemoryReadAnswer::Kind::Refused:
            return "refused";
        case MemoryReadAnswer::Kind::NoAnswer:
            break;
    }
    // NoAnswer, and any value outside the listed kinds, give "no answer".
    return "no answer";
}

class TerminalProgress : public MemReadProgress {
public:
    explicit TerminalProgress(const std::function<void(const std::string&)>& print) : print_(print) {}
    // Only the plan's banked flag is kept, for the labels; the int argument is not used.
    void readStarted(const MemReadPlan& plan, int) override { banked_ = plan.banked; }
    void channelRead(const MemReadStep& step) override {
        // The count is right-aligned in seven columns: 5 of 535 gives "[  5/535]". Longer counts
        // get no padding.
        const std::string count = std::to_string(step.done) + "/" + std::to_string(step.planned);
        print_("[" + std::string(count.size() < 7 ? 7 - count.size() : 0, ' ') + count + "] " +
               MemReadLabel(banked_, step.address) + ": " + AnswerWord(step.answer, step.whole));
    }
    void readFinished() override {}

private:
    // A reference to the function passed in, not a copy; that function must outlive every call of
    // channelRead.
    const std::function<void(const std::string&)>& print_;
    bool banked_ = true;
};

// Without banks only the channel range is given. With banks, the bank letters are the first
// character of MemReadLabel for channel 0 of the first and the last bank.
std::string BankRangeText(const MemReadPlan& plan) {
    const std::string channels = "channels 1 to " + std::to_string(plan.maxChannelsPerBank);
    if (!plan.banked) return channels;
    return channels + " of banks " + MemReadLabel(true, plan.firstBank, 0).substr(0, 1) + " to " +
           MemReadLabel(true, plan.lastBank, 0).substr(0, 1);
}

}  // namespace

int ReadMemoriesHeadless(const HeadlessReadParts& parts) {
    ProgramSettings settings(parts.settings);
    const std::string port = settings.read(kKeyCommPort);
    // Without a stored port nothing is attempted.
    if (port.empty()) {
        parts.printError(
            "No serial port is set up. Start VELDRIN once and choose the port in its setup panel.");
        return ReadNotPossible;
    }
    const std::string modelName = settings.readOrDefault(kKeyRadio);
    const RadioModelInfo* model = FindRadioModel(modelName);
    if (!model) {
        parts.printError("The stored radio model \"" + modelName +
                         "\" is none of IC-7000, IC-746PRO and IC-756PROIII. Choose it in the setup panel.");
        return ReadNotPossible;
    }
    std::string address = settings.readOrDefault(kKeyTxAdr);
    // An incomplete stored address falls back to the setting's default.
    if (!IsCompleteAddress(address)) address = DefaultSettingText(kKeyTxAdr);

    // No window and no polling: the session on this thread.
    IdleTimer timer1;
    RadioSession session(parts.port, timer1);
    if (parts.portNameResolver) session.setPortNameResolver(parts.portNameResolver);
    // The cleaned form is both given to the session and shown in the messages.
    const std::string radioAddress = CleanAddressText(address);
    session.setPortNumber(port);
    session.setRadioAddress(radioAddress);
    // RTS and DTR are raised only when the leading number of their setting is 1; anything else
    // leaves the line at 0.
    session.setLineLevels(LeadingNumber(settings.read(kKeyRts)) == 1 ? 1 : 0,
                          LeadingNumber(settings.read(kKeyDtr)) == 1 ? 1 : 0);
    bool opened = false;
    // The check right after relies on the callback having run before openPort returns.
    session.openPort([&opened](bool done) { opened = done; });
    if (!opened) {
        const std::string& error = session.link().PortError;
        parts.printError("The serial port " + session.portName() + " cannot be opened" +
                         (error.empty() ? "." : ": " + error));
        return ReadNotPossible;
    }

    // All banks are planned, with the channels per bank taken from the stored maximum.
    const MemReadPlan plan = PlanMemRead(*model, "All", ChannelsPerBank(settings.readOrDefault(kKeyMaxMem)));
    parts.print("Reading the memories of the " + modelName + " at CI-V address " + radioAddress + " on " +
                session.portName() + ", " + BankRangeText(plan) + ".");
    // The session runs on this thread: the read is over, and `read` filled, when MemRead returns.
    MemReadResult read;
    MemRead(session, plan, std::make_shared<TerminalProgress>(parts.print),
            [&read](const MemReadResult& result) { read = result; });
    // The port is closed before anything is stored, whatever the read gave.
    session.closePort();

    const std::filesystem::path file = parts.appFolder / MemchFileName;
    // With not one answer, the message tells refusals apart from silence, and no file is touched.
    if (!read.radioAnswered()) {
        parts.printError(read.refused > 0
                             ? "The radio refused every memory read. " + file.string() + " is kept as it was."
                             : "The radio did not answer (is it switched on, and is its CI-V address " +
                                   radioAddress + "?). " + file.string() + " is kept as it was.");
        return RadioNeverAnswered;
    }
    if (!read.complete()) {
        // The whole list stays where it was; what arrived goes to a file of its own.
        const std::filesystem::path partial = parts.appFolder / MemchPartialFileName;
        // StorePartialList's outcome changes only the message; the status is ReadIncomplete either
        // way.
        const FileResult kept = StorePartialList(parts.appFolder, read.lines);
        parts.printError(std::to_string(read.missing.size()) + " of " + std::to_string(read.planned) +
                         " channels gave no answer: " + ChannelListText(read.missing) + ". " + file.string() +
                         " and " + MemchLastFileName + " are kept as they were. " +
                         (kept ? "The channels that did answer are in " + partial.string() + "."
                               : partial.string() + " could not be written: " + kept.error + "."));
        return ReadIncomplete;
    }
    // A complete read replaces the list; if "memch.txt" cannot be written the status is
    // ReadNotPossible.
    const ReplaceResult kept = ReplaceWorkingListFile(parts.appFolder, read.lines);
    if (!kept.written()) {
        parts.printError(file.string() + " could not be written: " + kept.file.error +
                         ". It is kept as it was.");
        return ReadNotPossible;
    }
    // records counts the channels with data and empty counts the empty ones. The earlier list is
    // mentioned only when lastCopy succeeded.
    parts.print(std::to_string(read.records) + (read.records == 1 ? " channel" : " channels") +
                " with data written to " + file.string() + "; " + std::to_string(read.empty) + " empty." +
                (kept.lastCopy ? std::string(" The list before the read is in ") + MemchLastFileName + "."
                               : std::string()));
    return ReadComplete;
}

}  // namespace veldrin
