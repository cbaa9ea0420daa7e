# The libraries a program links, looked up in a table of rows "name=library,library,...".
# Sets out to the row's libraries, or to nothing when the table has no row for name.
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
