# The JVM test of the host bridge: a Java host (UtilActivity with the five natives, NativeUtils
# recording the calls it receives, BridgeCheck driving both) and a probe library that lets the
# Java side read the game state inside libfrostdig_jni.so.
include_guard(GLOBAL)

if(NOT TARGET test_platform OR NOT TARGET frostdig_jni)
  return()
endif()
# A sanitizer runtime cannot be loaded into a plain JVM.
if(CMAKE_BUILD_TYPE MATCHES "^(Asan|Tsan)$")
  return()
endif()

set(_jvm_dir ${CMAKE_CURRENT_LIST_DIR})
set(_java_sources
  ${_jvm_dir}/java/com/marrowfen/utils/BridgeCheck.java
  ${_jvm_dir}/java/com/marrowfen/utils/NativeUtils.java
  ${_jvm_dir}/java/com/marrowfen/utils/TestProbe.java
  ${_jvm_dir}/java/com/marrowfen/utils/UtilActivity.java)
set(_java_classes ${PROJECT_BINARY_DIR}/tests/java_host_classes)
add_custom_command(
  OUTPUT ${_java_classes}/com/marrowfen/utils/BridgeCheck.class
  COMMAND ${FROSTDIG_JAVA_HOME}/bin/javac --release 17 -d ${_java_classes} ${_java_sources}
  DEPENDS ${_java_sources}
  COMMENT "Compiling the Java test host")
add_custom_target(frostdig_java_host DEPENDS ${_java_classes}/com/marrowfen/utils/BridgeCheck.class)

add_library(frostdig_jni_probe SHARED ${_jvm_dir}/probe/TestProbe.cpp)
target_include_directories(frostdig_jni_probe PRIVATE
  ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/src
  ${FROSTDIG_JAVA_HOME}/include ${FROSTDIG_JAVA_HOME}/include/linux)
target_link_libraries(frostdig_jni_probe PRIVATE frostdig_jni)
set_target_properties(frostdig_jni_probe PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)

add_dependencies(test_platform frostdig_java_host frostdig_jni_probe)
target_compile_definitions(test_platform PRIVATE
  FROSTDIG_JAVA="${FROSTDIG_JAVA_HOME}/bin/java"
  FROSTDIG_JAVA_CLASSES="${_java_classes}"
  FROSTDIG_JNI_LIBRARY="$<TARGET_FILE:frostdig_jni>"
  FROSTDIG_JNI_PROBE="$<TARGET_FILE:frostdig_jni_probe>")
