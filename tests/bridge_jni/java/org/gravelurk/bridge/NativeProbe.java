package org.gravelurk.bridge;

/**
 * Runs native test code inside a native method called from Java, where the VM's JNI checks
 * count the local references the code leaves behind when the method returns.
 */
public final class NativeProbe {
    private NativeProbe() {}

    private static native void run();

    public static void call() {
        run();
    }
}
