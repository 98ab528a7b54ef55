package sdks;

import java.util.ArrayDeque;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.ScheduledFuture;
import java.util.concurrent.TimeUnit;

/**
 * The desktop build of the host activity, run in the game's JVM. It keeps the
 * phone activity's contract: a static {@code currentActivity}, a UI thread of
 * its own that {@link #runOnUiThread} posts to, the host methods the game
 * calls, and callbacks back through {@link GameBridge#send}.
 *
 * <p>System properties: {@code velmo.attribution} (organic, non-organic or
 * error), {@code velmo.videoSeconds} (how long a rewarded video plays),
 * {@code velmo.versionInfo} and {@code velmo.androidId} (the answers to the
 * two queries, read at each call; the version defaults to the build's own).
 */
public class SdkActivity {
    public static Object currentActivity;

    static final String GAME_OBJECT = "CrossAndroidMgr";
    static final long ATTRIBUTION_DELAY_MS = 500;
    static final long VIDEO_LOADING_MS = 500;
    /** The journal keeps the latest calls only, so a long session cannot fill the heap with it. */
    static final int JOURNAL_LIMIT = 1000;

    private final ScheduledExecutorService ui;
    private volatile Thread uiThread;
    private final String attribution;
    private final long videoMillis;
    private final ArrayDeque<String> calls = new ArrayDeque<>();
    private ScheduledFuture<?> video;

    public SdkActivity() {
        ui = Executors.newSingleThreadScheduledExecutor(work -> {
            Thread t = new Thread(work, "velmo-ui");
            t.setDaemon(true);
            uiThread = t;
            return t;
        });
        attribution = System.getProperty("velmo.attribution", "organic");
        videoMillis = Math.round(parseSeconds(System.getProperty("velmo.videoSeconds", "3")) * 1000);
        currentActivity = this;
        ui.schedule(this::reportAttribution, ATTRIBUTION_DELAY_MS, TimeUnit.MILLISECONDS);
    }

    /** Runs action on the UI thread: at once when called there, else after the work posted before it. */
    public void runOnUiThread(Runnable action) {
        if (Thread.currentThread() == uiThread) {
            action.run();
        } else {
            ui.execute(action);
        }
    }

    public String getVersionInfo() {
        record("getVersionInfo()");
        return System.getProperty("velmo.versionInfo", BuildVersion.VERSION_INFO);
    }

    public String getAndroidID() {
        record("getAndroidID()");
        return System.getProperty("velmo.androidId", "desktop-java");
    }

    public void crossLevel(int world, int level) {
        record("crossLevel(" + world + "," + level + ")");
    }

    public void useHint() {
        record("useHint()");
    }

    /** The desktop has no banner slot, so a banner can never be shown. */
    public boolean canShowBannerAd() {
        record("canShowBannerAd()");
        return false;
    }

    public void showBanner() {
        record("showBanner()");
    }

    public void hideBanner() {
        record("hideBanner()");
    }

    public void showInterstitial(int pos) {
        record("showInterstitial(" + pos + ")");
    }

    /** Loading overlay, then the video plays and its completion is reported, unless it is closed first. */
    public void showRewardBasedVideo() {
        record("showRewardBasedVideo()");
        onUi(() -> {
            if (video != null) {
                return;
            }
            send("ShowLoadingRewardVideoWindow", "0");
            video = ui.schedule(this::startVideo, VIDEO_LOADING_MS, TimeUnit.MILLISECONDS);
        });
    }

    public void hideLoadingRewardVideoWindow() {
        record("hideLoadingRewardVideoWindow()");
        onUi(() -> {
            if (video != null) {
                video.cancel(false);
                video = null;
            }
            send("HideLoadingRewardVideoWindow", "0");
        });
    }

    public void LogEvent(String eventName, String eventContent) {
        record("LogEvent(" + eventName + "," + eventContent + ")");
    }

    /**
     * The calls received since the last take, one a line, each as
     * "THREAD method(args)" where THREAD is "ui" for the UI thread.
     */
    public String takeCalls() {
        synchronized (calls) {
            String joined = String.join("\n", calls);
            calls.clear();
            return joined;
        }
    }

    private void startVideo() {
        send("HideLoadingRewardVideoWindow", "0");
        video = ui.schedule(this::finishVideo, videoMillis, TimeUnit.MILLISECONDS);
    }

    private void finishVideo() {
        video = null;
        send("WatchRewardVideoComplete", "0");
    }

    private void reportAttribution() {
        switch (attribution) {
            case "non-organic":
                send("OnAppsFlyerReturnStatus", "1");
                send("OnAppsFlyerReturnAdSet", "desktop");
                break;
            case "error":
                send("OnAppsFlyerReturnStatus", "-1");
                break;
            default:
                send("OnAppsFlyerReturnStatus", "0");
                break;
        }
    }

    private void onUi(Runnable action) {
        runOnUiThread(action);
    }

    private void record(String call) {
        String thread = Thread.currentThread() == uiThread ? "ui" : Thread.currentThread().getName();
        synchronized (calls) {
            if (calls.size() == JOURNAL_LIMIT) {
                calls.removeFirst();
            }
            calls.add(thread + " " + call);
        }
    }

    private static void send(String method, String arg) {
        try {
            GameBridge.send(GAME_OBJECT, method, arg);
        } catch (UnsatisfiedLinkError notInGame) {
            // Loaded outside the game: there is nobody to tell.
        }
    }

    private static double parseSeconds(String text) {
        try {
            double seconds = Double.parseDouble(text.trim());
            return seconds >= 0 && !Double.isInfinite(seconds) ? seconds : 3;
        } catch (NumberFormatException e) {
            return 3;
        }
    }
}
