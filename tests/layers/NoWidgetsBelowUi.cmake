# Qt's include root is on every Qt target's path, so "QtWidgets/QWidget" would still compile in a
# lower layer and only the linker would object. This scan closes that gap: below ui/, no source
# names a widget module.
foreach(layer crypto model platform datafile import reports app)
    file(GLOB_RECURSE sources ${SOURCE_DIR}/src/${layer}/*.h ${SOURCE_DIR}/src/${layer}/*.cpp)
    foreach(source IN LISTS sources)
        file(STRINGS ${source} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]Qt(Widgets|Svg|SvgWidgets|PrintSupport)/")
        if(hits)
            message(SEND_ERROR "${source} includes a widget header: ${hits}")
        endif()
    endforeach()
endforeach()
