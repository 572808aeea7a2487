# Vector kernels: each instruction set beyond the processor's baseline is enabled for the one
# source file that holds its kernels, which run only after a run-time check of the processor.

# zavo_enable_avx2(source...): AVX2 and POPCNT, which every processor with AVX2 has.
function(zavo_enable_avx2)
  if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    return()  # the file compiles to nothing elsewhere
  endif()
  set(options -mavx2 -mpopcnt)
  if(WIN32)
    # The Windows x64 calling convention keeps the stack 16-byte aligned and GCC cannot align
    # 32-byte spill slots there: have the assembler write unaligned moves, which cost nothing
    # on aligned addresses.
    list(APPEND options -Wa,-muse-unaligned-vector-move)
  endif()
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${options}")
endfunction()

# zavo_enable_avx512(source...): AVX-512 F, BW, VL, VBMI and VBMI2, with BMI2 and POPCNT.
function(zavo_enable_avx512)
  if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    return()  # the file compiles to nothing elsewhere
  endif()
  set(options -mavx512f -mavx512bw -mavx512vl -mavx512vbmi -mavx512vbmi2 -mbmi2 -mpopcnt)
  if(WIN32)
    # As for AVX2: the stack is only 16-byte aligned, and 64-byte spill slots cannot be.
    list(APPEND options -Wa,-muse-unaligned-vector-move)
  endif()
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${options}")
endfunction()
