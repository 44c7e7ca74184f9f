package org.gravelurk.bridge;

import java.util.ArrayList;
import java.util.List;

/**
 * The bridge class the native game calls, as the desktop tests run it in a real VM: each
 * method records the call it received, answers from the results set on it, and where a phone's
 * service would answer later it calls the natives back. On a phone the same names and
 * signatures front the real services.
 */
public final class DDJni {
    static {
        System.loadLibrary("gravelurk");
    }

    private DDJni() {}

    private static final List<String> calls = new ArrayList<>();

    // Results of the methods that answer at once.
    public static String appVersion;
    public static String appID;
    public static String languageCode;
    public static String countryCode;
    public static String deviceID;
    public static String deviceMac;
    public static String deviceName;
    public static boolean sessionOpen;
    public static boolean installedWX;
    public static boolean timeLineSupportedWX;
    public static long textBounds;
    /** The method of this name throws instead of answering. */
    public static String throwingMethod;
    /** When set, getFriendsFB answers with these friends through nativeFbGetFriendsDidFinish. */
    public static Object[] friends;
    /** When set, loginFB answers through nativeFbLoginDidFinish with these five texts. */
    public static String[] loginAnswer;
    /** When set, shareAppLinkWX answers with this code through the WeChat native. */
    public static Integer shareAnswerCode;

    /** Every call received since the last take, one "method(arguments)" text each. */
    public static synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    private static String quote(String text) {
        return text == null ? "null" : "\"" + text + "\"";
    }

    private static synchronized void record(String method, String arguments) {
        calls.add(method + "(" + arguments + ")");
        if (method.equals(throwingMethod)) {
            throw new IllegalStateException(method + " fails on purpose");
        }
    }

    public static void loginFB() {
        record("loginFB", "");
        if (loginAnswer != null) {
            nativeFbLoginDidFinish(loginAnswer[0], loginAnswer[1], loginAnswer[2], loginAnswer[3],
                    loginAnswer[4], 1400000000.5);
        }
    }

    public static void logoutFB() {
        record("logoutFB", "");
    }

    public static void getFriendsFB() {
        record("getFriendsFB", "");
        if (friends != null) {
            nativeFbGetFriendsDidFinish(friends);
        }
    }

    public static void sendRequestFB(String a, String b, String c, String message, String e) {
        record("sendRequestFB", quote(a) + "," + quote(b) + "," + quote(c) + "," + quote(message)
                + "," + quote(e));
    }

    public static boolean isSessionOpenFB() {
        record("isSessionOpenFB", "");
        return sessionOpen;
    }

    public static void shareAppLinkFB(String a, String b) {
        record("shareAppLinkFB", quote(a) + "," + quote(b));
    }

    public static void sharePictureFB(String a, String b) {
        record("sharePictureFB", quote(a) + "," + quote(b));
    }

    public static void shareAppLinkWX(String title, String description, String url, int scene,
            String image) {
        record("shareAppLinkWX", quote(title) + "," + quote(description) + "," + quote(url) + ","
                + scene + "," + quote(image));
        if (shareAnswerCode != null) {
            nativeWeixinShareAppLinkDidFinished(shareAnswerCode, null);
        }
    }

    public static boolean isInstalledWX() {
        record("isInstalledWX", "");
        return installedWX;
    }

    public static boolean isTimeLineSupportedWX() {
        record("isTimeLineSupportedWX", "");
        return timeLineSupportedWX;
    }

    public static void setLocalNotification(int id, String title, String text, int seconds) {
        record("setLocalNotification", id + "," + quote(title) + "," + quote(text) + "," + seconds);
    }

    public static void cancelLocalNotification(int id) {
        record("cancelLocalNotification", Integer.toString(id));
    }

    public static void openURL(String url) {
        record("openURL", quote(url));
    }

    public static String getAppVersion() {
        record("getAppVersion", "");
        return appVersion;
    }

    public static String getAppID() {
        record("getAppID", "");
        return appID;
    }

    public static String getLanguageCode() {
        record("getLanguageCode", "");
        return languageCode;
    }

    public static String getCountryCode() {
        record("getCountryCode", "");
        return countryCode;
    }

    public static String getDeviceID() {
        record("getDeviceID", "");
        return deviceID;
    }

    public static String getDeviceMac() {
        record("getDeviceMac", "");
        return deviceMac;
    }

    public static String getDeviceName() {
        record("getDeviceName", "");
        return deviceName;
    }

    public static long boundsOfTexts(String text, String font, float size, int width, int height) {
        record("boundsOfTexts", quote(text) + "," + quote(font) + "," + size + "," + width + ","
                + height);
        return textBounds;
    }

    public static void showTJ() {
        record("showTJ", "");
    }

    public static void showExitConfirmDlg() {
        record("showExitConfirmDlg", "");
    }

    public static void shareByEmailWithFile(String file) {
        record("shareByEmailWithFile", quote(file));
    }

    public static void saveToAlbumWithFile(String file) {
        record("saveToAlbumWithFile", quote(file));
    }

    public static void showPickPhotoWindow() {
        record("showPickPhotoWindow", "");
    }

    public static native void nativeFbLoginDidFinish(String userId, String name,
            String pictureUrl, String unused, String accessToken, double expiration);
    public static native void nativeFbLoginDidFailed(String error);
    public static native void nativeFbGetFriendsDidFinish(Object[] friends);
    public static native void nativeFbGetFriendsDidFailed(String error);
    public static native void nativeFbSendRequstDidFinish(String result);
    public static native void nativeFbSendRequstDidFailed(String error);
    public static native void nativeFbSharePictureDidFinish();
    public static native void nativeFbSharePictureDidFailed();
    public static native void nativeFbShareAppLinkDidFinish();
    public static native void nativeFbShareAppLinkDidFailed();
    public static native void nativeDidReceiveFacebookRequestData(String data);
    public static native void nativeDidReceiveRemoteNotification(String content, String key);
    public static native void nativeDidRegisterForRemoteNotificationsWithDeviceToken(String token);
    public static native void nativeWeixinShareAppLinkDidFinished(int code, String message);
}
