package org.petcafe.game.lite;

// The second edition's helper. It declares one method it does not bind, so the probe can see
// that such a call fails to link.
public final class Yarrowinhelper {
    private Yarrowinhelper() {}

    public static native void nativeResponseBilling(int code);
    public static native void nativeResponseBillingFailure();
    public static native void nativeSetRID(String rid);
    public static native void nativeBackKey();
    public static native void nativeRestartCheckConfig();
    public static native void nativeAdMobState(int state);
    // Bound by the main edition only.
    public static native void nativeLogOut();
}
