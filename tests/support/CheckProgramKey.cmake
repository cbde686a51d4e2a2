# Fails when the program can be made to trust another key than the maker's: the tests' way of
# doing so (tests/support/TestMakerKey.cpp) must not be linked into it.
# cmake -DPROGRAM=<path of kova> -P CheckProgramKey.cmake
execute_process(COMMAND nm --demangle --defined-only ${PROGRAM}
    OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT symbols MATCHES "MakerKey::trustedKey")
    message(FATAL_ERROR "nm found no MakerKey::trustedKey in ${PROGRAM}")
endif()
if(symbols MATCHES "OverrideSetupPublicKey")
    message(FATAL_ERROR "${PROGRAM} holds OverrideSetupPublicKey, which only the tests may link")
endif()
