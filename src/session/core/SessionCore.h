#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/Link.h"
#include "link/LinkState.h"
#include "session/MemoryTransfers.h"
#include "session/PanelChoices.h"
#include "session/RadioAction.h"
#include "session/SessionEvents.h"
#include "session/StatusHub.h"
#include "session/core/GapRefresh.h"
#include "session/core/MemoryTransfer.h"

namespace veldrin {

class PollingCycle;
class PollTimer;
class ReplyDispatcher;
class SerialPort;

RadioAnswer AnswerOf(const Transaction& transaction);

// The session's own side, private to session/: owns the link, the reply dispatch, the polling
// cycle, the memory transfers and the radio status. RadioSession hands it the work the rest of
// the program asks for, in radio terms; it turns that into catalogue commands and transactions
// on the one link.
class SessionCore : private SessionEvents, private FrameListener {
public:
    // `timer1` is the polling timer (25 ms); the session starts and stops it, its ticks go to
    // onTimer1Tick.
    SessionCore(SerialPort& port, PollTimer& timer1);
    ~SessionCore() override;
    SessionCore(const SessionCore&) = delete;
    SessionCore& operator=(const SessionCore&) = delete;

    // Who hears the link's and the polling's events; nobody when null.
    void setEvents(SessionEvents* events) { events_ = events; }

    // --- status ---
    const RadioStatus& status() const { return hub_.status(); }
    StatusHub& statusHub() { return hub_; }

    // --- the link ---
    LinkState& linkState() { return link_state_; }
    const LinkState& linkState() const { return link_state_; }
    Transaction Send(const CivCommand& command);
    Transaction SendTo(const CivCommand& command);
    // Hears what the radio said by itself since the last transaction (transceive reports).
    void takeIn() { link_->takeIn(); }
    const LineCounters& lineCounters() const { return link_->counters(); }
    void OpenRadioPort() { link_->OpenRadioPort(); }
    void ClosePort() { link_->ClosePort(); }
    void setRts(bool high) { link_->setRts(high); }
    void setDtr(bool high) { link_->setDtr(high); }
    std::string portName() const { return link_->portName(); }
    // A quiet frequency poll on `portName` while the link is down (Link::Probe); true when the
    // radio answered.
    bool probe(const std::string& portName);
    void setPortNameResolver(Link::PortNameResolver resolver);

    // --- polling (Timer1) ---
    void startPolling();
    void stopPolling();
    bool pollingActive() const;
    void onTimer1Tick();
    // Start-up puts both slot counters back to 0; nothing else does.
    void resetPollSlots();
    int FastPollSlot() const;
    int SlowPollSlot() const;

    // --- radio actions, in radio terms; those the panel shows at once are published to the
    // status as well, and the next poll confirms or corrects them. ---
    // Any action, with how the radio took it (Busy for one that would change a write of memory
    // channels under way).
    RadioAnswer perform(const RadioAction& action);
    // Whether split is on, as the radio says; nothing when it did not say.
    std::optional<bool> readSplit(RadioAnswer& answer);
    void setFrequency(std::uint64_t hz);                // "05" and five BCD bytes
    void setMode(const ModeData& mode);                 // "06", mode, filter
    void selectFilter(int filter);                      // "01", the current mode, "0", filter
    void setLevel(Level level, int value);              // value kept inside 0..255
    void setFunction(RadioFunction function, bool on);  // "16xx01" / "16xx00"
    void setPreamp(int stage);                          // 0 off, 1 first, 2 second
    void setDialLock(bool locked);                      // 165001 / 165000
    void setTransmit(bool on);                          // "1C0001" / "1C0000"
    void selectVfo(VfoChoice choice);
    // VFO A or B, MAIN or SUB, or memory mode, noted in the status when the radio took it.
    void chooseVfoMem(VfoMemMode mode);
    void selectBank(int bank);                    // "08A0" and 1..5 (A..E)
    void selectMemory(int channel);               // "08" and two digits
    void selectCallChannel(CallChannel channel);  // "080106", "080107", "080102"
    void setScan(bool on);                        // "0E23" (SMS scan) / "0E00"
    // The software tune: AM with filter 2 at `level` RF power (the keying is its own action); and
    // back to the power and mode the radio last reported (after the unkeying).
    void prepareTune(int level);
    void restoreAfterTune(const Bytes& rfPowerData, std::optional<int> mode);
    // The level popup's value, with the popup's query.
    void setSlideLevel(int value);
    // The radio may be transmitting: keyed by us and not unkeyed since, or so it last reported.
    bool mayTransmit() const;

