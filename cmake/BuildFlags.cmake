# The warnings and sanitizers every target of the project is built with. They live on one
# INTERFACE target that each library and program links, so that nothing built here misses
# them and nothing found on the system (Qt, GoogleTest) is given them.
add_library(pagewick_build_flags INTERFACE)
target_compile_options(pagewick_build_flags INTERFACE -Wall -Wextra -Wpedantic)
if(PAGEWICK_FUZZ)
  target_compile_options(pagewick_build_flags INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(pagewick_build_flags INTERFACE -fsanitize=address,undefined)
elseif(PAGEWICK_SANITIZE)
  target_compile_options(pagewick_build_flags INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(pagewick_build_flags INTERFACE -fsanitize=address,undefined)
endif()

# Warnings as errors: set before any target is made, so that every one takes it.
set(CMAKE_COMPILE_WARNING_AS_ERROR ${PAGEWICK_WERROR})

# Stops the configuration when a library or program of the folders under dir does not link
# pagewick_build_flags.
function(pagewick_check_build_flags dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      get_target_property(links ${target} LINK_LIBRARIES)
      if(NOT "pagewick_build_flags" IN_LIST links)
        message(FATAL_ERROR "${target} does not link pagewick_build_flags")
      endif()
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    pagewick_check_build_flags(${subdir})
  endforeach()
endfunction()
