# Sources of a folder: every .cpp below it, except in subfolders that are libraries of
# their own (they have a CMakeLists.txt).
function(_pedivar_sources out dir)
  file(GLOB_RECURSE _all CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB_RECURSE _lists CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
  foreach(_l IN LISTS _lists)
    get_filename_component(_sub ${_l} DIRECTORY)
    list(FILTER _all EXCLUDE REGEX "^${_sub}/")
  endforeach()
  set(${out} ${_all} PARENT_SCOPE)
endfunction()

# pedivar_library(<name> [DEPS <targets>...])
# One static library per folder. A folder with headers only gives an interface library.
function(pedivar_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  _pedivar_sources(_sources ${CMAKE_CURRENT_SOURCE_DIR})
  if(_sources)
    add_library(${name} STATIC ${_sources})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# pedivar_test(<name> [DEPS <targets>...] [DISPLAY])
# One GoogleTest executable made of every .cpp in the calling tests folder, run with
# private settings and temporary folders (tests/support). DISPLAY tests run on Qt's
# offscreen platform.
function(pedivar_test name)
  cmake_parse_arguments(ARG "DISPLAY" "" "DEPS" ${ARGN})
  _pedivar_sources(_sources ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} pedivar_testmain)
  add_test(NAME ${name} COMMAND ${name})
  set(_env "")
  if(ARG_DISPLAY)
    list(APPEND _env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(PEDIVAR_SANITIZE)
    # Tests of failed allocations need null back from a huge request instead of an abort;
    # leaks inside system libraries are listed in the suppressions file.
    list(APPEND _env "ASAN_OPTIONS=allocator_may_return_null=1"
                     "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 ENVIRONMENT "${_env}")
endfunction()
