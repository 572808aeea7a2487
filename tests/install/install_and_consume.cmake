# Run by the install_and_consume test (see CMakeLists.txt beside this file for its inputs).
cmake_minimum_required(VERSION 3.25)

function(run_step description)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${description} failed (${result}):\n${output}")
  endif()
  message(STATUS "${description}: done")
endfunction()

# Every program below runs as a user's would: no library path from the environment helps it.
unset(ENV{LD_LIBRARY_PATH})

set(prefix ${WORK_DIR}/prefix)
set(library_dir ${prefix}/${LIBDIR})
file(REMOVE_RECURSE ${WORK_DIR})

run_step("install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

# Through the CMake package.
set(consumer_build ${WORK_DIR}/consumer-build)
run_step("configure the consumer" ${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${consumer_build}
  -G ${GENERATOR} -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${EXE_LINKER_FLAGS}"
  -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
run_step("build the consumer" ${CMAKE_COMMAND} --build ${consumer_build})
# Run as a user would, with no library path set: the program and the libraries carry their own.
run_step("run the consumer" ${consumer_build}/consumer)
run_step("run the host consumer" ${consumer_build}/host_consumer)

# The tour, built as an outside project against the install, with the host it installs.
set(tour_build ${WORK_DIR}/tour-build)
run_step("configure the tour" ${CMAKE_COMMAND} -S ${TOUR_DIR} -B ${tour_build}
  -G ${GENERATOR} -DCMAKE_BUILD_TYPE=${BUILD_TYPE} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
  "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${EXE_LINKER_FLAGS}"
  -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
run_step("build the tour" ${CMAKE_COMMAND} --build ${tour_build})
execute_process(COMMAND ${tour_build}/tour RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output MATCHES "The tour is over\\.")
  message(FATAL_ERROR "the installed tour did not run to its end (${result}):\n${output}")
endif()
message(STATUS "run the tour: done")

# The modern interface's examples, built as an outside project against the install and run
# through their own tests: new code written with that interface alone needs nothing else.
set(modern_build ${WORK_DIR}/modern-examples-build)
run_step("configure the modern examples" ${CMAKE_COMMAND} -S ${MODERN_EXAMPLES_DIR}
  -B ${modern_build} -G ${GENERATOR} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
  -DCMAKE_CXX_COMPILER=${CXX_COMPILER} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
  "-DCMAKE_EXE_LINKER_FLAGS=${EXE_LINKER_FLAGS}" -DCMAKE_PREFIX_PATH=${prefix}
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
run_step("build the modern examples" ${CMAKE_COMMAND} --build ${modern_build})
run_step("run the modern examples" ${CTEST_COMMAND} --test-dir ${modern_build}
  --output-on-failure --no-tests=error)

# Through pkg-config.
set(ENV{PKG_CONFIG_PATH} ${library_dir}/pkgconfig)
execute_process(COMMAND ${PKG_CONFIG} --cflags --libs ZavoFoundation RESULT_VARIABLE result
                OUTPUT_VARIABLE pkg_flags ERROR_VARIABLE pkg_error
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "pkg-config does not know ZavoFoundation: ${pkg_error}")
endif()
message(STATUS "pkg-config gives: ${pkg_flags}")
foreach(expected "-lZavoFoundation" "-lostrum" "-I")
  string(FIND "${pkg_flags}" "${expected}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "pkg-config's flags lack ${expected}: ${pkg_flags}")
  endif()
endforeach()
separate_arguments(pkg_arguments UNIX_COMMAND "${pkg_flags}")
separate_arguments(compile_flags UNIX_COMMAND "${CXX_FLAGS} ${EXE_LINKER_FLAGS}")
# A program built with pkg-config's flags finds the library at run time through a search path
# of its own, as the guide says: the library folder that pkg-config names.
execute_process(COMMAND ${PKG_CONFIG} --variable=libdir ZavoFoundation RESULT_VARIABLE result
                OUTPUT_VARIABLE pkg_libdir OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0 OR NOT IS_DIRECTORY "${pkg_libdir}")
  message(FATAL_ERROR "pkg-config's libdir is not a folder: '${pkg_libdir}'")
endif()
set(pkg_consumer ${WORK_DIR}/consumer-pkg-config)
run_step("build the consumer with pkg-config's flags" ${CXX_COMPILER} ${compile_flags}
  ${CONSUMER_DIR}/main.cpp ${pkg_arguments} -Wl,-rpath,${pkg_libdir} -o ${pkg_consumer})
run_step("run the pkg-config consumer" ${pkg_consumer})

# The reference host has a pkg-config file of its own, which brings the library's flags.
execute_process(COMMAND ${PKG_CONFIG} --cflags --libs ZavoFoundationHost RESULT_VARIABLE result
                OUTPUT_VARIABLE host_flags ERROR_VARIABLE pkg_error
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "pkg-config does not know ZavoFoundationHost: ${pkg_error}")
endif()
separate_arguments(host_arguments UNIX_COMMAND "${host_flags}")
set(host_pkg_consumer ${WORK_DIR}/host-consumer-pkg-config)
run_step("build the host consumer with pkg-config's flags" ${CXX_COMPILER} ${compile_flags}
  ${CONSUMER_DIR}/host_main.cpp ${host_arguments} -Wl,-rpath,${pkg_libdir}
  -o ${host_pkg_consumer})
run_step("run the pkg-config host consumer" ${host_pkg_consumer})

# Every installed library finds the libraries it needs beside itself, whatever loads it: a
# program with no search path of its own loads each one by its path.
set(loader ${WORK_DIR}/load_library)
run_step("build the library loader" ${CXX_COMPILER} ${compile_flags} ${LOADER_SOURCE} -ldl
  -o ${loader})
foreach(library ZavoFoundation ostrum)
  run_step("load the installed ${library}" ${loader} ${library_dir}/lib${library}.so)
endforeach()
