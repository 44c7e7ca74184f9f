package org.gravelurk.bridge;

/** The drawing surface's side of the game: the view calls this each time its surface exists. */
public final class GravelurkRenderer {
    static {
        System.loadLibrary("gravelurk");
    }

    private GravelurkRenderer() {}

    public static void onSurfaceCreated(int width, int height) {
        nativeInit(width, height);
    }

    private static native void nativeInit(int width, int height);
}
