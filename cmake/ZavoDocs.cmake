# The API reference: `cmake --build <build> --target docs` runs Doxygen over the public headers
# into <build>/docs/html. Any Doxygen warning fails the target.
option(ZAVO_DOCS_WARN_IF_UNDOCUMENTED
  "Have the docs target also fail on public names that carry no comment" OFF)
find_program(ZAVO_DOXYGEN doxygen)
set(ZAVO_DOCS_OUTPUT ${PROJECT_BINARY_DIR}/docs)
# Every public name is in the reference, with its header comment where it has one; Doxygen can
# flag the names without a comment only when it leaves them out, which the option asks for.
if(ZAVO_DOCS_WARN_IF_UNDOCUMENTED)
  set(ZAVO_DOCS_EXTRACT_ALL NO)
  set(ZAVO_DOCS_WARN_IF_UNDOCUMENTED YES)
else()
  set(ZAVO_DOCS_EXTRACT_ALL YES)
  set(ZAVO_DOCS_WARN_IF_UNDOCUMENTED NO)
endif()
configure_file(${PROJECT_SOURCE_DIR}/docs/Doxyfile.in ${ZAVO_DOCS_OUTPUT}/Doxyfile @ONLY)
if(ZAVO_DOXYGEN)
  add_custom_target(docs
    COMMAND ${ZAVO_DOXYGEN} ${ZAVO_DOCS_OUTPUT}/Doxyfile
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "The API reference, in ${ZAVO_DOCS_OUTPUT}/html"
    VERBATIM)
else()
  add_custom_target(docs
    COMMAND ${CMAKE_COMMAND} -E echo "doxygen is not installed: tools/setup installs it"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()
