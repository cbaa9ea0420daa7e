# What an installed copy brings besides the program: the desktop entry, the icon at the usual
# sizes and scalable, the AppStream data, the manual page, and the copyright and changelog
# where Debian keeps them. `cmake --install` puts them in place; `make package` wraps them
# in a .deb (cmake/Package.cmake).

set(data ${CMAKE_SOURCE_DIR}/data)
set(made ${CMAKE_BINARY_DIR}/data)
set(appstream_id example.orvandel.pagewick)

# data/changelog is the history; its first entry must be this version, and its date is the
# release's date in the AppStream data and the manual page.
file(STRINGS ${data}/changelog changelog_lines)
list(GET changelog_lines 0 first_entry)
if(NOT first_entry MATCHES "^pagewick \\(([^)]+)\\)" OR NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "data/changelog: its first entry is not version ${PROJECT_VERSION}; "
                      "add an entry for the version of the project() line")
endif()
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^ -- .*>  [A-Za-z]+, ([0-9]+) ([A-Za-z]+) ([0-9]+) ")
    set(day ${CMAKE_MATCH_1})
    set(month_name ${CMAKE_MATCH_2})
    set(year ${CMAKE_MATCH_3})
    break()
  endif()
endforeach()
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${month_name}" month)
if(NOT DEFINED day OR month EQUAL -1)
  message(FATAL_ERROR "data/changelog: the first entry has no sign-off line with a date")
endif()
math(EXPR month "${month} + 1")
string(LENGTH "${day}" day_digits)
if(day_digits EQUAL 1)
  set(day 0${day})
endif()
if(month LESS 10)
  set(month 0${month})
endif()
set(PAGEWICK_RELEASE_DATE ${year}-${month}-${day})

configure_file(${data}/pagewick.metainfo.xml.in ${made}/${appstream_id}.metainfo.xml @ONLY)
configure_file(${data}/pagewick.1.in ${made}/pagewick.1 @ONLY)

# Debian wants the manual page and the changelog compressed, the same bytes from every build.
foreach(source ${made}/pagewick.1 ${data}/changelog)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${made}/${name}.gz
    COMMAND sh -c "gzip -9n < '${source}' > '${made}/${name}.gz'"
    DEPENDS ${source} VERBATIM)
  list(APPEND desktop_files ${made}/${name}.gz)
endforeach()

set(icon ${CMAKE_SOURCE_DIR}/src/app/icons/pagewick.svg)
set(icon_sizes 16 22 24 32 48 64 128 256)
set(icon_pictures)
foreach(size IN LISTS icon_sizes)
  list(APPEND icon_pictures ${made}/icons/${size}x${size}/apps/pagewick.png)
endforeach()
add_custom_command(OUTPUT ${icon_pictures}
  # The drawing tool may be built with the sanitizers; Qt's own caches at exit are no leak.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:pagewick_rendericons> ${icon} ${made}/icons ${icon_sizes}
  DEPENDS pagewick_rendericons ${icon} VERBATIM)
add_custom_target(pagewick_desktop_files ALL DEPENDS ${desktop_files} ${icon_pictures})

install(FILES src/app/pagewick.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY ${made}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${made}/${appstream_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${made}/pagewick.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${data}/copyright ${made}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pagewick)
