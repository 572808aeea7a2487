# A toolchain file for building a Windows x64 program against this SDK on Debian with mingw-w64
# (g++-mingw-w64-x86-64-posix):
#
#   cmake -S <project> -B <build> -DCMAKE_TOOLCHAIN_FILE=<sdk>/lib/cmake/ZavoFoundation/mingw-w64-x86_64.cmake
#
# find_package(ZavoFoundation) then finds the SDK that holds this file, and the program links
# the compiler's runtime (libgcc, libstdc++, winpthread) into itself, as the SDK's DLLs do: a
# program linked without -static needs the mingw-w64 runtime DLLs beside it, and without them
# Windows does not start it and says nothing. Copy the SDK's bin/*.dll beside the program.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZAVO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZAVO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZAVO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZAVO_MINGW_TRIPLE}-windres)

# The SDK's root is three folders above this file (lib/cmake/ZavoFoundation).
get_filename_component(ZAVO_SDK_ROOT "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
set(CMAKE_FIND_ROOT_PATH /usr/${ZAVO_MINGW_TRIPLE} ${ZAVO_SDK_ROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -static)
