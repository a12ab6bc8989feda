/*
 * Runs a simulated radio behind a pseudo-terminal on a thread of its own, while other threads
 * steer it through the public methods. Those methods change the shared state (radio, fault, echo,
 * hooks, stall, received commands) under mutex_ and wake the thread through a non-blocking pipe.
 * run() reads the controller's bytes, parses them into frames and asks the radio for answers.
 * Hooks can add delays or injected frames, and the outgoing bytes are paced by LinePacer or, on a
 * one-wire line, by OneWireBus. stop(), which the destructor calls, joins the thread before
 * destroying the Line it uses.
 */
#include "SimulatedRadio.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <random>
#include <sstream>
#include <stdexcept>

#include "Bcd.h"
#include "CivFrame.h"
#include "FrameLog.h"
#include "LinePacer.h"
#include "LineSpeed.h"
#include "OneWireBus.h"
#include "PseudoTerminal.h"

namespace veldrin::sim {

namespace {
// The bus backlog keeps only its newest 64 KiB, and the pacer is trimmed to the same size, so a
// controller that never reads cannot grow memory without bound.
constexpr std::size_t kMaxQueuedBytes = 64 * 1024;     // output kept for a reader that is not there
// Once full, the oldest body is erased before each new one is appended, so received_ never exceeds
// this count.
constexpr std::size_t kMaxReceivedCommands = 100'000;  // inspection log of commands
// The longest poll wait, so radio time advances and reports leave even when the line is silent.
constexpr std::chrono::milliseconds kIdleWait{50};     // how often time moves without traffic
}  // namespace

// Everything that belongs to the radio's side of the wire; used by the radio's thread only.
class SimulatedRadio::Line {
public:
    // A one-wire bus takes the configured speed, or 4800 baud when it is 0; the pacer is built in
    // either case but carries only delayed frames and echo.
    Line(const SimConfig& config) : pacer(config.baud), log(config.logPath), random(config.seed) {
        if (config.oneWire) bus.emplace(config.baud ? config.baud : 4800);
    }
    PseudoTerminal pty;
    LinePacer pacer;
    std::optional<OneWireBus> bus;  // instead of the pacer, on a one-wire line
    Bytes backlog;                  // delivered by the bus, not yet taken by the pty
    FrameParser parser;
    FrameLog log;
    std::mt19937 random;
    // Frames held back by delayAnswer, in the order they were made, with the time they may leave.
    std::deque<std::pair<LinePacer::Clock::time_point, Bytes>> held;
};

SimulatedRadio::SimulatedRadio(SimConfig config)
    : config_(config),
      address_(config.address.value_or(modelInfo(config.model).defaultAddress)),
      radio_(config.model, address_, config.seed),
      fault_(config.fault),
      echo_(config.echo) {
    // takeReports discards whatever reports the setup calls queued, so the first loop iteration
    // does not send them.
    radio_.setTransceive(config.transceive);
    if (!config.sampleMemories) radio_.memories().clearAll();
    radio_.takeReports();
}

SimulatedRadio::~SimulatedRadio() { stop(); }

std::string SimulatedRadio::start() {
    // A second start returns the running path rather than opening another pseudo-terminal.
    if (running()) return path();
    line_ = std::make_unique<Line>(config_);
    line_->pty.open();
    if (pipe(wakePipe_) != 0) throw std::runtime_error("cannot create the wake-up pipe");
    for (int fd : wakePipe_) {
        // Non-blocking ends the drain loops in run() once the pipe is empty and keeps wake() from
        // blocking; FD_CLOEXEC keeps the ends out of child processes.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    line_->log.note(info().name + " on " + line_->pty.slavePath());
    // Cleared before the thread starts, so a flag left by an earlier stop() does not end the new
    // run at once.
    stopRequested_ = false;
    thread_ = std::thread([this] { run(); });
    return line_->pty.slavePath();
}

void SimulatedRadio::stop() {
    if (!thread_.joinable()) return;
    // The flag is set before wake(), so the thread that wakes sees it at the loop test instead of
    // sleeping up to kIdleWait or the stall.
    stopRequested_ = true;
    wake();
    thread_.join();
    // Reset only after join, because run() holds a reference into the Line.
    line_.reset();
    for (int& fd : wakePipe_) {
        ::close(fd);
        // Marked -1 so later wake() calls do nothing.
        fd = -1;
    }
}

std::string SimulatedRadio::path() const { return line_ ? line_->pty.slavePath() : std::string(); }

void SimulatedRadio::wake() {
    if (wakePipe_[1] < 0) return;
    const char c = 1;
    // One byte is enough; run() drains every byte before looking at state again, and EAGAIN on a
    // full pipe is ignored.
    [[maybe_unused]] ssize_t n = ::write(wakePipe_[1], &c, 1);  // a full pipe already wakes the thread
}

void SimulatedRadio::run() {
    using Clock = LinePacer::Clock;
    Line& line = *line_;
    auto lastAdvance = Clock::now();
    std::uint8_t buffer[4096];
    // The speed the controller set on its line: a radio at another CI-V speed hears garbage and
    // is heard as garbage.
    unsigned lineBaud = controllerLineBaud(line.pty.masterFd());
    // When the two speeds differ, the radio's frames are replaced by what the controller's side
    // would receive from them.
    auto acrossSpeeds = [&](const Bytes& frame) {
        return speedsMatch(config_.baud, lineBaud) ? frame : heardAcrossSpeeds(frame, config_.baud, lineBaud);
    };

    // Puts the radio's own frames (answers and reports) on the line, spoiled by the fault;
    // injected frames go as they are. Delayed ones wait in `held`.
    auto transmit = [&](const Outgoing& out, Fault fault, Clock::time_point now) {
        // Every frame of one Outgoing shares this time; with no delay it is now.
        const auto when = now + out.delay;
        // On a one-wire line the bus itself schedules by time, so delayed frames go straight to it
        // rather than into `held`; a fault can spoil a frame to nothing, and such frames are
        // skipped.
        if (line.bus) {
            for (const Bytes& frame : out.frames) {
                const Bytes spoiled = acrossSpeeds(applyFault(fault, frame, line.random));
                if (spoiled.empty()) continue;
                line.log.sent(spoiled);
                line.bus->radioSends(spoiled, when);
            }
            for (std::size_t i = 0; i < out.extra.size(); ++i) {
                line.log.sent(out.extra[i]);
                // Only the first injected frame waits for extraGap; the rest follow it with no
                // gap.
                line.bus->radioSends(out.extra[i], when,
                                     i == 0 ? Clock::duration(out.extraGap) : Clock::duration{});
            }
            return;
        }
        auto send = [&](const Bytes& frame) {
            if (frame.empty()) return;
            if (when > now) {
                line.held.emplace_back(when, frame);
            } else {
                line.log.sent(frame);
                line.pacer.push(frame, now);
            }
        };
        for (const Bytes& frame : out.frames) send(acrossSpeeds(applyFault(fault, frame, line.random)));
        // The answer's end is estimated from every byte now queued in the pacer, e.g. 12 bytes at
        // a byte time of 2 ms puts it at when + 24 ms, and the extra frames are held until that
        // plus the gap.
        if (out.extraGap.count() > 0 && !out.extra.empty()) {
            // After the answer has left the line, and the gap.
            const auto answerEnd = when + line.pacer.byteTime() * static_cast<long>(line.pacer.size());
            line.held.emplace_back(answerEnd + out.extraGap, out.extra.front());
            for (std::size_t i = 1; i < out.extra.size(); ++i)
                line.held.emplace_back(answerEnd + out.extraGap, out.extra[i]);
            return;
        }
        for (const Bytes& frame : out.extra) send(frame);
    };
    // Frames whose time has come leave; one still waiting does not hold back those behind it.
    auto release = [&](Clock::time_point now) {
        for (auto it = line.held.begin(); it != line.held.end();) {
            if (it->first > now) {
                ++it;
                continue;
            }
            line.log.sent(it->second);
            line.pacer.push(it->second, now);
            it = line.held.erase(it);
        }
    };

    while (!stopRequested_) {
        auto now = Clock::now();
        // Read every iteration, because the controller can change its line speed at any time.
        lineBaud = controllerLineBaud(line.pty.masterFd());
        Clock::time_point stalledUntil;
        {
            std::lock_guard lock(mutex_);
            stalledUntil = stallUntil_;
        }
        // While stalled, the pseudo-terminal is neither read nor written, so the controller's
        // bytes wait in it. lastAdvance stays put, so the radio's clock catches up on the whole
        // stall in one step afterwards.
        if (now < stalledUntil) {
            // Stalled: nothing read, nothing sent; only stopping or a new stall wakes us.
            pollfd wake{wakePipe_[0], POLLIN, 0};
            const auto ms = std::chrono::ceil<std::chrono::milliseconds>(stalledUntil - now).count();
            // At least 1 ms, so the loop does not spin with a zero timeout; a wake ends the wait
            // early so a new stall or a stop is seen.
            if (poll(&wake, 1, static_cast<int>(std::max<long long>(ms, 1))) > 0) {
                while (::read(wakePipe_[0], buffer, sizeof buffer) > 0) {
                }
            }
            continue;
        }
        {
            Outgoing reports;
            Fault fault;
            {
                std::lock_guard lock(mutex_);
                // Radio time advances in whole milliseconds, and lastAdvance moves by the same
                // truncated amount, so fractions carry over: 1.7 ms elapsed advances 1 ms and
                // leaves 0.7 ms for next time.
                radio_.advance(std::chrono::duration_cast<std::chrono::milliseconds>(now - lastAdvance));
                reports.frames = radio_.takeReports();
                fault = fault_;
            }
            lastAdvance += std::chrono::duration_cast<std::chrono::milliseconds>(now - lastAdvance);
            transmit(reports, fault, now);
            // Released after the reports, so frames whose delay has run out leave in this same
            // pass.
            release(now);
        }

        // Send what is due.
        bool blocked = false;
        if (line.bus) {
            const Bytes crossed = line.bus->takeDelivered(now);
            line.backlog.insert(line.backlog.end(), crossed.begin(), crossed.end());
            if (!line.backlog.empty()) {
                // The pseudo-terminal may take only part of the backlog; the rest stays and
                // `blocked` makes the poll wait for POLLOUT.
                const std::size_t written = line.pty.write(line.backlog.data(), line.backlog.size());
                line.backlog.erase(line.backlog.begin(),
                                   line.backlog.begin() + static_cast<std::ptrdiff_t>(written));
                blocked = !line.backlog.empty();
                if (line.backlog.size() > kMaxQueuedBytes)
                    line.backlog.erase(line.backlog.begin(),
                                       line.backlog.end() - static_cast<std::ptrdiff_t>(kMaxQueuedBytes));
            }
        } else if (std::size_t due = line.pacer.dueCount(now)) {
            // Copies only the bytes that are due; pacer.sent drops just those actually written, so
            // a short write leaves the remainder queued.
            Bytes chunk(line.pacer.queue().begin(),
                        line.pacer.queue().begin() + static_cast<std::ptrdiff_t>(due));
            const std::size_t written = line.pty.write(chunk.data(), chunk.size());
            line.pacer.sent(written);
            blocked = written < due;
        }
        line.pacer.trim(kMaxQueuedBytes);

        // Starts at kIdleWait and shrinks to the nearest deadline, clamped at 0 when one is
        // overdue; e.g. a pacer byte due in 3.2 ms gives a 4 ms wait. When blocked, POLLOUT wakes
        // the loop, so pacer and bus deadlines are left out.
        auto wait = kIdleWait;
        auto waitUntil = [&](Clock::time_point due) {
            const auto until = std::chrono::ceil<std::chrono::milliseconds>(due - now);
            wait = std::clamp(until, std::chrono::milliseconds(0), wait);
        };
        if (!line.pacer.empty() && !blocked) waitUntil(line.pacer.nextDue());
        if (line.bus && !blocked) {
            if (const auto next = line.bus->nextEvent()) waitUntil(*next);
        }
        for (const auto& [due, frame] : line.held) waitUntil(due);
        pollfd fds[2] = {{line.pty.masterFd(), static_cast<short>(POLLIN | (blocked ? POLLOUT : 0)), 0},
                         {wakePipe_[0], POLLIN, 0}};
        // On a poll error such as EINTR, the loop starts again from the top.
        if (poll(fds, 2, static_cast<int>(wait.count())) < 0) continue;

        if (fds[1].revents & POLLIN) {
            while (::read(wakePipe_[0], buffer, sizeof buffer) > 0) {
            }
        }
        if (!(fds[0].revents & POLLIN)) continue;

        // now and the line speed are refreshed, because the poll may have waited up to kIdleWait.
        const std::size_t count = line.pty.read(buffer, sizeof buffer);
        now = Clock::now();
        lineBaud = controllerLineBaud(line.pty.masterFd());
        bool echo;
        {
            std::lock_guard lock(mutex_);
            echo = echo_;
        }
        if (line.bus) {
            const OneWireBus::Write write = line.bus->controllerWrites(Bytes(buffer, buffer + count), now);
            if (write.collided) {
                line.log.note(
                    "collision " +
                    std::to_string(
                        std::chrono::duration_cast<std::chrono::microseconds>(write.intoFrame).count()) +
                    " us into the radio's frame");
                std::lock_guard lock(mutex_);
                collisions_.push_back(write.intoFrame);
            }
            // Resetting the parser drops any partial frame too, and the garbled bytes are not fed
            // to it.
            if (write.garbled) {
                // The radio heard garbage where the controller's frame was: it takes none of it.
                line.parser = FrameParser{};
                continue;
            }
            // On the bus the echo comes from OneWireBus, so the local echo below is switched off.
            echo = false;  // the wire's own
        }
        // The echo is the line's own, at the controller's speed; the radio hears the bytes at its own.
        const Bytes written(buffer, buffer + count);
        const Bytes heard = speedsMatch(config_.baud, lineBaud)
                                ? written
                                : heardAcrossSpeeds(written, lineBaud, config_.baud);
        if (heard != written) {
            line.log.note("line at " + std::to_string(lineBaud) + " baud, radio at " +
                          std::to_string(config_.baud) + ": heard as garbage: " + toSpacedHex(written));
            // At differing speeds the echo is the raw bytes, at the controller's speed, queued at
            // once; the per-byte echo below is then skipped.
            if (echo) line.pacer.push(written, now);
            echo = false;
        }
        for (std::size_t i = 0; i < heard.size(); ++i) {
            const std::uint8_t b = heard[i];
            // Each byte's echo is queued before its frame is parsed, so the echo leaves ahead of
            // the answer.
            if (echo) line.pacer.push({b}, now);
            auto frame = line.parser.feed(b);
            if (!frame) continue;
            line.log.received(encodeFrame(frame->to, frame->from, frame->body));

            Outgoing out;
            Fault fault;
            {
                std::lock_guard lock(mutex_);
                fault = fault_;
                // Only frames addressed to this radio and not claiming its own address are logged
                // and seen by hooks; every frame still reaches handleFrame unless the fault is
                // Refuse.
                const bool forMe = frame->to == address_ && frame->from != address_;
                if (forMe) {
                    if (received_.size() >= kMaxReceivedCommands) received_.erase(received_.begin());
                    received_.push_back(frame->body);
                    received_cv_.notify_all();
                }
                // Refuse answers NG to this radio's commands without touching the radio, and stays
                // silent for other frames.
                if (fault == Fault::Refuse) {
                    if (forMe) out.frames.push_back(encodeFrame(frame->from, address_, {kNg}));
                } else {
                    out.frames = radio_.handleFrame(*frame);
                    auto reports = radio_.takeReports();
                    out.frames.insert(out.frames.end(), reports.begin(), reports.end());
                }
                // Hooks run after handleFrame, so an injected frequency report shows the state as
                // this command left it.
                if (forMe) fireHooks(frame->body, out);
            }
            // Sent outside the lock; transmit touches only the Line, which belongs to this thread.
            transmit(out, fault, now);
        }
    }
}

void SimulatedRadio::addHook(Hook hook) {
    std::lock_guard lock(mutex_);
    // fireHooks decrements before testing, so an occurrence of 0 is raised to 1 and fires on the
    // next match.
    hook.remaining = std::max<std::size_t>(hook.remaining, 1);
    hooks_.push_back(std::move(hook));
}

void SimulatedRadio::injectAfterAnswer(const Bytes& commandPrefix, const Bytes& frame, std::size_t occurrence,
                                       std::chrono::milliseconds gap) {
    addHook({commandPrefix, occurrence, frame, {}, true, gap});
}

void SimulatedRadio::stall(std::chrono::milliseconds time) {
    {
        std::lock_guard lock(mutex_);
        stallUntil_ = std::chrono::steady_clock::now() + time;
    }
    wake();
}

std::vector<std::chrono::steady_clock::duration> SimulatedRadio::collisions() const {
    std::lock_guard lock(mutex_);
    return collisions_;
}

// The empty prefix matches every command to this radio, and the empty frame makes fireHooks build
// a frequency report at firing time.
void SimulatedRadio::injectReportAfter(std::size_t n) { addHook({{}, n, std::nullopt, {}, true}); }

void SimulatedRadio::delayAnswer(const Bytes& commandPrefix, std::chrono::milliseconds delay,
                                 std::size_t occurrence) {
    addHook({commandPrefix, occurrence, std::nullopt, delay, false});
}

std::size_t SimulatedRadio::pendingHooks() const {
    std::lock_guard lock(mutex_);
    return hooks_.size();
}

void SimulatedRadio::clearHooks() {
    std::lock_guard lock(mutex_);
    hooks_.clear();
}

Bytes SimulatedRadio::frequencyReport(std::uint64_t hz) const {
    Bytes body{0x00};
    Bytes bcd = frequencyToBcd(hz);
    body.insert(body.end(), bcd.begin(), bcd.end());
    return encodeFrame(0x00, address_, body);
}

// Each matching hook counts down and, on reaching 0, fires and is removed; several firing on one
// command keep the longest delay and the largest gap, and their frames are appended in hook order.
void SimulatedRadio::fireHooks(const Bytes& body, Outgoing& out) {
    for (auto it = hooks_.begin(); it != hooks_.end();) {
        const bool matches = body.size() >= it->commandPrefix.size() &&
                             std::equal(it->commandPrefix.begin(), it->commandPrefix.end(), body.begin());
        // A body shorter than the prefix never matches, and an empty prefix matches any body.
        if (!matches || --it->remaining > 0) {
            ++it;
            continue;
        }
        if (!it->injects) {
            out.delay = std::max(out.delay, it->delay);
        } else {
            out.extra.push_back(it->frame ? *it->frame : frequencyReport(radio_.state().onAir().frequency));
            out.extraGap = std::max(out.extraGap, it->gap);
        }
        it = hooks_.erase(it);
    }
}

std::uint64_t SimulatedRadio::frequency() const {
    std::lock_guard lock(mutex_);
    return radio_.state().onAir().frequency;
}

Tuning SimulatedRadio::tuning() const {
    std::lock_guard lock(mutex_);
    return radio_.state().onAir();
}

RadioState SimulatedRadio::state() const {
    std::lock_guard lock(mutex_);
    return radio_.state();
}

std::optional<Bytes> SimulatedRadio::channel(ChannelAddress address) const {
    std::lock_guard lock(mutex_);
    return radio_.memories().read(address);
}

std::string SimulatedRadio::memoriesText() const {
    std::lock_guard lock(mutex_);
    std::ostringstream out;
    radio_.memories().dumpText(out);
    return out.str();
}

std::string SimulatedRadio::memoriesTextAsRead(int maxChannelsPerBank) const {
    std::lock_guard lock(mutex_);
    std::ostringstream out;
    radio_.memories().dumpAsRead(out, maxChannelsPerBank);
    return out.str();
}

void SimulatedRadio::setSmeter(std::optional<unsigned> raw) {
    withRadio([raw](Radio& r) { r.holdSmeter(raw); });
}

bool SimulatedRadio::setFrequency(std::uint64_t hz) {
    return withRadio([hz](Radio& r) { return r.setFrequency(hz); });
}

bool SimulatedRadio::setMode(std::uint8_t mode, std::uint8_t filter) {
    return withRadio([mode, filter](Radio& r) { return r.setMode(mode, filter); });
}

// With no data the channel is cleared; either way the result is the memory store's own answer.
bool SimulatedRadio::setChannel(ChannelAddress address, const std::optional<Bytes>& data) {
    return withRadio(
        [&](Radio& r) { return data ? r.memories().write(address, *data) : r.memories().clear(address); });
}

bool SimulatedRadio::loadMemoriesText(const std::string& text, std::string& error) {
    // The stream is built before the lock is taken; only the parse runs under it.
    std::istringstream in(text);
    return withRadio([&](Radio& r) { return r.memories().loadText(in, error); });
}

void SimulatedRadio::setFault(Fault fault) {
    std::lock_guard lock(mutex_);
    fault_ = fault;
}

Fault SimulatedRadio::fault() const {
    std::lock_guard lock(mutex_);
    return fault_;
}

void SimulatedRadio::setEcho(bool on) {
    std::lock_guard lock(mutex_);
    echo_ = on;
}

void SimulatedRadio::setTransceive(bool on) {
    withRadio([on](Radio& r) { r.setTransceive(on); });
}

std::vector<Bytes> SimulatedRadio::receivedCommands() const {
    std::lock_guard lock(mutex_);
    return received_;
}

void SimulatedRadio::clearReceived() {
    std::lock_guard lock(mutex_);
    received_.clear();
}

bool SimulatedRadio::waitForCommands(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // run() notifies for every command it logs; the predicate guards against spurious wake-ups,
    // and an already-met count returns at once.
    return received_cv_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
}

}  // namespace veldrin::sim
