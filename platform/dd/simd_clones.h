#pragma once
// VP_AVX2_CLONES before a pixel loop's function builds it twice, for AVX2 and
// for any x86-64, and lets the CPU choose when the program loads.
//
//   VP_AVX2_CLONES void FadeRow32(const uint32_t* in, uint32_t* out, int32_t count, ...);
//
// The ThreadSanitizer build keeps one version: the clones' resolver runs while the
// program is being loaded, before the sanitizer's runtime has started, and crashes.
#if defined(__SANITIZE_THREAD__)
#define VP_AVX2_CLONES
#else
#define VP_AVX2_CLONES __attribute__((target_clones("avx2", "default")))
#endif
