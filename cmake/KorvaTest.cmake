# korva_add_qtest(<name> SOURCES <files>... LIBS <targets>... [NODB] [PT_BR] [TIMEOUT <s>]
#                 [FUNCTION_TIMEOUT <s>])
# A Qt Test program registered with CTest. Unless NODB is given it runs through
# tests/with_db.sh, against its own clone of the template database (KORVA_TEST_DB).
# PT_BR registers it a second time, as <name>_pt_BR, under the Brazilian locale of the users'
# workstations (tests/with_locale.sh), so that a dependence on the process locale fails a test.
#
# Time limits, so that a hung test fails within minutes and never holds the run: TIMEOUT bounds
# the whole program (default 240 s; the wrapper ends it korva_guard_margin seconds earlier, so
# that it can still drop its database clone), FUNCTION_TIMEOUT one test function (Qt Test's
# watchdog, default 120 s), which aborts naming the function.
set(korva_guard_margin 30)

function(korva_add_qtest name)
  cmake_parse_arguments(T "NODB;PT_BR" "TIMEOUT;FUNCTION_TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 240)
  endif()
  if(NOT T_FUNCTION_TIMEOUT)
    set(T_FUNCTION_TIMEOUT 120)
  endif()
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
  math(EXPR guard "${T_TIMEOUT} - ${korva_guard_margin}")
  math(EXPR function_ms "${T_FUNCTION_TIMEOUT} * 1000")
  set(environment KORVA_TEST_TIMEOUT=${guard} QTEST_FUNCTION_TIMEOUT=${function_ms})
  if(T_NODB)
    list(APPEND environment QT_QPA_PLATFORM=offscreen)
  endif()
  set_tests_properties(${registered} PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${environment}")
endfunction()

# korva_add_script_test(<name> TIMEOUT <s> COMMAND <command>...)
# A test that is a script: run under the guard of tests/guarded.sh, which ends it (and so lets
# its clean-up run) korva_guard_margin seconds before CTest's TIMEOUT would kill it outright.
function(korva_add_script_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "COMMAND;LABELS" ${ARGN})
  math(EXPR guard "${T_TIMEOUT} - ${korva_guard_margin}")
  add_test(NAME ${name} COMMAND bash ${PROJECT_SOURCE_DIR}/tests/guarded.sh ${T_COMMAND})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT KORVA_TEST_TIMEOUT=${guard})
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()
