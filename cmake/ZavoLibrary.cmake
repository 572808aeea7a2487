# The library proper. Every subsystem folder contributes its sources by globbing, so adding a
# file to a subsystem needs no edit here.
set(ZAVO_SUBSYSTEMS frame messaging time io files strings folders encoder modern)
set(zavo_sources)
foreach(subsystem IN LISTS ZAVO_SUBSYSTEMS)
  file(GLOB subsystem_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${subsystem}/*.cpp)
  list(APPEND zavo_sources ${subsystem_sources})
endforeach()

# One set of objects serves the shared library and the tests of internal pieces, which link the
# objects directly so that they can reach symbols the library does not export.
add_library(zavo_objects OBJECT ${zavo_sources})
target_include_directories(zavo_objects
  PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
  PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(zavo_objects PRIVATE ZAVO_BUILDING_LIBRARY)
# Calls between the library's own exported functions go straight to them (and may be inlined)
# instead of through the dynamic linker's table: nobody replaces the library's symbols.
target_compile_options(zavo_objects PRIVATE $<$<CXX_COMPILER_ID:GNU,Clang>:-fno-semantic-interposition>)
target_link_libraries(zavo_objects PUBLIC ostrum zavo_sys Threads::Threads PRIVATE zavo_warnings)

add_library(ZavoFoundation SHARED $<TARGET_OBJECTS:zavo_objects>)
add_library(ZavoFoundation::ZavoFoundation ALIAS ZavoFoundation)
target_include_directories(ZavoFoundation PUBLIC
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
target_link_libraries(ZavoFoundation PUBLIC ostrum PRIVATE $<BUILD_INTERFACE:zavo_sys> Threads::Threads)
# The public headers need C++20 (char8_t, std::u8string): a consumer gets it with the target.
target_compile_features(ZavoFoundation PUBLIC cxx_std_20)
set_target_properties(ZavoFoundation PROPERTIES
  VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
  INSTALL_RPATH "${ZAVO_INSTALL_RPATH}")
zavo_add_dll_entry_point(ZavoFoundation)

# Internal pieces (the seam, private headers) for white-box tests: the same objects, linked
# statically into the test program.
add_library(zavo_internal STATIC $<TARGET_OBJECTS:zavo_objects>)
target_include_directories(zavo_internal PUBLIC ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR})
target_compile_definitions(zavo_internal INTERFACE ZAVO_BUILDING_LIBRARY)
target_link_libraries(zavo_internal PUBLIC ostrum zavo_sys Threads::Threads)

zavo_enable_avx2(${PROJECT_SOURCE_DIR}/strings/base64_avx2.cpp)
zavo_compile_as_cxx23(${PROJECT_SOURCE_DIR}/strings/base64.cpp)

# A broadcast's walk is a loop of a dozen instructions around two indirect calls. Starting the
# file's functions on 64-byte boundaries keeps that loop (as GCC lays it out) inside one fetch
# block of 64 bytes, whatever code comes before it in the library: when other code moved it
# across a boundary, a broadcast ran 10-12% slower.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set_property(SOURCE ${PROJECT_SOURCE_DIR}/messaging/broadcaster.cpp APPEND
               PROPERTY COMPILE_OPTIONS -falign-functions=64)
endif()
