# Finds the libraries Quillory builds against and turns them into two
# imported targets: wx::base (no window system, used by the conversion core
# and the command-line converter) and wx::core (the GUI). Also provides
# GoogleTest (GTest::gtest) for the tests.

function(quillory_require_package found package)
  if(NOT ${found})
    message(FATAL_ERROR
      "${package} was not found. On Debian 12 install it with:\n"
      "  apt-get install ${package}\n"
      "(./run.sh and ./test.sh do this for you when run as root.)")
  endif()
endfunction()

find_package(nlohmann_json 3.11 QUIET)
quillory_require_package(nlohmann_json_FOUND nlohmann-json3-dev)

# simdjson reads the weight records. Debian ships it for Linux; a Windows
# cross-build compiles Debian's source of it (the toolchain file names the
# folder, scripts/build-windows.sh fetches it).
if(CMAKE_CROSSCOMPILING AND EXISTS "${QUILLORY_SIMDJSON_SOURCE_DIR}/singleheader/simdjson.cpp")
  add_library(simdjson_from_source STATIC "${QUILLORY_SIMDJSON_SOURCE_DIR}/singleheader/simdjson.cpp")
  target_include_directories(simdjson_from_source SYSTEM PUBLIC "${QUILLORY_SIMDJSON_SOURCE_DIR}/singleheader")
  add_library(simdjson::simdjson ALIAS simdjson_from_source)
else()
  find_package(simdjson 3 QUIET)
  quillory_require_package(simdjson_FOUND libsimdjson-dev)
endif()

# FindwxWidgets reports the flags of the components asked for in one call,
# so it is asked twice: once for the base library alone, once for the GUI.
function(quillory_wx_target name)
  find_package(wxWidgets 3.2 QUIET COMPONENTS ${ARGN})
  quillory_require_package(wxWidgets_FOUND libwxgtk3.2-dev)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(${name} INTERFACE ${wxWidgets_DEFINITIONS})
  target_compile_options(${name} INTERFACE ${wxWidgets_CXX_FLAGS})
  target_link_libraries(${name} INTERFACE ${wxWidgets_LIBRARIES})
endfunction()

quillory_wx_target(wx::base base)

# zlib, which the toolkit reads zip entries with, also checks their CRC-32
# against the archive's directory. The Windows programs carry it linked in.
if(WIN32)
  set(ZLIB_USE_STATIC_LIBS ON)
endif()
find_package(ZLIB QUIET)
quillory_require_package(ZLIB_FOUND zlib1g-dev)

# Expat reads Apple Health's XML export as a stream. Debian ships it for
# Linux; a Windows cross-build links the static Expat that
# scripts/build-expat-mingw.sh compiles from Debian's source (the toolchain
# file adds its folder to the search). Without XML_STATIC, expat.h may
# declare its functions as imported from a DLL.
find_package(EXPAT QUIET)
if(CMAKE_CROSSCOMPILING AND NOT EXPAT_FOUND)
  message(FATAL_ERROR
    "No Expat for Windows was found. Build it with scripts/build-expat-mingw.sh\n"
    "(scripts/build-windows.sh does) and give its folder as -DQUILLORY_EXPAT_PREFIX=...")
endif()
quillory_require_package(EXPAT_FOUND libexpat1-dev)
if(WIN32)
  set_property(TARGET EXPAT::EXPAT APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS XML_STATIC)
endif()

quillory_wx_target(wx::core core base)

# Debian's libgtest-dev holds Linux libraries only. A Windows cross-build
# compiles GoogleTest from the sources Debian ships beside them (the
# toolchain file names the folder). Done here, once, for all test folders.
if(CMAKE_CROSSCOMPILING AND EXISTS "${QUILLORY_GTEST_SOURCE_DIR}/CMakeLists.txt")
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory("${QUILLORY_GTEST_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
  # Newer GoogleTest sources name their targets GTest:: themselves.
  if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
else()
  find_package(GTest QUIET)
  quillory_require_package(GTest_FOUND libgtest-dev)
endif()
