# CMake toolchain file for building Quillory for 64-bit Windows on Debian with
# mingw-w64, against the static wxMSW that scripts/build-wxmsw.sh builds, and
# for running the resulting tests under Wine (scripts/setup-wine.sh).
#
#   WX_CONFIG="$(scripts/build-wxmsw.sh | tail -n 1)"
#   EXPAT_PREFIX="$(scripts/build-expat-mingw.sh | tail -n 1)"
#   scripts/setup-wine.sh
#   cmake -S . -B build-win \
#         -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
#         -DwxWidgets_CONFIG_EXECUTABLE="$WX_CONFIG" \
#         -DQUILLORY_EXPAT_PREFIX="$EXPAT_PREFIX" \
#         -DCMAKE_BUILD_TYPE=Release
#   cmake --build build-win -j"$(nproc)"
#   xvfb-run -a ctest --test-dir build-win --output-on-failure
#
# What it sets up:
#  * the posix-threads flavour of Debian's mingw-w64 GCC (the default win32
#    flavour of GCC 12 has no std::thread or std::mutex), windres, ar, ranlib;
#  * fully static executables: libgcc, libstdc++ and winpthread are linked
#    in, so the .exe needs no DLL beside it;
#  * find_* searches confined to the mingw-w64 sysroot, the wxMSW and Expat
#    installs and a small overlay of architecture-independent host packages (see below);
#  * wxWidgets_CONFIG_EXECUTABLE: taken from the command line, or else the
#    newest complete install in ${QUILLORY_CACHE:-/var/cache/quillory};
#    QUILLORY_EXPAT_PREFIX, the static Expat, likewise;
#  * CMAKE_CROSSCOMPILING_EMULATOR: Wine with the project's prefix, so that
#    add_test() on an executable target and gtest_discover_tests() run the
#    .exe under Wine. Windows that the tests open need an X display: run
#    ctest under xvfb-run.
#
# Header-only host packages. find_package(nlohmann_json) must find Debian's
# package config, but that config points its include directory at /usr/include,
# and putting the host's /usr/include on a mingw-w64 compile line makes glibc's
# headers shadow the Windows C library. The toolchain therefore makes an
# overlay in the build tree that holds only symlinks to the package's CMake
# files and its nlohmann/ headers (<build>/mingw-noarch-root/usr/...), and adds
# it to CMAKE_FIND_ROOT_PATH: the package config, found there, computes its
# prefix from its own location and so hands out the overlay's include
# directory, which contains nothing else.
#
# GoogleTest. Debian's googletest package ships only sources for other
# architectures (its libgtest-dev libraries are Linux ones); cross-build them:
#
#   if(CMAKE_CROSSCOMPILING AND EXISTS "${QUILLORY_GTEST_SOURCE_DIR}")
#     set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
#     set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
#     add_subdirectory("${QUILLORY_GTEST_SOURCE_DIR}"
#                      "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
#     add_library(GTest::gtest ALIAS gtest)
#     add_library(GTest::gtest_main ALIAS gtest_main)
#   else()
#     find_package(GTest REQUIRED)
#   endif()
#
# wx-config --libs adds -mwindows (GUI subsystem). A test program that links
# wxWidgets and prints to the console still works under Wine, whose programs
# inherit the Unix stdout/stderr whatever their subsystem.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QUILLORY_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER   ${QUILLORY_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUILLORY_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${QUILLORY_MINGW_TRIPLE}-windres)
# The compiler names end in -posix, so CMake cannot derive the binutils
# prefix from them; name the archiver tools outright.
set(CMAKE_AR     ${QUILLORY_MINGW_TRIPLE}-ar CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${QUILLORY_MINGW_TRIPLE}-ranlib CACHE FILEPATH "Ranlib")

set(CMAKE_EXE_LINKER_FLAGS_INIT    "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")

if(DEFINED ENV{QUILLORY_CACHE})
  set(_quillory_cache "$ENV{QUILLORY_CACHE}")
else()
  set(_quillory_cache "/var/cache/quillory")
endif()

# wxMSW: the wx-config given on the command line, or the newest complete
# install made by scripts/build-wxmsw.sh.
if(NOT wxWidgets_CONFIG_EXECUTABLE)
  file(GLOB _quillory_wx_stamps "${_quillory_cache}/wxmsw-*/.quillory-complete")
  if(_quillory_wx_stamps)
    list(SORT _quillory_wx_stamps COMPARE NATURAL ORDER DESCENDING)
    list(GET _quillory_wx_stamps 0 _quillory_wx_stamp)
    get_filename_component(_quillory_wx_prefix "${_quillory_wx_stamp}" DIRECTORY)
    set(wxWidgets_CONFIG_EXECUTABLE "${_quillory_wx_prefix}/bin/wx-config"
        CACHE FILEPATH "wx-config of the cross-built wxMSW")
  endif()
