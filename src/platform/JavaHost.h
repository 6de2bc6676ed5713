#pragma once
// Calls into the Java host: static methods of "com/marrowfen/utils/NativeUtils", looked up by
// name and JNI signature each time. A missing class or method makes the call do nothing.
// The Java VM comes from JNI_OnLoad when a JVM loads the library; until then (and on builds
// without JNI) isAvailable() is false and every call does nothing.
#include <string>

namespace JavaHost {

bool isAvailable();

void callVoid(const char* method);                                   // "()V"
void callVoidInt(const char* method, int value);                     // "(I)V"
void callVoidString(const char* method, const std::string& text);    // "(Ljava/lang/String;)V"
void callVoidStringLong(const char* method, const std::string& text, long long value);  // "(Ljava/lang/String;J)V"
// "()Z"; `fallback` when the call cannot be made.
bool callBoolean(const char* method, bool fallback);

}  // namespace JavaHost
