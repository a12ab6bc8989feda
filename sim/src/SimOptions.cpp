/*
 * Turns the simulator's command-line arguments into SimOptions and builds the --help text.
 * parseSimOptions walks the arguments once, left to right, and options with a value consume the
 * next argument, so a repeated option overrides an earlier one. An unknown option, a missing value
 * or a bad value throws std::invalid_argument, whose message names the option. The help text lists
 * the models from modelNames() and ends with controlUsage().
 */
#include "SimOptions.h"

#include <stdexcept>

#include "Bytes.h"
#include "SimControl.h"

namespace veldrin::sim {

namespace {

// Same rules as the control channel's parser: decimal digits to the end, no leading minus, at most
// maximum. The message names the option, e.g. "--baud needs a number up to 1000000, not 'fast'".
unsigned long number(const std::string& option, const std::string& text, unsigned long maximum) {
    std::size_t used = 0;
    unsigned long value = 0;
    try {
        value = std::stoul(text, &used, 10);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || text.empty() || text[0] == '-' || value > maximum) {
        throw std::invalid_argument(option + " needs a number up to " + std::to_string(maximum) + ", not '" +
                                    text + "'");
    }
    return value;
}

}  // namespace

std::string simUsage() {
    std::string models;
    // Joins the names with ", ", giving "IC-7000, IC-746PRO, IC-756PROIII".
    for (const auto& name : modelNames()) models += (models.empty() ? "" : ", ") + name;
    return "Usage: veldrin-radio-sim --model MODEL [options]\n"
           "A simulated Icom transceiver on a pseudo-terminal. Prints the terminal's path as the first\n"
           "line, then runs until interrupted (Ctrl+C, SIGTERM) or told to quit on standard input.\n"
           "\n"
           "  --model MODEL          " +
           models +
           " (default IC-7000)\n"
           "  --address HEX          CI-V address (default 70, 66 or 6E by model)\n"
           "  --baud N               the radio's CI-V speed (default 4800): its bytes leave at N\n"
           "                         baud, and it understands only a controller whose line is\n"
           "                         set to N baud (other speeds are garbage to it); 0 = bytes\n"
           "                         at once, any line speed understood\n"
           "  --no-echo              no bus echo of the controller's frames\n"
           "  --one-wire             one wire for both directions, as the real bus: bytes the\n"
           "                         controller writes while the radio sends garble both frames\n"
           "  --transceive           report frequency and mode changes by themselves (00/01 frames)\n"
           "  --seed N               seed of the S-meter and of fault bytes (default 1)\n"
           "  --fault KIND           none, silent, garbage, cut (frames cut short) or refuse (all FA)\n"
           "  --log FILE             log the frames received (RX) and sent (TX) in hex\n"
           "  --memories FILE        load the memory channels from FILE (lines address;data in hex,\n"
           "                         as in memch.txt) instead of the sample channels\n"
           "  --empty-memories       start with every memory channel blank\n"
           "  --dump-memories FILE   write the memory channels to FILE at exit, in the same form\n"
           "                         (every filled channel, bank then channel)\n"
           "  --dump-as-read MAX     write that file as VELDRIN's memch.txt holds it after reading\n"
           "                         the radio with MAX channels per bank (1..99): channels 1..MAX\n"
           "                         of each bank, IC-756PROIII lines ending in FD\n"
           "  --help                 this text\n"
           "\n" +
           controlUsage();
}

SimOptions parseSimOptions(const std::vector<std::string>& args) {
    SimOptions options;
    // 4800 baud is set before the loop, so a --baud anywhere in the list replaces it.
    options.radio.baud = 4800;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Consumes the next argument by advancing i, so the loop does not see it as an option. At
        // the end of the list it throws instead of reading past it.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(arg + " needs a value");
            return args[++i];
        };
        // --help only sets a flag and parsing goes on, so a bad option after it still throws.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--model") {
            const std::string& name = value();
            auto model = modelFromName(name);
            if (!model) throw std::invalid_argument("unknown model '" + name + "'");
            options.radio.model = *model;
        } else if (arg == "--address") {
            std::string text = value();
            // A 0x or 0X prefix is dropped, so "0x70" and "70" both give address 70.
            if (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0) text.erase(0, 2);
            auto bytes = fromHex(text);
            // Exactly one byte from 01 to DF; 00 and E0..FF are refused.
            if (!bytes || bytes->size() != 1 || (*bytes)[0] == 0x00 || (*bytes)[0] >= 0xE0) {
                throw std::invalid_argument("--address needs one hex byte from 01 to DF, not '" + text + "'");
            }
            options.radio.address = (*bytes)[0];
        } else if (arg == "--baud") {
            // Up to 1,000,000 baud; 0 is accepted.
            options.radio.baud = static_cast<unsigned>(number(arg, value(), 1'000'000));
        } else if (arg == "--no-echo") {
            options.radio.echo = false;
        } else if (arg == "--one-wire") {
            options.radio.oneWire = true;
        } else if (arg == "--transceive") {
            options.radio.transceive = true;
        } else if (arg == "--seed") {
            // Takes the whole 32-bit range, 0 to 4294967295.
            options.radio.seed = static_cast<std::uint32_t>(number(arg, value(), 0xFFFFFFFFUL));
        } else if (arg == "--fault") {
            const std::string& name = value();
            auto fault = faultFromName(name);
            if (!fault) throw std::invalid_argument("unknown fault '" + name + "'");
            options.radio.fault = *fault;
        } else if (arg == "--log") {
            options.radio.logPath = value();
        } else if (arg == "--memories") {
            options.memoriesPath = value();
        } else if (arg == "--empty-memories") {
            // Only stops the sample channels; a --memories path is still kept.
            options.radio.sampleMemories = false;
        } else if (arg == "--dump-memories") {
            options.dumpMemoriesPath = value();
        } else if (arg == "--dump-as-read") {
            // The parser allows 0..99, and 0 is refused next, leaving 1..99.
            options.dumpAsReadMax = static_cast<int>(number(arg, value(), 99));
            if (options.dumpAsReadMax == 0) throw std::invalid_argument("--dump-as-read needs 1 to 99");
        } else {
            throw std::invalid_argument("unknown option '" + arg + "'");
        }
    }
    return options;
}

}  // namespace veldrin::sim
