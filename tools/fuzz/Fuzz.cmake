# pedavin_fuzz(NAME SOURCES a.cpp... LIBS lib... ENTREES dir... [REGRESSIONS dir...])
# A fuzz target: its entry LLVMFuzzerTestOneInput in SOURCES, over LIBS.
# Every build makes NAME-rejeu, which runs the entry once on each file of the
# ENTREES folders (the seed corpus) and of the REGRESSIONS folders (inputs
# that once broke it, when there are any), as the CTest test fuzz.NAME; under
# the sanitizer build it runs instrumented.
# With -DPEDAVIN_FUZZ=ON and clang, NAME-fuzz is the libFuzzer program.
set(PEDAVIN_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})

function(pedavin_fuzz nom)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS;ENTREES;REGRESSIONS" ${ARGN})
  set(_facultatifs)
  foreach(r IN LISTS F_REGRESSIONS)
    list(APPEND _facultatifs --facultatif ${r})
  endforeach()
  add_executable(${nom}-rejeu ${F_SOURCES} ${PEDAVIN_FUZZ_DIR}/Rejouer.cpp)
  target_link_libraries(${nom}-rejeu PRIVATE ${F_LIBS})
  target_include_directories(${nom}-rejeu PRIVATE ${PEDAVIN_FUZZ_DIR} ${PROJECT_SOURCE_DIR}/src)
  set_target_properties(${nom}-rejeu PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_test(NAME fuzz.${nom} COMMAND ${nom}-rejeu ${F_ENTREES} ${_facultatifs})
  set_tests_properties(fuzz.${nom} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
    TIMEOUT 300 LABELS lecteurs)
  set_property(GLOBAL APPEND PROPERTY PEDAVIN_TESTS_LECTEURS ${nom}-rejeu)
  if(PEDAVIN_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_executable(${nom}-fuzz ${F_SOURCES})
    target_link_libraries(${nom}-fuzz PRIVATE ${F_LIBS})
    target_include_directories(${nom}-fuzz PRIVATE ${PEDAVIN_FUZZ_DIR} ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${nom}-fuzz PRIVATE -fsanitize=fuzzer)
    target_link_options(${nom}-fuzz PRIVATE -fsanitize=fuzzer)
    set_target_properties(${nom}-fuzz PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  endif()
endfunction()
