package org.petcafe.game;

// The edition helper of the main edition: every method an edition may bind.
public final class Yarrowinhelper {
    private Yarrowinhelper() {}

    public static native void nativeGetVerSion(String version);
    public static native int nativeGetPlayState();

    public static native void nativeResponseBilling(int code);
    public static native void nativeResponseBillingSuccess();
    public static native void nativeResponseBillingFailure();
    public static native void nativeRegistCall(String a, String b, String c, String d, String e, String f);
    public static native void nativeVerifyCall(String a, String b, String c, String d, String e, String f, String g);
    public static native void nativeConsumeDataCall(String a, String b);
    public static native void nativeCancelTransactionCall(String a, String b);
    public static native void nativeSetProductInfo(String code, String data);

    public static native void nativeShowLogIn();
    public static native void nativeFacebookLoginGuest();
    public static native void nativeSetFacebookStateChange(boolean state);
    public static native void nativeGetFacebookUserInfo(String id, String name, String url);
    public static native void nativeGetFacebookFriendInfo(String id, String name, String url);
    public static native void nativeINGameFacebookURL(String a, String b, String c);
    public static native void nativeGetGoogleUserInfo(String id, String a, String b);
    public static native void nativegetUUID(String uuid);
    public static native void nativeSetRID(String rid);
    public static native void nativeMacAddress(String address);
    public static native void nativeSetLocale(String country, String language);
    public static native void nativeLogOut();

    public static native void nativeOneDayNotyViewClose();
    public static native void nativePushDoGet();
    public static native void nativePushCreateFriend();
    public static native void nativeBackKey();
    public static native void nativeRestartCheckConfig();

    public static native void nativeAdsTime(int network, int value);
    public static native void nativeUnityAdsResult(int result);
    public static native void nativeAdMobState(int state);
    public static native void nativeScreenShot();
}
