# Cross-compiles the game's native library for Android with the NDK's own toolchain file:
#   cmake -S . -B build/android -G Ninja \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/android/android-ndk.toolchain.cmake \
#         -DANDROID_NDK=/path/to/ndk [-DANDROID_ABI=armeabi-v7a]
# Written for the Android build to come and not yet run on a device: the engine's Android
# window, GL renderer and audio back ends and the app's Java activity are still to be written.
if(NOT ANDROID_NDK)
    set(ANDROID_NDK "$ENV{ANDROID_NDK_HOME}")
endif()
if(NOT ANDROID_NDK OR NOT EXISTS "${ANDROID_NDK}/build/cmake/android.toolchain.cmake")
    message(FATAL_ERROR "Set ANDROID_NDK (or the environment's ANDROID_NDK_HOME) to an NDK folder; "
                        "it must hold build/cmake/android.toolchain.cmake")
endif()

# Phones and tablets of the game's age run 32-bit and 64-bit ARM; 21 is the oldest platform with
# both and with the 64-bit ABIs.
set(ANDROID_ABI "arm64-v8a" CACHE STRING "The ABI to build for")
set(ANDROID_PLATFORM "android-21" CACHE STRING "The oldest Android platform to run on")
set(ANDROID_STL "c++_shared" CACHE STRING "The C++ library the native library links")

# Only the native library: the desktop programs, tests, benchmarks and generated content are
# built on the desktop.
set(GRAVELURK_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(GRAVELURK_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(GRAVELURK_BUILD_APPS OFF CACHE BOOL "" FORCE)
set(GRAVELURK_BUILD_CONTENT OFF CACHE BOOL "" FORCE)

include("${ANDROID_NDK}/build/cmake/android.toolchain.cmake")
