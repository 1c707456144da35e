package org.petcafe.game;

import java.io.IOException;
import java.net.URLDecoder;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.function.BooleanSupplier;
import org.petcafe.engine.EngineHelper;
import org.petcafe.probe.ProbeSupport;
import static org.petcafe.probe.Checks.check;
import static org.petcafe.probe.Checks.finish;
import static org.petcafe.probe.Checks.since;

// The game played in a real JVM through its Java glue alone, as an Android activity drives it:
// the render thread's frames, the view's touches and the Java side's answers, against the local
// game server. It picks the language, logs in as a guest, plays to the player's cafe, and then
// has the video networks answer the balloon's ads: the server's rotation, the fallback when a
// network has no video, rewards only after a full view, the day's limit and the retries of a
// network that failed to load.
public final class JvmPlayProbe {
    private static final double FRAME = 0.025;
    // Names of the networks in the ready flags of the engine helper.
    private static final int UNITY = 1, ADMOB = 2, APPLOVIN = 3;
    private static final String[] SHOW = {null, "UnityAdsShowJNI()", "AdmobRewardVideoShowJNI()", "AppLovinShowJNI()"};
    private static final String COMPLETE = "event/complete_baloon_ad";
    private static final String NEXT_BALLOON = "event/create_baloon_ad";

    private static void frame(double seconds) {
        ProbeSupport.advanceClock(seconds);
        EngineHelper.nativeRender();
    }