    // What the panel chose with its VFO/memory and channel commands, which the radio does not
    // report: recorded in the status and published (as the program's own change).
    void noteVfoMem(VfoMemMode mode);
    void noteMemoryChannel(const MemoryChannel& channel);

    // The level popup's query: the command its answers are recognised by (kept after the popup
    // closes), and the emptying of the last answer's data before each query.
    void setSlideQueryCommand(const CivCommand& command);
    void clearSlideReplyData();

    // Asks the radio again for a field of the status with the query the polling cycle uses for
    // it; the reply is dispatched and published as every poll's is. Through Send.
    void refresh(StatusField field, int index = 0);
    // How the radio took the last transaction, for the commands whose answers the status does
    // not hold.
    RadioAnswer lastAnswer() const { return AnswerOf(last_); }
    const Transaction& lastTransaction() const { return last_; }

    // --- memory transfers (MemoryTransfer): MemoryTransferActive is set while one runs; no poll
    // runs meanwhile, and `gaps` decides what else reaches the line between two channels. ---
    MemoryReadout readMemories(const MemReadPlan& plan, ChannelGaps& gaps, MemReadProgress* progress,
                               const std::atomic<bool>& stop);
    MemoryWriteOutcome writeMemories(RadioModelBit model, const std::vector<MemoryWriteItem>& items,
                                     int times, ChannelGaps& gaps, MemoryWriteProgress* progress,
                                     const std::atomic<bool>& stop);
    MemoryWriteOutcome clearMemories(RadioModelBit model, const std::vector<MemoryAddress>& channels,
                                     ChannelGaps& gaps, MemoryWriteProgress* progress,
                                     const std::atomic<bool>& stop);
    bool transferActive() const { return transfer_->active(); }
    // The field of the status a transfer asks for between two channels, when one is due.
    std::optional<StatusField> refreshDue() { return gapRefresh_.due(); }
    const MemoryTransfer& transfer() const { return *transfer_; }

private:
    // SessionEvents, as the link and the polling cycle report them: passed on.
    void radioSilent() override;
    void portUnusable(const std::string& reason) override;
    void portOpenFailed(const std::string& reason) override;
    void portOpened(const std::string& portName) override;
    void pollingHalted() override;
    // FrameListener: every frame of the radio, to the dispatch and to a running transfer.
    void frameHeard(const CivFrame& frame) override;

    // Runs one transfer with MemoryTransferActive set; `writes` for a write or clear.
    template <class Work>
    auto transferring(bool writes, Work work);
    // The mode as the radio has it now, asked first; nothing when it did not answer.
    std::optional<ModeData> currentMode();

    LinkState link_state_;
    Transaction last_;
    bool keyed_ = false;           // the last transmit command was "on"
    bool transferWrites_ = false;  // the transfer under way changes the radio's memories
    StatusHub hub_;
    PollTimer& timer1_;
    SessionEvents* events_ = nullptr;
    std::unique_ptr<ReplyDispatcher> dispatcher_;
    std::unique_ptr<Link> link_;
    std::unique_ptr<PollingCycle> polling_;
    std::unique_ptr<MemoryTransfer> transfer_;
    GapRefresh gapRefresh_;
};

}  // namespace veldrin
