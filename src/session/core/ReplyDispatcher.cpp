/*
 * Turns each frame from the radio into changes of the shared radio status. frameHeard keeps only
 * frames sent from the one-byte radio address in the link state to the controller address. It then
 * tries the reply codes row by row in Row order; the first code the frame's body begins with wins,
 * and the rest of the body goes to handle as hex text. handle decodes that text for its row,
 * writes the status through the hub's edit() and publishes the changed field, with the level or
 * function index where there is one. The S-meter and level helpers cap readings at 255.
 */
#include "session/core/ReplyDispatcher.h"

#include <algorithm>
#include <array>

#include "link/CivFrame.h"
#include "link/CommandCatalogue.h"
#include "link/FrequencyData.h"
#include "link/LinkState.h"
#include "link/NumericText.h"
#include "session/StatusHub.h"

namespace veldrin {

namespace {

// The replies understood, in the order they are tried on each frame. A reply matched by an
// earlier row has its prefix cut off, so later rows no longer see it.
enum Row {
    // Row values double as indexes into FixedCodes, so the enumerators and that array must stay in
    // the same order; SlideQuery must stay last, since it has no fixed code.
    Frequency,
    ModeReport,
    FrequencyReport,
    Mode,
    Smeter,
    AfLevel,
    RfGain,
    SquelchLevel,
    Brightness,
    RfPower,
    TransmitState,
    SquelchStatus,
    NoiseBlanker,
    NoiseReduction,
    AutoNotch,
    ManualNotch1,
    ManualNotch2,
    DialLock,
    Preamp,
    SlideQuery,
    RowCount
};

// The reply codes of the rows before the popup's, as the bodies of the radio's frames begin.
const std::array<Bytes, RowCount - 1>& FixedCodes() {
    // ModeReport and FrequencyReport match on one leading byte and are tried after the Frequency
    // row, so a body that begins with the frequency query's code is taken as Frequency first.
    static const std::array<Bytes, RowCount - 1> codes = {cmd::ReadFrequency.body(),
                                                          Bytes{0x01},
                                                          Bytes{0x00},
                                                          cmd::ReadMode.body(),
                                                          cmd::ReadSmeter.body(),
                                                          cmd::AfLevel.body(),
                                                          cmd::RfGain.body(),
                                                          cmd::SquelchLevel.body(),
                                                          cmd::Brightness.body(),
                                                          cmd::RfPower.body(),
                                                          cmd::ReadTransmitState.body(),
                                                          cmd::ReadSquelchStatus.body(),
                                                          cmd::NoiseBlanker.body(),
                                                          cmd::NoiseReduction.body(),
                                                          cmd::AutoNotch.body(),
                                                          cmd::ManualNotch1.body(),
                                                          cmd::ManualNotch2.body(),
                                                          cmd::DialLock.body(),
                                                          cmd::Preamp.body()};
    return codes;
}

// An empty code matches every body, which is how an unset popup query takes every frame the
// earlier rows left.
bool StartsWith(const Bytes& body, const Bytes& code) {
    return body.size() >= code.size() && std::equal(code.begin(), code.end(), body.begin());
}

// S-meter steps: a raw reading above SmeterStepBounds[n - 1] reaches step n.
constexpr std::array<int, 15> SmeterStepBounds = {10,  31,  45,  53,  74,  86,  96, 108,
                                                  127, 142, 168, 188, 205, 222, 241};

// The top of the radio's 0..255 scale; larger readings are cut down to it rather than rejected.
constexpr int MaxLevel = 255;

}  // namespace

// Counts the bounds the reading strictly exceeds. Raw 50 passes 10, 31 and 45 but not 53, giving
// step 3. Raw 241 gives 14, 242 or more gives 15, and 0..10 stay at 0.
int SmeterLevelFromRaw(int raw) {
    int level = 0;
    while (level < static_cast<int>(SmeterStepBounds.size()) &&
           raw > SmeterStepBounds[static_cast<std::size_t>(level)])
        ++level;
    return level;
}

// Only the top is cut: the numeric value is capped at 255, so "0300" gives 255.
int LevelFromData(const std::string& data) {
    return static_cast<int>(std::min<long long>(NumericValue(data), MaxLevel));
}

ReplyDispatcher::ReplyDispatcher(StatusHub& status, const LinkState& link) : hub_(status), link_(link) {}

void ReplyDispatcher::frameHeard(const CivFrame& frame) {
    // A radio address that is not exactly one byte of valid hex makes every frame be ignored.
    const auto radio = FromHex(link_.RadioAddress);
    if (!radio || radio->size() != 1 || frame.from != (*radio)[0] || frame.to != civ::ControllerAddress)
        return;
    // Rows are tried in enumeration order and the first match ends the loop, so each frame updates
    // at most one status field.
    for (int row = 0; row < RowCount; ++row) {
        // The popup's query is read each time: it changes while the popup is open. Before the
        // popup's first use its row takes any frame the rows before it did not.
        const Bytes& code = row == SlideQuery ? hub_.status().SlideQueryCommand.body()
                                              : FixedCodes()[static_cast<std::size_t>(row)];
        if (!StartsWith(frame.body, code)) continue;
        // Only the bytes after the matched code are passed on, as hex text.
        handle(row,
               ToHex(Bytes(frame.body.begin() + static_cast<std::ptrdiff_t>(code.size()), frame.body.end())));
        return;
    }
}

void ReplyDispatcher::handle(int row, const std::string& data) {
    RadioStatus& status = hub_.edit();
    if (row == Frequency || row == FrequencyReport) {
        // Empty, zero or garbled frequency data change nothing.
        if (const auto hz = FrequencyFromData(data)) {
            status.frequencyHz = *hz;
            hub_.publish({StatusField::Frequency});
        }
        return;
    }
    // The popup's reply is stored as raw hex text, even when empty; it is handled before the
    // empty-data check below.
    if (row == SlideQuery) {
        status.SlideReplyData = data;
        hub_.publish({StatusField::SlideReply});
        return;
    }
    // From here every row needs data: an empty reply changes nothing.
    if (data.empty()) return;
    const long long value = NumericValue(data);
    // Switch rows count as on only for the value 1; any other value, 2 included, reads as off.
    const bool on = value == 1;
    switch (row) {
        case ModeReport:
        case Mode:
            status.mode = ModeFromData(data);
            hub_.publish({StatusField::Mode});
            break;
        case Smeter:
            onSmeter(data);
            break;
        case AfLevel:
            onLevel(static_cast<int>(Level::AfGain), data);
            break;
        case RfGain:
            onLevel(static_cast<int>(Level::RfGain), data);
            break;
        case SquelchLevel:
            onLevel(static_cast<int>(Level::Squelch), data);
            break;
        case Brightness:
            onLevel(static_cast<int>(Level::Brightness), data);
            break;
        case RfPower:
            // RF power keeps its raw bytes as well as the level; data that is not valid hex is
            // stored as empty bytes.
            status.RfPowerData = FromHex(data).value_or(Bytes{});
            onLevel(static_cast<int>(Level::RfPower), data);
            break;
        case TransmitState:
            status.Transmitting = on;
            hub_.publish({StatusField::Transmit});
            break;
        case SquelchStatus:
            status.squelchOpen = on;
            hub_.publish({StatusField::SquelchOpen});
            break;
        case NoiseBlanker:
            onFunction(static_cast<int>(RadioFunction::NoiseBlanker), on);
            break;
        case NoiseReduction:
            onFunction(static_cast<int>(RadioFunction::NoiseReduction), on);
            break;
        case AutoNotch:
            onFunction(static_cast<int>(RadioFunction::AutoNotch), on);
            break;
        case ManualNotch1:
            onFunction(static_cast<int>(RadioFunction::ManualNotch1), on);
            break;
        case ManualNotch2:
            onFunction(static_cast<int>(RadioFunction::ManualNotch2), on);
            break;
        case DialLock:
            // The dial lock compares the text itself, so only exactly "01" locks; a two-byte reply
            // such as "0001" reads as unlocked, unlike the switch rows.
            status.DialLocked = data == "01";
            hub_.publish({StatusField::DialLock});
            break;
        case Preamp:
            // Stages other than off, first and second change nothing.
            if (value >= 0 && value <= 2) {
                status.preamp = static_cast<int>(value);
                hub_.publish({StatusField::Preamp});
            }
            break;
        default:
            break;
    }
}

void ReplyDispatcher::onLevel(int level, const std::string& data) {
    // Indexed by the Level value cast in handle; the publish carries that index along with the
    // field.
    hub_.edit().levels[static_cast<std::size_t>(level)] = LevelFromData(data);
    hub_.publish({StatusField::Level, level});
}

void ReplyDispatcher::onFunction(int function, bool on) {
    hub_.edit().functions[static_cast<std::size_t>(function)] = on;
    hub_.publish({StatusField::Function, function});
}

void ReplyDispatcher::onSmeter(const std::string& data) {
    RadioStatus& status = hub_.edit();
    // The raw reading is capped at 255 before its step is worked out, so the step never passes 15.
    status.SmeterRaw = static_cast<int>(std::min<long long>(NumericValue(data), MaxLevel));
    status.SmeterLevel = SmeterLevelFromRaw(status.SmeterRaw);
    hub_.publish({StatusField::Smeter});
}

}  // namespace veldrin
