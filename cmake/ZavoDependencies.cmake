# Third-party pieces of the library itself. Natively they are Debian's packages, found with
# find_package. The Windows build compiles them for Windows from the source that Debian ships:
# pugixml from its source package, which `tools/setup --windows` unpacks.
if(WIN32)
  set(ZAVO_PUGIXML_SOURCE_DIR /usr/local/src/pugixml
      CACHE PATH "pugixml's source tree (Debian's source package), for the Windows build")
  if(NOT EXISTS ${ZAVO_PUGIXML_SOURCE_DIR}/src/pugixml.cpp)
    message(FATAL_ERROR
      "pugixml's source is not in ${ZAVO_PUGIXML_SOURCE_DIR}: run `tools/setup --windows`")
  endif()
  # Only the library's one source file: its own CMake project would add install rules and
  # options that this build does not want.
  add_library(zavo_pugixml STATIC ${ZAVO_PUGIXML_SOURCE_DIR}/src/pugixml.cpp)
  target_include_directories(zavo_pugixml SYSTEM PUBLIC ${ZAVO_PUGIXML_SOURCE_DIR}/src)
  add_library(pugixml::pugixml ALIAS zavo_pugixml)
else()
  find_package(pugixml REQUIRED)
endif()
