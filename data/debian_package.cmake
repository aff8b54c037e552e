# SPDX-License-Identifier: GPL-3.0-or-later

# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) once it has installed the program into its staging folder,
# before it packs the Debian package from there. It adds what a Debian package holds beside the
# installation and strips what Debian's dh_strip strips:
#   usr/share/doc/determinanten/changelog.gz: NEWS as a Debian changelog, one entry per release,
#     each signed by the package contact, compressed as dh_compress does (gzip -9n);
#   usr/bin/determinanten: without its .comment and .note sections.
# NEWS holds entries of the form
#   determinanten VERSION (YYYY-MM-DD)
#   <blank line>
#     * change, its lines indented
#   <blank line>

set(staging "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${staging}/bin/determinanten")
  message(FATAL_ERROR "debian_package.cmake: no program in the staging folder ${staging}")
endif()
if(NOT CPACK_PACKAGE_CONTACT)
  message(FATAL_ERROR "The Debian package needs a maintainer: configure with "
    "-DDETERMINANTEN_PACKAGE_CONTACT=\"Name <address>\" or give cpack -D CPACK_PACKAGE_CONTACT=...")
endif()

# The day of the week of a date, as the changelog's date names it (Sakamoto's method).
function(weekday year month day result)
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  if(month LESS 3)
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR number "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
  set(names Sun Mon Tue Wed Thu Fri Sat)
  list(GET names ${number} name)
  set(${result} ${name} PARENT_SCOPE)
endfunction()

# NEWS line by line; semicolons and brackets are kept out of CMake's list handling.
file(READ "${CPACK_DETERMINANTEN_NEWS}" news)
string(REPLACE ";" "@SEMICOLON@" news "${news}")
string(REPLACE "[" "@OPEN@" news "${news}")
string(REPLACE "]" "@CLOSE@" news "${news}")
string(REPLACE "\n" ";" lines "${news}")

set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(changelog "")
set(body "")
set(trailer "")
set(entries 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^determinanten ([^ ]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
    string(STRIP "${body}" body)
    if(trailer)
      string(APPEND changelog "\n\n  ${body}\n\n${trailer}\n")
    endif()
    set(version ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_2})
    math(EXPR month "1${CMAKE_MATCH_3} - 100")
    math(EXPR day "1${CMAKE_MATCH_4} - 100")
    weekday(${year} ${month} ${day} name)
    math(EXPR index "${month} - 1")
    list(GET months ${index} month_name)
    if(changelog)
      string(APPEND changelog "\n")
    endif()
    string(APPEND changelog "determinanten (${version}) unstable; urgency=medium")
    set(trailer " -- ${CPACK_PACKAGE_CONTACT}  ${name}, ${CMAKE_MATCH_4} ${month_name} ${year} 12:00:00 +0000")
    set(body "")
    math(EXPR entries "${entries} + 1")
  elseif(trailer)
    string(APPEND body "${line}\n")
  elseif(NOT line STREQUAL "")
    message(FATAL_ERROR "NEWS: a line before the first entry: ${line}")
  endif()
endforeach()
if(entries EQUAL 0)
  message(FATAL_ERROR "NEWS holds no entry")
endif()
string(STRIP "${body}" body)
string(APPEND changelog "\n\n  ${body}\n\n${trailer}\n")
string(REPLACE "@SEMICOLON@" ";" changelog "${changelog}")
string(REPLACE "@OPEN@" "[" changelog "${changelog}")
string(REPLACE "@CLOSE@" "]" changelog "${changelog}")

set(doc "${staging}/share/doc/${CPACK_PACKAGE_NAME}")
file(MAKE_DIRECTORY "${doc}")
file(WRITE "${doc}/changelog" "${changelog}")
execute_process(COMMAND "${CPACK_DETERMINANTEN_GZIP}" -9 -n -f "${doc}/changelog"
  COMMAND_ERROR_IS_FATAL ANY)
file(CHMOD "${doc}/changelog.gz" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

execute_process(COMMAND "${CPACK_DETERMINANTEN_STRIP}" --remove-section=.comment
  --remove-section=.note "${staging}/bin/determinanten" COMMAND_ERROR_IS_FATAL ANY)
