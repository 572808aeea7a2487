# Cross-building the library and its suite for Linux on s390x with Debian's cross compiler
# (g++-s390x-linux-gnu), running what it builds under qemu-user. Used by the linux-s390x preset.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(ZAVO_CROSS_TRIPLE s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
