# korva_add_qtest(<name> SOURCES <files>... LIBS <targets>... [NODB] [PT_BR])
# A Qt Test program registered with CTest. Unless NODB is given it runs through
# tests/with_db.sh, against its own clone of the template database (KORVA_TEST_DB).
# PT_BR registers it a second time, as <name>_pt_BR, under the Brazilian locale of the users'
# workstations (tests/with_locale.sh), so that a dependence on the process locale fails a test.
function(korva_add_qtest name)
  cmake_parse_arguments(T "NODB;PT_BR" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  # The compiled translation catalogs, for suites that switch the language.
  target_compile_definitions(${name} PRIVATE KORVA_CATALOG_DIR="${CMAKE_BINARY_DIR}/lib")
  add_dependencies(${name} korva_translations)
  if(T_NODB)
    set(command $<TARGET_FILE:${name}>)
  else()
    set(command bash ${PROJECT_SOURCE_DIR}/tests/with_db.sh $<TARGET_FILE:${name}>)
  endif()
  add_test(NAME ${name} COMMAND ${command})
  set(registered ${name})
  if(T_PT_BR)
    add_test(NAME ${name}_pt_BR COMMAND bash ${PROJECT_SOURCE_DIR}/tests/with_locale.sh pt_BR.UTF-8 ${command})
    list(APPEND registered ${name}_pt_BR)
  endif()
  if(T_NODB)
    set_tests_properties(${registered} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  endif()
  set_tests_properties(${registered} PROPERTIES TIMEOUT 600)
endfunction()
