# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-building the Qt-free part for 64-bit Windows with MinGW-w64 on Debian (the "mingw"
# preset): arith/, numbers/, solver/, form/, canvas/, plot/, the picture generator and the
# results printer. There is no Qt for Windows here, so no window and no Qt Test; nothing is run.
# The POSIX-threads flavour of the compiler has the C++20 library (std::to_chars) the core uses.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Libraries and headers of the target only; programs of the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs carry the compiler's run-time libraries, so that each .exe stands alone.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
