// Natives of the Java test host's TestProbe: read the game state inside libfrostdig_jni.so and
// make host calls from the game's side.
#include <jni.h>

#include <string>
#include <thread>

#include "engine/store/Store.h"
#include "platform/GameStateLock.h"
#include "platform/JavaStrings.h"
#include "platform/NativeUtils.h"
#include "state/UserOptions.h"

extern "C" {

// Loads the saved data first and zeroes the stones afterwards; the other way round, a loaded
// balance could replace the zero the test counts from.
JNIEXPORT void JNICALL Java_com_marrowfen_utils_TestProbe_prepare(JNIEnv*, jclass) {
    UserOptions* options = UserOptions::getInstance();
    options->loadData();
    options->setRunEnough(true);
    options->setReinForece(0);
}

JNIEXPORT void JNICALL Java_com_marrowfen_utils_TestProbe_frame(JNIEnv*, jclass) { stepGameFrame(1.0f / 60); }

// NewString takes UTF-16 with an explicit length, so characters outside the BMP arrive as
// surrogate pairs. NewStringUTF would expect the JVM's modified UTF-8 instead, which encodes such
// characters differently.
JNIEXPORT jstring JNICALL Java_com_marrowfen_utils_TestProbe_androidKey(JNIEnv* env, jclass) {
    const std::u16string key = utf8ToUtf16(UserOptions::getInstance()->getAndroidKey());
    return env->NewString(reinterpret_cast<const jchar*>(key.data()), static_cast<jsize>(key.size()));
}

// Reads -1 while no purchase is waiting; JvmBridgeTest expects -1 before the frame and 3 after it.
JNIEXPORT jint JNICALL Java_com_marrowfen_utils_TestProbe_pendingPurchase(JNIEnv*, jclass) {
    return UserOptions::getInstance()->getBuyItem();
}

JNIEXPORT jdouble JNICALL Java_com_marrowfen_utils_TestProbe_stones(JNIEnv*, jclass) {
    return UserOptions::getInstance()->getReinForece();
}

JNIEXPORT jboolean JNICALL Java_com_marrowfen_utils_TestProbe_refreshChoco(JNIEnv*, jclass) {
    return UserOptions::getInstance()->getRefreshChoco() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_marrowfen_utils_TestProbe_showExit(JNIEnv*, jclass) {
    return UserOptions::getInstance()->getShowExit() ? JNI_TRUE : JNI_FALSE;
}

// Holds the lock while it reads the store. The default of -1 tells a balance that was never saved
// from a saved zero.
JNIEXPORT jdouble JNICALL Java_com_marrowfen_utils_TestProbe_storedStones(JNIEnv*, jclass) {
    GameStateLock lock;
    return engine::Store::getInstance()->getDoubleForKey("m_reinForce", -1);
}

// The order of these calls is part of the test: JvmBridgeTest compares the host's lines with a
// fixed list, so a call added or moved here must change there too.
JNIEXPORT jboolean JNICALL Java_com_marrowfen_utils_TestProbe_callEveryHostOperation(JNIEnv*, jclass) {
    const bool signedIn = NativeUtils::isSignedIn();
    NativeUtils::submitScore("board.snow", 1234567890123LL);
    NativeUtils::unlockAchievement("ach.9");
    NativeUtils::showAchievements();
    NativeUtils::showLeaderboards();
    NativeUtils::showChartboost();
    NativeUtils::buyItem(3);
    NativeUtils::showOfferWall();
    NativeUtils::showOfferWall2();
    NativeUtils::checkNextAppsPoint();
    NativeUtils::shareGame();
    NativeUtils::exitapp();
    return signedIn ? JNI_TRUE : JNI_FALSE;
}

// A thread started by C++ is not attached to the JVM, and a JNIEnv belongs to one thread, so the
// lambda captures none and the bridge has to obtain its own. Joining before the return makes both
// calls finish before Java goes on.
JNIEXPORT void JNICALL Java_com_marrowfen_utils_TestProbe_callHostFromNativeThread(JNIEnv*, jclass) {
    std::thread game([] {
        NativeUtils::buyItem(5);
        NativeUtils::unlockAchievement("한글 ✓ 𝄞");
    });
    game.join();
}

}  // extern "C"
