package org.gravelurk.bridge;

/** The offer wall's service: it credits the coins the player earned there to the game. */
public final class PubShareService {
    static {
        System.loadLibrary("gravelurk");
    }

    private PubShareService() {}

    public static native void changeTotalMoney(int amount);
    public static native void pictureDidSave();
}
