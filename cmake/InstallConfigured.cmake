include(GNUInstallDirs)

# ondrila_install_configured(<template> <destination>): installs the template into <destination>
# (relative to the prefix) with its @VARIABLES@ filled in at install time, so that the paths it
# names are those of the prefix installed into (cmake --install --prefix included); see
# InstallConfiguredFile.cmake for the variables.
function(ondrila_install_configured template destination)
  cmake_path(ABSOLUTE_PATH template BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  cmake_path(GET template STEM LAST_ONLY name)
  install(CODE "
    set(ondrila_template \"${template}\")
    set(ondrila_staged \"${CMAKE_CURRENT_BINARY_DIR}/installed/${name}\")
    set(ondrila_destination \"\${CMAKE_INSTALL_PREFIX}/${destination}\")
    set(ondrila_bindir \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    set(ONDRILA_DEVSERVER_PORT \"${ONDRILA_DEVSERVER_PORT}\")
    set(ONDRILA_URL_SCHEME \"${ONDRILA_URL_SCHEME}\")
    include(\"${CMAKE_CURRENT_FUNCTION_LIST_DIR}/InstallConfiguredFile.cmake\")")
endfunction()
