# The Java host bridge: JNI headers for the game library and libfrostdig_jni.so, the game with
# the five host callbacks and JNI_OnLoad, loadable by an Android host or a JVM (System.load).
# Java 17 is pinned: another JDK may be installed beside it. No libjvm is linked.
set(FROSTDIG_JAVA_HOME /usr/lib/jvm/java-17-openjdk-amd64 CACHE PATH "JDK for jni.h and the JVM tests")

if(NOT EXISTS ${FROSTDIG_JAVA_HOME}/include/jni.h)
  message(STATUS "No jni.h under ${FROSTDIG_JAVA_HOME}: the game builds without the Java host bridge")
  return()
endif()

target_include_directories(frostdig_game PRIVATE
  ${FROSTDIG_JAVA_HOME}/include ${FROSTDIG_JAVA_HOME}/include/linux)
target_compile_definitions(frostdig_game PRIVATE FROSTDIG_HAS_JNI)

# Every object of the game goes in, so the exports and whatever a host calls are all there.
add_library(frostdig_jni SHARED $<TARGET_OBJECTS:frostdig_game>)
target_link_libraries(frostdig_jni PRIVATE frostdig_engine)
set_target_properties(frostdig_jni PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

