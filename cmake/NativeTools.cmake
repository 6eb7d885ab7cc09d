# A cross build's programs run only under an emulator, so what the build runs
# itself (the resource generator) and what its suite compares the cross build
# with (this machine's host, the picture comparison) are built for this
# machine, in a native tree of their own: native/ in the build folder.

include(ExternalProject)
set(TOOTH_NATIVE_DIR ${CMAKE_BINARY_DIR}/native)
set(TOOTH_NATIVE_RESOURCE_GENERATOR ${TOOTH_NATIVE_DIR}/resources/resource_generator)
set(TOOTH_NATIVE_HOST ${TOOTH_NATIVE_DIR}/host/tooth_host)
set(TOOTH_NATIVE_SAME_PIXELS ${TOOTH_NATIVE_DIR}/tests/tooth_same_pixels)

ExternalProject_Add(native_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${TOOTH_NATIVE_DIR}
  # Configured without the cross build's pkg-config folders.
  CONFIGURE_COMMAND ${CMAKE_COMMAND} -E env --unset=PKG_CONFIG_LIBDIR --unset=PKG_CONFIG_PATH
                    ${CMAKE_COMMAND} -S ${PROJECT_SOURCE_DIR} -B ${TOOTH_NATIVE_DIR} -G ${CMAKE_GENERATOR}
                    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE} -DTOOTH_BENCHMARKS=OFF
                    -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}
                    -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER}
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${TOOTH_NATIVE_DIR} --target resource_generator tooth_host tooth_same_pixels
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${TOOTH_NATIVE_RESOURCE_GENERATOR} ${TOOTH_NATIVE_HOST} ${TOOTH_NATIVE_SAME_PIXELS}
  INSTALL_COMMAND "")
