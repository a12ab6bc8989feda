/*
 * Encodes a channel's contents into one model's memory-record bytes, and decodes and checks such a
 * record. A per-model table of byte offsets drives both directions: byte 0 holds the split and
 * select flags, then come side A, side B where the model has it, and a fixed-length name padded
 * with blanks. Decoding refuses anything outside the rules below, and MemoryStore uses it as the
 * check before storing.
 */
#include "MemoryRecord.h"

#include "Bcd.h"

namespace veldrin::sim {

namespace {

// Byte offsets of the fields of one side; -1 where the model has no such field.
struct SideLayout {
    // Frequency takes 5 bytes and each tone 3; dtcs is a polarity byte followed by a 2-byte code.
    int frequency, mode, filter, unused, duplexTone, repeaterTone, squelchTone, dtcs;
};

// For the IC-7000: side A fills bytes 1..17, side B 18..34 and the name 35..43, 44 bytes in all.
struct Layout {
    SideLayout a;
    std::optional<SideLayout> b;
    int name;
    std::size_t nameLength;
    std::size_t size;
};

Layout layoutOf(Model model) {
    switch (model) {
        case Model::IC7000:
            return {{1, 6, 7, -1, 8, 9, 12, 15}, SideLayout{18, 23, 24, -1, 25, 26, 29, 32}, 35, 9, 44};
        case Model::IC746PRO:
            return {{1, 6, 7, 8, 9, 10, 13, 16}, SideLayout{19, 24, 25, 26, 27, 28, 31, 34}, 37, 9, 46};
        case Model::IC756PROIII:
            return {{1, 6, 7, -1, 8, 9, 12, -1}, std::nullopt, 15, 10, 25};
    }
    return {};
}

// The caller must keep offset + value.size() within out; nothing here checks it.
void putBytes(Bytes& out, int offset, const Bytes& value) {
    for (std::size_t i = 0; i < value.size(); ++i) out[offset + i] = value[i];
}

void encodeSide(Bytes& out, const SideLayout& at, const ChannelSide& side) {
    putBytes(out, at.frequency, frequencyToBcd(side.frequency));
    out[at.mode] = side.mode;
    out[at.filter] = side.filter;
    if (at.unused >= 0) out[at.unused] = 0x00;
    // Duplex goes in the high nibble and tone type in the low one: minus duplex with a repeater
    // tone gives 0x11.
    out[at.duplexTone] = static_cast<std::uint8_t>((side.duplex << 4) | side.toneType);
    putBytes(out, at.repeaterTone, numberToBcd(side.repeaterTone, 3));
    putBytes(out, at.squelchTone, numberToBcd(side.squelchTone, 3));
    if (at.dtcs >= 0) {
        out[at.dtcs] = side.dtcsPolarity;
        // A code of 23 is written as 00 23 after the polarity byte.
        putBytes(out, at.dtcs + 1, numberToBcd(side.dtcsCode, 2));
    }
}

std::optional<ChannelSide> decodeSide(const ModelInfo& info, const Bytes& data, const SideLayout& at) {
    ChannelSide side;
    // Five bytes, least significant first, and the result must lie in one of the model's bands.
    auto hz = frequencyFromBcd(&data[at.frequency], 5);
    if (!hz || !frequencyInBands(info, *hz)) return std::nullopt;
    side.frequency = *hz;
    side.mode = data[at.mode];
    // Mode 0x06 is accepted only on models with hasWfm.
    if (side.mode > 0x08 || (side.mode == 0x06 && !info.hasWfm)) return std::nullopt;
    side.filter = data[at.filter];
    if (side.filter < 0x01 || side.filter > 0x03) return std::nullopt;
    side.duplex = data[at.duplexTone] >> 4;
    side.toneType = data[at.duplexTone] & 0x0F;
    // Tone type 3 (DTCS) is allowed only where the layout has a DTCS field; otherwise the highest
    // is 2.
    if (side.duplex > 2 || side.toneType > (at.dtcs >= 0 ? 3 : 2)) return std::nullopt;
    auto rpt = numberFromBcd(&data[at.repeaterTone], 3);
    auto sql = numberFromBcd(&data[at.squelchTone], 3);
    if (!rpt || !sql) return std::nullopt;
    side.repeaterTone = *rpt;
    side.squelchTone = *sql;
    if (at.dtcs >= 0) {
        side.dtcsPolarity = data[at.dtcs];
        auto code = numberFromBcd(&data[at.dtcs + 1], 2);
        if (!code) return std::nullopt;
        // Only the bytes 00, 01, 10 and 11 are accepted, that is, each nibble must be 0 or 1.
        if (side.dtcsPolarity != 0x00 && side.dtcsPolarity != 0x01 && side.dtcsPolarity != 0x10 &&
            side.dtcsPolarity != 0x11)
            return std::nullopt;
        side.dtcsCode = *code;
    }
    return side;
}

}  // namespace

Bytes encodeChannel(Model model, const ChannelContent& content) {
    const Layout layout = layoutOf(model);
    Bytes out(layout.size, 0x00);
    // The split flag sets the high nibble and the select flag the low one; both together give
    // 0x11.
    out[0] = static_cast<std::uint8_t>((content.split ? 0x10 : 0x00) | (content.selected ? 0x01 : 0x00));
    encodeSide(out, layout.a, content.a);
    if (layout.b) encodeSide(out, *layout.b, content.b);
    for (std::size_t i = 0; i < layout.nameLength; ++i) {
        // A longer name is cut, a shorter one padded with 0x20. "6M" on the IC-7000 becomes "6M"
        // followed by seven blanks.
        out[layout.name + i] = i < content.name.size() ? static_cast<std::uint8_t>(content.name[i]) : 0x20;
    }
    return out;
}

std::optional<ChannelContent> decodeChannel(Model model, const Bytes& data) {
    const Layout layout = layoutOf(model);
    const ModelInfo& info = modelInfo(model);
    if (data.size() != layout.size) return std::nullopt;
    ChannelContent content;
    const std::uint8_t flags = data[0];
    // Each nibble must be 0 or 1.
    if ((flags >> 4) > 1 || (flags & 0x0F) > 1) return std::nullopt;
    content.split = (flags >> 4) == 1;
    content.selected = (flags & 0x0F) == 1;
    auto a = decodeSide(info, data, layout.a);
    if (!a) return std::nullopt;
    content.a = *a;
    // For a model without side B, content.b keeps its defaults.
    if (layout.b) {
        auto b = decodeSide(info, data, *layout.b);
        if (!b) return std::nullopt;
        content.b = *b;
    }
    for (std::size_t i = 0; i < layout.nameLength; ++i) {
        std::uint8_t c = data[layout.name + i];
        // Only printable ASCII is accepted. Padding blanks are kept, so a decoded name always has
        // nameLength characters.
        if (c < 0x20 || c > 0x7E) return std::nullopt;
        content.name += static_cast<char>(c);
    }
    return content;
}

}  // namespace veldrin::sim
