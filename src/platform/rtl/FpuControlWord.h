#pragma once
// The x87 floating-point control word, which the managed host expects at
// 0x027F (every exception masked, 53-bit precision, rounding to nearest) at
// each crossing between it and the library. Only x86 has one: elsewhere these
// do nothing and the word reads as 0x027F. Inline: every crossing runs them,
// and loading the word or clearing the flags costs more than reading them,
// so each is done only when it changes something.
#include <cstdint>

#if defined(__i386__) || defined(__x86_64__)
#include <fpu_control.h>
#define QUENOR_HAS_X87 1
#endif

inline constexpr std::uint16_t kHostFpuControlWord = 0x027F;

inline std::uint16_t FpuControlWord()
{
#ifdef QUENOR_HAS_X87
    fpu_control_t word;
    _FPU_GETCW(word);
    return std::uint16_t(word);
#else
    return kHostFpuControlWord;
#endif
}

inline void SetFpuControlWord(std::uint16_t word)
{
#ifdef QUENOR_HAS_X87
    if (FpuControlWord() == word)
        return;
    fpu_control_t value = word;
    _FPU_SETCW(value);
#else
    (void)word;
#endif
}

// Clears the pending x87 exception flags.
inline void ClearFpuExceptions()
{
#ifdef QUENOR_HAS_X87
    // The exception flags, stack fault, summary and busy bits: what fnclex
    // clears.
    std::uint16_t status;
    __asm__ volatile("fnstsw %0" : "=am"(status));
    if (status & 0x80FF)
        __asm__ volatile("fnclex");
#endif
}

// Sets the host's word for its lifetime and puts the caller's back after,
// pending exceptions cleared first: a call from the library out to the host.
class TFpuControlWordScope
{
public:
    TFpuControlWordScope() : m_saved(FpuControlWord()) { SetFpuControlWord(kHostFpuControlWord); }
    ~TFpuControlWordScope()
    {
        ClearFpuExceptions();
        SetFpuControlWord(m_saved);
    }
    TFpuControlWordScope(const TFpuControlWordScope &) = delete;
    TFpuControlWordScope &operator=(const TFpuControlWordScope &) = delete;

private:
    std::uint16_t m_saved;
};
