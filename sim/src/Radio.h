#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "Bytes.h"
#include "CivFrame.h"
#include "MemoryStore.h"
#include "RadioModel.h"
#include "RadioState.h"
#include "SMeterModel.h"

namespace veldrin::sim {

// One radio of the given model as its CI-V port sees it: state plus the handling of every
// command. Pure logic, no I/O and no locking; bytes in, bytes out.
class Radio {
public:
    Radio(Model model, std::uint8_t address, std::uint32_t seed = 1);

    const ModelInfo& info() const { return info_; }
    Model model() const { return info_.model; }
    std::uint8_t address() const { return address_; }

    // The frames the radio puts on the bus in answer to one frame: none when the frame is for
    // another address (or is a command the radio executes without answering, 00 and 01),
    // otherwise one reply to the sender. Transceive reports caused by it wait in takeReports().
    std::vector<Bytes> handleFrame(const CivFrame& frame);
    // The reply body (command and data, FB or FA) to one command body; nothing for no reply.
    std::optional<Bytes> execute(const Bytes& body);

    // Time passes: the S-meter moves, a running scan steps on.
    void advance(std::chrono::milliseconds elapsed);

    // Transceive reports ("00" frequency, "01" mode) of changes since the last call,
    // addressed to all (00); empty while transceive is off.
    std::vector<Bytes> takeReports();
    bool transceive() const;
    void setTransceive(bool on);

    RadioState& state() { return state_; }
    const RadioState& state() const { return state_; }
    MemoryStore& memories() { return memories_; }
    const MemoryStore& memories() const { return memories_; }

    // The front panel: what an operator does by hand.
    bool setFrequency(std::uint64_t hz);
    bool setMode(std::uint8_t mode, std::uint8_t filter);
    bool selectChannel(ChannelAddress address);
    // Holds the S-meter at `raw` (0..255, the reading of "15 02") while receiving, so a test knows
    // what the meter says; nothing lets it fade freely again.
    void holdSmeter(std::optional<unsigned> raw);

private:
    using Reply = std::optional<Bytes>;
    Reply ok() const { return Bytes{kOk}; }
    Reply ng() const { return Bytes{kNg}; }

    Reply frequencyCommand(const Bytes& body);
    Reply modeCommand(const Bytes& body);
    Reply vfoCommand(const Bytes& body);
    Reply memoryCommand(const Bytes& body);
    Reply memoryToVfo();
    Reply memoryWrite(const Bytes& body);
    Reply memoryClear();
    Reply scanCommand(const Bytes& body);
    Reply splitCommand(const Bytes& body);
    Reply attenuatorCommand(const Bytes& body);
    Reply levelCommand(const Bytes& body);
    Reply meterCommand(const Bytes& body);
    Reply functionCommand(const Bytes& body);
    Reply idCommand(const Bytes& body);
    Reply extendedCommand(const Bytes& body);
    Reply memoryContents(const Bytes& body);
    Reply filterWidth(const Bytes& body);
    Reply setModeItem(const Bytes& body);
    Reply dataModeCommand(const Bytes& body);
    Reply transmitCommand(const Bytes& body);

    bool modeAllowed(std::uint8_t mode) const;
    bool levelExists(std::uint8_t sub) const;
    bool functionExists(std::uint8_t sub) const;
    std::uint8_t functionMaximum(std::uint8_t sub) const;
    void loadChannel();  // puts the selected channel's A side on the air
    void scanStep();
    void updateMeters();
    void updateSquelch();

    const ModelInfo& info_;
    std::uint8_t address_;
    RadioState state_;
    MemoryStore memories_;
    SMeterModel smeter_;
    std::optional<unsigned> smeterHeld_;
    std::chrono::milliseconds clock_{0};
    std::chrono::milliseconds nextStep_{0};
    int scanDwell_ = 0;
    Tuning reported_;
    std::vector<Bytes> reports_;
};

}  // namespace veldrin::sim
