# `make package`: a Debian package of what `cmake --install` installs, made by CPack. Its
# dependencies are read from the program by dpkg-shlibdeps (the Qt libraries, which bring
# their own platform, icon and picture plugins).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pagewick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Orvandel Entertainment")
set(CPACK_PACKAGE_CONTACT "Orvandel Entertainment <packages@orvandel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for hand-written web pages")
# Debian wants the long description in lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Pagewick edits HTML, CSS, JavaScript, XML and text files as raw source.
Menu commands and small dialogs write finished markup at the caret, a
validator counts unbalanced tags, a converter turns text files into pages,
and every document keeps its bytes exactly as they were, line ends and all.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.orvandel.example)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
