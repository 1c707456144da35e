package org.petcafe.engine;

import java.util.ArrayList;
import java.util.List;

// The engine helper as the native library sees it: its native glue, and every static method
// the library calls, which records the call as "name(arg,arg)" so the probe can check what arrived.
public final class EngineHelper {
    public static final List<String> calls = new ArrayList<>();

    private EngineHelper() {}

    private static void record(String name, Object... args) {
        StringBuilder b = new StringBuilder(name).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0)
                b.append(',');
            b.append(args[i]);
        }
        calls.add(b.append(')').toString());
    }

    public static List<String> callsNamed(String name) {
        List<String> out = new ArrayList<>();
        for (String c : calls)
            if (c.startsWith(name + "("))
                out.add(c);
        return out;
    }

    public static native void nativeSetExternalAssetPath(String path);
    // The engine's glue: the render surface, pause and resume, and the HTTP client's failures.
    public static native void nativeInit(int width, int height);
    public static native void nativeOnPause();
    public static native void nativeOnResume();
    public static native void networkErrorLog(String category, String action, String detail);
    // The render thread's frame and the view's touches, in view pixels.
    public static native void nativeRender();
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);
    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);

    public static void showDialog_Quit(String title, String message) { record("showDialog_Quit", title, message); }
    public static void fnExitApp(int kind) { record("fnExitApp", kind); }
    public static void RestartApp() { record("RestartApp"); }
    public static void SetGameInitJNI() { record("SetGameInitJNI"); }
    public static void C_JavaControlType(int type) { record("C_JavaControlType", type); }
    public static void SendPetLog(String text) { record("SendPetLog", text); }
    public static String getLanguage() {
        record("getLanguage");
        return "en";
    }

    // The device as a phone reports it; the files folder is the probe's to set (null: none).
    public static String writablePath = null;
    public static boolean online = false;

    public static String getWritablePath() {
        record("getWritablePath");
        return writablePath;
    }
    public static String getContry() {
        record("getContry");
        return "US";
    }
    public static int getConnectivityStatus() { return online ? 1 : 0; }
    public static String getPhoneName() { return "probe"; }
    public static double getMemorySizeCheck() { return 2048.0; }
    public static void ReconnectWifi() { record("ReconnectWifi"); }
    public static void fnStartProgress() {}
    public static void fnStopProgress() {}
    public static void sendPartyTrack(int type, String text) { record("sendPartyTrack", type, text); }

    // The video networks as a device's Java side has them: whether each has an ad loaded is the
    // probe's to set (index 1 Unity Ads, 2 AdMob, 3 AppLovin); every start, question, show and
    // reload is recorded. Declaring them matters: a call to a method the JVM lacks is dropped
    // without a trace, so a check that the library called none of them would pass by default.
    public static final boolean[] adReady = new boolean[4];

    public static void UnityAdsInitJNI(String id) { record("UnityAdsInitJNI", id); }
    public static void AdmobRewardVideoInitJNI(String id) { record("AdmobRewardVideoInitJNI", id); }
    public static void AppLovinInitJNI() { record("AppLovinInitJNI"); }
    public static boolean isUnityAdsJNI() {
        record("isUnityAdsJNI");
        return adReady[1];
    }
    public static boolean isAdmobRewardVideoJNI() {
        record("isAdmobRewardVideoJNI");
        return adReady[2];
    }
    public static boolean isAppLovinWatchCheckJNI() {
        record("isAppLovinWatchCheckJNI");
        return adReady[3];
    }
    public static void UnityAdsShowJNI() { record("UnityAdsShowJNI"); }
    public static void AdmobRewardVideoShowJNI() { record("AdmobRewardVideoShowJNI"); }
    public static void AppLovinShowJNI() { record("AppLovinShowJNI"); }
    public static void AdmobRewardReloadJNI() { record("AdmobRewardReloadJNI"); }
    public static void AppLovinReloadJNI() { record("AppLovinReloadJNI"); }
}