    // Frames until the condition holds; a millisecond of real time each, for answers on the way.
    private static boolean framesUntil(BooleanSupplier condition, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition.getAsBoolean())
                return true;
            frame(FRAME);
            try {
                Thread.sleep(1);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                return false;
            }
        }
        return condition.getAsBoolean();
    }

    // Time passing in the game: frames of a quarter second.
    private static void waitSeconds(double seconds) {
        for (double t = 0; t < seconds; t += 0.25)
            frame(0.25);
    }

    // A finger down and up on the control's centre, through the view's touch entries.
    private static boolean tap(String control) {
        if (!framesUntil(() -> ProbeSupport.locate(control) != null, 400))
            return false;
        float[] at = ProbeSupport.locate(control);
        EngineHelper.nativeTouchesBegin(1, at[0], at[1]);
        frame(FRAME);
        EngineHelper.nativeTouchesEnd(1, at[0], at[1]);
        frame(FRAME);
        return true;
    }

    private static int gifts() { return ProbeSupport.sentFields(COMPLETE).length; }
    private static int newBalloons() { return ProbeSupport.sentFields(NEXT_BALLOON).length; }

    private static void ready(boolean unity, boolean admob, boolean applovin) {
        EngineHelper.adReady[UNITY] = unity;
        EngineHelper.adReady[ADMOB] = admob;
        EngineHelper.adReady[APPLOVIN] = applovin;
    }

    private static void playToTheCafe(Path device) {
        EngineHelper.nativeInit(1280, 720);
        check("the files folder is asked of the Java side once",
              EngineHelper.callsNamed("getWritablePath").size() == 1, EngineHelper.calls);
        check("language picker pressed", tap("language-ok"), EngineHelper.calls);
        check("the picked language is stored in the device's folder",
              framesUntil(() -> Files.exists(device.resolve("UserDefault.txt")), 200), device);
        check("start button pressed", tap("start-button"), EngineHelper.calls);
        check("guest box pressed", tap("box-ok"), EngineHelper.calls);
        check("playing in the player's cafe", framesUntil(ProbeSupport::playing, 4000), EngineHelper.calls);
        check("the game told the Java side it started", EngineHelper.callsNamed("SetGameInitJNI").size() == 1,
              EngineHelper.calls);
        for (String init : new String[] {"UnityAdsInitJNI", "AdmobRewardVideoInitJNI", "AppLovinInitJNI"})
            check("the game started the network once: " + init, EngineHelper.callsNamed(init).size() == 1,
                  EngineHelper.calls);
    }

    // One offer of the balloon's video as the networks answer it.
    private static final class Offer {
        final String what;
        final boolean unity, admob, applovin;  // which networks have a video loaded
        final int shown;                       // the network whose show is called; 0 none
        final int[] outcome;                   // what the network reports after the show
        final boolean gift;                    // a watched gift goes to the server

        Offer(String what, boolean unity, boolean admob, boolean applovin, int shown, int[] outcome, boolean gift) {
            this.what = what;
            this.unity = unity;
            this.admob = admob;
            this.applovin = applovin;
            this.shown = shown;
            this.outcome = outcome;
            this.gift = gift;
        }
    }

    private static final int[] REWARDED = {1, 3};

    private static void offerVideos() {
        // The server's order is AdMob, Unity Ads, AdMob, Unity Ads, AppLovin; each show moves it on.
        // The day's limit is five rewarded views (the answer below).
        Offer[] table = {
            new Offer("AdMob's turn", true, true, true, ADMOB, REWARDED, true),
            new Offer("Unity's turn without a video: AdMob stands in before AppLovin", false, true, true, ADMOB,
                      REWARDED, true),
            new Offer("AdMob's turn without a video: Unity stands in; closed early", true, false, true, UNITY,
                      new int[] {3}, false),
            new Offer("Unity's turn; a reward after the close counts for nothing", true, true, true, UNITY,
                      new int[] {3, 1}, false),
            new Offer("AppLovin's turn without a video: AdMob stands in before Unity", true, true, false, ADMOB,
                      REWARDED, true),
            new Offer("AdMob's turn without a video, nor Unity's: AppLovin stands in", false, false, true, APPLOVIN,
                      REWARDED, true),
            new Offer("no network has a video", false, false, false, 0, new int[] {}, false),
            new Offer("Unity's turn", true, true, true, UNITY, REWARDED, true),
            new Offer("the day's limit is reached", true, true, true, 0, new int[] {}, false),
        };
        for (Offer row : table) {
            ready(row.unity, row.admob, row.applovin);
            ProbeSupport.openBalloon();
            check("balloon popup open: " + row.what, framesUntil(ProbeSupport::balloonShown, 40), row.what);
            int giftsBefore = gifts();
            int balloonsBefore = newBalloons();
            int mark = EngineHelper.calls.size();
            check("watch tapped: " + row.what, tap("balloon-watch"), row.what);
            List<String> shows = new ArrayList<>();
            for (String c : since(mark))
                if (Arrays.asList(SHOW).contains(c))
                    shows.add(c);
            check("show: " + row.what, shows.equals(row.shown == 0 ? List.of() : List.of(SHOW[row.shown])), since(mark));
            for (int code : row.outcome) {
                // The two result entries are one operation; a device may use either.
                if (row.shown == UNITY)
                    Yarrowinhelper.nativeUnityAdsResult(code);
                else
                    Yarrowinhelper.nativeAdMobState(code);
            }
            if (row.gift) {
                check("the gift goes to the server: " + row.what, framesUntil(() -> gifts() == giftsBefore + 1, 400),
                      gifts());
                String[] sent = ProbeSupport.sentFields(COMPLETE);
                check("as a watched one: " + row.what, sent[sent.length - 1].endsWith(",1"), sent[sent.length - 1]);
                // The gift's answer asks for the next balloon; touches wait while it is on the way.
                check("the next balloon is asked for: " + row.what,
                      framesUntil(() -> newBalloons() == balloonsBefore + 1, 400), newBalloons());
            } else {
                waitSeconds(2);
                check("no gift: " + row.what, gifts() == giftsBefore, gifts());
            }
            // A video closed early leaves the popup open: the player may still ask for another balloon.
            boolean closes = row.gift || row.shown == 0;
            check("the popup " + (closes ? "closes" : "stays") + ": " + row.what, ProbeSupport.balloonShown() != closes,
                  row.what);
            waitSeconds(1);
        }
    }

    // The analytics records the game sent to the Java side since the mark, by detail id.
    private static List<Integer> recordsSince(int mark) {
        List<Integer> ids = new ArrayList<>();
        for (String c : since(mark)) {
            if (!c.startsWith("SendPetLog("))
                continue;
            String record = URLDecoder.decode(c, StandardCharsets.UTF_8);
            int at = record.indexOf("\"I_LogDetailId\":");
            if (at >= 0)
                ids.add(Integer.parseInt(record.substring(at + 16).split("[,}]")[0]));
        }
        return ids;
    }

    // Record detail ids: a network's error, and a network given up after its third failure.
    private static final int AD_ERROR = 25, AD_FAIL_LOAD = 26;

    // A network that failed to load is asked to load again a minute later, twice; the third
    // failure is reported and ends the retries. Unity Ads is started again instead.
    private static void retryFailedNetworks() {
        int mark = EngineHelper.calls.size();
        Yarrowinhelper.nativeAdMobState(-2);
        waitSeconds(30);
        check("no reload within the minute", EngineHelper.callsNamed("AdmobRewardReloadJNI").isEmpty(), since(mark));
        waitSeconds(35);
        check("AdMob reloaded a minute after its failure", since(mark).contains("AdmobRewardReloadJNI()"), since(mark));
        check("one error record", recordsSince(mark).equals(List.of(AD_ERROR)), recordsSince(mark));

        mark = EngineHelper.calls.size();
        Yarrowinhelper.nativeAdMobState(-2);
        waitSeconds(65);
        check("and after its second", since(mark).contains("AdmobRewardReloadJNI()"), since(mark));

        mark = EngineHelper.calls.size();
        Yarrowinhelper.nativeAdMobState(-2);
        waitSeconds(65);
        check("not after its third", !since(mark).contains("AdmobRewardReloadJNI()"), since(mark));
        check("the third failure is reported", recordsSince(mark).equals(List.of(AD_FAIL_LOAD, AD_ERROR)),
              recordsSince(mark));

        mark = EngineHelper.calls.size();
        Yarrowinhelper.nativeUnityAdsResult(-1);
        waitSeconds(65);
        check("Unity Ads started again a minute after its failure",
              EngineHelper.callsNamed("UnityAdsInitJNI").size() == 2, since(mark));
    }

    public static void main(String[] args) throws IOException {
        String answers = System.getProperty("cafe.answers");
        String data = System.getProperty("cafe.data");
        // The game comes with the framework's half in one library (ProbeSupport.load).
        ProbeSupport.load();

        Path device = Files.createTempDirectory("cafe-device");
        EngineHelper.writablePath = device.toString();
        EngineHelper.online = true;
        String base = ProbeSupport.startServer(answers);
        check("local game server started", base != null, base);
        if (base == null) {
            finish();
        }
        // A short day for the limit row of the ad table; otherwise the sample settings.
        ProbeSupport.setAnswer("order/get_cafe_ad_info",
                               "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><CafeOrder T=\"1800\" ADCT=\"0\" ADUT=\"0\""
                                   + " ADC=\"0\" SGC=\"0\" SGT=\"0\" LC=\"5\" LL=\"9\" OD=\"21213\" /></RSLT>");
        // Every order slot of the cafe waits after a cancel until long after the run: guests walk by
        // but ask for no order, whose ad check would take turns of the networks' rotation.
        StringBuilder slots = new StringBuilder();
        for (int n = 1; n <= 12; ++n)
            slots.append(" npc_idx_").append(n).append("=\"-1\" utime_").append(n).append("=\"2100000000\"");
        ProbeSupport.setAnswer("order/get_cafe_order_for_login",
                               "<RSLT Result=\"1\" timestamp=\"{{timestamp}}\"><CafeOrder" + slots + " /></RSLT>");
        ProbeSupport.useVirtualClock();

        // What the activity does before the surface exists.
        Yarrowinhelper.nativeGetVerSion("1.0.0");
        EngineHelper.nativeSetExternalAssetPath(data + "/");

        playToTheCafe(device);
        if (ProbeSupport.playing()) {
            offerVideos();
            retryFailedNetworks();
        }

        ProbeSupport.stopServer();
        finish();
    }
}
