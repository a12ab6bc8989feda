#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "link/Link.h"
#include "link/LinkState.h"
#include "session/MemoryTransfers.h"
#include "session/RadioAction.h"
#include "session/SessionEvents.h"
#include "session/SessionRunner.h"
#include "session/StatusHub.h"

namespace veldrin {

class ChannelGaps;
class PollTimer;
class SerialPort;
class SessionCore;
class UiPoster;
class WorkerThread;

// The radio session as the rest of the program sees it, on the user-interface thread: the radio
// status and what is known of the link, radio actions in radio terms and the memory transfers.
// The session's own side (SessionCore, private to session/: the link, the reply dispatch, the
// polling cycle and the transfers) runs where its runner puts it: on a thread of its own in the
// program, on the caller's thread in tests and tools. Work is queued to it and never waits; what
// it hears comes back as status changes, in order, and as the link's events; typed results come
// back to the callbacks given, on the user-interface thread.
//
// The line is shared, always: a memory transfer gives way between two channels to transmit off,
// then to one queued action (the panel's or a client's), or else to a refresh of the status, so
// the panel and every client keep a live radio while channels are read or written.
class RadioSession {
public:
    using Lane = SessionRunner::Lane;
    using Done = std::function<void(RadioAnswer)>;

    // Everything on the caller's thread; Timer1's ticks come from `timer1`.
    RadioSession(SerialPort& port, PollTimer& timer1);
    // The session's side on `thread`; its news are posted to the user-interface thread by `ui`.
    RadioSession(SerialPort& port, WorkerThread& thread, UiPoster& ui);
    // The session's side where `runner` puts it; with a runner that is threaded(), the two sides
    // only meet through posted work, as they do across threads.
    RadioSession(SerialPort& port, std::unique_ptr<SessionRunner> runner);
    // Ends the session's side after what is queued; the port is closed there last.
    ~RadioSession();
    RadioSession(const RadioSession&) = delete;
    RadioSession& operator=(const RadioSession&) = delete;

    // Who hears the link's and the polling's events (on the user-interface thread).
    void setEvents(SessionEvents* events) { events_ = events; }

    // --- status: as the session last published it ---
    const RadioStatus& status() const { return uiHub().status(); }
    StatusHub& statusHub() { return uiHub(); }

    // --- the link ---
    // What is known of the link: the settings as given here, the rest as the session last said.
    const LinkState& link() const;
    void setPortNumber(const std::string& comPortNumber);
    void setRadioAddress(const std::string& address);
    // The wanted RTS and DTR levels (taken at the next open), and the lines set at once.
    void setLineLevels(int rtsHigh, int dtrHigh);
    void setRts(bool high);
    void setDtr(bool high);
    // A first start: nothing goes to the radio until "Save/Reset" clears it.
    void setLinkHalted(bool halted);
    // Opens the port named by the port number (OpenRadioPort); `done` learns whether it opened.
    void openPort(std::function<void(bool opened)> done = {});
    void closePort();
    // A quiet frequency poll on `portName` while the link is down; `done` learns whether the
    // radio answered.
    void probe(const std::string& portName, std::function<void(bool answered)> done);
    std::string portName() const;
    void setPortNameResolver(Link::PortNameResolver resolver);

    // --- polling (Timer1) ---
    void startPolling();
    void stopPolling();
    bool pollingActive() const;
    // Start-up puts both slot counters back to 0; nothing else does.
    void resetPollSlots();
    int FastPollSlot() const;
    int SlowPollSlot() const;
    // One tick of Timer1, for a session on the caller's thread.
    void onTimer1Tick();

    // --- radio actions, queued in order. Those the panel shows at once are published to the
    // status as the session takes them; the next poll confirms or corrects them. ---
    // Any action in `lane` (Panel for the operator and the program, Server for network clients),
    // also between two channels of a memory transfer; `done` learns how the radio took it.
    void act(Lane lane, RadioAction action, Done done = {});
    // Whether split is on, as the radio says; nothing beside the answer when it did not say.
    void readSplit(Lane lane, std::function<void(RadioAnswer, std::optional<bool> on)> done);
    void setFrequency(std::uint64_t hz);
    void setMode(const ModeData& mode);
    void selectFilter(int filter);
    void setLevel(Level level, int value);
    void setFunction(RadioFunction function, bool on);
    void setPreamp(int stage);
    void setDialLock(bool locked);
    void setTransmit(bool on);
    // Transmit off as the very next transaction, ahead of everything queued; a transmit on
    // queued before it is dropped, so the radio never ends up keyed.
    void transmitOff();
    // Either, with how the radio took it.
    void transmit(bool on, std::function<void(RadioAnswer)> done);
    // Transmit off ahead of everything, when the radio may be transmitting (keyed by us or by its
    // own report): every way out of the program goes through here before the port closes.
    void transmitOffIfKeyed();
    void selectVfo(VfoChoice choice);
    void selectBank(int bank);
    void selectMemory(int channel);
    void selectCallChannel(CallChannel channel);
    void setScan(bool on);
    // The software tune: keyed in AM at `level` RF power; its end unkeys as the very next
    // transaction, then puts back the power and mode the radio last reported.
    void startTune(int level);
    void endTune(const Bytes& rfPowerData, std::optional<int> mode);
    // The level popup's value, sent with the popup's query (see setSlideQuery).
    void setSlideLevel(int value);
    void noteVfoMem(VfoMemMode mode);
    void noteMemoryChannel(const MemoryChannel& channel);
    void refresh(StatusField field, int index = 0);
    // Start-up's "VFO A at startup": VFO A and, on a radio with banks, bank A; `done` learns
    // whether the link halted meanwhile.
    void selectVfoAAtStart(bool firstBank, std::function<void(bool halted)> done);
    // The level popup's query, known to the reply dispatch from the popup's opening on (and kept
    // after it closes).
    void setSlideQuery(const CivCommand& query);
    // The level popup's query: its answer's data ("" when none), on the user-interface thread.
    void queryLevel(const CivCommand& query, std::function<void(const std::string& data)> done);

