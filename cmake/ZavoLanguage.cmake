# The library and its public headers are C++20. A few sources are compiled as C++23 where the
# compiler has it, for one thing only: std::basic_string::resize_and_overwrite, which sizes a
# result without writing it first (platform/string_overwrite.h falls back to resize otherwise,
# so these sources are correct C++20 too). Mixing the two within one library is sound: with one
# compiler, std::basic_string's layout and ABI do not depend on -std (libstdc++ chooses its
# string ABI by _GLIBCXX_USE_CXX11_ABI, not by the language version).

# zavo_compile_as_cxx23(source...): for sources of targets made in the calling directory.
function(zavo_compile_as_cxx23)
  if(NOT "cxx_std_23" IN_LIST CMAKE_CXX_COMPILE_FEATURES OR NOT CMAKE_CXX23_STANDARD_COMPILE_OPTION)
    return()
  endif()
  set_property(SOURCE ${ARGN} APPEND PROPERTY COMPILE_OPTIONS ${CMAKE_CXX23_STANDARD_COMPILE_OPTION})
endfunction()
