# Cross-building the library and its suite for Linux on aarch64 with Debian's cross compiler
# (g++-aarch64-linux-gnu), running what it builds under qemu-user. Used by the linux-aarch64 preset.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(ZAVO_CROSS_TRIPLE aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
