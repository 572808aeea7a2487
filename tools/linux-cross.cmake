# The common part of the Linux cross toolchains (tools/linux-<processor>.cmake set
# CMAKE_SYSTEM_PROCESSOR and ZAVO_CROSS_TRIPLE, then include this file).
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${ZAVO_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${ZAVO_CROSS_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${ZAVO_CROSS_TRIPLE})

# The target's libraries and headers are Debian's multiarch packages (libfoo-dev:<arch>), which
# live in the host's /usr under the triple's folders.
set(CMAKE_FIND_ROOT_PATH /usr/${ZAVO_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${ZAVO_CROSS_TRIPLE}/pkgconfig:/usr/share/pkgconfig)

# No -L: the cross package's loader under /usr/<triple> paired with the multiarch libc of
# another version makes pthread_create loop forever; the multiarch loader finds its own libc.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-${CMAKE_SYSTEM_PROCESSOR})
