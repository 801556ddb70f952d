#include "platform/deflate/avx2.h"

#if defined(__x86_64__) && defined(__GNUC__)
// glibc's header is written for C: clang's C++ does not know its _Bool.
#if defined(__clang__)
#define _Bool bool
#endif
#include <sys/platform/x86.h>
#if defined(__clang__)
#undef _Bool
#endif
#endif

namespace lcl::deflate {

// glibc's record of the processor, made as the program loads: asking the
// processor ourselves (CPUID) would cost every start, as it traps in virtual machines.
bool avx2_usable() {
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool usable = CPU_FEATURE_ACTIVE(AVX2);
    return usable;
#else
    return false;
#endif
}

}  // namespace lcl::deflate
