# SPDX-License-Identifier: GPL-3.0-or-later

# cmake -DPAGE=… -DOUTPUT=….gz -DGZIP=… -P compress_manual_page.cmake: the manual page compressed
# the way Debian ships it (gzip -9, without the file's name and time, so the bytes depend on the
# text alone). The file appears whole or not at all: it is written beside OUTPUT and renamed, so
# that an install running at the same time never reads half of it.
foreach(variable PAGE OUTPUT GZIP)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "compress_manual_page.cmake: ${variable} is not set")
  endif()
endforeach()
get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
string(RANDOM LENGTH 8 token)
set(partial "${OUTPUT}.${token}.partial")
execute_process(COMMAND "${GZIP}" -9 -n -c "${PAGE}"
  OUTPUT_FILE "${partial}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${partial}")
  message(FATAL_ERROR "gzip could not compress ${PAGE}: ${result}")
endif()
file(RENAME "${partial}" "${OUTPUT}")
