# SPDX-License-Identifier: GPL-3.0-or-later

# Building for WebAssembly with the emscripten that is installed (Debian's package puts it in
# /usr/share/emscripten): its root comes from `em-config EMSCRIPTEN_ROOT`, or from where emcc
# lives, and its own toolchain file does the rest. Programs built here run under node.

find_program(DETERMINANTEN_EM_CONFIG em-config)
if(DETERMINANTEN_EM_CONFIG)
  execute_process(COMMAND ${DETERMINANTEN_EM_CONFIG} EMSCRIPTEN_ROOT
    OUTPUT_VARIABLE DETERMINANTEN_EMSCRIPTEN_ROOT OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0)
    unset(DETERMINANTEN_EMSCRIPTEN_ROOT)
  endif()
endif()
if(NOT DETERMINANTEN_EMSCRIPTEN_ROOT OR NOT EXISTS "${DETERMINANTEN_EMSCRIPTEN_ROOT}")
  find_program(DETERMINANTEN_EMCC emcc)
  if(DETERMINANTEN_EMCC)
    get_filename_component(emcc_real "${DETERMINANTEN_EMCC}" REALPATH)
    get_filename_component(DETERMINANTEN_EMSCRIPTEN_ROOT "${emcc_real}" DIRECTORY)
  endif()
endif()
set(emscripten_toolchain "${DETERMINANTEN_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
if(NOT EXISTS "${emscripten_toolchain}")
  message(FATAL_ERROR "No emscripten found (em-config or emcc on the PATH); "
    "scripts/install-deps installs Debian's package emscripten")
endif()

# node runs the programs built here (tests) and, inside emcc, emscripten's JavaScript optimiser,
# which needs the JavaScript libraries of Debian's nodejs (acorn and others) from its NODE_PATH.
find_program(DETERMINANTEN_NODE NAMES node nodejs REQUIRED)
set(DETERMINANTEN_NODE_PATH "/usr/share/nodejs" CACHE PATH
  "Where the JavaScript libraries that emcc's optimiser needs lie")
# node 20 has fetch(), which emscripten's loader then tries on a file path instead of reading
# the file; without it, the loader reads the .wasm beside the program.
set(CMAKE_CROSSCOMPILING_EMULATOR "${DETERMINANTEN_NODE};--no-experimental-fetch"
  CACHE STRING "How programs built for WebAssembly run on the build machine")

include("${emscripten_toolchain}")

# emcc keeps the C and C++ libraries it builds at first use in its cache, Debian's under
# /usr/share/emscripten; where that is not writable (a build without root), the build folder
# holds a cache of its own.
set(emscripten_environment "NODE_PATH=${DETERMINANTEN_NODE_PATH}")
execute_process(COMMAND ${DETERMINANTEN_EM_CONFIG} CACHE
  OUTPUT_VARIABLE emscripten_cache OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(emscripten_cache)
  execute_process(COMMAND test -w "${emscripten_cache}" RESULT_VARIABLE cache_read_only)
  if(cache_read_only)
    set(emscripten_environment
      "${emscripten_environment};EM_CACHE=${CMAKE_BINARY_DIR}/emscripten-cache")
    set(ENV{EM_CACHE} "${CMAKE_BINARY_DIR}/emscripten-cache")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${CMAKE_COMMAND};-E;env;${emscripten_environment}")
  endif()
endif()
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;${emscripten_environment}")
set(ENV{NODE_PATH} "${DETERMINANTEN_NODE_PATH}")
