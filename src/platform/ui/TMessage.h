#pragma once
// A window message of the control model: the framework's private messages are
// numbers from WM_USER up, sent (Perform) or posted (PostMessage) to a control.
#include <cstdint>

constexpr unsigned WM_USER = 0x0400;

struct TMessage {
    unsigned Msg = 0;
    std::intptr_t WParam = 0;
    std::intptr_t LParam = 0;
    std::intptr_t Result = 0;
};
