include(GNUInstallDirs)

# ondrila_install_configured(<template> <destination>): installs the template into <destination>
# (relative to the prefix) with its @VARIABLES@ filled in at install time, so that the paths it
# names are those of the prefix installed into (cmake --install --prefix included):
# ONDRILA_INSTALLED_PROGRAM and ONDRILA_INSTALLED_DEVSERVER, the two programs' installed paths, and
# ONDRILA_DEVSERVER_PORT, the port the program's addresses name, and ONDRILA_URL_SCHEME, its links'
# scheme.
function(ondrila_install_configured template destination)
  cmake_path(ABSOLUTE_PATH template BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  cmake_path(GET template STEM LAST_ONLY name)
  set(staged ${CMAKE_CURRENT_BINARY_DIR}/installed/${name})
  install(CODE "
    set(ondrila_bindir \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    set(ONDRILA_INSTALLED_PROGRAM \"\${ondrila_bindir}/ondrila\")
    set(ONDRILA_INSTALLED_DEVSERVER \"\${ondrila_bindir}/ondrila-devserver\")
    set(ONDRILA_DEVSERVER_PORT \"${ONDRILA_DEVSERVER_PORT}\")
    set(ONDRILA_URL_SCHEME \"${ONDRILA_URL_SCHEME}\")
    configure_file(\"${template}\" \"${staged}\" @ONLY)
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${destination}\" TYPE FILE FILES \"${staged}\")")
endfunction()
