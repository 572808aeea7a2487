# Programs of a cross build for Windows run under Wine (the toolchain file names it as the
# emulator). Wine makes its prefix on the first run; making it here, once, keeps the test
# discovery that runs in parallel during the build from racing to create it.
if(CMAKE_CROSSCOMPILING AND WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR AND ZAVO_WINE_PREFIX)
  if(NOT EXISTS ${ZAVO_WINE_PREFIX}/system.reg)
    message(STATUS "Making the Wine prefix ${ZAVO_WINE_PREFIX}")
    execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init
                    RESULT_VARIABLE wine_result OUTPUT_QUIET ERROR_QUIET)
    if(NOT EXISTS ${ZAVO_WINE_PREFIX}/system.reg)
      message(FATAL_ERROR "Wine could not make its prefix in ${ZAVO_WINE_PREFIX} (${wine_result})")
    endif()
  endif()
endif()
