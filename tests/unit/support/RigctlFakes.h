#pragma once

#include <string>

#include "flrig/FlrigSetupView.h"
#include "platform/XmlRpcReader.h"
#include "rigctl/RigctlSetupView.h"
#include "unit/support/FakeTcpListener.h"

namespace veldrin::test {

// The setup box "rigctld server" as last shown.
class RecordingRigctlSetupView : public RigctlSetupView {
public:
    bool enabled = false;
    std::string port;
    std::string state;
    void setRigctldEnabled(bool on) override { enabled = on; }
    void setRigctldPortText(const std::string& text) override { port = text; }
    void setRigctldState(const std::string& text) override { state = text; }
};

// The setup box "flrig server" as last shown.
class RecordingFlrigSetupView : public FlrigSetupView {
public:
    bool enabled = false;
    std::string port;
    std::string state;
    void setFlrigEnabled(bool on) override { enabled = on; }
    void setFlrigPortText(const std::string& text) override { port = text; }
    void setFlrigState(const std::string& text) override { state = text; }
};

// The logic tests have no XML parser (xmlrpc/ needs Qt): every document is refused. The flrig
// server is tested with the real reader in tests/xmlrpc.
class NoXmlRpcReader : public XmlRpcReader {
public:
    XmlRpcRead<XmlRpcCall> readCall(std::string_view) const override { return refusal(); }
    XmlRpcRead<XmlRpcResponse> readResponse(std::string_view) const override { return refusal(); }

private:
    static XmlRpcReadFailure refusal() {
        return {XmlRpcRefusal::Malformed, "no XML parser in the logic tests"};
    }
};

}  // namespace veldrin::test
