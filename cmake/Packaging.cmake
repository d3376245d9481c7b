# The Debian package: `cpack -G DEB` in a build configured for /usr.
# scripts/package makes that build from the committed tree with Debian's
# hardening flags and checks the result with lintian.

# Every Debian package carries its copyright and changelog in its documentation
# folder; a native package's changelog is changelog.gz.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^ziven \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog starts with '${changelog_head}'; "
                        "its first entry must be for version ${PROJECT_VERSION}")
endif()
find_program(GZIP_PROGRAM gzip REQUIRED)
add_custom_command(OUTPUT changelog.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/changelog changelog
    COMMAND ${GZIP_PROGRAM} -9nf changelog
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
    VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ziven)
set(CPACK_PACKAGE_VENDOR "The Ziven team")
set(CPACK_PACKAGE_CONTACT "The Ziven team <ziven@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "matching test for school pupils")
set(CPACK_PACKAGE_DESCRIPTION [=[
Ziven shows a matching test: the pupil pairs each phrase of a left list with
the phrase of a right list that belongs to it, can take a pair back, and asks
for a mark when done. Each answer is then marked right or wrong, with
explanations and pictures where the test has them.

The built-in test pairs 25 Latin sayings with their Bulgarian meanings. A
teacher can write tests of their own in the program's format, or open matching
questions from Moodle XML and GIFT quiz files or pairs from a spreadsheet
saved as a list separated by tabs, commas or semicolons. The --check option
reports every problem of such a file without a display.]=])

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the program loads at run time, which dpkg-shlibdeps cannot see: SVG
# pictures in tests are decoded by the SVG image plugin, workbooks are opened
# with libzip and legacy code pages told by uchardet, both loaded when such a
# file is opened. (The X11 platform plugin and the PNG and JPEG readers come
# with libqt6gui6, which the binary links.) Worksheets are printed in DejaVu
# Sans, loaded from its files by path.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, libzip4, libuchardet0, fonts-dejavu-core")
# Qt's own words (the file dialog, message box buttons) in Bulgarian.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

set(CPACK_STRIP_FILES ON)
# dpkg builds packages with directories 0755 whatever the umask; so do we.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)

include(CPack)

# The package of this build, linted; a sanitizer build is no package to ship.
if(BUILD_TESTING AND NOT ZIVEN_SANITIZE)
    add_test(NAME package_lintian
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/check_package.sh
                     ${CMAKE_CPACK_COMMAND} ${PROJECT_BINARY_DIR})
    set_tests_properties(package_lintian PROPERTIES
        SKIP_RETURN_CODE 77
        TIMEOUT 120)
endif()
