#pragma once

// Fakes for the radio finder: serial lines with a radio (or nothing) on them and a time of their
// own, a poster and a thread that run work when the test says, and a recording view.

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "control/FindRadioView.h"
#include "finder/ProbeTiming.h"
#include "link/CivFrame.h"
#include "platform/SerialPort.h"
#include "platform/UiPoster.h"
#include "platform/WorkerThread.h"

namespace veldrin::test {

// A radio on a CI-V line as the finder meets it.
struct BenchRadio {
    std::uint8_t address = 0x70;
    int baud = 4800;                                   // its CI-V speed
    bool switchedOn = true;                            // off: the interface still echoes
    Bytes frequency = {0x00, 0x50, 0x19, 0x14, 0x00};  // 14.195 MHz, as "03" answers it
    std::optional<std::uint8_t> id = 0x70;             // "19 00" answer; nothing: FA
    std::optional<Bytes> bandEdges;                    // "02" answer's data; nothing: FA
    bool refusesEverything = false;                    // FA to every question
    std::optional<Bytes> reportsBeforeEachAnswer;      // a transceive report it sends meanwhile
};

// One serial device as the finder sees it.
struct BenchLine {
    bool opens = true;
    std::string openError = "no such device";
    bool echo = true;                 // an interface on the bus returns every byte
    bool noise = false;               // a device that sends bytes that are no frames
    std::optional<Bytes> reports;     // what a radio in transceive mode says after every write
    std::optional<BenchRadio> radio;  // on the bus
};

// Every write of every port of the bench: the device, the speed and the bytes.
struct BenchWrite {
    std::string port;
    int baud;
    Bytes bytes;
};

// Serial devices with what is on them, sharing one time that moves as reads wait.
class Bench {
public:
    std::map<std::string, BenchLine> lines;
    std::vector<BenchWrite> writes;
    std::vector<std::string> events;  // "open P", "close P", "rts P 0", "baud P 9600"
    std::chrono::steady_clock::time_point now{std::chrono::hours(1)};

    std::function<std::unique_ptr<SerialPort>()> maker();
};

class BenchPort : public SerialPort {
public:
    explicit BenchPort(Bench& bench) : bench_(bench) {}
    ~BenchPort() override { close(); }

    bool open(const std::string& portName) override {
        const auto line = bench_.lines.find(portName);
        if (line == bench_.lines.end() || !line->second.opens) {
            error_ = line == bench_.lines.end() ? "no such device" : line->second.openError;
            return false;
        }
        name_ = portName;
        baud_ = 4800;
        bench_.events.push_back("open " + name_);
        return true;
    }
    void close() override {
        if (name_.empty()) return;
        bench_.events.push_back("close " + name_);
        name_.clear();
        due_.clear();
    }
    bool isOpen() const override { return !name_.empty(); }
    std::string openError() const override { return error_; }

    void write(const std::vector<std::uint8_t>& bytes) override {
        bench_.writes.push_back({name_, baud_, bytes});
        const BenchLine& line = bench_.lines.at(name_);
        const auto wire = probe::WireTime(bytes.size(), baud_);
        if (line.echo) schedule(wire, bytes);
        if (line.noise) schedule(wire + std::chrono::milliseconds(5), {0x12, 0x34, 0x56});
        if (line.reports) schedule(wire + std::chrono::milliseconds(2), *line.reports);
        if (!line.radio || !line.radio->switchedOn) return;
        const BenchRadio& radio = *line.radio;
        if (bytes.size() < 6 || bytes[2] != radio.address) return;
        if (radio.baud != baud_) {
            // Another speed: the radio hears garbage and keeps quiet.
            return;
        }
        const Bytes body(bytes.begin() + 4, bytes.end() - 1);
        if (radio.reportsBeforeEachAnswer)
            schedule(wire + std::chrono::milliseconds(1), *radio.reportsBeforeEachAnswer);
        schedule(wire + std::chrono::milliseconds(3),
                 CivFrame{bytes[3], radio.address, answer(radio, body)}.encode());
    }