    // --- memory transfers: one at a time; MemoryTransferActive is known at once on this side.
    // Each runs on the session's side between the polls it replaces and yields between channels
    // as said above; progress and the result come back here. ---
    void readMemories(const MemReadPlan& plan, std::shared_ptr<MemReadProgress> progress,
                      std::function<void(MemoryReadout)> done);
    // Each item is written `times` times in a row (the memory manager sends every row twice).
    void writeMemories(RadioModelBit model, std::vector<MemoryWriteItem> items, int times,
                       std::shared_ptr<MemoryWriteProgress> progress,
                       std::function<void(MemoryWriteOutcome)> done);
    void clearMemories(RadioModelBit model, std::vector<MemoryAddress> channels,
                       std::shared_ptr<MemoryWriteProgress> progress,
                       std::function<void(MemoryWriteOutcome)> done);
    // Ends the transfer under way between two channels ("Stop", and every way out of the program).
    void stopTransfer();

    // Runs `work` on the user-interface thread after what came before; from either side.
    void toUi(std::function<void()> work);
    // `done` runs here once the work queued so far in the Panel lane has been done.
    void afterQueuedWork(std::function<void()> done);
    bool threaded() const { return runner_->threaded(); }

private:
    class Bridge;
    class Gaps;
    template <class Progress>
    class ProgressToUi;
    friend class RadioSessionTestAccess;  // the session's own tests reach its side

    // Runs `work` with the session's side in `lane`; `done` gets its result on the
    // user-interface thread, after the status changes it caused.
    template <class Result>
    void request(Lane lane, std::function<Result(SessionCore&)> work, std::function<void(Result)> done,
                 bool fitsBetweenChannels = false);
    // A memory transfer on the session's side: `work` gets the gaps it yields to and the stop.
    template <class Result>
    void transfer(std::function<Result(SessionCore&, ChannelGaps&, const std::atomic<bool>&)> work,
                  std::function<void(Result)> done);
    StatusHub& uiHub();
    const StatusHub& uiHub() const;
    void submit(Lane lane, std::function<void(SessionCore&)> work, bool fitsBetweenChannels = false);
    // The user-interface side changed the link's view: snapshots made before the session took
    // that change are not shown.
    void editedLink();
    // Posts what the session knows of the link when it changed (session's side).
    void reportLink();
    // What the operator's action changes is shown at once on this side; until the session has
    // taken the action, what it reports of that field is older and does not overwrite it.
    void showAtOnce(StatusField field, int index, const std::function<void(RadioStatus&)>& edit);
    void applyStatus(const RadioStatus& status, const StatusChange& change);
    // Panel work `number` is done on the session's side (told in order with its news).
    void panelWorkDone(std::uint64_t number);

    std::unique_ptr<SessionRunner> runner_;
    std::unique_ptr<SessionCore> core_;
    std::unique_ptr<Bridge> bridge_;
    SessionEvents* events_ = nullptr;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::shared_ptr<std::atomic<bool>> transferStop_;  // of the transfer under way

    // The user-interface thread's view (threaded only).
    StatusHub hub_;
    LinkState view_;
    std::uint64_t submitted_ = 0;        // Panel work handed to the session's side so far
    std::set<std::uint64_t> linkEdits_;  // Panel work carrying a change of the link's view, not yet done
    std::map<std::pair<int, int>, std::uint64_t> pending_;  // field shown at once -> its work
    Link::PortNameResolver resolver_;
    // Transmit-on work queued before a transmit off does nothing: the off goes ahead of it.
    std::atomic<std::uint64_t> transmitEpoch_{0};
    // The session's side: the link as last posted.
    LinkState reported_;
};

}  // namespace veldrin
