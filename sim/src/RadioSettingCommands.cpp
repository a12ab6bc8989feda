// Levels (14), meters (15), functions (16), identity (19), extended commands (1A),
// transmit and tuner (1C), split (0F) and attenuator (11).
#include <algorithm>

#include "Bcd.h"
#include "Radio.h"

namespace veldrin::sim {

// Level sub-commands every model has. 12 and 1A depend on the model's flags, and levelCommand
// refuses any other sub-command.
bool Radio::levelExists(std::uint8_t sub) const {
    switch (sub) {
        case 0x01:
        case 0x02:
        case 0x03:
        case 0x06:
        case 0x07:
        case 0x08:
        case 0x0A:
        case 0x0C:
        case 0x0D:
        case 0x0E:
        case 0x15:
        case 0x16:
        case 0x17:
        case 0x19:
            return true;
        case 0x12:
            return info_.hasNbLevelCommand;
        case 0x1A:
            return info_.hasNotch2;
        default:
            return false;
    }
}

// Function sub-commands every model has. 50 and 51 depend on the dial lock and notch-2 flags.
bool Radio::functionExists(std::uint8_t sub) const {
    switch (sub) {
        case 0x02:
        case 0x12:
        case 0x22:
        case 0x40:
        case 0x41:
        case 0x42:
        case 0x43:
        case 0x44:
        case 0x45:
        case 0x46:
        case 0x47:
        case 0x48:
            return true;
        case 0x50:
            return info_.hasDialLock;
        case 0x51:
            return info_.hasNotch2;
        default:
            return false;
    }
}

// Highest value a 16 setting accepts. 02 follows the preamp stages, so 00..02 on the IC-756PROIII;
// unlisted functions are switches 00/01.
std::uint8_t Radio::functionMaximum(std::uint8_t sub) const {
    switch (sub) {
        case 0x02:
            return static_cast<std::uint8_t>(info_.preampStages);
        case 0x12:
            return 0x03;  // AGC fast, mid, slow
        case 0x47:
            return 0x02;  // break-in off, semi, full
        default:
            return 0x01;
    }
}

// "14 xx" reads a level as two BCD bytes, and "14 xx hh ll" sets it. Reading a level never set
// answers 0000, because map operator[] inserts a zero entry.
Radio::Reply Radio::levelCommand(const Bytes& body) {
    if (body.size() < 2 || !levelExists(body[1])) return ng();
    if (body.size() == 2) {
        Bytes out{0x14, body[1]};
        Bytes value = numberToBcd(state_.levels[body[1]], 2);
        out.insert(out.end(), value.begin(), value.end());
        return out;
    }
    if (body.size() != 4) return ng();
    auto value = numberFromBcd(&body[2], 2);
    // Two BCD bytes can reach 9999, but only 0000..0255 is stored.
    if (!value || *value > 255) return ng();
    state_.levels[body[1]] = *value;
    return ok();
}

Radio::Reply Radio::meterCommand(const Bytes& body) {
    if (body.size() != 2) return ng();
    if (body[1] == 0x01) {
        updateSquelch();  // follows a squelch knob turned since the last meter step at once
        // Squelch is one byte, 00 closed or 01 open; the S-meter is two BCD bytes.
        return Bytes{0x15, 0x01, static_cast<std::uint8_t>(state_.squelchOpen ? 0x01 : 0x00)};
    }
    if (body[1] == 0x02) {
        Bytes out{0x15, 0x02};
        Bytes value = numberToBcd(state_.smeter, 2);
        out.insert(out.end(), value.begin(), value.end());
        return out;
    }
    return ng();
}

Radio::Reply Radio::functionCommand(const Bytes& body) {
    if (body.size() < 2 || !functionExists(body[1])) return ng();
    // Reading a function never set answers 00, and operator[] inserts that entry.
    if (body.size() == 2) return Bytes{0x16, body[1], state_.functions[body[1]]};
    if (body.size() != 3) return ng();
    // AGC (12) has no off setting, so its range starts at 01.
    const std::uint8_t minimum = body[1] == 0x12 ? 0x01 : 0x00;
    if (body[2] < minimum || body[2] > functionMaximum(body[1])) return ng();
    state_.functions[body[1]] = body[2];
    return ok();
}

Radio::Reply Radio::idCommand(const Bytes& body) {
    if (body.size() == 2 && body[1] == 0x00) return Bytes{0x19, 0x00, address_};
    return ng();
}

// Dispatches on the second byte; each handler gets the whole body, 1A xx included.
Radio::Reply Radio::extendedCommand(const Bytes& body) {
    if (body.size() < 2) return ng();
    switch (body[1]) {
        case 0x00:
            return memoryContents(body);
        case 0x03:
            return filterWidth(body);
        case 0x05:
            return setModeItem(body);
        case 0x06:
            return dataModeCommand(body);
        default:
            return ng();
    }
}

// Width indexes are kept per mode class and filter number of what is on the air: class 0 for modes
// 00/01, class 1 for 03/04/07/08, class 2 for 02. With mode 02 and filter 2 the key is (2,2), and
// values 0..49 are accepted.
Radio::Reply Radio::filterWidth(const Bytes& body) {
    const std::uint8_t mode = state_.onAir().mode;
    int cls;
    unsigned maximum;
    if (mode == 0x00 || mode == 0x01) {
        cls = 0, maximum = 40;
    } else if (mode == 0x03 || mode == 0x04 || mode == 0x07 || mode == 0x08) {
        cls = 1, maximum = 40;
    } else if (mode == 0x02) {
        cls = 2, maximum = 49;
    } else {
        return ng();  // FM filters have fixed widths
    }
    const std::pair<int, int> key{cls, state_.onAir().filter};
    if (body.size() == 2) {
        Bytes out{0x1A, 0x03};
        Bytes value = numberToBcd(state_.filterWidths[key], 1);
        out.insert(out.end(), value.begin(), value.end());
        return out;
    }
    if (body.size() != 3) return ng();
    auto value = numberFromBcd(&body[2], 1);
    // The width is one BCD byte, so at most 99 before the class maximum applies.
    if (!value || *value > maximum) return ng();
    state_.filterWidths[key] = *value;
    return ok();
}

// "1A 05", an item number of setModeItemBytes BCD bytes (2 on the IC-7000), then an optional
// value. Only items already in setModeItems exist, and a new value must keep the stored value's
// byte length.
Radio::Reply Radio::setModeItem(const Bytes& body) {
    const std::size_t itemBytes = info_.setModeItemBytes;
    if (body.size() < 2 + itemBytes) return ng();
    auto item = numberFromBcd(&body[2], itemBytes);
    if (!item) return ng();
    auto it = state_.setModeItems.find(*item);
    if (it == state_.setModeItems.end()) return ng();
    const std::size_t valueAt = 2 + itemBytes;
    if (body.size() == valueAt) {
        // The read reply echoes command and item, then the stored value bytes.
        Bytes out(body.begin(), body.end());
        out.insert(out.end(), it->second.begin(), it->second.end());
        return out;
    }
    Bytes value(body.begin() + valueAt, body.end());
    if (value.size() != it->second.size()) return ng();
    auto number = numberFromBcd(value.data(), value.size());
    // A two-byte value 02 55 (255) is accepted; 02 56 is refused.
    const unsigned maximum = value.size() == 1 ? 1 : 255;  // switches, or levels 0000..0255
    if (!number || *number > maximum) return ng();
    it->second = value;
    return ok();
}

Radio::Reply Radio::dataModeCommand(const Bytes& body) {
    if (!info_.hasDataMode) return ng();
    if (body.size() == 2) return Bytes{0x1A, 0x06, state_.dataMode};
    // 1A 06 on/off, optionally followed by the data filter (00 keeps the current one)
    if (body.size() > 4 || body[2] > 0x01) return ng();
    if (body.size() == 4 && body[3] > 0x03) return ng();
    state_.dataMode = body[2];
    // A filter byte 01..03 replaces the on-air filter; 00 leaves it as it is.
    if (body.size() == 4 && body[3] != 0x00) state_.onAir().filter = body[3];
    return ok();
}

// "1C 00" reads or keys the transmitter; "1C 01" reads or sets the tuner.
Radio::Reply Radio::transmitCommand(const Bytes& body) {
    if (body.size() < 2 || (body[1] != 0x00 && body[1] != 0x01)) return ng();
    if (body[1] == 0x00) {
        if (body.size() == 2)
            return Bytes{0x1C, 0x00, static_cast<std::uint8_t>(state_.transmitting ? 1 : 0)};
        if (body.size() != 3 || body[2] > 0x01) return ng();
        state_.transmitting = body[2] == 0x01;
        // Keying the transmitter stops any scan.
        if (state_.transmitting) state_.scan = 0x00;
        return ok();
    }
    // 1C 01: antenna tuner off, on, or start a tuning cycle (which leaves it on)
    if (body.size() == 2) return Bytes{0x1C, 0x01, state_.tuner};
    if (body.size() != 3 || body[2] > 0x02) return ng();
    // 01 and 02 both store 01, so a read after a tuning cycle answers 01.
    state_.tuner = body[2] == 0x00 ? 0x00 : 0x01;
    return ok();
}

Radio::Reply Radio::splitCommand(const Bytes& body) {
    // Split reads and sets as a single byte, 00 or 01.
    if (body.size() == 1) return Bytes{0x0F, static_cast<std::uint8_t>(state_.split ? 0x01 : 0x00)};
    if (body.size() != 2 || body[1] > 0x01) return ng();
    state_.split = body[1] == 0x01;
    return ok();
}

Radio::Reply Radio::attenuatorCommand(const Bytes& body) {
    // The stored dB value goes back as one BCD byte: 12 dB answers 0x12.
    if (body.size() == 1) return Bytes{0x11, numberToBcd(state_.attenuator, 1)[0]};
    if (body.size() != 2) return ng();
    auto db = numberFromBcd(&body[1], 1);
    const auto& steps = info_.attenuatorSteps;
    // Only the model's listed steps are accepted. 20 dB works on the IC-746PRO but is refused on
    // the IC-756PROIII, whose steps are 0, 6, 12 and 18.
    if (!db || std::find(steps.begin(), steps.end(), *db) == steps.end()) return ng();
    state_.attenuator = *db;
    return ok();
}

}  // namespace veldrin::sim