    std::vector<std::uint8_t> read(std::chrono::microseconds wait) override {
        Bytes ready = take(bench_.now);
        if (!ready.empty()) return ready;
        auto until = bench_.now + wait;
        for (const auto& [at, bytes] : due_) until = std::min(until, std::max(at, bench_.now));
        bench_.now = until;
        return take(bench_.now);
    }
    std::chrono::steady_clock::time_point now() const override { return bench_.now; }
    void setRts(bool high) override { bench_.events.push_back("rts " + name_ + (high ? " 1" : " 0")); }
    void setDtr(bool high) override { bench_.events.push_back("dtr " + name_ + (high ? " 1" : " 0")); }
    bool setBaudRate(int baud) override {
        baud_ = baud;
        due_.clear();
        bench_.events.push_back("baud " + name_ + " " + std::to_string(baud));
        return true;
    }
    std::vector<std::string> availablePorts() const override { return {}; }

private:
    static Bytes answer(const BenchRadio& radio, const Bytes& body) {
        const Bytes refused{civ::Ng};
        if (radio.refusesEverything) return refused;
        if (body == Bytes{0x03}) {
            Bytes out{0x03};
            out.insert(out.end(), radio.frequency.begin(), radio.frequency.end());
            return out;
        }
        if (body == Bytes{0x19, 0x00}) return radio.id ? Bytes{0x19, 0x00, *radio.id} : refused;
        if (body == Bytes{0x02} && radio.bandEdges) {
            Bytes out{0x02};
            out.insert(out.end(), radio.bandEdges->begin(), radio.bandEdges->end());
            return out;
        }
        return refused;
    }
    void schedule(std::chrono::microseconds after, Bytes bytes) {
        due_.emplace_back(bench_.now + after, std::move(bytes));
    }
    Bytes take(std::chrono::steady_clock::time_point until) {
        Bytes out;
        for (auto it = due_.begin(); it != due_.end();) {
            if (it->first <= until) {
                out.insert(out.end(), it->second.begin(), it->second.end());
                it = due_.erase(it);
            } else {
                ++it;
            }
        }
        return out;
    }

    Bench& bench_;
    std::string name_;
    std::string error_;
    int baud_ = 4800;
    std::deque<std::pair<std::chrono::steady_clock::time_point, Bytes>> due_;
};

inline std::function<std::unique_ptr<SerialPort>()> Bench::maker() {
    return [this] { return std::unique_ptr<SerialPort>(std::make_unique<BenchPort>(*this)); };
}

// Band edges as a radio answers "02": lower edge, 2D, upper edge, each five BCD bytes.
inline Bytes BandEdgeData(const std::string& lowHex, const std::string& highHex) {
    Bytes data = FromHex(lowHex).value();
    data.push_back(0x2D);
    const Bytes high = FromHex(highHex).value();
    data.insert(data.end(), high.begin(), high.end());
    return data;
}

// Work posted to the user-interface thread waits until the test runs it.
class QueuedPoster : public UiPoster {
public:
    void post(std::function<void()> work) override { waiting.push_back(std::move(work)); }
    // Runs everything posted, also what the work posts in turn.
    void runAll() {
        while (!waiting.empty()) {
            auto work = std::move(waiting.front());
            waiting.pop_front();
            work();
        }
    }
    std::deque<std::function<void()>> waiting;
};

// A "thread" that runs its body when the test says (or at once).
class ManualThread : public WorkerThread {
public:
    explicit ManualThread(bool runAtOnce) : runAtOnce_(runAtOnce) {}
    void start(std::function<void()> body) override {
        if (runAtOnce_) {
            body();
            return;
        }
        body_ = std::move(body);
    }
    void join() override { runBody(); }
    void runBody() {
        if (!body_) return;
        auto body = std::move(body_);
        body_ = nullptr;
        body();
    }

private:
    bool runAtOnce_;
    std::function<void()> body_;
};

// What "Find radio" showed and was asked.
class RecordingFindRadioView : public FindRadioView {
public:
    std::vector<bool> searching;
    std::vector<std::string> progress;
    std::string outcome;
    bool outcomeFound = false;
    std::vector<std::string> details;
    std::vector<std::string> questions;  // chooseModel and confirm, in order
    std::optional<std::string> modelAnswer;
    bool confirmAnswer = false;

    void setSearching(bool on) override { searching.push_back(on); }
    void setProgress(const std::string& text, int) override { progress.push_back(text); }
    void setOutcome(const std::string& text, bool found, const std::vector<std::string>& lines) override {
        outcome = text;
        outcomeFound = found;
        details = lines;
    }
    std::optional<std::string> chooseModel(const std::string& question,
                                           const std::vector<std::string>&) override {
        questions.push_back(question);
        return modelAnswer;
    }
    bool confirm(const std::string& question) override {
        questions.push_back(question);
        return confirmAnswer;
    }
};

}  // namespace veldrin::test
