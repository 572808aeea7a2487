// The vector instruction sets the library's kernels are written for, and the one question to the
// processor about which of them it runs. Every caller that picks kernels asks here, so that all
// of them agree on what each set needs.
#pragma once

namespace sys {

// The kernel sets, the narrowest first; each set's processors run the sets before it too.
// kSse2: SSE2, which every x86-64 processor has. kAvx2: AVX2 and POPCNT, the instructions
// its kernels are compiled with (every processor with AVX2 has POPCNT, but only the processor
// can say so), and a system that saves the 256-bit registers. kAvx512: AVX-512 F, BW, VL, VBMI
// and VBMI2 with BMI2 (the byte permutes and compressions its kernels are built on; every
// processor with VBMI2 has the rest), and a system that saves the 512-bit and mask registers.
enum class VectorPath { kPortable, kSse2, kAvx2, kAvx512 };

// The widest set this processor runs; the processor is asked once.
[[nodiscard]] VectorPath FastestVectorPath();
[[nodiscard]] bool CanRun(VectorPath path);
[[nodiscard]] const char* VectorPathName(VectorPath path);

}  // namespace sys
