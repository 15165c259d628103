# Each layer of src/ is one library. A layer's headers are reachable only through a folder of
# its own in the build tree that holds a link named after the layer's path (model/, ui/kit/, ...),
# so a source can include the headers of exactly the layers its library links: an include that
# points upward names a header that is not on the include path and fails to compile.

set(ORVELLA_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/layer-include)

# orvella_layer(<target> <path below src> [QT <components>] [DEPS <layer targets>])
function(orvella_layer target path)
    cmake_parse_arguments(ARG "" "" "QT;DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_SOURCE_DIR}/src/${path}/*.cpp
        ${CMAKE_SOURCE_DIR}/src/${path}/*.h
        ${CMAKE_SOURCE_DIR}/src/${path}/*.qrc)
    set(include_dir ${ORVELLA_INCLUDE_ROOT}/${target})
    get_filename_component(link_parent ${include_dir}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${link_parent})
    if(NOT EXISTS ${include_dir}/${path})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${path} ${include_dir}/${path} SYMBOLIC)
    endif()
    list(FILTER sources EXCLUDE REGEX "/\\.#")
    set(compiled ${sources})
    list(FILTER compiled INCLUDE REGEX "\\.cpp$")
    if(compiled)
        add_library(${target} STATIC ${sources})
        set(scope PUBLIC)
    else()
        # A layer without code yet still takes part in the layering.
        add_library(${target} INTERFACE)
        set(scope INTERFACE)
    endif()
    target_include_directories(${target} ${scope} ${include_dir})
    if(compiled)
        # The moc step only looks again at a layer when a header it read before has changed, so
        # a header that comes or goes goes unseen. Remembering the layer's file list and, when it
        # changes, dropping the moc step's time stamp makes it look again.
        set(source_list ${CMAKE_BINARY_DIR}/layer-sources/${target}.txt)
        string(REPLACE ";" "\n" listed "${sources}")
        set(previous "")
        if(EXISTS ${source_list})
            file(READ ${source_list} previous)
        endif()
        if(NOT previous STREQUAL "${listed}\n")
            file(WRITE ${source_list} "${listed}\n")
            file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
        endif()
    endif()
    foreach(component IN LISTS ARG_QT)
        target_link_libraries(${target} ${scope} Qt6::${component})
    endforeach()
    target_link_libraries(${target} ${scope} ${ARG_DEPS})
endfunction()
