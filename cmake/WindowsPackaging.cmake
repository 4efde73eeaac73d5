# The Windows packages of the program (target windows_packages), written
# into packages/ of the build:
#   qinghe-calculator-<version>-windows.zip  one folder with the stripped
#       program and config.ini beside it, to unpack and start anywhere;
#   qinghe-calculator-<version>-setup.exe    an installer made with NSIS
#       (resources/qinghe-calculator.nsi) for the user's own account.
find_program(QH_MAKENSIS makensis)
set(QH_PACKAGE_DIR ${CMAKE_BINARY_DIR}/packages)
set(QH_PACKAGE_NAME qinghe-calculator-${PROJECT_VERSION}-windows)
set(QH_PACKAGE_STAGE ${QH_PACKAGE_DIR}/stage/${QH_PACKAGE_NAME})
set(QH_WINDOWS_ZIP ${QH_PACKAGE_DIR}/${QH_PACKAGE_NAME}.zip)
set(QH_WINDOWS_SETUP ${QH_PACKAGE_DIR}/qinghe-calculator-${PROJECT_VERSION}-setup.exe)

if(QH_MAKENSIS)
  add_custom_command(
    OUTPUT ${QH_WINDOWS_ZIP} ${QH_WINDOWS_SETUP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${QH_PACKAGE_DIR}/stage
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QH_PACKAGE_STAGE}
    COMMAND ${CMAKE_STRIP} --strip-all -o ${QH_PACKAGE_STAGE}/qinghe-calculator.exe
            $<TARGET_FILE:qinghe-calculator>
    COMMAND ${CMAKE_COMMAND} -E copy ${QH_OUTPUT_DIR}/config.ini ${QH_PACKAGE_STAGE}/config.ini
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/LICENSE ${QH_PACKAGE_STAGE}/LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/resources/qinghe-calculator.ico
            ${QH_PACKAGE_DIR}/stage/qinghe-calculator.ico
    COMMAND ${CMAKE_COMMAND} -E rm -f ${QH_WINDOWS_ZIP}
    COMMAND ${CMAKE_COMMAND} -E chdir ${QH_PACKAGE_DIR}/stage
            ${CMAKE_COMMAND} -E tar cf ${QH_WINDOWS_ZIP} --format=zip --mtime=2000-01-01 ${QH_PACKAGE_NAME}
    COMMAND ${QH_MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${PROJECT_VERSION}
            -DSTAGE=${QH_PACKAGE_STAGE} -DOUTFILE=${QH_WINDOWS_SETUP}
            ${CMAKE_SOURCE_DIR}/resources/qinghe-calculator.nsi
    DEPENDS qinghe-calculator config_ini ${CMAKE_SOURCE_DIR}/resources/qinghe-calculator.nsi ${CMAKE_SOURCE_DIR}/LICENSE
            ${CMAKE_SOURCE_DIR}/resources/qinghe-calculator.ico
    COMMENT "Packing qinghe-calculator.exe: zip and installer"
    VERBATIM)
  add_custom_target(windows_packages ALL DEPENDS ${QH_WINDOWS_ZIP} ${QH_WINDOWS_SETUP})
else()
  message(STATUS "makensis not found: no Windows packages (Debian package nsis)")
endif()
