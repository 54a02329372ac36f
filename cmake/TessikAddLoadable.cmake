# tessik_add_loadable(target NAME <LibName> SOURCES ... [LIBRARIES ...] [OUTPUT_DIRECTORY dir])
# Builds a plug-in or codec library the way the loader looks for it: a shared object named
# "<LibName>.dll" (no "lib" prefix), placed in OUTPUT_DIRECTORY (default: the project's library
# output directory, which in this tree is beside libTessik.so). It compiles against the public
# headers and the core classes; it does not link libTessik.so. Installed with the package, so
# that a plug-in writer's project uses the same function as this tree.
function(tessik_add_loadable target)
    cmake_parse_arguments(ARG "" "NAME;OUTPUT_DIRECTORY" "SOURCES;LIBRARIES" ${ARGN})
    if(NOT ARG_NAME)
        message(FATAL_ERROR "tessik_add_loadable(${target}) needs NAME")
    endif()
    if(NOT ARG_OUTPUT_DIRECTORY)
        set(ARG_OUTPUT_DIRECTORY ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
    endif()
    add_library(${target} MODULE ${ARG_SOURCES})
    # This tree's warning set applies to its own loadables; a plug-in writer's project has none.
    target_link_libraries(${target} PRIVATE Tessik::Headers Qel::CoreUtils
                                            $<TARGET_NAME_IF_EXISTS:tessik_warnings>
                                            ${ARG_LIBRARIES})
    # Only the exports marked TESSIK_LIBRARY_EXPORT leave the library, and unique symbols (g++'s
    # default for statics of inline functions) would keep it from ever being unloaded.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
    set_target_properties(${target} PROPERTIES
        PREFIX ""
        OUTPUT_NAME ${ARG_NAME}
        SUFFIX ".dll"
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    if(ARG_OUTPUT_DIRECTORY)
        set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY})
    endif()
endfunction()
