# Cross-building the Windows x64 DLL on Debian with mingw-w64 (g++-mingw-w64-x86-64-posix: the
# POSIX-threads flavour, which has std::thread and std::mutex), running what it builds under
# Wine. Used by the windows-x64 preset.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZAVO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZAVO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZAVO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZAVO_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZAVO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The compiler's runtime (libgcc, libstdc++, winpthread) goes into every module, so that the
# DLLs and the test programs need no DLL beside them that Wine or Windows lacks.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -static)

# Programs built here run under Wine: quiet, with a Wine prefix of the build tree's own (made
# at configure time by cmake/ZavoWine.cmake), and without asking for Wine's optional browser
# and .NET components, which a console program never needs. Wine names the files on the Linux
# side in the character set of the caller's locale, and in the "C" locale (a bare CI shell)
# it cannot make a file whose name is not ASCII: it runs in the UTF-8 locale, whoever calls it.
set(ZAVO_WINE /usr/lib/wine/wine64 CACHE FILEPATH "The Wine loader that runs the Windows programs")
set(ZAVO_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix CACHE PATH "The Wine prefix of this build")
#
# Address randomization is off for Wine (setarch -R). Debian's Wine has no preloader, and its
# loader is a fixed-address program whose heap the kernel starts anywhere in the 1 GiB above
# it; about one start in 3,000 the heap covers 0x7ffe0000, where Wine must map the system's
# shared data, and Wine exits with status 1 before the program runs ("failed to map the shared
# user data"). Without randomization the heap starts right after the loader, every time.
# Wine's own errors of loading (the virtual memory and module channels) stay on, so that a
# program that cannot start says why.
set(CMAKE_CROSSCOMPILING_EMULATOR
    /usr/bin/setarch -R /usr/bin/env LC_ALL=C.UTF-8 WINEDEBUG=-all,err+virtual,err+module
    WINEDLLOVERRIDES=mscoree,mshtml= WINEPREFIX=${ZAVO_WINE_PREFIX} ${ZAVO_WINE})
