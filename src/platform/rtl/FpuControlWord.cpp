#include "FpuControlWord.h"

#if defined(__i386__) || defined(__x86_64__)
#include <fpu_control.h>
#define QUENOR_HAS_X87 1
#endif

std::uint16_t FpuControlWord()
{
#ifdef QUENOR_HAS_X87
    fpu_control_t word;
    _FPU_GETCW(word);
    return std::uint16_t(word);
#else
    return kHostFpuControlWord;
#endif
}

void SetFpuControlWord(std::uint16_t word)
{
#ifdef QUENOR_HAS_X87
    fpu_control_t value = word;
    _FPU_SETCW(value);
#else
    (void)word;
#endif
}

void ClearFpuExceptions()
{
#ifdef QUENOR_HAS_X87
    __asm__ volatile("fnclex");
#endif
}

TFpuControlWordScope::TFpuControlWordScope()
    : m_saved(FpuControlWord())
{
    SetFpuControlWord(kHostFpuControlWord);
}

TFpuControlWordScope::~TFpuControlWordScope()
{
    ClearFpuExceptions();
    SetFpuControlWord(m_saved);
}
