# Cross build for aarch64 Linux with Debian's cross compiler
# (g++-aarch64-linux-gnu) and the target's libraries as Debian multiarch
# packages (libncurses-dev:arm64, libpng-dev:arm64, libgtest-dev:arm64,
# libmpfr-dev:arm64); the programs and tests run under qemu-aarch64.
#
#   cmake -S . -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Multiarch: the target's libraries lie in /usr/lib/aarch64-linux-gnu (and its
# C library in /usr/aarch64-linux-gnu); never the build machine's own.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /usr/lib/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu)

# The target's programs run under the user-mode emulator, with the target's
# C library and loader.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)

# Linked statically: under the emulator a dynamically linked target program
# hangs in the child of every fork (the pseudo-terminal tests fork), while a
# static one runs as it would on the target. The libraries are the same
# packages' archives.
set(FUNDACOES_LINK_STATIC ON)

# Whole-program optimisation: under the emulator every instruction counts, and
# the software arithmetic's operations then inline into the designs.
set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
