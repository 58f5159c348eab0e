#pragma once
// The frame every host-facing export runs its work in: the floating-point
// control word at 0x027F on the way in and on the way out, and any exception
// kept for GetLastException instead of crossing into the host.
#include "kdLastException.h"
#include "quenor_interop.h"

#include "platform/rtl/FpuControlWord.h"

#include <cstdint>

template <class Work>
std::int32_t RunExport(Work &&work) noexcept
{
    SetFpuControlWord(kHostFpuControlWord);
    std::int32_t code = 0;
    try {
        work();
    } catch (...) {
        code = KeepLastException();
    }
    SetFpuControlWord(kHostFpuControlWord);
    return code;
}

// E_UNEXPECTED with the control word reset, the kept failure left as it is.
inline std::int32_t FailWithoutKeeping() noexcept
{
    SetFpuControlWord(kHostFpuControlWord);
    return QUENOR_E_UNEXPECTED;
}

// Raise EInvalidPointer "<export> : l'argument <argument> est nul" for a
// null text or out pointer from the host.
[[noreturn]] void ThrowNullArgument(const char *exportName, const char *argumentName);
inline void RequireArgument(const void *pointer, const char *exportName, const char *argumentName)
{
    if (!pointer) [[unlikely]]
        ThrowNullArgument(exportName, argumentName);
}
