package org.petcafe.game.partner;

// The second helper class, in a package of its own.
public final class VexmorHelper {
    private VexmorHelper() {}

    public static native void nativeResponseBilling(int code);
    public static native void nativeResponseBillingSuccess();
    public static native void nativeResponseBillingFailure();
    public static native void nativeGetPhoneNumber(String number);
    public static native void nativeJavaCControl();
    public static native void nativeClientPause();
    public static native void nativeClientResume();
}
