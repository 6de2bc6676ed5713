/*
 * Reaches static Java methods from whatever native thread makes the call. JNI_OnLoad stores the VM
 * and tries to cache the host class; each later call gets an environment for its thread, attaching
 * it if needed, then looks up the method and runs it through withHostMethod. That function is also
 * where Java exceptions are cleared. The second half gives builds without JNI the same functions
 * with empty bodies, so callers need no conditional code.
 */
#include "platform/JavaHost.h"

#ifdef FROSTDIG_HAS_JNI

#include <jni.h>

#include <atomic>
#include <mutex>

#include "engine/app/Log.h"
#include "platform/JavaStrings.h"

namespace {

constexpr const char* kHostClass = "com/marrowfen/utils/NativeUtils";

// Atomic because it is written in JNI_OnLoad and read by any thread that calls the host.
std::atomic<JavaVM*> g_vm{nullptr};
std::mutex g_classMutex;
jclass g_hostClass = nullptr;  // a global reference once found

// Threads the bridge attached itself are detached again when they end.
struct ThreadAttachment {
    // Set only when currentEnv attached the thread. Threads that belong to Java must stay
    // attached, so their destructor does nothing.
    bool attached = false;
    ~ThreadAttachment() {
        if (JavaVM* vm = g_vm.load(); attached && vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment t_attachment;

// Returns the calling thread's environment, or null when there is no VM or attaching fails. A
// JNIEnv is valid only on its own thread, so it is fetched anew rather than stored.
JNIEnv* currentEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) return nullptr;
#ifdef __ANDROID__
    // Android's jni.h declares this parameter as JNIEnv**, the desktop JDK's as void**.
    const jint attached = vm->AttachCurrentThread(&env, nullptr);
#else
    const jint attached = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (attached != JNI_OK) return nullptr;
    t_attachment.attached = true;
    return env;
}

// Looked up from JNI_OnLoad first, where the host's class loader is at hand; threads the host
// did not start may only see the system classes.
jclass hostClass(JNIEnv* env) {
    // Held through the lookup so that two threads cannot both create a global reference. A failed
    // lookup is not remembered, so the next call tries again.
    std::lock_guard<std::mutex> lock(g_classMutex);
    if (g_hostClass) return g_hostClass;
    jclass local = env->FindClass(kHostClass);
    if (!local) {
        // FindClass leaves an exception pending on failure, and most JNI functions must not be
        // called until it is cleared.
        env->ExceptionClear();
        engine::log(engine::LogLevel::Warn, "=== host class %s not found", kHostClass);
        return nullptr;
    }
    // The local reference dies with the current native call and is bound to this thread; only a
    // global one can be kept and shared.
    g_hostClass = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return g_hostClass;
}

// Runs `call` on the host method `method` with `signature`; nothing when it does not exist.
// A Java exception thrown by the host is cleared so it cannot leak into the next JNI call.
template <class Call>
void withHostMethod(const char* method, const char* signature, Call call) {
    JNIEnv* env = currentEnv();
    if (!env) return;
    jclass cls = hostClass(env);
    if (!cls) return;
    jmethodID id = env->GetStaticMethodID(cls, method, signature);
    if (!id) {
        env->ExceptionClear();
        engine::logDebug("=== host has no %s%s", method, signature);
        return;
    }
    call(env, cls, id);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        engine::log(engine::LogLevel::Warn, "=== host method %s threw", method);
    }
}

// Returns null, with the exception cleared, when Java cannot allocate the string; callers then
// skip the call. The length is passed explicitly, so an embedded NUL does not end the text.
jstring newJavaString(JNIEnv* env, const std::string& text) {
    const std::u16string utf16 = utf8ToUtf16(text);
    jstring result = env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
    if (!result) env->ExceptionClear();
    return result;
}

}  // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    // Must come before currentEnv, which reads g_vm.
    g_vm.store(vm);
    if (JNIEnv* env = currentEnv()) hostClass(env);
    return JNI_VERSION_1_6;
}

namespace JavaHost {

bool isAvailable() { return g_vm.load() != nullptr; }

void callVoid(const char* method) {
    withHostMethod(method, "()V", [](JNIEnv* env, jclass cls, jmethodID id) { env->CallStaticVoidMethod(cls, id); });
}

void callVoidInt(const char* method, int value) {
    withHostMethod(method, "(I)V", [value](JNIEnv* env, jclass cls, jmethodID id) {
        env->CallStaticVoidMethod(cls, id, static_cast<jint>(value));
    });
}

void callVoidString(const char* method, const std::string& text) {
    withHostMethod(method, "(Ljava/lang/String;)V", [&text](JNIEnv* env, jclass cls, jmethodID id) {
        jstring arg = newJavaString(env, text);
        if (!arg) return;
        env->CallStaticVoidMethod(cls, id, arg);
        // A thread attached from native code has no Java frame to return to, so local references
        // would pile up until it detaches.
        env->DeleteLocalRef(arg);
    });
}

void callVoidStringLong(const char* method, const std::string& text, long long value) {
    withHostMethod(method, "(Ljava/lang/String;J)V", [&text, value](JNIEnv* env, jclass cls, jmethodID id) {
        jstring arg = newJavaString(env, text);
        if (!arg) return;
        // The arguments are variadic, so each must have exactly the type the signature names; J
        // reads a 64-bit jlong.
        env->CallStaticVoidMethod(cls, id, arg, static_cast<jlong>(value));
        env->DeleteLocalRef(arg);
    });
}

bool callBoolean(const char* method, bool fallback) {
    bool result = fallback;
    withHostMethod(method, "()Z", [&result](JNIEnv* env, jclass cls, jmethodID id) {
        const jboolean value = env->CallStaticBooleanMethod(cls, id);
        // Checked here because withHostMethod clears the exception only afterwards. The value
        // returned by a method that threw means nothing, so the fallback stays.
        if (!env->ExceptionCheck()) result = value == JNI_TRUE;
    });
    return result;
}

}  // namespace JavaHost

#else

namespace JavaHost {

bool isAvailable() { return false; }
void callVoid(const char*) {}
void callVoidInt(const char*, int) {}
void callVoidString(const char*, const std::string&) {}
void callVoidStringLong(const char*, const std::string&, long long) {}
bool callBoolean(const char*, bool fallback) { return fallback; }

}  // namespace JavaHost

#endif
