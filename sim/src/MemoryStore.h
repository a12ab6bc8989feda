#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Bytes.h"
#include "RadioModel.h"

namespace veldrin::sim {

// Bank 1..5 (A..E) on the IC-7000, always 1 on the radios without banks.
// Channel 1..99, then the scan edges and call channels of the model.
struct ChannelAddress {
    int bank = 1;
    int channel = 1;
    auto operator<=>(const ChannelAddress&) const = default;
};

// The radio's memory channels: for each filled channel the data bytes of its record, in the
// model's layout. Text form, one channel a line: address hex, ";", data hex
// ("010001;00..." on the IC-7000, "0001;00..." on the others), the same lines as the memory list file.
//
// Comparing with the program's "memch.txt": dumpText() lists every filled channel, scan edges and
// call channels included, in bank then channel order, each line the record as the program builds it
// (IC-7000 95, IC-746PRO 97, IC-756PROIII 55 characters). A read of the radio keeps only channels
// 1..MaxChannelsPerBank of each bank, and the IC-756PROIII lines it writes keep the end of the
// radio's frame ("FD", 57 characters). dumpAsRead() gives exactly those lines, so a test compares
// the file after a read with dumpAsRead(max) and a file the program wrote from its list (55
// characters on the IC-756PROIII) with the matching lines of dumpText().
class MemoryStore {
public:
    explicit MemoryStore(Model model);

    Model model() const { return model_; }
    bool isValid(ChannelAddress address) const;
    bool isCallChannel(int channel) const;

    std::optional<Bytes> read(ChannelAddress address) const;
    // False (and nothing stored) when the address is invalid or the data are no valid record.
    bool write(ChannelAddress address, const Bytes& data);
    bool clear(ChannelAddress address);
    void clearAll();
    std::vector<ChannelAddress> filledChannels() const;

    // A deterministic set of channels in every model: a few repeaters, HF calling
    // frequencies, some with the select mark, a call channel where the model has one.
    void loadSamples();

    // Replaces the whole store. Blank lines and lines starting with '#' are skipped; a record
    // as read from an IC-756PROIII (ending in the frame's FD) is accepted too.
    // False with a message naming the line when a line is not a valid channel.
    bool loadText(std::istream& in, std::string& error);
    void dumpText(std::ostream& out) const;
    // The lines a read of the radio with `maxChannelsPerBank` (1..99) leaves in "memch.txt".
    void dumpAsRead(std::ostream& out, int maxChannelsPerBank) const;

    // Address bytes as they follow "1A 00": bank byte and two channel bytes on the IC-7000,
    // two channel bytes elsewhere. `used` receives the number of bytes taken.
    std::optional<ChannelAddress> parseAddress(const Bytes& bytes, std::size_t offset,
                                               std::size_t& used) const;
    Bytes addressBytes(ChannelAddress address) const;

private:
    ChannelAddress key(ChannelAddress address) const;  // call channels are shared by all banks

    Model model_;
    std::map<ChannelAddress, Bytes> channels_;
};

}  // namespace veldrin::sim
