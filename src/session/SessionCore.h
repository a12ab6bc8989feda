#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/Link.h"
#include "link/LinkState.h"
#include "session/PanelChoices.h"
#include "session/SessionEvents.h"
#include "session/StatusHub.h"

namespace veldrin {

class PollingCycle;
class PollTimer;
class ReplyDispatcher;
class SerialPort;

// The answer to one memory-channel read.
struct MemoryReadAnswer {
    enum class Kind {
        Record,    // the channel's data, as the radio sent them
        Empty,     // the channel holds nothing (the radio answered "FF")
        Refused,   // the radio answered FA
        NoAnswer,  // nothing, or nothing for this channel, came back
    };
    Kind kind = Kind::NoAnswer;
    std::string data;  // the record's data for Kind::Record
};

// How the radio took a command the session sent.
enum class RadioAnswer {
    Taken,     // FB, or the data asked for
    Refused,   // FA
    NoAnswer,  // nothing but the echo, or nothing at all; also when nothing could be sent
};

RadioAnswer AnswerOf(const Transaction& transaction);

// The radio behind one narrow interface, with no window at all: owns the link, the reply
// dispatch, the polling cycle and the radio status. Other parts follow the status through its
// hub and ask for radio actions in radio terms; the session turns them into catalogue commands
// and transactions on the one link.
// How often a memory channel is asked for, or written, before it counts as unanswered.
inline constexpr int MemoryTries = 3;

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

    // --- radio actions, in radio terms. Each goes out through Send (nothing is sent during a
    // memory transfer); those the panel shows at once are published to the status as well, and
    // the next poll confirms or corrects them. ---
    void setFrequency(std::uint64_t hz);                // "05" and five BCD bytes
    void setMode(const ModeData& mode);                 // "06", mode, filter
    void selectFilter(int filter);                      // "01", the current mode, "0", filter
    void setLevel(Level level, int value);              // value kept inside 0..255
    void setFunction(RadioFunction function, bool on);  // "16xx01" / "16xx00"
    void setPreamp(int stage);                          // 0 off, 1 first, 2 second
    void setDialLock(bool locked);                      // 165001 / 165000
    void setTransmit(bool on);                          // "1C0001" / "1C0000"
    void selectVfo(VfoChoice choice);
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

    // --- memory transfers: MemoryTransferActive set, no poll or panel command on the line ---
    // Starts and ends a transfer: frames the radio sends meanwhile are kept for the channel they
    // answer, however late they come.
    void beginMemoryTransfer();
    void endMemoryTransfer();
    // Reads one memory channel ("1A00" & address, hex as the list files keep it) through SendTo.
    // The answer is the frame that answers exactly this address; a missing, cut or late answer is
    // asked for again (MemoryTries in all, each after a quiet line), and an answer that came late
    // is taken whenever it came.
    MemoryReadAnswer readMemoryRecord(const std::string& address);
    // The answer for `address` heard at any time during this transfer, e.g. after its requests
    // had been given up; NoAnswer when none came.
    MemoryReadAnswer lateMemoryAnswer(const std::string& address) const;
    // Writes or clears one channel: the command goes again when nothing answered it (MemoryTries
    // in all), and an FB or FA that comes after its transaction, late, still counts for it.
    RadioAnswer writeMemory(const CivCommand& command);

private:
    // SessionEvents, as the link and the polling cycle report them: passed on.
    void radioSilent() override;
    void portUnusable(const std::string& reason) override;
    void portOpenFailed(const std::string& reason) override;
    void portOpened(const std::string& portName) override;
    void pollingHalted() override;
    // FrameListener: every frame of the radio, to the dispatch and to a running transfer.
    void frameHeard(const CivFrame& frame) override;

    LinkState link_state_;
    Transaction last_;
    bool keyed_ = false;                    // the last transmit command was "on"
    std::vector<CivFrame> transferFrames_;  // memory contents and FB/FA heard during a transfer
    std::size_t acksSeen_ = 0;              // FB/FA among them
    StatusHub hub_;
    PollTimer& timer1_;
    SessionEvents* events_ = nullptr;
    std::unique_ptr<ReplyDispatcher> dispatcher_;
    std::unique_ptr<Link> link_;
    std::unique_ptr<PollingCycle> polling_;
};

}  // namespace veldrin
