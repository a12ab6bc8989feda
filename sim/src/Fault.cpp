/*
 * Maps fault names to Fault values and back through one shared table. It also spoils an outgoing
 * answer frame as the active fault says. All randomness comes from the caller's generator, so a
 * generator seeded the same way spoils frames the same way each time.
 */
#include "Fault.h"

namespace veldrin::sim {

namespace {
struct Named {
    Fault fault;
    const char* name;
};
// An unknown name gives nothing, and a fault missing from the table is named "none".
constexpr Named kNames[] = {{Fault::None, "none"},
                            {Fault::Silent, "silent"},
                            {Fault::Garbage, "garbage"},
                            {Fault::CutFrames, "cut"},
                            {Fault::Refuse, "refuse"}};
}  // namespace

std::optional<Fault> faultFromName(std::string_view name) {
    for (const auto& n : kNames) {
        if (name == n.name) return n.fault;
    }
    return std::nullopt;
}

std::string faultName(Fault fault) {
    for (const auto& n : kNames) {
        if (n.fault == fault) return n.name;
    }
    return "none";
}

Bytes applyFault(Fault fault, const Bytes& frame, std::mt19937& random) {
    switch (fault) {
        case Fault::Silent:
            return {};
        case Fault::Garbage: {
            Bytes out;
            // Puts 1 to 8 random bytes in front of the frame and leaves the frame itself intact.
            const std::size_t count = 1 + random() % 8;
            for (std::size_t i = 0; i < count; ++i) out.push_back(static_cast<std::uint8_t>(random() & 0xFF));
            out.insert(out.end(), frame.begin(), frame.end());
            return out;
        }
        case Fault::CutFrames: {
            // A frame this short cannot lose a byte and still keep one, so nothing is sent.
            if (frame.size() < 2) return {};
            // For a 6-byte frame, keep lies between 1 and 5, so at least the last byte is always
            // cut.
            const std::size_t keep = 1 + random() % (frame.size() - 1);  // never the FD
            return Bytes(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(keep));
        }
        case Fault::None:
        // Refuse leaves the answer unchanged here.
        case Fault::Refuse:
            break;
    }
    return frame;
}

}  // namespace veldrin::sim
