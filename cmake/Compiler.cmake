# Warnings, sanitizers and the compiler cache.
add_compile_options(-Wall -Wextra)
# A class object (such as CString) passed through "..." arrives as the address of a copy,
# never as its text: make that an error instead of garbage at run time. The option is GCC's;
# clang refuses such a call of its own accord and would only warn of an option it does not know,
# on every file, hiding the warnings that matter.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Werror=conditionally-supported)
endif()
# Keep absolute paths out of what the compiler sees so that the cache hits from any clone.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)

# A double beyond the range of the int it is converted to is undefined as well; GCC's
# "undefined" leaves that check out, so it is named of its own.
if(PEDIVAR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

# lld links a test program in about a fifth of the time of the default linker, and there are
# over seventy of them.
find_program(PEDIVAR_LLD ld.lld)
if(PEDIVAR_LLD)
  add_link_options(-fuse-ld=lld)
endif()

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # base_dir makes paths below the source folder relative, so a fresh clone elsewhere hits
  # the same entries; hash_dir off keeps the working folder out of the hash.
  set(_launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=file_macro,time_macros,include_file_mtime,include_file_ctime ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
endif()
