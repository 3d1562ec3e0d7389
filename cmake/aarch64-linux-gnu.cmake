# Cross build for 64-bit ARM Linux with Debian's cross compiler (g++-aarch64-linux-gnu); the
# tests run under qemu's user-mode emulation (qemu-user) with the target's C library.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(quartic_ziel aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${quartic_ziel}-gcc)
set(CMAKE_CXX_COMPILER ${quartic_ziel}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${quartic_ziel})
set(CMAKE_FIND_ROOT_PATH /usr/${quartic_ziel})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/${quartic_ziel})
