#include "memory/MemoryWrite.h"

#include "link/CommandCatalogue.h"
#include "session/SessionCore.h"

namespace veldrin {

namespace {

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string FourDigits(const std::string& number) {
    return number.size() >= 4 ? number : std::string(4 - number.size(), '0') + number;
}

}  // namespace

WriteAnswer WriteAnswerOf(RadioAnswer answer) {
    switch (answer) {
        case RadioAnswer::Taken:
            return WriteAnswer::Accepted;
        case RadioAnswer::Refused:
            return WriteAnswer::Refused;
        case RadioAnswer::NoAnswer:
            break;
    }
    return WriteAnswer::NoAnswer;
}

WriteAnswer WriteMemoryChannel(SessionCore& session, const std::string& address, const std::string& data,
                               int times) {
    const auto command = cmd::MemoryWrite(address, data);
    if (!command) return WriteAnswer::Refused;
    WriteAnswer result = WriteAnswer::NoAnswer;
    for (int i = 0; i < times; ++i) {
        const WriteAnswer answer = WriteAnswerOf(session.writeMemory(*command));
        if (answer == WriteAnswer::Accepted) result = WriteAnswer::Accepted;
        if (answer == WriteAnswer::Refused && result == WriteAnswer::NoAnswer) result = WriteAnswer::Refused;
    }
    return result;
}

WriteAnswer ClearMemoryChannel(SessionCore& session, const std::string& address) {
    const auto command = cmd::MemoryClear(address);
    if (!command) return WriteAnswer::Refused;
    return WriteAnswerOf(session.writeMemory(*command));
}

std::string ClearAddressForLabel(const std::string& label, RadioModelBit model) {
    if (label.empty()) return {};
    if (model == IC7000) {
        static constexpr const char* Banks = "ABCDE";
        const std::string number = label.substr(1);
        for (int bank = 0; bank < 5; ++bank) {
            if (Banks[bank] == label[0] && AllDigits(number) && number.size() <= 4)
                return "0" + std::to_string(bank + 1) + FourDigits(number);
        }
        return {};
    }
    if (!AllDigits(label) || label.size() > 4) return {};
    return FourDigits(label);
}

long long AddressNumber(const std::string& address) {
    long long number = 0;
    for (char c : address) {
        if (c < '0' || c > '9') break;
        number = number * 10 + (c - '0');
    }
    return number;
}

}  // namespace veldrin
