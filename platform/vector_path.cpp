/*
 * Asks the processor for its widest kernel set once and answers later questions from the stored
 * result. Both CanRun and FastestVectorPath rest on that one answer, so they cannot disagree.
 */
#include "platform/vector_path.h"

namespace sys {
namespace {

VectorPath DetectFastestVectorPath() {
#if defined(__x86_64__)
  // The compiler's probe asks CPUID, and counts AVX2 and AVX-512 only where the system has
  // enabled their register state.
  __builtin_cpu_init();
  // Tested widest first, because a processor that passes this test would also pass the AVX2 one
  // below.
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
      __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
      __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("bmi2") &&
      __builtin_cpu_supports("popcnt")) {
    return VectorPath::kAvx512;
  }
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt")) return VectorPath::kAvx2;
  return VectorPath::kSse2;
#else
  return VectorPath::kPortable;
#endif
}

}  // namespace

VectorPath FastestVectorPath() {
  // The language runs this initialiser once, even when several threads make the first call
  // together.
  static const VectorPath path = DetectFastestVectorPath();
  return path;
}

bool CanRun(VectorPath path) {
  // Relies on the enumerators' order: with kSse2 (1) as the fastest, kAvx2 (2) is refused and
  // kPortable (0) accepted.
  return static_cast<int>(path) <= static_cast<int>(FastestVectorPath());
}

const char* VectorPathName(VectorPath path) {
  switch (path) {
    case VectorPath::kSse2:
      return "SSE2";
    case VectorPath::kAvx2:
      return "AVX2";
    case VectorPath::kAvx512:
      return "AVX-512";
    case VectorPath::kPortable:
      break;
  }
  return "portable";
}

}  // namespace sys
