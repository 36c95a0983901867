# The Debian package, made by `cpack --preset release` from the release build:
# the program in /usr/bin, its manual in /usr/share/man/man1, and its licence
# and changelog in /usr/share/doc/quillora (copyright, changelog.gz), with
# the shared libraries it runs on (ICU, the C++ runtime) found by
# dpkg-shlibdeps. tools/check-package builds it and checks it with lintian.

# The licence as Debian's machine-readable copyright file, made from LICENSE
# so that the two cannot differ. Debian names the MIT licence "Expat". In the
# License field's text, every line is indented by a space and an empty line
# is written " .". `cmake --install` puts it in share/doc/quillora too, so
# the notice goes with the program wherever it is installed.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/LICENSE)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(Permission .*[^\n])\n*$")
  message(FATAL_ERROR "LICENSE is not the MIT licence with one copyright line")
endif()
set(copyright_holders "${CMAKE_MATCH_1}")
string(REPLACE "\n\n" "\n.\n" license_terms "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " license_terms "${license_terms}")
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/copyright CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Quillora

Files: *
Copyright: ${copyright_holders}
License: Expat
 ${license_terms}
")
install(FILES ${PROJECT_BINARY_DIR}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# No project address is published yet: set this when configuring a package
# for others (-DQUILLORA_PACKAGE_MAINTAINER="Name <address>").
set(QUILLORA_PACKAGE_MAINTAINER "Quillora maintainers <maintainers@quillora.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")

# The changelog, made from CHANGELOG.md in the Debian format that lintian
# requires of a native package's changelog.gz (see debian-changelog.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/debian-changelog.cmake)
quillora_debian_changelog(${PROJECT_SOURCE_DIR}/CHANGELOG.md
                          ${PROJECT_BINARY_DIR}/changelog quillora
                          "${QUILLORA_PACKAGE_MAINTAINER}")
install(FILES ${PROJECT_BINARY_DIR}/changelog
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# What lintian (--pedantic -I -E) may still say about the package, each for
# its reason; tools/check-package fails on any other tag. An entry is the
# start of lintian's text after "I: quillora: ".
# - spelling-error-in-binary carefull: the program's own texts are
#   byte-exact, "carefull" included.
# - hardening-no-fortify-functions: built with -D_FORTIFY_SOURCE, but no call
#   has a size left to check (cmake/hardening.cmake says why).
set(lintian_accepted "spelling-error-in-binary carefull"
                     "hardening-no-fortify-functions")
list(JOIN lintian_accepted "\n" lintian_accepted)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/lintian-accepted
     CONTENT "${lintian_accepted}\n")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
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
# The staging tree, before it is packed: the .comment section goes (as
# dh_strip removes it), and the manual and changelog are gzipped (Debian
# keeps them so; `cmake --install` leaves them plain). The package's time
# comes from the commit, and dpkg-deb packs it again (see each script).
set(CPACK_QUILLORA_OBJCOPY "${CMAKE_OBJCOPY}")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/strip-comments.cmake
                            ${CMAKE_CURRENT_LIST_DIR}/compress-docs.cmake)
set(CPACK_QUILLORA_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_QUILLORA_RELEASE_EPOCH "${QUILLORA_CHANGELOG_EPOCH}")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/source-date-epoch.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/repack-deb.cmake)

include(CPack)
