package org.petcafe.game;

import java.util.List;
import org.petcafe.engine.EngineHelper;
import static org.petcafe.probe.Checks.check;
import static org.petcafe.probe.Checks.finish;
import static org.petcafe.probe.Checks.since;

// Loads the native library in a real JVM and drives its entry points before and after the
// application object exists, checking the calls that come back into the engine helper; then
// checks that the other editions' and helpers' classes link to the same operations.
public final class JvmProbe {
    private static final String QUIT =
        "showDialog_Quit(Network Connection,Network connection failure. Quit because the communication is not smooth.)";

    // Calls one native method; false when the library does not export it for that class.
    private static boolean links(Runnable call) {
        try {
            call.run();
            return true;
        } catch (UnsatisfiedLinkError e) {
            return false;
        }
    }

    private static void checkOtherClasses() {
        // The second edition's retry is the main edition's: one more quit dialog.
        int mark = EngineHelper.calls.size();
        Yarrowinhelper.nativeRestartCheckConfig();
        List<String> main = since(mark);
        mark = EngineHelper.calls.size();
        check("lite retry links", links(org.petcafe.game.lite.Yarrowinhelper::nativeRestartCheckConfig), null);
        check("lite retry acts as the main one", since(mark).equals(main) && main.equals(List.of(QUIT)),
              since(mark) + " vs " + main);

        mark = EngineHelper.calls.size();
        Yarrowinhelper.nativeBackKey();
        main = since(mark);
        mark = EngineHelper.calls.size();
        check("lite back key links", links(org.petcafe.game.lite.Yarrowinhelper::nativeBackKey), null);
        check("lite back key acts as the main one", since(mark).equals(main), since(mark) + " vs " + main);

        mark = EngineHelper.calls.size();
        check("lite purchase results link",
              links(() -> org.petcafe.game.lite.Yarrowinhelper.nativeResponseBilling(2))
                  && links(org.petcafe.game.lite.Yarrowinhelper::nativeResponseBillingFailure)
                  && links(() -> org.petcafe.game.lite.Yarrowinhelper.nativeSetRID(null))
                  && links(() -> org.petcafe.game.lite.Yarrowinhelper.nativeAdMobState(3)), null);
        check("an edition does not link what it does not bind",
              !links(org.petcafe.game.lite.Yarrowinhelper::nativeLogOut), null);

        check("second helper links every method",
              links(() -> org.petcafe.game.partner.VexmorHelper.nativeResponseBilling(2))
                  && links(org.petcafe.game.partner.VexmorHelper::nativeResponseBillingSuccess)
                  && links(org.petcafe.game.partner.VexmorHelper::nativeResponseBillingFailure)
                  && links(() -> org.petcafe.game.partner.VexmorHelper.nativeGetPhoneNumber(null))
                  && links(org.petcafe.game.partner.VexmorHelper::nativeJavaCControl)
                  && links(org.petcafe.game.partner.VexmorHelper::nativeClientPause)
                  && links(org.petcafe.game.partner.VexmorHelper::nativeClientResume), null);
        check("purchase-failure helper links",
              links(org.petcafe.game.billing.Yarrowinhelper::nativeResponseBillingFailure), null);
        check("asset helper links", links(() -> org.petcafe.game.assets.Yarrowinhelper.nativeSetExternalAssetPath("/x/")), null);
        check("the other classes call nothing on the Java side", since(mark).isEmpty(), since(mark));
    }

    // One run of outcome codes as a device's ad networks would report them.
    private static final class AdOutcomes {
        final String name;
        final int[] codes;

        AdOutcomes(String name, int... codes) {
            this.name = name;
            this.codes = codes;
        }
    }

    // Ad outcomes with the application object up but no game layer and no player: the library
    // may start, ask, show or reload a network only from the game layer, and may send an ad
    // record only for a logged-in player, so none of these reaches the Java side.
    private static void checkAdsWithoutGameLayer() {
        // Every network has a video: a show the library started by mistake would come through.
        EngineHelper.adReady[1] = EngineHelper.adReady[2] = EngineHelper.adReady[3] = true;
        AdOutcomes[] table = {
            // Four failures of each network: the third is the reported one, after which AdMob
            // and AppLovin stop retrying; any retry waits for the game layer's tick.
            new AdOutcomes("Unity Ads fails", -1, -1, -1, -1),
            new AdOutcomes("AdMob fails", -2, -2, -2, -2),
            new AdOutcomes("AppLovin fails", -3, -3, -3, -3),
            // Nothing was shown, so there is nothing to reward.
            new AdOutcomes("reward and close without a show", 1, 3, 1, 1, 3),
            new AdOutcomes("codes no network sends", 0, 2, -4, Integer.MIN_VALUE, Integer.MAX_VALUE),
        };
        for (AdOutcomes row : table) {
            int mark = EngineHelper.calls.size();
            // The two result entries are one operation; a device may use either.
            for (int i = 0; i < row.codes.length; ++i) {
                if (i % 2 == 0)
                    Yarrowinhelper.nativeUnityAdsResult(row.codes[i]);
                else
                    Yarrowinhelper.nativeAdMobState(row.codes[i]);
            }
            check("ad outcome without a game layer calls nothing: " + row.name, since(mark).isEmpty(), since(mark));
        }
    }

