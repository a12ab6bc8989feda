// The radio's answers to single commands, bytes in and bytes out, for each model.
#include <gtest/gtest.h>

#include "Bytes.h"
#include "Radio.h"

namespace veldrin::sim {
namespace {

// FB acknowledges a command and FA refuses it.
constexpr std::uint8_t OK = 0xFB, NG = 0xFA;

struct Exchange {
    const char* what;
    Bytes command;
    Bytes expected;  // reply body; {} for "no reply at all"
};

// Runs the exchanges in order against one fresh radio; each may depend on the ones before.
void RunScript(Model model, const std::vector<Exchange>& script) {
    // One radio per script, so state such as the frequency or mode carries from step to step.
    Radio radio(model, modelInfo(model).defaultAddress);
    for (const auto& step : script) {
        auto reply = radio.execute(step.command);
        // An empty expectation means "no reply". No step can therefore expect an empty reply body,
        // and every reply checked here has at least one byte.
        if (step.expected.empty()) {
            EXPECT_FALSE(reply.has_value()) << modelInfo(model).name << ": " << step.what;
        } else {
            // ASSERT returns from RunScript, ending the script there, because later steps rely on
            // this one.
            ASSERT_TRUE(reply.has_value()) << modelInfo(model).name << ": " << step.what;
            EXPECT_EQ(toSpacedHex(*reply), toSpacedHex(step.expected))
                << modelInfo(model).name << ": " << step.what;
        }
    }
}

TEST(RadioCommands, FrequencyAndModeReadsAndSettings) {
    for (Model model : {Model::IC7000, Model::IC746PRO, Model::IC756PROIII}) {
        // Frequencies are five BCD bytes with the lowest digits first: 00 50 19 14 00 reads as 14
        // 19 50 00, i.e. 14 195 000 Hz. 00 00 00 00 09 puts 9 in the top byte and lies in no band.
        // "06" with only a mode keeps the filter set before. Commands 00 and 01 change the state
        // but get no answer.
        RunScript(model, {
                             {"set 14.195 MHz", {0x05, 0x00, 0x50, 0x19, 0x14, 0x00}, {OK}},
                             {"read it back", {0x03}, {0x03, 0x00, 0x50, 0x19, 0x14, 0x00}},
                             {"frequency outside every band", {0x05, 0x00, 0x00, 0x00, 0x00, 0x09}, {NG}},
                             {"frequency that is no BCD", {0x05, 0x0A, 0x50, 0x19, 0x14, 0x00}, {NG}},
                             {"frequency one byte short", {0x05, 0x00, 0x50, 0x19, 0x14}, {NG}},
                             {"unchanged after refusals", {0x03}, {0x03, 0x00, 0x50, 0x19, 0x14, 0x00}},
                             {"CW filter 1", {0x06, 0x03, 0x01}, {OK}},
                             {"read mode", {0x04}, {0x04, 0x03, 0x01}},
                             {"mode without filter keeps the filter", {0x06, 0x00}, {OK}},
                             {"read mode again", {0x04}, {0x04, 0x00, 0x01}},
                             {"mode 09 does not exist", {0x06, 0x09, 0x01}, {NG}},
                             {"filter 4 does not exist", {0x06, 0x01, 0x04}, {NG}},
                             {"read with stray data", {0x03, 0x00}, {NG}},
                             {"unknown command", {0x42}, {NG}},
                             {"01 as a transceive frame sets without answer", {0x01, 0x01, 0x03}, {}},
                             {"which took effect", {0x04}, {0x04, 0x01, 0x03}},
                             {"00 likewise", {0x00, 0x00, 0x00, 0x05, 0x07, 0x00}, {}},
                             {"which took effect too", {0x03}, {0x03, 0x00, 0x00, 0x05, 0x07, 0x00}},
                             {"transceiver ID", {0x19, 0x00}, {0x19, 0x00, modelInfo(model).defaultAddress}},
                         });
    }
}

TEST(RadioCommands, WfmOnlyOnTheIc7000) {
    // Only the IC7000 accepts mode 06 (WFM); the other two refuse it.
    RunScript(Model::IC7000, {{"WFM", {0x06, 0x06, 0x01}, {OK}}});
    RunScript(Model::IC746PRO, {{"WFM", {0x06, 0x06, 0x01}, {NG}}});
    RunScript(Model::IC756PROIII, {{"WFM", {0x06, 0x06, 0x01}, {NG}}});
}

TEST(RadioCommands, LevelsFunctionsAndMeters) {
    for (Model model : {Model::IC7000, Model::IC746PRO, Model::IC756PROIII}) {
        // Level values are two BCD bytes, so 02 55 is 255, the highest accepted, and 02 56 is
        // refused. The data-mode read depends on hasDataMode. Channel numbers may come in one byte
        // or two, and channel 0 is refused.
        RunScript(model, {
                             {"AF level set", {0x14, 0x01, 0x01, 0x28}, {OK}},
                             {"AF level read", {0x14, 0x01}, {0x14, 0x01, 0x01, 0x28}},
                             {"RF power 255", {0x14, 0x0A, 0x02, 0x55}, {OK}},
                             {"RF power 256 is too much", {0x14, 0x0A, 0x02, 0x56}, {NG}},
                             {"squelch read", {0x14, 0x03}, {0x14, 0x03, 0x00, 0x00}},
                             {"NR level", {0x14, 0x06, 0x00, 0x77}, {OK}},
                             {"NR level read", {0x14, 0x06}, {0x14, 0x06, 0x00, 0x77}},
                             {"brightness read", {0x14, 0x19}, {0x14, 0x19, 0x02, 0x00}},
                             {"level 14 FF unknown", {0x14, 0xFF}, {NG}},
                             {"NB on", {0x16, 0x22, 0x01}, {OK}},
                             {"NB read", {0x16, 0x22}, {0x16, 0x22, 0x01}},
                             {"NB 02 is no state", {0x16, 0x22, 0x02}, {NG}},
                             {"NR on and read", {0x16, 0x40, 0x01}, {OK}},
                             {"auto notch read", {0x16, 0x41}, {0x16, 0x41, 0x00}},
                             {"manual notch on", {0x16, 0x48, 0x01}, {OK}},
                             {"preamp first stage", {0x16, 0x02, 0x01}, {OK}},
                             {"preamp read", {0x16, 0x02}, {0x16, 0x02, 0x01}},
                             {"transmit", {0x1C, 0x00, 0x01}, {OK}},
                             {"transmit read", {0x1C, 0x00}, {0x1C, 0x00, 0x01}},
                             {"receive", {0x1C, 0x00, 0x00}, {OK}},
                             {"squelch status is open with squelch at 0", {0x15, 0x01}, {0x15, 0x01, 0x01}},
                             {"VFO exchange", {0x07, 0xB0}, {OK}},
                             {"VFO mode", {0x07}, {OK}},
                             {"memory mode", {0x08}, {OK}},
                             {"channel 2", {0x08, 0x02}, {OK}},
                             {"channel 0002 in two bytes", {0x08, 0x00, 0x02}, {OK}},
                             {"channel 0 does not exist", {0x08, 0x00}, {NG}},
                             {"memory to VFO", {0x0A}, {OK}},
                             {"select memory scan stop", {0x0E, 0x00}, {OK}},
                             {"data mode read",
                              {0x1A, 0x06},
                              modelInfo(model).hasDataMode ? Bytes{0x1A, 0x06, 0x00} : Bytes{NG}},
                         });
    }
}

// Where the three radios differ: what one has, the others refuse with FA.
TEST(RadioCommands, WhatAModelLacksIsRefused) {
    // Each flag says whether that model has the feature.
    struct Case {
        const char* what;
        Bytes command;
        bool ic7000, ic746pro, ic756pro3;
    };
    const Case cases[] = {
        {"NB level 14 12", {0x14, 0x12}, true, false, true},
        {"NF2 level 14 1A", {0x14, 0x1A}, true, false, false},
        {"manual notch 2 16 51", {0x16, 0x51}, true, false, false},
        {"dial lock 16 50", {0x16, 0x50, 0x01}, true, false, true},
        {"preamp 2 16 02 02", {0x16, 0x02, 0x02}, false, false, true},
        {"VFO A 07 00", {0x07, 0x00}, true, true, false},
        {"VFO B 07 01", {0x07, 0x01}, true, true, false},
        {"A=B 07 A0", {0x07, 0xA0}, true, true, false},
        {"MAIN 07 D0", {0x07, 0xD0}, false, false, true},
        {"SUB 07 D1", {0x07, 0xD1}, false, false, true},
        {"MAIN=SUB 07 B1", {0x07, 0xB1}, false, false, true},
        {"bank A 08 A0 01", {0x08, 0xA0, 0x01}, true, false, false},
        {"call channel C1 08 01 06", {0x08, 0x01, 0x06}, true, false, false},
        {"call channel 08 01 02", {0x08, 0x01, 0x02}, false, true, false},
        {"NB width item 1A 05 01 13", {0x1A, 0x05, 0x01, 0x13}, true, false, false},
        {"NB level item 1A 05 72", {0x1A, 0x05, 0x72}, false, true, false},
        {"memory-read item of the IC-7000", {0x1A, 0x05, 0x00, 0x92, 0x00}, true, false, false},
        {"memory-read item of the IC-746PRO", {0x1A, 0x05, 0x36, 0x00}, false, true, false},
        {"memory-read item of the IC-756PROIII", {0x1A, 0x05, 0x42, 0x00}, false, false, true},
        {"data mode 1A 06 00", {0x1A, 0x06, 0x00}, false, true, true},
    };
    // Every command runs on a fresh radio of each model. Any reply other than a lone FA, whether
    // FB or data, counts as the model having the feature.
    for (const Case& c : cases) {
        const std::pair<Model, bool> expectations[] = {
            {Model::IC7000, c.ic7000}, {Model::IC746PRO, c.ic746pro}, {Model::IC756PROIII, c.ic756pro3}};
        for (auto [model, has] : expectations) {
            Radio radio(model, modelInfo(model).defaultAddress);
            auto reply = radio.execute(c.command);
            // Every command here must get some reply, so a silent radio fails instead of counting
            // as a refusal.
            ASSERT_TRUE(reply.has_value()) << c.what;
            const bool refused = *reply == Bytes{NG};
            EXPECT_EQ(refused, !has) << modelInfo(model).name << ": " << c.what << " answered "
                                     << toSpacedHex(*reply);
        }
    }
}

TEST(RadioCommands, SetModeItemsReadBackAndCheckTheirValues) {
    // The NB width item holds two BCD bytes (0128 until set). A single value byte and the
    // transceive value 02 are refused.
    RunScript(Model::IC7000,
              {
                  {"NB width read", {0x1A, 0x05, 0x01, 0x13}, {0x1A, 0x05, 0x01, 0x13, 0x01, 0x28}},
                  {"NB width set", {0x1A, 0x05, 0x01, 0x13, 0x00, 0x64}, {OK}},
                  {"NB width read again", {0x1A, 0x05, 0x01, 0x13}, {0x1A, 0x05, 0x01, 0x13, 0x00, 0x64}},
                  {"NB width one byte", {0x1A, 0x05, 0x01, 0x13, 0x01}, {NG}},
                  {"transceive switch 02 is no value", {0x1A, 0x05, 0x00, 0x92, 0x02}, {NG}},
                  {"unknown item", {0x1A, 0x05, 0x00, 0x01}, {NG}},
              });
    RunScript(Model::IC746PRO, {
                                   {"NB level set", {0x1A, 0x05, 0x72, 0x01, 0x28}, {OK}},
                                   {"NB level read", {0x1A, 0x05, 0x72}, {0x1A, 0x05, 0x72, 0x01, 0x28}},
                               });
}

TEST(RadioCommands, FilterWidthFollowsModeAndFilter) {
    // "1A 03" reads or sets the filter width index for the current mode and filter. CW accepts up
    // to its own limit, and FM refuses the command entirely.
    RunScript(Model::IC7000, {
                                 {"USB filter 1", {0x06, 0x01, 0x01}, {OK}},
                                 {"3.0 kHz", {0x1A, 0x03}, {0x1A, 0x03, 0x34}},
                                 {"CW filter 2", {0x06, 0x03, 0x02}, {OK}},
                                 {"500 Hz", {0x1A, 0x03}, {0x1A, 0x03, 0x09}},
                                 {"narrow it to 250 Hz", {0x1A, 0x03, 0x04}, {OK}},
                                 {"250 Hz", {0x1A, 0x03}, {0x1A, 0x03, 0x04}},
                                 {"41 is beyond CW widths", {0x1A, 0x03, 0x41}, {NG}},
                                 {"FM", {0x06, 0x05, 0x01}, {OK}},
                                 {"FM has fixed filters", {0x1A, 0x03}, {NG}},
                             });
}

TEST(RadioCommands, FramesForOthersAreIgnoredAndAnswersGoToTheSender) {
    Radio radio(Model::IC7000, 0x70);
    // handleFrame takes the destination, the source and the body. A frame for 0x66, or one sent to
    // broadcast address 00, gets no reply.
    EXPECT_TRUE(radio.handleFrame({0x66, 0x00, {0x03}}).empty());
    EXPECT_TRUE(radio.handleFrame({0x00, 0xE0, {0x03}}).empty()) << "a broadcast is no request";
    auto replies = radio.handleFrame({0x70, 0xE0, {0x1C, 0x00, 0x01}});
    ASSERT_EQ(replies.size(), 1u);
    // The reply's destination is the requester (E0), and 70 is the source.
    EXPECT_EQ(toSpacedHex(replies[0]), "FE FE E0 70 FB FD");
    // An empty body is refused with FA, sent back to the sender 00.
    EXPECT_EQ(toSpacedHex(radio.handleFrame({0x70, 0x00, {}}).at(0)), "FE FE 00 70 FA FD") << "no command";
}

TEST(RadioCommands, VfoSelectionExchangeAndEqualise) {
    Radio radio(Model::IC7000, 0x70);
    auto set = [&](std::uint64_t hz) { return radio.setFrequency(hz); };
    ASSERT_TRUE(radio.execute({0x07, 0x00}));
    set(7'000'000);
    radio.execute({0x07, 0x01});
    set(14'000'000);
    EXPECT_EQ(radio.state().onAir().frequency, 14'000'000u);
    // After A is set to 7 MHz and B to 14 MHz, exchange leaves B, the shown VFO, holding 7 MHz.
    // A=B then copies it into A, so selecting A also shows 7 MHz.
    radio.execute({0x07, 0xB0});  // exchange: B now holds what A had
    EXPECT_EQ(radio.state().onAir().frequency, 7'000'000u);
    radio.execute({0x07, 0xA0});  // A=B copies the shown VFO (B) into A
    radio.execute({0x07, 0x00});
    EXPECT_EQ(radio.state().onAir().frequency, 7'000'000u);

    Radio pro3(Model::IC756PROIII, 0x6E);
    pro3.setFrequency(3'600'000);
    // On the IC756PROIII, MAIN=SUB copies 3.6 MHz into SUB. Selecting SUB (07 D1) shows it and
    // makes Vfo::B the active VFO.
    pro3.execute({0x07, 0xB1});  // MAIN=SUB
    pro3.execute({0x07, 0xD1});
    EXPECT_EQ(pro3.state().onAir().frequency, 3'600'000u);
    EXPECT_EQ(pro3.state().activeVfo, Vfo::B);
}

}  // namespace
}  // namespace veldrin::sim
