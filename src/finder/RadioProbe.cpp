#include "finder/RadioProbe.h"

#include <algorithm>

#include "finder/ProbeTiming.h"
#include "link/LineTiming.h"
#include "platform/SerialPort.h"

namespace veldrin {

namespace {

using std::chrono::microseconds;

// However a line behaves, one wait is never longer than this, so a stop is heard at once.
constexpr microseconds Slice = std::chrono::milliseconds(25);

// Addresses a radio can have; 00 and E0 are controllers', above E0 nothing.
bool RadioAddress(std::uint8_t address) { return address >= 0x01 && address <= 0xDF; }

bool ToController(std::uint8_t address) { return address == civ::ControllerAddress || address == 0xE0; }

bool StartsWith(const Bytes& body, const Bytes& prefix) {
    return body.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), body.begin());
}

microseconds Left(std::chrono::steady_clock::time_point now, std::chrono::steady_clock::time_point until) {
    return until > now ? std::chrono::duration_cast<microseconds>(until - now) : microseconds::zero();
}

}  // namespace

Bytes QuestionBody(ReadQuestion question) {
    switch (question) {
        case ReadQuestion::Frequency:
            return {0x03};
        case ReadQuestion::TransceiverId:
            return {0x19, 0x00};
        case ReadQuestion::BandEdges:
            return {0x02};
    }
    return {0x03};
}

RadioProbe::RadioProbe(SerialPort& port, int baud, const std::atomic<bool>* stop)
    : port_(port), baud_(baud), stop_(stop) {}

void RadioProbe::hear(const Bytes& bytes, const CivFrame& question, ProbeReply& reply) {
    for (std::uint8_t byte : bytes) {
        const std::optional<CivFrame> frame = assembler_.feed(byte);
        if (!frame) continue;
        if (*frame == question) {
            reply.echo = true;
        } else if (!reply.answer && frame->from == question.to && frame->to == civ::ControllerAddress &&
                   (StartsWith(frame->body, question.body) || frame->isNg())) {
            reply.answer = *frame;
        } else if (RadioAddress(frame->from) && ToController(frame->to)) {
            auto& heard = reply.othersHeard;
            if (std::find(heard.begin(), heard.end(), frame->from) == heard.end())
                heard.push_back(frame->from);
        }
    }
}

void RadioProbe::waitForFreeLine(ProbeReply& reply, const CivFrame& question) {
    // What arrived since the last question, and the end of a frame a radio has begun: writing into
    // it would garble both.
    const auto limit = port_.now() + probe::WireTime(civ::MaxFrameLength, baud_) + line::AdapterLatency;
    hear(port_.read(microseconds::zero()), question, reply);
    while (assembler_.midFrame() && port_.now() < limit && !stopping()) {
        const Bytes more = port_.read(std::min(Slice, Left(port_.now(), limit)));
        if (more.empty() && port_.now() >= limit) break;
        hear(more, question, reply);
    }
    // Only what follows the question can answer it.
    reply.answer.reset();
    reply.echo = false;
    assembler_.reset();
}

ProbeReply RadioProbe::ask(std::uint8_t address, ReadQuestion question) {
    const CivFrame frame{address, civ::ControllerAddress, QuestionBody(question)};
    ProbeReply reply;
    const std::size_t noiseBefore = assembler_.noise();
    waitForFreeLine(reply, frame);

    port_.write(frame.encode());
    const auto sent = port_.now();
    auto deadline = sent + probe::QuestionWait(baud_);
    // An answer that has begun is read to its end, but never longer than the longest frame takes.
    const auto limit = deadline + probe::WireTime(civ::MaxFrameLength, baud_) + probe::ByteGap(baud_);
    while (!reply.answer && !stopping()) {
        const auto now = port_.now();
        if (now >= deadline) {
            if (!assembler_.midFrame() || now >= limit) break;
            deadline = std::min(now + probe::ByteGap(baud_), limit);
        }
        hear(port_.read(std::min(Slice, Left(now, deadline))), frame, reply);
    }
    // Bytes before the question that made no frame are noise too.
    reply.noise = assembler_.noise() > noiseBefore;
    return reply;
}

}  // namespace veldrin
