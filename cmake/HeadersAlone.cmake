include(${CMAKE_CURRENT_LIST_DIR}/Targets.cmake)

# Compiles each header among the sources of every target below `dir` as a unit of its own: a
# generated file that includes only that header, in the object library <target>_headers_alone,
# built with the target's include folders, definitions and options (with those of everything it
# links) and no precompiled header (a header two targets list, with the first's). In a unity group
# or behind a precompiled header a header can lean on what was included before it; compiled alone,
# a header that does not include what it uses breaks the build.
function(ondrila_compile_headers_alone dir)
  ondrila_targets_below(${dir} targets)
  set(done)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(units)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE header)
      if(NOT header MATCHES "\\.h$" OR header IN_LIST done)
        continue()
      endif()
      list(APPEND done ${header})
      cmake_path(RELATIVE_PATH header BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE name)
      set(unit ${PROJECT_BINARY_DIR}/headers_alone/${name}.cpp)
      file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${header}\"\n")
      list(APPEND units ${unit})
    endforeach()
    if(NOT units)
      continue()
    endif()

    set(check ${target}_headers_alone)
    add_library(${check} OBJECT ${units})
    set_target_properties(${check} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
    target_include_directories(${check} PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${check} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
    target_compile_options(${check} PRIVATE $<TARGET_PROPERTY:${target},COMPILE_OPTIONS>)
  endforeach()
endfunction()
