# korva_layer(<name> [EXCLUDE <sub-folders>...] [DEPENDS <targets>...])
# Builds the layer library from the sources of the calling folder; its headers are included by
# their path under src/ ("stockcount/regras/SituacaoBalanco.h"). A layer without sources yet
# is an interface library, so the layers above can already name it. EXCLUDE leaves out
# sub-folders that are libraries of their own (the layer names them in DEPENDS).
function(korva_layer name)
  cmake_parse_arguments(L "" "" "EXCLUDE;DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
                                      ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  foreach(sub ${L_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${L_DEPENDS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${L_DEPENDS})
  endif()
endfunction()
