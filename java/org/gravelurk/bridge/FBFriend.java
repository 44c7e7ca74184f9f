package org.gravelurk.bridge;

/** One Facebook friend as the native side reads it: the three fields are looked up by name. */
public final class FBFriend {
    public boolean bInstalled;
    public String uid;
    public String devices;

    public FBFriend(boolean installed, String uid, String devices) {
        this.bInstalled = installed;
        this.uid = uid;
        this.devices = devices;
    }
}
