# pedivar_library(<name> [DEPS <targets>...])
# One static library per folder, made of every .cpp in it (subfolders included).
function(pedivar_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${_sources})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# pedivar_test(<name> [DEPS <targets>...] [DISPLAY])
# One GoogleTest executable made of every .cpp in the calling tests folder.
# DISPLAY tests run on Qt's offscreen platform.
function(pedivar_test name)
  cmake_parse_arguments(ARG "DISPLAY" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${_sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} pedivar_testmain)
  add_test(NAME ${name} COMMAND ${name})
  if(ARG_DISPLAY)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()
