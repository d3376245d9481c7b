# One static library per layer; each links only the layers below it. A layer
# exposes an include folder that holds itself alone, so an include that points
# up or sideways does not compile. Nothing but ui sees QtWidgets, and nothing
# but ui and worksheet (which paints printed pages) sees QtGui.
function(ziven_layer name)
    cmake_parse_arguments(ARG "" "" "SOURCES;USES" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    set(root ${PROJECT_BINARY_DIR}/include/${name})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${name} SYMBOLIC)
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${ARG_USES})
endfunction()
