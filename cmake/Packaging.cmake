# The Debian package (CPack): the program, its menu entry and icons, the
# shipped config.ini as read-only data, and the documents Debian asks for.
include(GNUInstallDirs)

# The change log's newest entry and the manual page name the version of the
# top CMakeLists; a new version that forgot either stops here.
string(REPLACE "." "\\." QH_VERSION_PATTERN "${PROJECT_VERSION}")
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/debian/changelog QH_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT QH_CHANGELOG_TOP MATCHES "^qinghe-calculator \\(${QH_VERSION_PATTERN}\\) ")
  message(FATAL_ERROR "packaging/debian/changelog does not begin with version ${PROJECT_VERSION}")
endif()
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/debian/qinghe-calculator.1 QH_MAN_TITLE REGEX "^\\.TH " LIMIT_COUNT 1)
if(NOT QH_MAN_TITLE MATCHES " \"${QH_VERSION_PATTERN}\" ")
  message(FATAL_ERROR "packaging/debian/qinghe-calculator.1 does not name version ${PROJECT_VERSION}")
endif()

set(QH_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/qinghe-calculator)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/copyright DESTINATION ${QH_DOC_DIR})
find_program(QH_GZIP gzip)
if(QH_GZIP)
  # Debian wants the change log compressed the reproducible way: -n drops the
  # name and time stamp from the header.
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
    COMMAND ${QH_GZIP} -9nc ${CMAKE_SOURCE_DIR}/packaging/debian/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/debian/changelog
    VERBATIM)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/qinghe-calculator.1.gz
    COMMAND ${QH_GZIP} -9nc ${CMAKE_SOURCE_DIR}/packaging/debian/qinghe-calculator.1
            > ${CMAKE_BINARY_DIR}/qinghe-calculator.1.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/debian/qinghe-calculator.1
    VERBATIM)
  add_custom_target(qh_package_docs ALL
    DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz ${CMAKE_BINARY_DIR}/qinghe-calculator.1.gz)
  install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${QH_DOC_DIR})
  install(FILES ${CMAKE_BINARY_DIR}/qinghe-calculator.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qinghe-calculator)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "青禾软件学社")
set(CPACK_PACKAGE_CONTACT "青禾计算器开发组 <dev@qh.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small desktop calculator with a Chinese interface")
set(CPACK_PACKAGE_DESCRIPTION "青禾计算器 is a small desktop calculator with a Chinese interface:
a keypad calculator that shows its work on a three-line display, a unit
converter driven by config.ini, an entertainment name score, and settings
with About, Help and Feedback windows.")
set(CPACK_PACKAGE_FILE_NAME qinghe-calculator_${PROJECT_VERSION}_amd64)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Song face the interface is drawn with; the Song face for characters
# beyond GB 2312, the heavy face of the score and Qt's Chinese texts for the
# edit boxes' menus.
# libcurl is loaded when the first suggestion is mailed, so the library scan
# does not see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 (>= 7.66.0), fonts-arphic-gbsn00lp")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, fonts-urw-base35, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://qh.example/calculator")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Folders are root's and 0755, files 0644 and programs 0755, as Debian asks.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
