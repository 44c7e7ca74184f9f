package org.gravelurk.bridge;

/**
 * A bridge class of an older or broken Java side: some methods are missing, one has another
 * signature than the native side calls, one throws.
 */
public final class DDJniPartial {
    private DDJniPartial() {}

    public static int getAppVersion() {
        return 7;
    }

    public static String getDeviceID() {
        return null;
    }

    public static boolean isInstalledWX() {
        throw new IllegalStateException("no WeChat SDK");
    }

    public static void openURL(Object url) {}
}
