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
# Folders of one layer may make one library together: the first folder in layer order
# creates it and each later folder calling pedivar_library with the same name adds its
# sources (and dependencies) to it.
function(pedivar_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  _pedivar_sources(_sources ${CMAKE_CURRENT_SOURCE_DIR})
  if(TARGET ${name})
    get_target_property(_type ${name} TYPE)
    if(_type STREQUAL "INTERFACE_LIBRARY")
      if(_sources)
        message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}: ${name} was begun by a folder without sources; "
                            "give the lowest folder of the library its first source")
      endif()
      target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    else()
      target_sources(${name} PRIVATE ${_sources})
      target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    endif()
  elseif(_sources)
    add_library(${name} STATIC ${_sources})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# pedivar_record_kind(<kind> [WINDOW | FORMS] [DEPS <targets>...])
# The library of a record kind, records/<kind>/ (pedivar_records_<kind>), with FORMS of its forms
# share, records/<kind>/forms/ (pedivar_records_<kind>_forms), or with WINDOW of its window share,
# records/<kind>/window/ (pedivar_records_<kind>_window). Each is listed as it is made: the
# breeding document links every kind (PEDIVAR_RECORD_KIND_LIBRARIES), what registers the kinds'
# forms every forms share (PEDIVAR_RECORD_KIND_FORMS_LIBRARIES) and the program every window share
# (PEDIVAR_RECORD_KIND_WINDOW_LIBRARIES), so a new kind needs no DEPS line outside its own folders.
# records/ comes before all of them in PEDIVAR_FOLDERS.
function(pedivar_record_kind kind)
  cmake_parse_arguments(ARG "WINDOW;FORMS" "" "DEPS" ${ARGN})
  if(ARG_WINDOW)
    set(_name pedivar_records_${kind}_window)
    set(_list PEDIVAR_RECORD_KIND_WINDOW_LIBRARIES)
  elseif(ARG_FORMS)
    set(_name pedivar_records_${kind}_forms)
    set(_list PEDIVAR_RECORD_KIND_FORMS_LIBRARIES)
  else()
    set(_name pedivar_records_${kind})
    set(_list PEDIVAR_RECORD_KIND_LIBRARIES)
  endif()
  pedivar_library(${_name} DEPS ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY ${_list} ${_name})
endfunction()

# pedivar_add_folders(<root> <folder>...)
# Adds every listed folder of <root> that has a CMakeLists.txt and, below it, every subfolder
# that has one (window/ shares, record kinds, exchange formats ...), so that a new folder is
# built as soon as it has a CMakeLists.txt, without editing the top-level list. A folder's
# own CMakeLists.txt therefore never adds its subfolders. A source that no library would
# build stops the configuration: one in a folder with no CMakeLists.txt at or above it, or
# in a window/ share that has none of its own (its parent's headless library would take it).
function(pedivar_add_folders root)
  foreach(_folder IN LISTS ARGN)
    set(_top ${root}/${_folder})
    file(GLOB_RECURSE _lists CONFIGURE_DEPENDS ${_top}/CMakeLists.txt)
    list(SORT _lists)
    foreach(_list IN LISTS _lists)
      get_filename_component(_dir ${_list} DIRECTORY)
      add_subdirectory(${_dir})
    endforeach()
    file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${_top}/*.cpp)
    foreach(_source IN LISTS _sources)
      get_filename_component(_dir ${_source} DIRECTORY)
      while(NOT EXISTS ${_dir}/CMakeLists.txt)
        get_filename_component(_leaf ${_dir} NAME)
        if(_leaf STREQUAL "window" OR _dir STREQUAL _top)
          file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${_source})
          message(FATAL_ERROR "${_rel} is built by no library: give its folder a CMakeLists.txt "
                              "that calls pedivar_library() (pedivar_test() under tests/)")
        endif()
        get_filename_component(_dir ${_dir} DIRECTORY)
      endwhile()
    endforeach()
  endforeach()
endfunction()

# A test program's own code runs little of the time the suite takes: the libraries it tests do,
# and they keep the build type's optimisation. Its sources are compiled without optimisation,
# which takes about a third less time than -O3 for the same object. Where no compiler cache is
# used (none installed, or CCACHE_DISABLE set when the build folder is configured) a cold build
# is all there is, and each test program also precompiles GoogleTest's header, which is most of
# what every test source reads (about 100,000 of its lines); with a cache the precompiled header
# is left out, since its bytes differ from clone to clone and would keep the objects from hitting.
if(NOT CCACHE_PROGRAM OR "$ENV{CCACHE_DISABLE}")
  set(PEDIVAR_TEST_PCH ON)
else()
  set(PEDIVAR_TEST_PCH OFF)
endif()
function(_pedivar_test_compile_options target)
  target_compile_options(${target} PRIVATE -O0)
  if(PEDIVAR_TEST_PCH)
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h>)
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
  _pedivar_test_compile_options(${name})
  add_test(NAME ${name} COMMAND ${name})
  pedivar_sanitizer_environment(_env)
  if(ARG_DISPLAY)
    list(APPEND _env "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 300 ENVIRONMENT "${_env}")
endfunction()

# The environment every test runs with in a sanitizer build: tests of failed allocations need
# null back from a huge request instead of an abort; leaks inside system libraries are listed
# in the suppressions file.
function(pedivar_sanitizer_environment out)
  set(_env "")
  if(PEDIVAR_SANITIZE)
    list(APPEND _env "ASAN_OPTIONS=allocator_may_return_null=1"
                     "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp")
  endif()
  set(${out} "${_env}" PARENT_SCOPE)
endfunction()

# pedivar_test_with_window_manager(<test> <name> <filter>)
# Runs the tests of test program <test> that <filter> picks once more on a virtual X display
# with a window manager (scripts/with-window-manager.sh), where the window manager, not Qt's
# offscreen platform, decides which window is active and in front. Left out where Xvfb or
# openbox is missing.
find_program(PEDIVAR_XVFB Xvfb)
find_program(PEDIVAR_OPENBOX openbox)
function(pedivar_test_with_window_manager test name filter)
  if(NOT PEDIVAR_XVFB OR NOT PEDIVAR_OPENBOX OR NOT TARGET ${test})
    return()
  endif()
  add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/scripts/with-window-manager.sh $<TARGET_FILE:${test}>
                                "--gtest_filter=${filter}")
  pedivar_sanitizer_environment(_env)
  set_tests_properties(${name} PROPERTIES TIMEOUT 120 ENVIRONMENT "${_env}")
endfunction()

# pedivar_bench(<name> [DEPS <targets>...])
# One benchmark program made of bench/<name>.cpp and linked with the targets named. A
# benchmark that needs a target this build does not have (SQLite's, where its development
# files are missing) is left out.
function(pedivar_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY PEDIVAR_BENCHES ${name})
  foreach(_dep IN LISTS ARG_DEPS)
    if(NOT TARGET ${_dep})
      return()
    endif()
  endforeach()
  add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()
