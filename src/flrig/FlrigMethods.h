#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/RadioModels.h"
#include "netserve/RadioService.h"
#include "platform/TcpListener.h"
#include "platform/XmlRpcValue.h"

namespace veldrin {

struct Options;

// The answer to one XML-RPC call: a value, or a fault with its text.
struct FlrigReply {
    XmlRpcValue value;
    std::optional<std::string> fault;

    static FlrigReply of(XmlRpcValue value) { return {std::move(value), std::nullopt}; }
    static FlrigReply failure(std::string text) { return {XmlRpcValue(), std::move(text)}; }
};

// The methods of flrig's XML-RPC interface that its clients use (fldigi, Hamlib's FLRig backend
// and with it WSJT-X and the loggers; docs/FLRIG.md), each answering with the type flrig answers:
// frequencies as strings of Hz, modes under flrig's names, widths as arrays of strings, levels as
// ints in percent, power in watts.
//
// Questions are answered from the radio status at once while the radio reported the value lately,
// otherwise after asking the radio between two polls; settings go to the radio between two polls
// and are answered when it has taken them (transmit off ahead of everything). During a memory
// transfer fresh values are still told and the rest is a fault saying so; while the link is down
// every question about the radio is a fault, never a stale value (netserve/RadioService).
//
// Only the VFO in use is known (the radio reports no other): the methods ending in A serve VFO A
// while B is not in use, those ending in B serve VFO B while it is; the other way round they are
// faults. Any method not served is a fault; raw CAT strings, shutting down, CW and FSK keying
// from the network are refused by name.
class FlrigMethods {
public:
    using ReplyTo = std::function<void(FlrigReply)>;

    // Calls one system.multicall may carry.
    static constexpr std::size_t MaxMulticalls = 32;

    struct Parts {
        RadioService& radio;
        const Options& options;  // the radio model
        std::string version;     // this program's name and version (main.get_version)
    };
    explicit FlrigMethods(Parts parts);

    // Carries out `call` for `client`; `reply` hears its answer once, at once or when the radio
    // has answered.
    void call(TcpClientId client, const XmlRpcCall& call, ReplyTo reply);

    // The names of the methods served, sorted, as system.listMethods tells them.
    std::vector<std::string> names() const;

private:
    // Which VFO a method addresses.
    enum class Vfo { InUse, A, B };
    // What a setting answers when the radio took it: what flrig answers for that method.
    enum class Ack { EmptyString, One, True };

    struct Call {
        TcpClientId client = 0;
        std::string method;
        std::vector<XmlRpcValue> params;
        ReplyTo reply;
        bool nested = false;  // inside a system.multicall
    };
    struct Method;
    using Handler = void (FlrigMethods::*)(const Call&, const Method&);
    struct Method {
        const char* name;
        const char* signature;  // "returns:parameters" as flrig writes it: s string, i int, d double,
                                // b boolean, A array, n nothing
        const char* help;
        Handler handler;
        Vfo vfo = Vfo::InUse;
        Ack ack = Ack::EmptyString;
    };
    static const std::vector<Method>& Table();
    static const Method* Find(const std::string& name);

    void run(const Call& call);
    void fail(const Call& call, const std::string& why) const;
    void failWith(const Call& call, ServiceResult result) const;

    // The request is stopped before the radio is asked (a fault then), or goes on.
    bool refusedNow(const Call& call) const;
    // Goes on with `then` once `field` of the status is fresh: at once, or after asking the radio
    // (a fault when that fails, or a memory transfer or a down link stops it).
    void whenFresh(const Call& call, StatusField field, int index, std::function<void()> then);
    // Answers a question about `field` with what `answer` makes of the status once it is fresh.
    void ask(const Call& call, StatusField field, int index, std::function<FlrigReply()> answer);
    // Carries out `work` on the session's side and answers `ack` when the radio took it;
    // `stale` is asked anew afterwards when the radio refused.
    void act(const Call& call, const Method& method, RadioAction work,
             std::optional<StatusField> stale = std::nullopt);
    // The method addresses a VFO that is not in use: a fault says so.
    bool otherVfo(const Call& call, const Method& method) const;
    bool vfoBInUse() const;
    RadioModelBit model() const;

    // --- what the status holds, in flrig's forms ---
    FlrigReply frequencyReply() const;
    FlrigReply modeReply() const;
    FlrigReply widthReply() const;

    // --- the methods ---
    void getVersion(const Call&, const Method&);
    void getXcvr(const Call&, const Method&);
    void getModes(const Call&, const Method&);
    void getBws(const Call&, const Method&);
    void getAB(const Call&, const Method&);
    void getSplit(const Call&, const Method&);
    void getFrequency(const Call&, const Method&);
    void getMode(const Call&, const Method&);
    void getWidth(const Call&, const Method&);
    void getSideband(const Call&, const Method&);
    void getPtt(const Call&, const Method&);
    void getSmeter(const Call&, const Method&);
    void getPower(const Call&, const Method&);
    void getMaxPower(const Call&, const Method&);
    void getVolume(const Call&, const Method&);
    void getRfGain(const Call&, const Method&);
    void getInfo(const Call&, const Method&);
    void setFrequency(const Call&, const Method&);
    void setMode(const Call&, const Method&);
    void setWidthIndex(const Call&, const Method&);
    void setBandwidth(const Call&, const Method&);
    void setPtt(const Call&, const Method&);
    void setSplit(const Call&, const Method&);
    void setAB(const Call&, const Method&);
    void setPower(const Call&, const Method&);
    void setVolume(const Call&, const Method&);
    void setRfGain(const Call&, const Method&);
    void setLevelPercent(const Call&, const Method&, Level level, int highest, bool watts);
    void listMethods(const Call&, const Method&);
    void methodHelp(const Call&, const Method&);
    void methodTable(const Call&, const Method&);
    void multicall(const Call&, const Method&);
    struct Multicall;
    void multicallNext(const std::shared_ptr<Multicall>& state);

    Parts p_;
};

}  // namespace veldrin
