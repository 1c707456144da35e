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
}
