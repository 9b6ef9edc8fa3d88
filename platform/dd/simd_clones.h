#pragma once
// VP_SIMD_CLONES before a pixel loop's function builds it three times, for
// x86-64-v4 (AVX-512, used on 256-bit vectors), for AVX2 and for any x86-64,
// and lets the CPU choose when the program loads. The versions compute the
// same values: the build never fuses a multiply and an add.
//
//   VP_SIMD_CLONES void FadeRow32(const uint32_t* in, uint32_t* out, int32_t count, ...);
//
// The ThreadSanitizer build keeps one version: the clones' resolver runs while the
// program is being loaded, before the sanitizer's runtime has started, and crashes.
#if defined(__SANITIZE_THREAD__)
#define VP_SIMD_CLONES
#else
#define VP_SIMD_CLONES __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#endif
