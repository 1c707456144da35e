package org.petcafe.game;

import java.util.ArrayList;
import java.util.List;
import org.petcafe.engine.EngineHelper;

// Loads the native library in a real JVM and drives its entry points before and after the
// application object exists, checking the calls that come back into the engine helper.
public final class JvmProbe {
    private static final String QUIT =
        "showDialog_Quit(Network Connection,Network connection failure. Quit because the communication is not smooth.)";

    private static int passed = 0;
    private static int failed = 0;

    private static void check(String what, boolean ok, Object seen) {
        if (ok) {
            ++passed;
        } else {
            ++failed;
            System.out.println("FAILED: " + what + " (saw " + seen + ")");
        }
    }

    private static List<String> since(int mark) {
        return new ArrayList<>(EngineHelper.calls.subList(mark, EngineHelper.calls.size()));
    }

    public static void main(String[] args) {
        System.loadLibrary("cafecore");

        // No application object yet: only the kept values work, nothing reaches the Java side.
        GameActivity.nativeGetVerSion("1.0.5");
        GameActivity.nativeGetVerSion(null);
        check("play state before start", GameActivity.nativeGetPlayState() == 0, GameActivity.nativeGetPlayState());
        GameActivity.nativeSetRID(null);
        GameActivity.nativeBackKey();
        GameActivity.nativeRestartCheckConfig();
        GameActivity.networkErrorLog("network", "network_error", "request recv NULL");
        GameActivity.nativeGetFacebookUserInfo(null, null, null);
        GameActivity.nativeSetLocale(null, "ko");
        GameActivity.nativeUnityAdsResult(3);
        GameActivity.nativeAdMobState(3);
        GameActivity.nativeOnPause();
        GameActivity.nativeOnResume();
        EngineHelper.nativeSetExternalAssetPath("/nowhere/external/");
        EngineHelper.nativeSetExternalAssetPath("/nowhere/external/");
        EngineHelper.nativeSetExternalAssetPath(null);
        check("no Java calls before the application exists", EngineHelper.calls.isEmpty(), EngineHelper.calls);

        // The render surface creates and runs the application; the configuration page cannot be
        // fetched, so the quit dialog comes up once and no scene runs.
        GameActivity.nativeInit(1280, 720);
        check("quit dialog after the failed fetch", EngineHelper.callsNamed("showDialog_Quit").equals(List.of(QUIT)),
              EngineHelper.calls);
        check("no game start without a scene", EngineHelper.callsNamed("SetGameInitJNI").isEmpty(), EngineHelper.calls);

        // The dialog's retry counts attempts from zero and ends in one more dialog.
        GameActivity.nativeRestartCheckConfig();
        check("retry shows the dialog again", EngineHelper.callsNamed("showDialog_Quit").equals(List.of(QUIT, QUIT)),
              EngineHelper.calls);

        // The back key without a window controller asks to exit with code 0.
        int mark = EngineHelper.calls.size();
        GameActivity.nativeBackKey();
        check("back key exits", since(mark).equals(List.of("fnExitApp(0)")), since(mark));

        // The two video-ad results are one operation.
        mark = EngineHelper.calls.size();
        GameActivity.nativeUnityAdsResult(3);
        List<String> unity = since(mark);
        mark = EngineHelper.calls.size();
        GameActivity.nativeAdMobState(3);
        check("ad results alike", since(mark).equals(unity), since(mark) + " vs " + unity);

        // Without a player the HTTP client's failure has no record to send.
        mark = EngineHelper.calls.size();
        GameActivity.networkErrorLog("network", "network_error", "request recv NULL");
        check("network error without a player sends nothing", since(mark).isEmpty(), since(mark));

        // The ad load times go out as one record once the three networks have reported.
        mark = EngineHelper.calls.size();
        GameActivity.nativeAdsTime(1, 11);
        GameActivity.nativeAdsTime(2, 22);
        check("no ad record before the third network", since(mark).isEmpty(), since(mark));
        GameActivity.nativeAdsTime(3, 33);
        List<String> logs = since(mark);
        check("one ad-time record", logs.size() == 1 && logs.get(0).startsWith("SendPetLog(")
              && logs.get(0).contains("%22AddInfo%22%3A%2211%2C22%2C33%22"), logs);

        // Null texts arrive as null and change nothing on the Java side.
        mark = EngineHelper.calls.size();
        GameActivity.nativeSetRID(null);
        GameActivity.nativeGetFacebookUserInfo(null, "name", null);
        GameActivity.nativeGetFacebookFriendInfo(null, null, null);
        GameActivity.nativeGetGoogleUserInfo(null, null, null);
        GameActivity.nativegetUUID(null);
        GameActivity.nativeMacAddress(null);
        GameActivity.nativeSetLocale(null, null);
        GameActivity.nativeRegistCall(null, null, null, null, null, null);
        GameActivity.nativeVerifyCall(null, null, null, null, null, null, null);
        GameActivity.nativeConsumeDataCall(null, null);
        GameActivity.nativeCancelTransactionCall(null, null);
        GameActivity.nativeSetProductInfo(null, null);
        GameActivity.nativeINGameFacebookURL(null, null, null);
        GameActivity.nativeGetPhoneNumber(null);
        GameActivity.nativeSetFacebookStateChange(true);
        GameActivity.nativeLogOut();
        GameActivity.nativeJavaCControl();
        GameActivity.nativeClientPause();
        GameActivity.nativeClientResume();
        check("null texts are safe", since(mark).isEmpty(), since(mark));

        // Pause and resume before the game layer exists only stop and restart the frame driver.
        mark = EngineHelper.calls.size();
        GameActivity.nativeOnPause();
        GameActivity.nativeOnResume();
        check("pause and resume without a game layer", since(mark).isEmpty(), since(mark));

        check("play state after start", GameActivity.nativeGetPlayState() == 0, GameActivity.nativeGetPlayState());

        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