    public static void main(String[] args) {
        System.loadLibrary("cafecore");

        // No application object yet: only the kept values work, nothing reaches the Java side.
        Yarrowinhelper.nativeGetVerSion("1.0.5");
        Yarrowinhelper.nativeGetVerSion(null);
        check("play state before start", Yarrowinhelper.nativeGetPlayState() == 0, Yarrowinhelper.nativeGetPlayState());
        Yarrowinhelper.nativeSetRID(null);
        Yarrowinhelper.nativeBackKey();
        Yarrowinhelper.nativeRestartCheckConfig();
        EngineHelper.networkErrorLog("network", "network_error", "request recv NULL");
        Yarrowinhelper.nativeGetFacebookUserInfo(null, null, null);
        Yarrowinhelper.nativeSetLocale(null, "ko");
        Yarrowinhelper.nativeUnityAdsResult(3);
        Yarrowinhelper.nativeAdMobState(3);
        EngineHelper.nativeOnPause();
        EngineHelper.nativeOnResume();
        EngineHelper.nativeSetExternalAssetPath("/nowhere/external/");
        EngineHelper.nativeSetExternalAssetPath("/nowhere/external/");
        EngineHelper.nativeSetExternalAssetPath(null);
        check("no Java calls before the application exists", EngineHelper.calls.isEmpty(), EngineHelper.calls);

        // The render surface creates and runs the application; the configuration page cannot be
        // fetched, so the quit dialog comes up once and no scene runs.
        EngineHelper.nativeInit(1280, 720);
        check("quit dialog after the failed fetch", EngineHelper.callsNamed("showDialog_Quit").equals(List.of(QUIT)),
              EngineHelper.calls);
        check("no game start without a scene", EngineHelper.callsNamed("SetGameInitJNI").isEmpty(), EngineHelper.calls);

        // The dialog's retry counts attempts from zero and ends in one more dialog.
        Yarrowinhelper.nativeRestartCheckConfig();
        check("retry shows the dialog again", EngineHelper.callsNamed("showDialog_Quit").equals(List.of(QUIT, QUIT)),
              EngineHelper.calls);

        // The back key without a window controller asks to exit with code 0.
        int mark = EngineHelper.calls.size();
        Yarrowinhelper.nativeBackKey();
        check("back key exits", since(mark).equals(List.of("fnExitApp(0)")), since(mark));

        // The two video-ad results are one operation.
        mark = EngineHelper.calls.size();
        Yarrowinhelper.nativeUnityAdsResult(3);
        List<String> unity = since(mark);
        mark = EngineHelper.calls.size();
        Yarrowinhelper.nativeAdMobState(3);
        check("ad results alike", since(mark).equals(unity), since(mark) + " vs " + unity);

        // Without a player the HTTP client's failure has no record to send.
        mark = EngineHelper.calls.size();
        EngineHelper.networkErrorLog("network", "network_error", "request recv NULL");
        check("network error without a player sends nothing", since(mark).isEmpty(), since(mark));

        // The ad load times go out as one record once the three networks have reported.
        mark = EngineHelper.calls.size();
        Yarrowinhelper.nativeAdsTime(1, 11);
        Yarrowinhelper.nativeAdsTime(2, 22);
        check("no ad record before the third network", since(mark).isEmpty(), since(mark));
        Yarrowinhelper.nativeAdsTime(3, 33);
        List<String> logs = since(mark);
        check("one ad-time record", logs.size() == 1 && logs.get(0).startsWith("SendPetLog(")
              && logs.get(0).contains("%22AddInfo%22%3A%2211%2C22%2C33%22"), logs);

        // Null texts arrive as null and change nothing on the Java side.
        mark = EngineHelper.calls.size();
        Yarrowinhelper.nativeSetRID(null);
        Yarrowinhelper.nativeGetFacebookUserInfo(null, "name", null);
        Yarrowinhelper.nativeGetFacebookFriendInfo(null, null, null);
        Yarrowinhelper.nativeGetGoogleUserInfo(null, null, null);
        Yarrowinhelper.nativegetUUID(null);
        Yarrowinhelper.nativeMacAddress(null);
        Yarrowinhelper.nativeSetLocale(null, null);
        Yarrowinhelper.nativeRegistCall(null, null, null, null, null, null);
        Yarrowinhelper.nativeVerifyCall(null, null, null, null, null, null, null);
        Yarrowinhelper.nativeConsumeDataCall(null, null);
        Yarrowinhelper.nativeCancelTransactionCall(null, null);
        Yarrowinhelper.nativeSetProductInfo(null, null);
        Yarrowinhelper.nativeINGameFacebookURL(null, null, null);
        org.petcafe.game.partner.VexmorHelper.nativeGetPhoneNumber(null);
        Yarrowinhelper.nativeSetFacebookStateChange(true);
        Yarrowinhelper.nativeLogOut();
        org.petcafe.game.partner.VexmorHelper.nativeJavaCControl();
        org.petcafe.game.partner.VexmorHelper.nativeClientPause();
        org.petcafe.game.partner.VexmorHelper.nativeClientResume();
        check("null texts are safe", since(mark).isEmpty(), since(mark));

        // Pause and resume before the game layer exists only stop and restart the frame driver.
        mark = EngineHelper.calls.size();
        EngineHelper.nativeOnPause();
        EngineHelper.nativeOnResume();
        check("pause and resume without a game layer", since(mark).isEmpty(), since(mark));

        check("play state after start", Yarrowinhelper.nativeGetPlayState() == 0, Yarrowinhelper.nativeGetPlayState());

        checkAdsWithoutGameLayer();
        checkOtherClasses();

        finish();
    }
}
