# Finds the libraries Quillory builds against and turns them into two
# imported targets: wx::base (no window system, used by the conversion core
# and the command-line converter) and wx::core (the GUI).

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
quillory_wx_target(wx::core core base)
