# Writes THIRD-PARTY-NOTICES.txt for the Windows downloads: the notices of
# the libraries linked statically into quillory.exe and quillory-cli.exe,
# taken at build time from the sources and Debian copyright files the build
# used, with Windows line ends. Run in script mode:
#
#   cmake -DOUTPUT=<file> -DVERSION=<Quillory's version>
#         -DEXPAT_SOURCE=<Debian's expat source folder>
#         -DSIMDJSON_SOURCE=<Debian's simdjson source folder>
#         -DMINGW_COPYRIGHT=<copyright file of the package holding libwinpthread.a>
#         -DMINGW_PACKAGE=<that package> -DMINGW_VERSION=<its version>
#         -DWX_VERSION=<wxWidgets version> -DZLIB_VERSION=<zlib version>
#         -P third-party-notices.cmake
#
# Expat (MIT), simdjson (Apache-2.0) and the MinGW-w64 runtime with its
# winpthreads (ZPL-2.1, MIT and others) ask for their notice to go with
# every copy. zlib and wxWidgets (whose licence exception allows binary
# distribution on one's own terms) do not; they are named only. A missing
# or unreadable licence stops the build rather than ship without it.
cmake_minimum_required(VERSION 3.16)

foreach(required OUTPUT VERSION EXPAT_SOURCE SIMDJSON_SOURCE MINGW_COPYRIGHT MINGW_PACKAGE MINGW_VERSION)
  if(NOT ${required})
    message(FATAL_ERROR "third-party-notices.cmake: ${required} is not set")
  endif()
endforeach()

# A licence file's text, with Unix line ends, ending in one line end.
function(read_text path out)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "third-party-notices.cmake: no ${path}")
  endif()
  file(READ "${path}" text)
  string(REPLACE "\r" "" text "${text}")
  string(REGEX REPLACE "[ \t\n]+$" "" text "${text}")
  if(text STREQUAL "")
    message(FATAL_ERROR "third-party-notices.cmake: ${path} is empty")
  endif()
  set(${out} "${text}\n" PARENT_SCOPE)
endfunction()

# "2.5.0-1+deb12u6" from the first line of a Debian source's changelog,
# "expat (2.5.0-1+deb12u6) bookworm-security; urgency=medium".
function(debian_version source out)
  file(STRINGS "${source}/debian/changelog" first LIMIT_COUNT 1)
  if(NOT first MATCHES "^[^ ]+ \\(([^)]+)\\)")
    message(FATAL_ERROR "third-party-notices.cmake: no version in ${source}/debian/changelog")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# The upstream part of a Debian version: "2.5.0" of "2.5.0-1+deb12u6",
# "10.0.0" of "10.0.0-3".
function(upstream_version debian out)
  string(REGEX REPLACE "^[0-9]+:" "" version "${debian}")
  string(REGEX REPLACE "-[^-]*$" "" version "${version}")
  set(${out} "${version}" PARENT_SCOPE)
endfunction()

# The paragraphs of a Debian machine-readable copyright file that cover the
# MinGW-w64 runtime as a whole (Files: *) and winpthreads (less its tests,
# which are not shipped), followed by the stand-alone licence paragraphs
# they name, as Debian wrote them.
function(mingw_runtime_notice copyright out)
  read_text("${copyright}" text)
  # Paragraphs are separated by empty lines. Semicolons would split the
  # list; they stand in for themselves as a control character meanwhile.
  string(ASCII 1 semicolon)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REGEX REPLACE "\n[ \t]*\n" ";" paragraphs "${text}")
  set(chosen "")
  set(names "")
  set(licences "")
  foreach(paragraph IN LISTS paragraphs)
    string(REGEX REPLACE "^\n+" "" paragraph "${paragraph}")
    if(paragraph MATCHES "^License: *([^\n]+)")
      set(licence_${CMAKE_MATCH_1} "${paragraph}")
      continue()
    endif()
    if(NOT paragraph MATCHES "^Files:([^\n]*(\n[ \t][^\n]*)*)")
      continue()
    endif()
    set(files "${CMAKE_MATCH_1}")
    string(STRIP "${files}" files)
    if(NOT (files STREQUAL "*" OR files MATCHES "mingw-w64-libraries/winpthreads/")
       OR files MATCHES "winpthreads/tests_")
      continue()
    endif()
    string(APPEND chosen "${paragraph}\n\n")
    # "License: expat" names a paragraph below; a licence whose text follows
    # its name (indented lines) is complete already.
    if(paragraph MATCHES "\nLicense: *([^\n]+)(\n[ \t][^\n]*)?")
      set(name "${CMAKE_MATCH_1}")
      if(NOT CMAKE_MATCH_2)
        string(REPLACE " and " ";" name "${name}")
        string(REPLACE " or " ";" name "${name}")
        list(APPEND names ${name})
      endif()
    endif()
  endforeach()
  if(NOT chosen MATCHES "winpthreads")
    message(FATAL_ERROR "third-party-notices.cmake: ${copyright} has no paragraph for winpthreads")
  endif()
  list(REMOVE_DUPLICATES names)
  foreach(name IN LISTS names)
    if(NOT DEFINED licence_${name})
      message(FATAL_ERROR "third-party-notices.cmake: ${copyright} names the licence ${name} but holds no text of it")
    endif()
    string(APPEND licences "${licence_${name}}\n\n")
  endforeach()
  set(notice "${chosen}${licences}")
  string(REGEX REPLACE "\n+$" "\n" notice "${notice}")
  string(REPLACE "${semicolon}" ";" notice "${notice}")
  set(${out} "${notice}" PARENT_SCOPE)
