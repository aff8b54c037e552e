# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-building for aarch64 Linux on an amd64 Debian whose arm64 libraries are installed through
# multiarch (scripts/install-cross-deps). Qt's arm64 libraries and CMake files come from
# /usr/lib/aarch64-linux-gnu; its build tools (moc, rcc) are the amd64 ones. Tests, and anything
# else the build runs, run through qemu-aarch64, which finds the arm64 libraries and their loader
# in the multiarch folders by itself (pointing QEMU_LD_PREFIX or -L at the cross compiler's own
# folder makes Qt programs hang at start).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)

# Libraries, headers and packages of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_FIND_ROOT_PATH / /usr/aarch64-linux-gnu)

# The host Qt whose moc and rcc the arm64 Qt's CMake files use.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# The Debian package is for arm64.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
