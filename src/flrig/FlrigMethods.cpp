/*
 * Answers flrig's XML-RPC methods from the program's radio service. A static table, sorted by
 * name, ties each method name to a member handler together with the VFO it concerns and the form
 * of its acknowledgement. call wraps a request into a Call, and run refuses some names, looks up
 * the rest and dispatches. Questions go through ask and whenFresh, which refresh a stale status
 * field before reading it. Settings go through act, which sends a radio command and replies when
 * it is done. Replies come back through the Call's callback, often after the handler has returned;
 * system.multicall chains its entries through shared state, one at a time.
 */
#include "flrig/FlrigMethods.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "flrig/FlrigModes.h"
#include "link/CommandCatalogue.h"
#include "link/FilterWidths.h"
#include "link/FrequencyData.h"
#include "settings/Options.h"

namespace veldrin {

namespace {

// Level values double as the index of the status field, so freshness and staleness are tracked per
// level.
constexpr int RfPowerIndex = static_cast<int>(Level::RfPower);
constexpr int AfGainIndex = static_cast<int>(Level::AfGain);
constexpr int RfGainIndex = static_cast<int>(Level::RfGain);

XmlRpcValue Text(const std::string& text) { return XmlRpcValue::fromString(text); }

XmlRpcValue AckValue(int ack) {
    // act passes the table's ack kind as an integer. 1 answers with the int 1, 2 with boolean
    // true, and any other value with an empty string.
    switch (ack) {
        case 1:
            return XmlRpcValue::fromInt(1);
        case 2:
            return XmlRpcValue::fromBool(true);
        default:
            return Text("");
    }
}

// A frequency in Hz as clients send it: a double (Hamlib, fldigi) or an int (Python), within the
// range of the radios' frequency data before it becomes a whole number.
std::optional<std::uint64_t> FrequencyOf(const XmlRpcValue& value) {
    // Clients send either a double or an int. Example: 14074000.4 rounds to 14074000. NaN,
    // infinity, anything below 1 and anything above MaxFrequencyHz are rejected before rounding.
    double hz = 0;
    if (value.type() == XmlRpcType::Double)
        hz = value.asDouble();
    else if (value.type() == XmlRpcType::Int)
        hz = value.asInt();
    else
        return std::nullopt;
    if (!std::isfinite(hz) || hz < 1 || hz > static_cast<double>(MaxFrequencyHz)) return std::nullopt;
    return static_cast<std::uint64_t>(std::llround(hz));
}

// A whole number from `lowest` to `highest` as clients send it: an int (<i4> or <int>), or for a
// switch a boolean.
std::optional<int> WholeOf(const XmlRpcValue& value, int lowest, int highest, bool switchToo = false) {
    // Bounds are inclusive. A boolean is accepted only when switchToo is set, as for PTT and
    // split, where true becomes 1 and false 0.
    int number = 0;
    if (value.type() == XmlRpcType::Int)
        number = value.asInt();
    else if (switchToo && value.type() == XmlRpcType::Boolean)
        number = value.asBool() ? 1 : 0;
    else
        return std::nullopt;
    if (number < lowest || number > highest) return std::nullopt;
    return number;
}

// Methods refused by name, with why: nothing raw reaches the radio from the network, nobody shuts
// the program down from there, and no other program keys CW or FSK through it.
std::optional<std::string> RefusalOf(const std::string& method) {
    if (method == "rig.cat_string" || method == "rig.cat_priority")
        return "refused: VELDRIN sends no raw CAT commands from the network";
    if (method == "rig.shutdown") return "refused: VELDRIN is not shut down from the network";
    // rfind(prefix, 0) == 0 is a starts-with test, so "rig.cwio_send" and every other cwio_ or
    // fskio_ name is refused.
    if (method.rfind("rig.cwio_", 0) == 0 || method.rfind("rig.fskio_", 0) == 0)
        return "refused: VELDRIN does not key CW or FSK for other programs";
    return std::nullopt;
}

// Done maps to "done" only when failWith is handed it; refusedNow and whenFresh never pass Done.
std::string ResultText(ServiceResult result) {
    switch (result) {
        case ServiceResult::Busy:
            return "busy: VELDRIN is writing the radio's memory channels; try again when it is done";
        case ServiceResult::LinkDown:
            return "no radio: VELDRIN's link to the radio is down";
        case ServiceResult::Refused:
            return "the radio refused it";
        case ServiceResult::NoAnswer:
            return "the radio did not answer";
        case ServiceResult::Done:
            break;
    }
    return "done";
}

}  // namespace

// The count of `results` doubles as the index of the next entry to run, so the state needs no
// separate counter.
struct FlrigMethods::Multicall {
    Call call;                         // the system.multicall itself, answered at the end
    std::vector<XmlRpcValue> entries;  // {methodName, params} each
    XmlRpcValue::Array results;        // [value] or a fault struct each
};

const std::vector<FlrigMethods::Method>& FlrigMethods::Table() {
    using F = FlrigMethods;
    // Sorted by name, as system.listMethods tells them.
    static const std::vector<Method> table = [] {
        std::vector<Method> t = {
            {"main.get_version", "s:n", "the program's name and version", &F::getVersion},
            {"main.set_frequency", "d:d", "tune the VFO in use, Hz", &F::setFrequency},
            {"rig.get_AB", "s:n", "the VFO in use, A or B", &F::getAB},
            {"rig.get_bw", "A:n", "the filter's width in Hz, and an empty upper edge", &F::getWidth},
            {"rig.get_bwA", "A:n", "the width of VFO A while it is in use", &F::getWidth, Vfo::A},
            {"rig.get_bwB", "A:n", "the width of VFO B while it is in use", &F::getWidth, Vfo::B},
            {"rig.get_bws", "A:n", "the widths of the mode's filters, narrowest first, after a title",
             &F::getBws},
            {"rig.get_info", "s:n", "radio, transmit, frequency, mode and width as lines of text",
             &F::getInfo},
            {"rig.get_maxpwr", "i:n", "the highest RF power, watts", &F::getMaxPower},
            {"rig.get_mode", "s:n", "the mode", &F::getMode},
            {"rig.get_modeA", "s:n", "the mode of VFO A while it is in use", &F::getMode, Vfo::A},
            {"rig.get_modeB", "s:n", "the mode of VFO B while it is in use", &F::getMode, Vfo::B},
            {"rig.get_modes", "A:n", "the modes of the radio", &F::getModes},
            {"rig.get_power", "i:n", "the RF power setting, watts", &F::getPower},
            {"rig.get_ptt", "i:n", "1 while the radio transmits", &F::getPtt},
            {"rig.get_rfgain", "i:n", "the RF gain, 0 to 100", &F::getRfGain},
            {"rig.get_sideband", "s:n", "the side of the mode's signal, U or L", &F::getSideband},
            {"rig.get_smeter", "s:n", "the S-meter, 0 to 100", &F::getSmeter},
            {"rig.get_split", "i:n", "1 while split is on", &F::getSplit},
            {"rig.get_vfo", "s:n", "the frequency of the VFO in use, Hz", &F::getFrequency},
            {"rig.get_vfoA", "s:n", "the frequency of VFO A while it is in use, Hz", &F::getFrequency,
             Vfo::A},
            {"rig.get_vfoB", "s:n", "the frequency of VFO B while it is in use, Hz", &F::getFrequency,
             Vfo::B},
            {"rig.get_volume", "i:n", "the AF gain, 0 to 100", &F::getVolume},
            {"rig.get_xcvr", "s:n", "the radio's model", &F::getXcvr},
            {"rig.list_methods", "A:n", "every method with its signature and help", &F::methodTable},
            {"rig.set_AB", "n:s", "use VFO A or B", &F::setAB},
            {"rig.set_bandwidth", "i:i", "the filter nearest to a width in Hz", &F::setBandwidth},
            {"rig.set_bw", "i:i", "the filter at an index of rig.get_bws' widths", &F::setWidthIndex},
            {"rig.set_frequency", "d:d", "tune the VFO in use, Hz", &F::setFrequency, Vfo::InUse, Ack::One},
            {"rig.set_mode", "i:s", "a mode of rig.get_modes", &F::setMode, Vfo::InUse, Ack::One},
            {"rig.set_modeA", "i:s", "the mode of VFO A while it is in use", &F::setMode, Vfo::A, Ack::One},
            {"rig.set_modeB", "i:s", "the mode of VFO B while it is in use", &F::setMode, Vfo::B, Ack::One},
            {"rig.set_power", "n:i", "the RF power setting, watts", &F::setPower},
            {"rig.set_ptt", "n:i", "transmit 1, receive 0", &F::setPtt},
            {"rig.set_rfgain", "n:i", "the RF gain, 0 to 100", &F::setRfGain},
            {"rig.set_split", "n:i", "split on 1, off 0", &F::setSplit},
            {"rig.set_verify_frequency", "d:d", "tune the VFO in use, Hz, once the radio took it",
             &F::setFrequency, Vfo::InUse, Ack::One},
            {"rig.set_verify_mode", "b:s", "a mode of rig.get_modes, once the radio took it", &F::setMode,
             Vfo::InUse, Ack::True},
            {"rig.set_vfo", "d:d", "tune the VFO in use, Hz", &F::setFrequency},
            {"rig.set_vfoA", "d:d", "tune VFO A while it is in use, Hz", &F::setFrequency, Vfo::A},
            {"rig.set_vfoB", "d:d", "tune VFO B while it is in use, Hz", &F::setFrequency, Vfo::B},
            {"rig.set_volume", "n:i", "the AF gain, 0 to 100", &F::setVolume},
            {"system.listMethods", "A:n", "the names of the methods", &F::listMethods},
            {"system.methodHelp", "s:s", "what a method does", &F::methodHelp},
            {"system.multicall", "A:A", "several calls in one: [{methodName, params}, ...]", &F::multicall},
        };
        std::sort(t.begin(), t.end(),
                  [](const Method& a, const Method& b) { return std::string(a.name) < b.name; });
        return t;
    }();
    return table;
}

const FlrigMethods::Method* FlrigMethods::Find(const std::string& name) {
    // A linear scan. The pointer it returns is into the static table and stays valid for the rest
    // of the program.
    for (const Method& method : Table())
        if (name == method.name) return &method;
    return nullptr;
}

FlrigMethods::FlrigMethods(Parts parts) : p_(std::move(parts)) {}

std::vector<std::string> FlrigMethods::names() const {
    std::vector<std::string> names;
    for (const Method& method : Table()) names.emplace_back(method.name);
    return names;
}

void FlrigMethods::call(TcpClientId client, const XmlRpcCall& call, ReplyTo reply) {
    // Top-level calls are marked not nested, which is what allows system.multicall here and
    // nowhere inside one.
    run(Call{client, call.method, call.params, std::move(reply), false});
}

void FlrigMethods::run(const Call& call) {
    // Refusal comes before lookup, so the refused names fail with their reason and never reach the
    // table. One handler serves several names through the Method entry it receives, such as its
    // vfo and ack.
    if (const auto refusal = RefusalOf(call.method)) return fail(call, *refusal);
    const Method* method = Find(call.method);
    // flrig's own words for a method it does not have; Hamlib takes that fault for "not there".
    if (!method) return fail(call, "unknown method name");
    (this->*method->handler)(call, *method);
}

void FlrigMethods::fail(const Call& call, const std::string& why) const {
    // Every fault names its method, e.g. "rig.set_ptt: type error: one int, 1 transmit or 0
    // receive".
    call.reply(FlrigReply::failure(call.method + ": " + why));
}

void FlrigMethods::failWith(const Call& call, ServiceResult result) const { fail(call, ResultText(result)); }

RadioModelBit FlrigMethods::model() const { return ModelFromName(p_.options.RadioModel); }

bool FlrigMethods::vfoBInUse() const {
    const auto vfo = p_.radio.status().vfoMem;
    // A VFO the radio has not reported counts as A. Sub counts as B, to match setAB on main/sub
    // radios.
    return vfo && (*vfo == VfoMemMode::VfoB || *vfo == VfoMemMode::Sub);
}

bool FlrigMethods::otherVfo(const Call& call, const Method& method) const {
    // A per-VFO method runs only while its VFO is the one in use. rig.get_vfoB while A is in use
    // fails; rig.get_vfoA while A is in use, and any InUse method, passes. A true result means the
    // fault is already sent, so the caller just returns.
    if (method.vfo == Vfo::InUse || (method.vfo == Vfo::B) == vfoBInUse()) return false;
    fail(call, std::string("VFO ") + (method.vfo == Vfo::A ? "A" : "B") +
                   " is not in use; the radio tells only the frequency and mode of the VFO in use");
    return true;
}

bool FlrigMethods::refusedNow(const Call& call) const {
    const ServiceResult refusal = p_.radio.linkRefusal();
    if (refusal == ServiceResult::Done) return false;
    failWith(call, refusal);
    return true;
}

void FlrigMethods::whenFresh(const Call& call, StatusField field, int index, std::function<void()> then) {
    // The order matters. A down link fails at once even when the value is fresh. A fresh value is
    // served even while the link is Busy. A stale value under any other refusal fails. Otherwise
    // the field is refreshed and `then` runs only once the refresh succeeds, possibly long after
    // this returns, which is why `call` is captured by value.
    const ServiceResult refusal = p_.radio.linkRefusal();
    if (refusal == ServiceResult::LinkDown) return failWith(call, refusal);
    // During a memory transfer a fresh value is still told.
    if (p_.radio.fresh(field, index)) return then();
    if (refusal != ServiceResult::Done) return failWith(call, refusal);
    p_.radio.refresh(field, index, [this, call, then = std::move(then)](ServiceResult result) {
        if (result != ServiceResult::Done) return failWith(call, result);
        then();
    });
}

void FlrigMethods::ask(const Call& call, StatusField field, int index, std::function<FlrigReply()> answer) {
    // `answer` runs only after freshness is settled, so it reads the refreshed status. A fault it
    // returns goes through fail to get the method prefix.
    whenFresh(call, field, index, [this, call, answer = std::move(answer)] {
        FlrigReply reply = answer();
        if (reply.fault) return fail(call, *reply.fault);
        call.reply(std::move(reply));
    });
}

void FlrigMethods::act(const Call& call, const Method& method, RadioAction work,
                       std::optional<StatusField> stale) {
    if (refusedNow(call)) return;
    // The ack kind is copied from the method, so the same handler answers differently per name:
    // rig.set_verify_mode replies true, rig.set_vfo with its default. On failure the display the
    // program updated at once is marked stale and asked again next time.
    p_.radio.command(std::move(work), [this, call, ack = method.ack, stale](ServiceResult result) {
        if (result != ServiceResult::Done) {
            // What the program showed at once is put right by asking the radio next time.
            if (stale) p_.radio.markStale(*stale);
            return failWith(call, result);
        }
        call.reply(FlrigReply::of(AckValue(static_cast<int>(ack))));
    });
}

// --- the status in flrig's forms ---

FlrigReply FlrigMethods::frequencyReply() const {
    // Hz are sent as text, e.g. 14074000 becomes "14074000".
    const auto hz = p_.radio.status().frequencyHz;
    if (!hz) return FlrigReply::failure("the radio has not told its frequency");
    return FlrigReply::of(Text(std::to_string(*hz)));
}

FlrigReply FlrigMethods::modeReply() const {
    const auto mode = p_.radio.status().mode;
    const auto name = mode ? FlrigModeName(mode->mode) : std::nullopt;
    if (!name) return FlrigReply::failure("the radio has not told its mode");
    return FlrigReply::of(Text(*name));
}

FlrigReply FlrigMethods::widthReply() const {
    const auto mode = p_.radio.status().mode;
    // widthReply fails only when the mode is missing.
    if (!mode) return FlrigReply::failure("the radio has not told its mode");
    // The width, and the upper edge of radios that have two: empty here, as flrig sends it.
    return FlrigReply::of(
        XmlRpcValue::fromStrings({std::to_string(FilterPassband(mode->mode, mode->filter)), ""}));
}

// --- questions ---

void FlrigMethods::getVersion(const Call& call, const Method&) {
    call.reply(FlrigReply::of(Text(p_.version)));
}

void FlrigMethods::getXcvr(const Call& call, const Method&) {
    // Falls back to the ModelIc7000 name when the configured model matches no known model. getInfo
    // leaves the name empty in that case instead.
    for (const RadioModelInfo& info : KnownRadioModels)
        if (info.bit == model()) return call.reply(FlrigReply::of(Text(info.name)));
    call.reply(FlrigReply::of(Text(ModelIc7000)));
}

void FlrigMethods::getModes(const Call& call, const Method&) {
    call.reply(FlrigReply::of(XmlRpcValue::fromStrings(FlrigModeNames(model()))));
}

void FlrigMethods::getBws(const Call& call, const Method&) {
    ask(call, StatusField::Mode, 0, [this] {
        const auto mode = p_.radio.status().mode;
        if (!mode) return FlrigReply::failure("the radio has not told its mode");
        std::vector<std::string> list{"Bandwidth"};
        for (int width : FlrigWidths(mode->mode)) list.push_back(std::to_string(width));
        // The reply is an array holding one array of strings: the title "Bandwidth" followed by
        // the mode's widths.
        return FlrigReply::of(XmlRpcValue::fromArray({XmlRpcValue::fromStrings(list)}));
    });
}

void FlrigMethods::getAB(const Call& call, const Method&) {
    // The last choice of the panel or a client: the radio does not report it.
    call.reply(FlrigReply::of(Text(vfoBInUse() ? "B" : "A")));
}

void FlrigMethods::getSplit(const Call& call, const Method&) {
    if (refusedNow(call)) return;
    // Split is read from the radio on every call, not served from status. A Done answer that
    // carries no value is reported as nonsense rather than as a link fault.
    p_.radio.readSplit([this, call](ServiceResult result, std::optional<bool> on) {
        if (!on)
            return result == ServiceResult::Done ? fail(call, "the radio's answer made no sense")
                                                 : failWith(call, result);
        call.reply(FlrigReply::of(XmlRpcValue::fromInt(*on ? 1 : 0)));
    });
}

void FlrigMethods::getFrequency(const Call& call, const Method& method) {
    if (otherVfo(call, method)) return;
    ask(call, StatusField::Frequency, 0, [this] { return frequencyReply(); });
}

void FlrigMethods::getMode(const Call& call, const Method& method) {
    if (otherVfo(call, method)) return;
    ask(call, StatusField::Mode, 0, [this] { return modeReply(); });
}

void FlrigMethods::getWidth(const Call& call, const Method& method) {
    if (otherVfo(call, method)) return;
    ask(call, StatusField::Mode, 0, [this] { return widthReply(); });
}

void FlrigMethods::getSideband(const Call& call, const Method&) {
    ask(call, StatusField::Mode, 0, [this] {
        const auto mode = p_.radio.status().mode;
        if (!mode) return FlrigReply::failure("the radio has not told its mode");
        return FlrigReply::of(Text(FlrigSideband(mode->mode)));
    });
}

void FlrigMethods::getPtt(const Call& call, const Method&) {
    ask(call, StatusField::Transmit, 0,
        [this] { return FlrigReply::of(XmlRpcValue::fromInt(p_.radio.status().Transmitting ? 1 : 0)); });
}

void FlrigMethods::getSmeter(const Call& call, const Method&) {
    ask(call, StatusField::Smeter, 0,
        [this] { return FlrigReply::of(Text(std::to_string(FlrigSmeter(p_.radio.status().SmeterRaw)))); });
}

void FlrigMethods::getPower(const Call& call, const Method&) {
    ask(call, StatusField::Level, RfPowerIndex, [this] {
        const auto level = p_.radio.status().level(Level::RfPower);
        if (!level) return FlrigReply::failure("the radio has not told its RF power");
        // The stored level is turned into watts against MaxPowerWatts, the same figure
        // rig.get_maxpwr reports.
        return FlrigReply::of(XmlRpcValue::fromInt(WattsOfLevel(*level, MaxPowerWatts)));
    });
}

void FlrigMethods::getMaxPower(const Call& call, const Method&) {
    // A constant: the radio is not asked.
    call.reply(FlrigReply::of(XmlRpcValue::fromInt(MaxPowerWatts)));
}

void FlrigMethods::getVolume(const Call& call, const Method&) {
    ask(call, StatusField::Level, AfGainIndex, [this] {
        const auto level = p_.radio.status().level(Level::AfGain);
        if (!level) return FlrigReply::failure("the radio has not told its AF gain");
        return FlrigReply::of(XmlRpcValue::fromInt(PercentOfLevel(*level)));
    });
}

void FlrigMethods::getRfGain(const Call& call, const Method&) {
    ask(call, StatusField::Level, RfGainIndex, [this] {
        const auto level = p_.radio.status().level(Level::RfGain);
        if (!level) return FlrigReply::failure("the radio has not told its RF gain");
        return FlrigReply::of(XmlRpcValue::fromInt(PercentOfLevel(*level)));
    });
}

void FlrigMethods::getInfo(const Call& call, const Method&) {
    // flrig's lines: R radio, T transmit (R or X), FA frequency, M mode, L width, U upper edge;
    // the levels where the radio told them lately.
    whenFresh(call, StatusField::Frequency, 0, [this, call] {
        whenFresh(call, StatusField::Mode, 0, [this, call] {
            whenFresh(call, StatusField::Transmit, 0, [this, call] {
                const RadioStatus& status = p_.radio.status();
                const FlrigReply frequency = frequencyReply();
                const FlrigReply mode = modeReply();
                const FlrigReply width = widthReply();
                // The width needs no check of its own, since widthReply fails only when the mode
                // is missing.
                if (frequency.fault || mode.fault)
                    return fail(call, *(frequency.fault ? frequency : mode).fault);
                std::string xcvr;
                for (const RadioModelInfo& info : KnownRadioModels)
                    if (info.bit == model()) xcvr = info.name;
                std::string info = "R:" + xcvr + "\nT:" + (status.Transmitting ? "X" : "R") +
                                   "\nFA:" + frequency.value.asString() + "\nM:" + mode.value.asString() +
                                   "\nL:" + width.value.asArray()[0].asString() + "\nU:\n";
                // Levels are never refreshed here. Vol and Rfg lines appear only when the radio
                // told them lately, so the text runs
                // "R:<name>\nT:R\nFA:14074000\nM:<mode>\nL:<width>\nU:\n" plus any fresh levels.
                if (const auto af = status.level(Level::AfGain);
                    af && p_.radio.fresh(StatusField::Level, AfGainIndex))
                    info += "Vol:" + std::to_string(PercentOfLevel(*af)) + "\n";
                if (const auto rf = status.level(Level::RfGain);
                    rf && p_.radio.fresh(StatusField::Level, RfGainIndex))
                    info += "Rfg:" + std::to_string(PercentOfLevel(*rf)) + "\n";
                call.reply(FlrigReply::of(Text(info)));
            });
        });
    });
}

// --- settings ---

void FlrigMethods::setFrequency(const Call& call, const Method& method) {
    if (otherVfo(call, method)) return;
    // Exactly one parameter is accepted; zero or several fail as a type error.
    const auto hz = call.params.size() == 1 ? FrequencyOf(call.params[0]) : std::nullopt;
    if (!hz) return fail(call, "type error: one frequency in Hz, a double from 1 to 9999999999");
    act(call, method, action::SetFrequency{*hz}, StatusField::Frequency);
}

void FlrigMethods::setMode(const Call& call, const Method& method) {
    if (otherVfo(call, method)) return;
    if (call.params.size() != 1 || call.params[0].type() != XmlRpcType::String)
        return fail(call, "type error: one mode name, a string");
    // The name must be one of this model's names, so a mode listed by rig.get_modes for another
    // model is refused.
    const auto mode = CivModeOfFlrigName(call.params[0].asString(), model());
    if (!mode) return fail(call, "\"" + call.params[0].asString() + "\" is not a mode of rig.get_modes");
    // The filter stays as the radio last said it.
    act(call, method, action::SetMode{*mode, std::nullopt}, StatusField::Mode);
}

void FlrigMethods::setWidthIndex(const Call& call, const Method& method) {
    // The index range follows FlrigWidthCount; FilterOfWidthIndex maps the index to a filter
    // number.
    const auto index =
        call.params.size() == 1 ? WholeOf(call.params[0], 0, FlrigWidthCount - 1) : std::nullopt;
    if (!index)
        return fail(call, "type error: one index into rig.get_bws' widths, an int from 0 to " +
                              std::to_string(FlrigWidthCount - 1));
    const int filter = FilterOfWidthIndex(*index);
    // With the mode as the radio has it then, so the filter never brings back a mode of before.
    act(call, method, action::SetModeFilter{filter}, StatusField::Mode);
}

void FlrigMethods::setBandwidth(const Call& call, const Method& method) {
    // Bounds are inclusive, 1 to 1,000,000 Hz. The width goes to the radio service as a passband
    // to match, not a filter number.
    const auto hz = call.params.size() == 1 ? WholeOf(call.params[0], 1, 1'000'000) : std::nullopt;
    if (!hz) return fail(call, "type error: one width in Hz, an int from 1 to 1000000");
    act(call, method, action::SetPassband{static_cast<long>(*hz)}, StatusField::Mode);
}

void FlrigMethods::setPtt(const Call& call, const Method&) {
    // true and false are accepted as 1 and 0. The reply is always an empty string, whatever the
    // table's ack kind, because transmit goes to the radio service directly rather than through
    // act.
    const auto on = call.params.size() == 1 ? WholeOf(call.params[0], 0, 1, true) : std::nullopt;
    if (!on) return fail(call, "type error: one int, 1 transmit or 0 receive");
    if (refusedNow(call)) return;
    p_.radio.transmit(call.client, *on == 1, [this, call](ServiceResult result) {
        if (result != ServiceResult::Done) return failWith(call, result);
        call.reply(FlrigReply::of(Text("")));
    });
}

void FlrigMethods::setSplit(const Call& call, const Method& method) {
    const auto on = call.params.size() == 1 ? WholeOf(call.params[0], 0, 1, true) : std::nullopt;
    if (!on) return fail(call, "type error: one int, 1 split on or 0 off");
    // No status field is named, so a failed split command marks nothing stale; getSplit reads the
    // radio each time anyway.
    act(call, method, action::SetSplit{*on == 1});
}

void FlrigMethods::setAB(const Call& call, const Method&) {
    const std::string name = call.params.size() == 1 && call.params[0].type() == XmlRpcType::String
                                 ? call.params[0].asString()
                                 : "";
    if (name != "A" && name != "B") return fail(call, "type error: one string, A or B");
    if (refusedNow(call)) return;
    // Radios with main and sub receivers are switched to Main or Sub instead of VFO A or B.
    // vfoBInUse treats both VfoB and Sub as B, so rig.get_AB reads back what was set.
    const bool mainSub = RadioModelFor(p_.options.RadioModel).mainSub;
    const VfoMemMode mode = name == "A" ? (mainSub ? VfoMemMode::Main : VfoMemMode::VfoA)
                                        : (mainSub ? VfoMemMode::Sub : VfoMemMode::VfoB);
    p_.radio.selectVfo(mode, [this, call](ServiceResult result) {
        if (result != ServiceResult::Done) return failWith(call, result);
        call.reply(FlrigReply::of(Text("")));
    });
}

void FlrigMethods::setPower(const Call& call, const Method& method) {
    setLevelPercent(call, method, Level::RfPower, MaxPowerWatts, true);
}
void FlrigMethods::setVolume(const Call& call, const Method& method) {
    setLevelPercent(call, method, Level::AfGain, 100, false);
}
void FlrigMethods::setRfGain(const Call& call, const Method& method) {
    setLevelPercent(call, method, Level::RfGain, 100, false);
}

void FlrigMethods::setLevelPercent(const Call& call, const Method& method, Level level, int highest,
                                   bool watts) {
    // For power the upper bound is MaxPowerWatts and the value is converted from watts; volume and
    // RF gain take 0 to 100 percent.
    const auto value = call.params.size() == 1 ? WholeOf(call.params[0], 0, highest) : std::nullopt;
    if (!value)
        return fail(call,
                    "type error: one int from 0 to " + std::to_string(highest) + (watts ? " watts" : ""));
    const int radioLevel = watts ? LevelOfWatts(*value, MaxPowerWatts) : LevelOfPercent(*value);
    const int index = static_cast<int>(level);
    // The radio does not report a level it was set to: the next question asks it.
    p_.radio.markStale(StatusField::Level, index);
    act(call, method, action::SetLevel{level, radioLevel});
}

// --- about the methods ---

void FlrigMethods::listMethods(const Call& call, const Method&) {
    // names() comes from the sorted table, so the list is alphabetical.
    call.reply(FlrigReply::of(XmlRpcValue::fromStrings(names())));
}

void FlrigMethods::methodHelp(const Call& call, const Method&) {
    if (call.params.size() != 1 || call.params[0].type() != XmlRpcType::String)
        return fail(call, "type error: one method name, a string");
    const Method* method = Find(call.params[0].asString());
    if (!method) return fail(call, call.params[0].asString() + " is not a method here");
    call.reply(FlrigReply::of(Text(method->help)));
}

void FlrigMethods::methodTable(const Call& call, const Method&) {
    XmlRpcValue::Array methods;
    for (const Method& method : Table()) {
        // Struct members per method are help, name and signature, taken from the same table
        // system.methodHelp reads.
        methods.push_back(XmlRpcValue::fromStruct({{"help", Text(method.help)},
                                                   {"name", Text(method.name)},
                                                   {"signature", Text(method.signature)}}));
    }
    call.reply(FlrigReply::of(XmlRpcValue::fromArray(std::move(methods))));
}

void FlrigMethods::multicall(const Call& call, const Method&) {
    // Nested multicalls are refused, and the entry count is capped at MaxMulticalls. The call and
    // its entries are copied into shared state so they outlive this handler while answers arrive.
    if (call.nested) return fail(call, "not inside another system.multicall");
    if (call.params.size() != 1 || call.params[0].type() != XmlRpcType::Array)
        return fail(call, "type error: one array of {methodName, params}");
    if (call.params[0].asArray().size() > MaxMulticalls)
        return fail(call, "more than " + std::to_string(MaxMulticalls) + " calls");
    auto state = std::make_shared<Multicall>();
    state->call = call;
    state->entries = call.params[0].asArray();
    multicallNext(state);
}

void FlrigMethods::multicallNext(const std::shared_ptr<Multicall>& state) {
    // One call after the other, each when the one before has its answer.
    const std::size_t at = state->results.size();
    if (at == state->entries.size()) {
        state->call.reply(FlrigReply::of(XmlRpcValue::fromArray(std::move(state->results))));
        return;
    }
    const XmlRpcValue& entry = state->entries[at];
    const XmlRpcValue* name = entry.member("methodName");
    const XmlRpcValue* params = entry.member("params");
    Call inner;
    inner.client = state->call.client;
    inner.nested = true;
    inner.reply = [this, state](FlrigReply reply) {
        if (reply.fault) {
            // A fault becomes a struct with faultCode -1 and the fault text; a success is wrapped
            // in a one-element array. Either way the sequence goes on.
            state->results.push_back(XmlRpcValue::fromStruct(
                {{"faultCode", XmlRpcValue::fromInt(-1)}, {"faultString", Text(*reply.fault)}}));
        } else {
            state->results.push_back(XmlRpcValue::fromArray({std::move(reply.value)}));
        }
        multicallNext(state);
    };
    // A malformed entry fails through inner.reply, so its fault becomes that entry's result and
    // the calls after it still run. An entry with no params runs with none.
    if (!name || name->type() != XmlRpcType::String || (params && params->type() != XmlRpcType::Array)) {
        inner.method = "system.multicall";
        return fail(inner, "type error: call " + std::to_string(at + 1) + " is no {methodName, params}");
    }
    inner.method = name->asString();
    if (params) inner.params = params->asArray();
    run(inner);
}

}  // namespace veldrin
