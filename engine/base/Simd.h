#pragma once

// The vector instructions the renderer and the screenshot encoder are written
// in: SSE2 and SSSE3's. On x86 they are the processor's own; on 64-bit ARM
// SIMDe maps each of them to NEON with x86's results (rounding, saturation,
// NaN and out-of-range conversions alike), so the one source gives the same
// bytes on both. TOOTH_SIMD is 1 where they exist; without them every caller
// keeps its plain loop.

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TOOTH_SIMD 1
// SSSE3 is not in every x86-64: its functions are compiled for it and called
// after asking the processor.
#define TOOTH_TARGET_SSSE3 __attribute__((target("ssse3")))
#elif defined(__aarch64__)
#define SIMDE_ENABLE_NATIVE_ALIASES
#include <simde/x86/ssse3.h>
#define TOOTH_SIMD 1
#define TOOTH_TARGET_SSSE3
#else
#define TOOTH_SIMD 0
#define TOOTH_TARGET_SSSE3
#endif
