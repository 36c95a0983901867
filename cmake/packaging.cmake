# The Debian package, made by `cpack --preset release` from the release build:
# the program in /usr/bin and its manual in /usr/share/man/man1, with the
# shared libraries it runs on (ICU, the C++ runtime) found by dpkg-shlibdeps.

# No project address is published yet: set this when configuring a package
# for others (-DQUILLORA_PACKAGE_MAINTAINER="Name <address>").
set(QUILLORA_PACKAGE_MAINTAINER "Quillora maintainers <maintainers@quillora.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "what you would weigh on the Moon and the planets")
# The extended description under the summary line.
set(CPACK_PACKAGE_DESCRIPTION
    "Quillora is a small interactive console program. It greets you, asks for your
name and your weight in kilograms, and then offers a menu of destinations, pass
after pass, answering each with a message in a joking tone.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUILLORA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Debian keeps manual pages gzipped; `cmake --install` leaves them plain.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/compress-manuals.cmake)

include(CPack)