endfunction()

# A section: a numbered heading underlined, what the library is, the text.
set(sections "")
set(number 0)
function(add_section title about text)
  math(EXPR n "${number} + 1")
  set(number ${n} PARENT_SCOPE)
  set(heading "${n}. ${title}")
  string(LENGTH "${heading}" length)
  string(REPEAT "-" ${length} underline)
  set(section "\n\n${heading}\n${underline}\n\n${about}\n")
  if(NOT text STREQUAL "")
    string(APPEND section "\n${text}")
  endif()
  set(sections "${sections}${section}" PARENT_SCOPE)
endfunction()

debian_version("${EXPAT_SOURCE}" expat_debian)
upstream_version("${expat_debian}" expat_version)
read_text("${EXPAT_SOURCE}/expat/COPYING" expat_licence)
add_section("Expat ${expat_version}"
  "The XML parser (https://libexpat.github.io/), built from Debian's source
package expat ${expat_debian}. Licence: MIT."
  "${expat_licence}")

debian_version("${SIMDJSON_SOURCE}" simdjson_debian)
upstream_version("${simdjson_debian}" simdjson_version)
read_text("${SIMDJSON_SOURCE}/LICENSE" simdjson_licence)
add_section("simdjson ${simdjson_version}"
  "The JSON parser (https://simdjson.org/), built from Debian's source package
simdjson ${simdjson_debian}. Licence: Apache License 2.0."
  "${simdjson_licence}")

upstream_version("${MINGW_VERSION}" mingw_version)
mingw_runtime_notice("${MINGW_COPYRIGHT}" mingw_notice)
add_section("MinGW-w64 runtime ${mingw_version}, with winpthreads"
  "The start-up code and C runtime support of Windows programs built with
MinGW-w64, and winpthreads, its POSIX threads library
(https://www.mingw-w64.org/), from Debian's package ${MINGW_PACKAGE}
${MINGW_VERSION}. The parts of Debian's copyright file for it that cover
them, as Debian wrote them:"
  "${mingw_notice}")

if(ZLIB_VERSION)
  set(zlib_title "zlib ${ZLIB_VERSION}")
else()
  set(zlib_title "zlib")
endif()
add_section("${zlib_title}"
  "The compression library (https://zlib.net/), which reads zip files.
Licence: zlib licence, which asks for no notice in programs." "")

if(WX_VERSION)
  set(wx_title "wxWidgets ${WX_VERSION}")
else()
  set(wx_title "wxWidgets")
endif()
add_section("${wx_title}"
  "The window toolkit (https://www.wxwidgets.org/). Licence: wxWindows Library
Licence, whose exception allows programs built with it to be distributed
on their own terms." "")

set(title "Third-party software in Quillory ${VERSION} for Windows")
string(LENGTH "${title}" length)
string(REPEAT "=" ${length} underline)
set(notices "${title}
${underline}

quillory.exe and quillory-cli.exe contain the libraries below, linked into
the programs. Quillory itself is under the licence in LICENSE.txt; each
library is under its own licence, whose notice follows.${sections}")

string(REPLACE "\n" "\r\n" notices "${notices}")
# Written beside the target and moved into place, so that a build stopped
# halfway leaves no truncated file that looks finished.
file(WRITE "${OUTPUT}.part" "${notices}")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
