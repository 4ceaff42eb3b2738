# The Debian package, made by CPack from what install() puts in place: every
# program declared with tessary_command() (cmake/Commands.cmake) and its
# manual page, the desktop entry, icons and file types of src/shell/, and the
# copyright and changelog below. scripts/package runs it:
#   cpack -G DEB   (in build/)  ->  build/tessary_<version>_<arch>.deb

# The package's maintainer is the project; the address to write to is set
# by whoever makes the package:
#   cmake -DTESSARY_PACKAGE_ADDRESS=builders@mud.example.net build
set(TESSARY_PACKAGE_ADDRESS "tessary@example.org"
    CACHE STRING "Address in the Debian package's Maintainer field (Tessary developers <address>)")
if(NOT TESSARY_PACKAGE_ADDRESS MATCHES "^[^<>@ ]+@[^<>@ ]+$")
  message(FATAL_ERROR "TESSARY_PACKAGE_ADDRESS must be one mail address, not \"${TESSARY_PACKAGE_ADDRESS}\"")
endif()
unset(TESSARY_PACKAGE_MAINTAINER CACHE)
set(TESSARY_PACKAGE_MAINTAINER "Tessary developers <${TESSARY_PACKAGE_ADDRESS}>")

# The copyright file (the MIT licence, in Debian's machine-readable form),
# and the changelog Debian's tools expect beside it (with
# the project's version), both in /usr/share/doc/tessary.
set(TESSARY_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tessary)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${PROJECT_BINARY_DIR}/packaging/copyright
               @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright DESTINATION ${TESSARY_DOC_DIR})
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${PROJECT_BINARY_DIR}/packaging/changelog
               @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.gz
                   COMMAND ${TESSARY_GZIP} -9n -c ${PROJECT_BINARY_DIR}/packaging/changelog
                           > ${PROJECT_BINARY_DIR}/packaging/changelog.gz
                   DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog
                   COMMENT "Compressing the package's changelog")
add_custom_target(package_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${TESSARY_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessary)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tessary developers")
set(CPACK_PACKAGE_CONTACT ${TESSARY_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor and checker for CircleMUD world files")
set(CPACK_PACKAGE_DESCRIPTION
    "Tessary is a desktop editor for the world files of a CircleMUD 3.0 server:
rooms (.wld), mobiles (.mob), objects (.obj), shops (.shp) and zone reset
tables (.zon). Its dialogs build each record in the layout the server reads,
and a file is kept byte for byte as it was read.
.
tessary-check reads world files or a whole lib/world folder the way the
server's loader does and reports every problem with its file, line and
column, as text lines or as JSON.")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TESSARY_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs need, found by dpkg-shlibdeps from the binaries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
