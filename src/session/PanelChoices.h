#pragma once

namespace veldrin {

// What the panel's VFO/memory list and double-click ask the radio for.
enum class VfoChoice {
    VfoA,           // "0700"
    VfoB,           // "0701"
    Main,           // "07D0"
    Sub,            // "07D1"
    VfoMode,        // "07"
    MemoryMode,     // "08"
    Exchange,       // "07B0": A<>B, MAIN<>SUB
    AToB,           // "07A0"
    MainEqualsSub,  // "07B1"
    MemoryToVfo,    // "0A"
};

// The call channels the memory manager offers: the IC-7000's C1 and C2, the IC-746PRO's one.
enum class CallChannel { Ic7000First, Ic7000Second, Ic746Pro };

}  // namespace veldrin
