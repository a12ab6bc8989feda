#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Bytes.h"
#include "Fault.h"
#include "MemoryStore.h"
#include "Radio.h"
#include "RadioModel.h"
#include "RadioState.h"

namespace veldrin::sim {

struct SimConfig {
    Model model = Model::IC7000;
    std::optional<std::uint8_t> address;  // the model's factory address when empty
    // The radio's CI-V speed. Its bytes leave at that rate, and, as a real radio, it understands
    // only a controller that set its line to that speed (anything else it hears as garbage, and
    // is heard as garbage). 0: bytes leave at once and any line speed is understood.
    unsigned baud = 0;
    bool echo = true;  // the CI-V bus returns every byte the controller writes
    // One wire for both directions, as the real bus: bytes the controller writes while the
    // radio's own bytes are on the line garble both frames (OneWireBus). Needs a baud rate; the
    // bus echo is then the wire's own.
    bool oneWire = false;
    bool transceive = false;  // "00"/"01" reports when frequency or mode change
    std::uint32_t seed = 1;   // S-meter and fault randomness
    Fault fault = Fault::None;
    std::string logPath;         // hex log of the frames; empty for none
    bool sampleMemories = true;  // start with the sample channels, else all blank
};

// A radio on a pseudo-terminal, run by its own thread: the in-process twin of
// veldrin-radio-sim. Every accessor is thread-safe and may be called while it runs.
class SimulatedRadio {
public:
    explicit SimulatedRadio(SimConfig config = {});
    ~SimulatedRadio();
    SimulatedRadio(const SimulatedRadio&) = delete;
    SimulatedRadio& operator=(const SimulatedRadio&) = delete;

    // Opens the pseudo-terminal and starts the radio; returns the path the controller opens.
    // Throws std::runtime_error when there is no pseudo-terminal or the log cannot be created.
    std::string start();
    void stop();
    bool running() const { return thread_.joinable(); }
    std::string path() const;
    std::uint8_t address() const { return address_; }
    const ModelInfo& info() const { return modelInfo(config_.model); }

    // The radio's state, as the operator would read it from the front panel.
    std::uint64_t frequency() const;
    Tuning tuning() const;
    RadioState state() const;
    std::optional<Bytes> channel(ChannelAddress address) const;
    // Every filled channel, one "address;data" line each, bank then channel (MemoryStore::dumpText).
    std::string memoriesText() const;
    // Exactly the lines the program's "memch.txt" holds after it read this radio with
    // MaxChannelsPerBank `maxChannelsPerBank`: channels 1..max of every bank in the order of its
    // requests, IC-756PROIII lines ending in the frame's "FD" (MemoryStore::dumpAsRead).
    std::string memoriesTextAsRead(int maxChannelsPerBank = 99) const;

    // The front panel: changes as an operator makes them (reported when transceive is on).
    bool setFrequency(std::uint64_t hz);
    bool setMode(std::uint8_t mode, std::uint8_t filter);
    // Holds the S-meter reading ("15 02") at `raw`; nothing lets it fade freely again.
    void setSmeter(std::optional<unsigned> raw);
    // Fills or (with nothing) blanks a channel; false for an invalid address or record.
    bool setChannel(ChannelAddress address, const std::optional<Bytes>& data);
    bool loadMemoriesText(const std::string& text, std::string& error);

    // Anything else: `change` runs with the radio locked, e.g. [](Radio& r){ r.state().split = true; }.
    template <class Change>
    auto withRadio(Change&& change) {
        std::unique_lock lock(mutex_);
        struct Wake {
            SimulatedRadio* self;
            ~Wake() { self->wake(); }
        } wakeAfter{this};
        return change(radio_);
    }

    // One-shot hooks for transfer tests. `commandPrefix` matches the start of a command body
    // (command, sub-command, data: {0x1A, 0x00} matches every memory read and write, {0x1A, 0x00,
    // 0x00, 0x05} the IC-746PRO's channel 5); empty matches any command to this radio.
    // `occurrence` 1 is the next matching command, 2 the one after, and so on. Each hook fires once.
    //
    // After the radio's answer to that command (or after the command, when it gets none) the line
    // also carries `frame`, a whole frame sent as given whatever fault is on: e.g.
    // frequencyReport(7'074'000) in the middle of a memory read.
    // With `gap`, the frame follows the answer that much later (the line idle in between).
    void injectAfterAnswer(const Bytes& commandPrefix, const Bytes& frame, std::size_t occurrence = 1,
                           std::chrono::milliseconds gap = {});
    // After the answer to the n-th command from now, a transceive report ("00") of the frequency
    // on the air at that moment.
    void injectReportAfter(std::size_t n);
    // The answer to that command (with a frame injected after it) leaves `delay` later than it
    // would have. The echo does not wait and later answers do not queue behind it, so a delay
    // longer than the controller's wait lands the answer in its next transaction.
    void delayAnswer(const Bytes& commandPrefix, std::chrono::milliseconds delay, std::size_t occurrence = 1);
    // Hooks that have not fired yet; clearHooks() drops them.
    std::size_t pendingHooks() const;
    void clearHooks();
    // The frame this radio sends by itself when its frequency changes: FE FE 00 addr 00 <5 BCD> FD.
    Bytes frequencyReport(std::uint64_t hz) const;

    // The radio stops reading and sending for `time`, as a busy radio or a stopped process would;
    // what the controller writes meanwhile waits in the line.
    void stall(std::chrono::milliseconds time);

    // On a one-wire bus: how far into a frame of the radio each write of the controller began
    // that collided with it, in order.
    std::vector<std::chrono::steady_clock::duration> collisions() const;

    void setFault(Fault fault);
    Fault fault() const;
    void setEcho(bool on);
    void setTransceive(bool on);

    // Command bodies (command, sub-command, data) of the frames the controller sent to this
    // radio, in order of arrival.
    std::vector<Bytes> receivedCommands() const;
    void clearReceived();
    // True once at least `count` commands have arrived; false after `timeout`.
    bool waitForCommands(std::size_t count, std::chrono::milliseconds timeout) const;

private:
    class Line;
    struct Hook {
        Bytes commandPrefix;
        std::size_t remaining;            // matching commands until it fires
        std::optional<Bytes> frame;       // to inject; a frequency report when empty
        std::chrono::milliseconds delay;  // for the answer, when not injecting
        bool injects;
        std::chrono::milliseconds gap{0};  // between the answer and the injected frame
    };
    struct Outgoing {
        std::vector<Bytes> frames;  // spoiled by the fault as they go
        std::vector<Bytes> extra;   // sent as given
        std::chrono::milliseconds delay{0};
        std::chrono::milliseconds extraGap{0};  // the line idle before the extra frames
    };
    void run();
    void wake();
    void addHook(Hook hook);
    // Lets the hooks see one command to this radio; called with the mutex held.
    void fireHooks(const Bytes& body, Outgoing& out);

    SimConfig config_;
    std::uint8_t address_;
    mutable std::mutex mutex_;
    mutable std::condition_variable received_cv_;
    Radio radio_;
    Fault fault_;
    bool echo_;
    std::vector<Bytes> received_;
    std::vector<Hook> hooks_;
    std::chrono::steady_clock::time_point stallUntil_{};
    std::vector<std::chrono::steady_clock::duration> collisions_;

    std::unique_ptr<Line> line_;
    std::thread thread_;
    std::atomic<bool> stopRequested_{false};
    int wakePipe_[2] = {-1, -1};
};

}  // namespace veldrin::sim
