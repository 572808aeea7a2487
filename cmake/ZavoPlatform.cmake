# The seam to the operating system: generic sources in platform/, and the side of the system
# being built for. A static library of position-independent objects, linked into the
# foundation library and into the core support library (which needs a few of its pieces).
file(GLOB platform_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/*.cpp)
if(WIN32)
  file(GLOB platform_side_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/win32/*.cpp)
  # The DLL entry point belongs to each DLL, not to every program that links the seam.
  list(FILTER platform_side_sources EXCLUDE REGEX "/dll_main\\.cpp$")
  set(ZAVO_DLL_ENTRY_POINT ${PROJECT_SOURCE_DIR}/platform/win32/dll_main.cpp)
else()
  file(GLOB platform_side_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/posix/*.cpp)
endif()
add_library(zavo_sys STATIC ${platform_sources} ${platform_side_sources})
# Its headers, both sides' included, are what it offers everything above it, as "platform/...";
# the source root is not on its include path, so the seam can include nothing above it.
file(GLOB_RECURSE platform_headers RELATIVE ${PROJECT_SOURCE_DIR}/platform CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/platform/*.h)
zavo_offer_headers(${ZAVO_FAMILY_VIEWS}/platform platform ${PROJECT_SOURCE_DIR}/platform
                   ${platform_headers})
target_include_directories(zavo_sys PUBLIC ${ZAVO_FAMILY_VIEWS}/platform
                                           $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>)
target_link_libraries(zavo_sys PUBLIC Threads::Threads ${CMAKE_DL_LIBS} PRIVATE zavo_warnings)
if(WIN32)
  # The shell's path, folder and delete services; CoCreateGuid; WaitOnAddress.
  target_link_libraries(zavo_sys PUBLIC shlwapi shell32 ole32 synchronization)
endif()

# zavo_add_dll_entry_point(target): gives a DLL of this project the entry point of the Windows
# side; nothing on other systems.
function(zavo_add_dll_entry_point target)
  if(ZAVO_DLL_ENTRY_POINT)
    target_sources(${target} PRIVATE ${ZAVO_DLL_ENTRY_POINT})
    target_link_libraries(${target} PRIVATE $<BUILD_INTERFACE:zavo_warnings>)
  endif()
endfunction()
