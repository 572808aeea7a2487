# Warnings for the project's own targets; third-party headers come in as system headers.
add_library(zavo_warnings INTERFACE)
target_compile_options(zavo_warnings INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
                                 -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Wnull-dereference
                                 -Wimplicit-fallthrough>
  $<$<BOOL:${ZAVO_WARNINGS_AS_ERRORS}>:$<$<CXX_COMPILER_ID:GNU,Clang>:-Werror>>)
