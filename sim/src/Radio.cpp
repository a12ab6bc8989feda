/*
 * Answers CI-V commands for one radio: handleFrame() keeps frames meant for this address and hands
 * the body to execute(), which picks a handler by the command byte and returns an FB or FA reply,
 * a data reply, or nothing. Tuning changes from commands and the front panel go through
 * setFrequency() and setMode(), which check bands, modes and filters. advance() runs 100 ms ticks
 * that refresh the S-meter and squelch and step a running scan. takeReports() compares the on-air
 * tuning with the last reported one to build transceive frames.
 */
#include "Radio.h"

#include <algorithm>

#include "Bcd.h"

namespace veldrin::sim {

namespace {
// Tick of advance(); a running scan steps once every three ticks, so every 300 ms.
constexpr std::chrono::milliseconds kStep{100};
}

Radio::Radio(Model model, std::uint8_t address, std::uint32_t seed)
    : info_(modelInfo(model)), address_(address), memories_(model), smeter_(seed) {
    state_.vfo[0] = {info_.startFrequency, 0x01, 0x01};
    // B starts 5 kHz above A, so A=B and the exchange visibly change the tuning.
    state_.vfo[1] = {info_.startFrequency + 5'000, 0x01, 0x02};
    memories_.loadSamples();
    state_.memoryTuning = state_.vfo[0];

    // Levels the model has start mid-scale, 128 of 0..255; the four set below get an entry whether
    // or not the model has them.
    for (std::uint8_t sub : {0x01, 0x06, 0x07, 0x08, 0x0C, 0x0D, 0x0E, 0x12, 0x15, 0x16, 0x17, 0x1A}) {
        if (levelExists(sub)) state_.levels[sub] = 128;
    }
    state_.levels[0x02] = 255;  // RF gain fully open
    state_.levels[0x03] = 0;    // squelch open
    state_.levels[0x0A] = 255;  // full power
    state_.levels[0x19] = 200;  // display brightness
    // Only functions the model has get an entry; 0x12 below is set on every model.
    for (std::uint8_t sub : {0x02, 0x22, 0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x50, 0x51}) {
        if (functionExists(sub)) state_.functions[sub] = 0x00;
    }
    state_.functions[0x12] = 0x02;  // AGC mid

    // Transceive is one byte; transceive() takes 0x01 as on and anything else as off.
    state_.setModeItems[info_.transceiveItem] = {0x00};  // transceive off until asked for
    if (model == Model::IC7000) state_.setModeItems[113] = numberToBcd(128, 2);   // NB width
    if (model == Model::IC746PRO) state_.setModeItems[72] = numberToBcd(128, 2);  // NB level

    // IF filter widths as 1A 03 indexes: SSB 3.0/2.4/1.8 kHz, CW and RTTY 1.2 kHz/500/250 Hz,
    // AM 9/6/3 kHz.
    const unsigned widths[3][3] = {{34, 28, 22}, {16, 9, 4}, {44, 29, 14}};
    // Keyed by (class, filter 1..3): {0, 2} gets 28, the SSB 2.4 kHz index.
    for (int cls = 0; cls < 3; ++cls) {
        for (int f = 1; f <= 3; ++f) state_.filterWidths[{cls, f}] = widths[cls][f - 1];
    }
    // reported_ takes the tuning as it stands, so the first takeReports() reports only later
    // changes.
    updateMeters();
    reported_ = state_.onAir();
}

std::vector<Bytes> Radio::handleFrame(const CivFrame& frame) {
    // Frames for another address are ignored, and so are frames claiming this radio as sender.
    if (frame.to != address_ || frame.from == address_) return {};
    auto reply = execute(frame.body);
    if (!reply) return {};
    // The reply goes back to the sender, with this radio's address as source.
    return {encodeFrame(frame.from, address_, *reply)};
}

std::optional<Bytes> Radio::execute(const Bytes& body) {
    // An empty body gets NG rather than silence.
    if (body.empty()) return ng();
    Reply reply;
    switch (body[0]) {
        case 0x00:  // frequency sent as a transceive report: taken over, never answered
            // Only exactly five BCD bytes forming a frequency inside the bands change the tuning;
            // anything else is dropped without a word.
            if (body.size() == 6) {
                auto hz = frequencyFromBcd(&body[1], 5);
                if (hz && frequencyInBands(info_, *hz)) state_.onAir().frequency = *hz;
            }
            reply = std::nullopt;
            break;
        case 0x01:  // mode sent as a transceive report: the same
            // A filter byte outside 1..3 is ignored while the mode is still taken.
            if ((body.size() == 2 || body.size() == 3) && modeAllowed(body[1])) {
                state_.onAir().mode = body[1];
                if (body.size() == 3 && body[2] >= 1 && body[2] <= 3) state_.onAir().filter = body[2];
            }
            reply = std::nullopt;
            break;
        case 0x02:
            if (body.size() != 1) return ng();
            {
                Bytes out{0x02};
                // The edges span the whole coverage: the low end of the first band, a 2D
                // separator, the high end of the last band.
                Bytes low = frequencyToBcd(info_.bands.front().first);
                Bytes high = frequencyToBcd(info_.bands.back().second);
                out.insert(out.end(), low.begin(), low.end());
                out.push_back(0x2D);
                out.insert(out.end(), high.begin(), high.end());
                reply = out;
            }
            break;
        case 0x03:
        case 0x05:
            reply = frequencyCommand(body);
            break;
        case 0x04:
        case 0x06:
            reply = modeCommand(body);
            break;
        case 0x07:
            reply = vfoCommand(body);
            break;
        case 0x08:
            reply = memoryCommand(body);
            break;
        case 0x09:
            // Commands 09, 0A and 0B take no data; any extra byte gets NG.
            reply = body.size() == 1 ? memoryWrite(body) : ng();
            break;
        case 0x0A:
            reply = body.size() == 1 ? memoryToVfo() : ng();
            break;
        case 0x0B:
            reply = body.size() == 1 ? memoryClear() : ng();
            break;
        case 0x0E:
            reply = scanCommand(body);
            break;
        case 0x0F:
            reply = splitCommand(body);
            break;
        case 0x11:
            reply = attenuatorCommand(body);
            break;
        case 0x14:
            reply = levelCommand(body);
            break;
        case 0x15:
            reply = meterCommand(body);
            break;
        case 0x16:
            reply = functionCommand(body);
            break;
        case 0x19:
            reply = idCommand(body);
            break;
        case 0x1A:
            reply = extendedCommand(body);
            break;
        case 0x1C:
            reply = transmitCommand(body);
            break;
        default:
            reply = ng();
            break;
    }
    return reply;
}

Radio::Reply Radio::frequencyCommand(const Bytes& body) {
    // 03 reads the frequency; 05 needs exactly five BCD bytes, and an invalid or out-of-band value
    // gets NG with nothing changed.
    if (body[0] == 0x03) {
        if (body.size() != 1) return ng();
        Bytes out{0x03};
        Bytes bcd = frequencyToBcd(state_.onAir().frequency);
        out.insert(out.end(), bcd.begin(), bcd.end());
        return out;
    }
    if (body.size() != 6) return ng();
    auto hz = frequencyFromBcd(&body[1], 5);
    if (!hz || !setFrequency(*hz)) return ng();
    return ok();
}

Radio::Reply Radio::modeCommand(const Bytes& body) {
    if (body[0] == 0x04) {
        if (body.size() != 1) return ng();
        return Bytes{0x04, state_.onAir().mode, state_.onAir().filter};
    }
    if (body.size() != 2 && body.size() != 3) return ng();
    // Without a filter byte the current filter stays, so "06 03" changes only the mode.
    const std::uint8_t filter = body.size() == 3 ? body[2] : state_.onAir().filter;
    if (!setMode(body[1], filter)) return ng();
    return ok();
}

bool Radio::modeAllowed(std::uint8_t mode) const {
    // Modes 0x00..0x08 pass, except 0x06 on a model without WFM.
    if (mode > 0x08) return false;
    return mode != 0x06 || info_.hasWfm;
}

bool Radio::setFrequency(std::uint64_t hz) {
    if (!frequencyInBands(info_, hz)) return false;
    state_.onAir().frequency = hz;
    return true;
}

bool Radio::setMode(std::uint8_t mode, std::uint8_t filter) {
    if (!modeAllowed(mode) || filter < 0x01 || filter > 0x03) return false;
    state_.onAir().mode = mode;
    state_.onAir().filter = filter;
    return true;
}

Radio::Reply Radio::vfoCommand(const Bytes& body) {
    // A bare 07 leaves memory mode and stops any scan.
    if (body.size() == 1) {  // VFO mode
        state_.memoryMode = false;
        state_.scan = 0x00;
        return ok();
    }
    if (body.size() != 2) return ng();
    Tuning* vfo = state_.vfo;
    switch (body[1]) {
        case 0x00:
        case 0x01:
            if (!info_.hasVfoAB) return ng();
            state_.activeVfo = body[1] == 0x00 ? Vfo::A : Vfo::B;
            state_.memoryMode = false;
            state_.scan = 0x00;
            return ok();
        case 0xA0:  // A=B: the shown VFO copied into the other
            if (!info_.hasVfoAB) return ng();
            // With B shown, index 1 is copied into index 0.
            vfo[1 - static_cast<int>(state_.activeVfo)] = vfo[static_cast<int>(state_.activeVfo)];
            return ok();
        case 0xB0:  // exchange A and B (MAIN and SUB)
            // The exchange is allowed on every model, with no capability check.
            std::swap(vfo[0], vfo[1]);
            return ok();
        case 0xB1:  // MAIN=SUB
            if (!info_.hasMainSub) return ng();
            vfo[1] = vfo[0];
            return ok();
        case 0xD0:
        case 0xD1:
            if (!info_.hasMainSub) return ng();
            // MAIN and SUB are chosen through the same activeVfo as A and B.
            state_.activeVfo = body[1] == 0xD0 ? Vfo::A : Vfo::B;
            return ok();
        default:
            return ng();
    }
}

void Radio::advance(std::chrono::milliseconds elapsed) {
    clock_ += elapsed;
    // Runs every tick that is due: from 0, advancing 250 ms runs the ticks at 0, 100 and 200 ms
    // and leaves nextStep_ at 300.
    while (nextStep_ <= clock_) {
        nextStep_ += kStep;
        updateMeters();
        if (state_.scan != 0x00 && ++scanDwell_ >= 3) {
            scanDwell_ = 0;
            scanStep();
        }
    }
}

void Radio::updateMeters() {
    const int preamp = state_.functions.count(0x02) ? state_.functions[0x02] : 0;
    const int rfGain = static_cast<int>(state_.levels[0x02]);
    // Preamp adds 10 per step, closing RF gain takes up to 60, each attenuator unit takes 3: with
    // preamp 0, gain 128 and no attenuator, 127 * 60 / 255 = 29, so offset -29.
    const int offset = preamp * 10 - (255 - rfGain) * 60 / 255 - static_cast<int>(state_.attenuator) * 3;
    smeter_.step(state_.onAir().frequency, offset);
    // The meter reads 0 while transmitting; otherwise a held value wins over the modelled reading.
    state_.smeter = state_.transmitting ? 0 : smeterHeld_.value_or(smeter_.reading());
    updateSquelch();
}

void Radio::holdSmeter(std::optional<unsigned> raw) {
    // Values above 255 are clamped; passing nothing removes the hold and the modelled reading
    // shows again.
    if (raw) raw = std::min(*raw, 255u);
    smeterHeld_ = raw;
    if (!state_.transmitting) state_.smeter = smeterHeld_.value_or(smeter_.reading());
    updateSquelch();
}

void Radio::updateSquelch() {
    // Squelch at 0 is open on noise; otherwise a signal must rise above the threshold.
    const unsigned squelch = state_.levels[0x03];
    // The threshold scales 0..255 to 0..241: squelch 128 needs a meter above 128 * 241 / 255 =
    // 120.
    state_.squelchOpen = !state_.transmitting && (squelch == 0 || state_.smeter > squelch * 241 / 255);
}

std::vector<Bytes> Radio::takeReports() {
    // reported_ is updated even while transceive is off, so changes made then are never reported
    // later.
    const Tuning now = state_.onAir();
    if (transceive()) {
        if (now.frequency != reported_.frequency) {
            Bytes body{0x00};
            Bytes bcd = frequencyToBcd(now.frequency);
            body.insert(body.end(), bcd.begin(), bcd.end());
            // Reports go to address 00, to every listener.
            reports_.push_back(encodeFrame(0x00, address_, body));
        }
        if (now.mode != reported_.mode || now.filter != reported_.filter) {
            reports_.push_back(encodeFrame(0x00, address_, {0x01, now.mode, now.filter}));
        }
    }
    reported_ = now;
    // The queue is emptied as it is handed out.
    return std::exchange(reports_, {});
}

bool Radio::transceive() const {
    auto it = state_.setModeItems.find(info_.transceiveItem);
    // A missing or empty item counts as off.
    return it != state_.setModeItems.end() && !it->second.empty() && it->second[0] == 0x01;
}

void Radio::setTransceive(bool on) {
    state_.setModeItems[info_.transceiveItem] = {static_cast<std::uint8_t>(on ? 0x01 : 0x00)};
}

}  // namespace veldrin::sim
