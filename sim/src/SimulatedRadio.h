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
    unsigned baud = 0;                    // 0: bytes leave at once; 4800: at the real line rate
    bool echo = true;                     // the CI-V bus returns every byte the controller writes
    bool transceive = false;              // "00"/"01" reports when frequency or mode change
    std::uint32_t seed = 1;               // S-meter and fault randomness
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
    std::string memoriesText() const;

    // The front panel: changes as an operator makes them (reported when transceive is on).
    bool setFrequency(std::uint64_t hz);
    bool setMode(std::uint8_t mode, std::uint8_t filter);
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
    void run();
    void wake();

    SimConfig config_;
    std::uint8_t address_;
    mutable std::mutex mutex_;
    mutable std::condition_variable received_cv_;
    Radio radio_;
    Fault fault_;
    bool echo_;
    std::vector<Bytes> received_;

    std::unique_ptr<Line> line_;
    std::thread thread_;
    std::atomic<bool> stopRequested_{false};
    int wakePipe_[2] = {-1, -1};
};

}  // namespace veldrin::sim
