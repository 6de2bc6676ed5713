// The five callbacks the Java host calls, exported under the names the JVM looks for.
#ifdef FROSTDIG_HAS_JNI

#include <jni.h>

#include <string>

#include "platform/HostCallbacks.h"
#include "platform/JavaStrings.h"

namespace {

// Copies a Java string into UTF-8. A null reference and a failed GetStringChars both come back as
// "", so callers cannot tell them from an empty string.
std::string utf8From(JNIEnv* env, jstring text) {
    if (!text) return "";
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear();
        return "";
    }
    std::string result = utf16ToUtf8(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length));
    // Needed for every successful GetStringChars, or the VM keeps the copy or pin alive.
    env->ReleaseStringChars(text, chars);
    return result;
}

}  // namespace

extern "C" {

// The JVM finds this function by its name, which spells out the Java package, class and method;
// renaming either side breaks the link.
JNIEXPORT void JNICALL Java_com_marrowfen_utils_UtilActivity_nativeBuyItem(JNIEnv*, jclass, jint product) {
    HostCallbacks::buyItem(product);
}

JNIEXPORT void JNICALL Java_com_marrowfen_utils_UtilActivity_nativeAddChoco(JNIEnv*, jclass, jint amount) {
    HostCallbacks::addChoco(amount);
}

JNIEXPORT void JNICALL Java_com_marrowfen_utils_UtilActivity_nativeAndroidId(JNIEnv* env, jclass, jstring id) {
    HostCallbacks::androidId(utf8From(env, id));
}

JNIEXPORT void JNICALL Java_com_marrowfen_utils_UtilActivity_nativeExitGame(JNIEnv*, jclass) {
    HostCallbacks::exitGame();
}

JNIEXPORT void JNICALL Java_com_marrowfen_utils_UtilActivity_nativeSaveGame(JNIEnv*, jclass) {
    // Blocks the calling Java thread until the save is done.
    HostCallbacks::saveGame();
}

}  // extern "C"

#endif
