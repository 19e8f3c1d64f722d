include(${CMAKE_CURRENT_LIST_DIR}/Targets.cmake)

# Keeps sources that include Xlib out of the unity groups of every target below `dir`: Xlib's
# macros (Status, Bool, None) would break the headers of the files grouped after them.
function(ondrila_compile_xlib_sources_alone dir)
  ondrila_targets_below(${dir} targets)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      if(NOT source MATCHES "\\.(cpp|c)$")
        continue()
      endif()
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE path)
      if(NOT EXISTS ${path}) # generated at build time
        continue()
      endif()
      file(STRINGS ${path} xlib REGEX "#include [<\"](X11/|platform/x11/x11_|tests/support/hung_clipboard_owner)" LIMIT_COUNT 1)
      if(xlib)
        set_source_files_properties(${path} DIRECTORY ${source_dir} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
endfunction()
