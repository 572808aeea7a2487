// The probe that every choice of vector kernels goes through: the path it picks is the widest
// whose instructions this processor has, and every narrower path counts as runnable too.
#include "platform/vector_path.h"

#include <gtest/gtest.h>

#include <iostream>

namespace {

using sys::VectorPath;

TEST(VectorPath, TheFastestPathIsTheWidestThisProcessorHas) {
  std::cout << "vector path: " << sys::VectorPathName(sys::FastestVectorPath()) << "\n";
#if defined(__x86_64__)
  // The AVX2 kernels are compiled with POPCNT as well: both must be there. The AVX-512 ones
  // use the byte permutes (VBMI), the byte compressions (VBMI2) and BMI2's bit deposits.
  const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
  const bool avx512 = avx2 && __builtin_cpu_supports("avx512f") &&
                      __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") &&
                      __builtin_cpu_supports("avx512vbmi") &&
                      __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("bmi2");
  EXPECT_EQ(sys::FastestVectorPath(), avx512 ? VectorPath::kAvx512
                                      : avx2 ? VectorPath::kAvx2
                                             : VectorPath::kSse2);
#else
  EXPECT_EQ(sys::FastestVectorPath(), VectorPath::kPortable);
#endif
}

TEST(VectorPath, EveryPathUpToTheFastestRunsAndNoneBeyond) {
  const int fastest = static_cast<int>(sys::FastestVectorPath());
  for (VectorPath path :
       {VectorPath::kPortable, VectorPath::kSse2, VectorPath::kAvx2, VectorPath::kAvx512}) {
    EXPECT_EQ(sys::CanRun(path), static_cast<int>(path) <= fastest) << sys::VectorPathName(path);
  }
}

TEST(VectorPath, EachPathHasItsOwnName) {
  EXPECT_STREQ(sys::VectorPathName(VectorPath::kPortable), "portable");
  EXPECT_STREQ(sys::VectorPathName(VectorPath::kSse2), "SSE2");
  EXPECT_STREQ(sys::VectorPathName(VectorPath::kAvx2), "AVX2");
  EXPECT_STREQ(sys::VectorPathName(VectorPath::kAvx512), "AVX-512");
}

}  // namespace
