/*
 * Parses and runs one line of the simulator's standard-input control channel. runControlLine
 * splits the line into words and checks the command name and word count against kCommands. It
 * converts the arguments with number, count, onOff, prefix and frame, then calls the matching
 * SimulatedRadio method. Any parse error becomes a BadLine and is answered as one "error: ..."
 * line; a good line answers "ok", and quit also sets the quit flag.
 */
#include "SimControl.h"

#include <sstream>
#include <stdexcept>
#include <vector>

#include "Bytes.h"
#include "SimulatedRadio.h"

namespace veldrin::sim {

namespace {

// A type of its own, so runControlLine catches only these parse errors; exceptions of other types
// pass out of it.
struct BadLine : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// Decimal digits up to the end of the text. Empty text, a leading minus (which stoul would
// accept), trailing characters or a value above maximum are refused, so "12x" stops at used=2 and
// fails.
unsigned long number(const std::string& text, unsigned long maximum) {
    std::size_t used = 0;
    unsigned long value = 0;
    try {
        // Text stoul cannot read, or too large for it, throws; used=0 then forces the refusal
        // below.
        value = std::stoul(text, &used, 10);
    } catch (const std::exception&) {
        used = 0;
    }
    if (text.empty() || text[0] == '-' || used != text.size() || value > maximum)
        throw BadLine("'" + text + "' is no number up to " + std::to_string(maximum));
    return value;
}

// How many commands on: 1 is the next one.
std::size_t count(const std::string& text) {
    // Up to a million commands on; 0 is refused since 1 already means the next command.
    const auto n = number(text, 1'000'000);
    if (n == 0) throw BadLine("count from 1, not 0");
    return n;
}

bool onOff(const std::string& text) {
    if (text == "on") return true;
    if (text == "off") return false;
    throw BadLine("say on or off, not '" + text + "'");
}

// A command prefix in hex; "any" matches every command.
Bytes prefix(const std::string& text) {
    if (text == "any") return {};
    auto bytes = fromHex(text);
    // An empty hex string is refused, so only the word any gives an empty prefix.
    if (!bytes || bytes->empty()) throw BadLine("'" + text + "' is no hex command prefix");
    return *bytes;
}

Bytes frame(const std::string& text) {
    auto bytes = fromHex(text);
    // At least five bytes, starting FE and ending FD; the second FE and the bytes between are not
    // checked.
    if (!bytes || bytes->size() < 5 || bytes->front() != 0xFE || bytes->back() != 0xFD)
        throw BadLine("'" + text + "' is no whole frame (FE FE ... FD)");
    return *bytes;
}

// Words a command takes, itself included.
struct Shape {
    const char* name;
    std::size_t least, most;
};
// Counts include the command word: inject takes PREFIX and FRAME plus optional N and GAP, so 3 to
// 5 words.
constexpr Shape kCommands[] = {
    {"fault", 2, 2},  {"echo", 2, 2},         {"transceive", 2, 2}, {"frequency", 2, 2}, {"smeter", 2, 2},
    {"inject", 3, 5}, {"report-after", 2, 2}, {"delay", 3, 4},      {"stall", 2, 2},     {"quit", 1, 1}};

}  // namespace

std::string controlUsage() {
    return "Commands on standard input, one a line, each answered with \"ok\" or \"error: ...\"\n"
           "(hex without blanks, e.g. 1A00 or FEFE0070000040070700FD):\n"
           "  fault KIND                 none, silent, garbage, cut or refuse, from now on\n"
           "  echo on|off                the bus echo\n"
           "  transceive on|off          frequency and mode reports\n"
           "  frequency HZ               tune by hand (reported when transceive is on)\n"
           "  smeter N|free              hold the S-meter reading at N (0..255), or let it move\n"
           "  inject PREFIX FRAME [N] [GAP]  after the answer to the N-th next command starting\n"
           "                             with PREFIX (hex, or any), also send FRAME (hex, FE FE ... FD),\n"
           "                             GAP milliseconds after the answer (default at once)\n"
           "  report-after N             after the answer to the N-th next command, a frequency report\n"
           "  delay PREFIX MS [N]        send the answer to that command MS milliseconds late\n"
           "  stall MS                   read and send nothing for MS milliseconds\n"
           "  quit                       stop, as on Ctrl+C\n";
}

ControlResult runControlLine(SimulatedRadio& radio, const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    if (words.empty()) return {"error: empty command"};
    const std::string& command = words[0];
    // Reads the optional occurrence count at word i; when it is absent the count is 1, the next
    // matching command.
    auto occurrence = [&](std::size_t i) -> std::size_t { return i < words.size() ? count(words[i]) : 1; };
    try {
        const Shape* shape = nullptr;
        for (const Shape& s : kCommands) {
            if (command == s.name) shape = &s;
        }
        if (!shape) throw BadLine("unknown command '" + command + "'");
        // Word counts are checked before any argument is read, so words[1] and words[2] below
        // always exist.
        if (words.size() < shape->least) throw BadLine(command + " needs more");
        if (words.size() > shape->most) throw BadLine(command + " takes fewer words");
        // quit returns before anything reaches the radio.
        if (command == "quit") return {"ok", true};
        if (command == "fault") {
            auto fault = faultFromName(words[1]);
            if (!fault) throw BadLine("unknown fault '" + words[1] + "'");
            radio.setFault(*fault);
        } else if (command == "echo") {
            radio.setEcho(onOff(words[1]));
        } else if (command == "transceive") {
            radio.setTransceive(onOff(words[1]));
        } else if (command == "frequency") {
            // setFrequency refusing the value, outside the model's bands, becomes an error reply.
            if (!radio.setFrequency(number(words[1], 9'999'999'999UL)))
                throw BadLine(words[1] + " Hz is outside the radio's bands");
        } else if (command == "smeter") {
            if (words[1] == "free") {
                radio.setSmeter(std::nullopt);
            } else {
                radio.setSmeter(static_cast<unsigned>(number(words[1], 255)));
            }
        } else if (command == "inject") {
            // GAP is word 4, so it can only be given together with N; it is limited to 60,000 ms.
            const auto gap = words.size() > 4 ? std::chrono::milliseconds(number(words[4], 60'000))
                                              : std::chrono::milliseconds(0);
            // Arguments are all parsed before the call, so a bad one throws and the radio is left
            // unchanged.
            radio.injectAfterAnswer(prefix(words[1]), frame(words[2]), occurrence(3), gap);
        } else if (command == "stall") {
            radio.stall(std::chrono::milliseconds(number(words[1], 60'000)));
        } else if (command == "report-after") {
            radio.injectReportAfter(count(words[1]));
        } else if (command == "delay") {
            // delay PREFIX MS [N]: MS is limited to 60,000, and N defaults to the next matching
            // command.
            radio.delayAnswer(prefix(words[1]), std::chrono::milliseconds(number(words[2], 60'000)),
                              occurrence(3));
        }
        return {"ok"};
    } catch (const BadLine& e) {
        return {std::string("error: ") + e.what()};
    }
}

}  // namespace veldrin::sim