endif()
set(_quillory_roots /usr/${QUILLORY_MINGW_TRIPLE})
if(wxWidgets_CONFIG_EXECUTABLE)
  # <prefix>/bin/wx-config -> <prefix>
  get_filename_component(_quillory_wx_bin "${wxWidgets_CONFIG_EXECUTABLE}" DIRECTORY)
  get_filename_component(_quillory_wx_prefix "${_quillory_wx_bin}" DIRECTORY)
  list(APPEND _quillory_roots "${_quillory_wx_prefix}")
endif()

# Expat: the install given as QUILLORY_EXPAT_PREFIX, or else the newest
# complete one made by scripts/build-expat-mingw.sh. find_package(EXPAT)
# finds its include/expat.h and lib/libexpat.a through the search roots.
if(NOT QUILLORY_EXPAT_PREFIX)
  file(GLOB _quillory_expat_stamps "${_quillory_cache}/expat-mingw-*/.quillory-complete")
  if(_quillory_expat_stamps)
    list(SORT _quillory_expat_stamps COMPARE NATURAL ORDER DESCENDING)
    list(GET _quillory_expat_stamps 0 _quillory_expat_stamp)
    get_filename_component(_quillory_expat_found "${_quillory_expat_stamp}" DIRECTORY)
    set(QUILLORY_EXPAT_PREFIX "${_quillory_expat_found}"
        CACHE PATH "Static Expat cross-built for Windows")
  endif()
endif()
if(QUILLORY_EXPAT_PREFIX)
  list(APPEND _quillory_roots "${QUILLORY_EXPAT_PREFIX}")
endif()

# Overlay of header-only host packages (see the top of this file). Not needed
# inside CMake's own try_compile projects.
get_property(_quillory_in_try_compile GLOBAL PROPERTY IN_TRY_COMPILE)
if(NOT _quillory_in_try_compile AND CMAKE_BINARY_DIR)
  set(_quillory_noarch "${CMAKE_BINARY_DIR}/mingw-noarch-root")
  foreach(_quillory_cfg /usr/share/cmake/nlohmann_json /usr/lib/cmake/nlohmann_json)
    if(EXISTS "${_quillory_cfg}/nlohmann_jsonConfig.cmake"
       AND EXISTS /usr/include/nlohmann/json.hpp)
      file(MAKE_DIRECTORY "${_quillory_noarch}/usr/include")
      string(REPLACE "/usr/" "/" _quillory_rel "${_quillory_cfg}")
      get_filename_component(_quillory_parent "${_quillory_noarch}/usr${_quillory_rel}" DIRECTORY)
      file(MAKE_DIRECTORY "${_quillory_parent}")
      if(NOT EXISTS "${_quillory_noarch}/usr${_quillory_rel}")
        file(CREATE_LINK "${_quillory_cfg}" "${_quillory_noarch}/usr${_quillory_rel}" SYMBOLIC)
      endif()
      if(NOT EXISTS "${_quillory_noarch}/usr/include/nlohmann")
        file(CREATE_LINK /usr/include/nlohmann "${_quillory_noarch}/usr/include/nlohmann" SYMBOLIC)
      endif()
      break()
    endif()
  endforeach()
  list(APPEND _quillory_roots "${_quillory_noarch}")
endif()

set(CMAKE_FIND_ROOT_PATH ${_quillory_roots})
# Build tools (windres, wine, python ...) come from the host; libraries,
# headers and package configs only from the roots above.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# GoogleTest sources for cross-building (see the top of this file).
if(EXISTS /usr/src/googletest/CMakeLists.txt)
  set(QUILLORY_GTEST_SOURCE_DIR /usr/src/googletest)
endif()

# Run cross-built programs (tests, test discovery) under Wine.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(_quillory_wine wine NO_CMAKE_FIND_ROOT_PATH)
  if(_quillory_wine)
    if(DEFINED ENV{QUILLORY_WINEPREFIX})
      set(_quillory_wineprefix "$ENV{QUILLORY_WINEPREFIX}")
    else()
      set(_quillory_wineprefix "${_quillory_cache}/wineprefix")
    endif()
    set(CMAKE_CROSSCOMPILING_EMULATOR
        /usr/bin/env
        "WINEPREFIX=${_quillory_wineprefix}"
        WINEARCH=win64
        WINEDEBUG=-all
        "WINEDLLOVERRIDES=mscoree,mshtml="
        "${_quillory_wine}"
        CACHE STRING "Runs Windows programs built here")
  endif()
endif()
