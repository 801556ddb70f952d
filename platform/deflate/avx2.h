#pragma once
// Whether the processor and the system let this program use AVX2 (x86-64;
// false elsewhere). The deflate encoder and the PNG codec choose their loops by it.
namespace lcl::deflate {

bool avx2_usable();

}  // namespace lcl::deflate
