# The one way to declare a test, fuzz or bench program: pagewick_program(). Each folder of
# such programs keeps a table of rows "name=library,library,..." that says what each of its
# programs links; libraries_of() reads a row and names_of() the rows' names.

# The libraries of name's row in table; nothing when the table has no row for name.
function(libraries_of name table out)
  set(libraries "")
  foreach(row ${table})
    string(REPLACE "=" ";" pair ${row})
    list(GET pair 0 row_name)
    if(row_name STREQUAL name)
      list(GET pair 1 row_libraries)
      string(REPLACE "," ";" libraries ${row_libraries})
    endif()
  endforeach()
  set(${out} ${libraries} PARENT_SCOPE)
endfunction()

# The names of table's rows, in order.
function(names_of table out)
  set(names "")
  foreach(row ${table})
    string(REGEX REPLACE "=.*" "" row_name ${row})
    list(APPEND names ${row_name})
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# pagewick_program(<target> SOURCES <file>... [LIBRARIES <library>...] [TEST_DATA])
# An executable of sources, built with pagewick_build_flags and linking libraries. TEST_DATA:
# PAGEWICK_TEST_DATA names the folder of the tests' sample files.
function(pagewick_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "TEST_DATA" "" "SOURCES;LIBRARIES")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_SOURCES)
    message(FATAL_ERROR "pagewick_program(${target}): SOURCES, LIBRARIES and TEST_DATA only")
  endif()
  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE pagewick_build_flags ${arg_LIBRARIES})
  if(arg_TEST_DATA)
    target_compile_definitions(${target} PRIVATE
      PAGEWICK_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  endif()
endfunction()
