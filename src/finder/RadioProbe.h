#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "link/CivFrame.h"

namespace veldrin {

class SerialPort;

// The questions the search asks: each only reads, none changes anything in a radio.
enum class ReadQuestion {
    Frequency,      // "03": the operating frequency
    TransceiverId,  // "19 00": the radio's model code, where the model has it
    BandEdges,      // "02": the lowest and highest frequency it tunes
};

// The command body of a question: 03, 19 00 or 02.
Bytes QuestionBody(ReadQuestion question);

// What came back after one question.
struct ProbeReply {
    bool echo = false;   // the question came back as written: an interface is on the line
    bool noise = false;  // bytes that made no frame: another speed, or no CI-V bus at all
    // The frame of the asked address that answers the question: data, or FA when it refuses.
    std::optional<CivFrame> answer;
    // Radios heard saying something else to a controller (a radio in transceive mode reports by
    // itself), each address once.
    std::vector<std::uint8_t> othersHeard;
};

// Questions to whatever is on an open port at its present speed, one at a time. Unlike the link
// it knows no radio: it keeps only the bus's manners (it waits for the end of a frame that has
// begun before writing) and tells what came back apart.
class RadioProbe {
public:
    // `stop`, when given, ends a wait early once it is set (from any thread).
    RadioProbe(SerialPort& port, int baud, const std::atomic<bool>* stop = nullptr);

    // Asks the radio at `address` (from the controller's address 00). Throws PortUnusableError
    // when the port goes away.
    ProbeReply ask(std::uint8_t address, ReadQuestion question);

private:
    void hear(const Bytes& bytes, const CivFrame& question, ProbeReply& reply);
    void waitForFreeLine(ProbeReply& reply, const CivFrame& question);
    bool stopping() const { return stop_ && stop_->load(); }

    SerialPort& port_;
    int baud_;
    const std::atomic<bool>* stop_;
    FrameAssembler assembler_;
};

}  // namespace veldrin
