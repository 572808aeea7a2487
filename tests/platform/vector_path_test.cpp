// The probe that every choice of vector kernels goes through: the path it picks is the widest
// whose instructions this processor has, every narrower path of its family counts as runnable
// too, and no path of the other family does.
#include "platform/vector_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <iterator>
#include <vector>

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
#elif defined(__aarch64__)
  // Every aarch64 processor has Advanced SIMD.
  EXPECT_EQ(sys::FastestVectorPath(), VectorPath::kNeon);
#else
  EXPECT_EQ(sys::FastestVectorPath(), VectorPath::kPortable);
#endif
}

TEST(VectorPath, EveryPathUpToTheFastestRunsAndNoneBeyond) {
  struct Case {
    VectorPath fastest;
    std::vector<VectorPath> runnable;
  };
  const Case kCases[] = {
      {VectorPath::kPortable, {VectorPath::kPortable}},
      {VectorPath::kSse2, {VectorPath::kPortable, VectorPath::kSse2}},
      {VectorPath::kAvx2, {VectorPath::kPortable, VectorPath::kSse2, VectorPath::kAvx2}},
      {VectorPath::kAvx512,
       {VectorPath::kPortable, VectorPath::kSse2, VectorPath::kAvx2, VectorPath::kAvx512}},
      {VectorPath::kNeon, {VectorPath::kPortable, VectorPath::kNeon}},
  };
  const auto here = std::find_if(std::begin(kCases), std::end(kCases), [](const Case& entry) {
    return entry.fastest == sys::FastestVectorPath();
  });
  ASSERT_NE(here, std::end(kCases));
  for (VectorPath path : {VectorPath::kPortable, VectorPath::kSse2, VectorPath::kAvx2,
                          VectorPath::kAvx512, VectorPath::kNeon}) {
    const bool runnable =
        std::find(here->runnable.begin(), here->runnable.end(), path) != here->runnable.end();
    EXPECT_EQ(sys::CanRun(path), runnable) << sys::VectorPathName(path);
  }
}

TEST(VectorPath, EachPathHasItsOwnName) {
  EXPECT_STREQ(sys::VectorPathName(VectorPath::kPortable), "portable");
  EXPECT_STREQ(sys::VectorPathName(VectorPath::kSse2), "SSE2");
  EXPECT_STREQ(sys::VectorPathName(VectorPath::kAvx2), "AVX2");
  EXPECT_STREQ(sys::VectorPathName(VectorPath::kAvx512), "AVX-512");
  EXPECT_STREQ(sys::VectorPathName(VectorPath::kNeon), "NEON");
}

}  // namespace
