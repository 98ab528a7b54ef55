package sdks;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.LinkedBlockingQueue;

/**
 * Another build of the host activity, written only to the contract: its own
 * field type, its own UI thread, and only some of the host methods.
 */
public final class SdkActivity {
    public static SdkActivity currentActivity;

    private final LinkedBlockingQueue<Runnable> queue = new LinkedBlockingQueue<>();
    private final Thread ui = new Thread(this::loop, "other-ui");
    private final List<String> calls = new ArrayList<>();

    public SdkActivity() {
        ui.setDaemon(true);
        ui.start();
        currentActivity = this;
    }

    public void runOnUiThread(Runnable action) {
        queue.add(action);
    }

    public String getVersionInfo() {
        record("getVersionInfo");
        return "7.7.7_77";
    }

    public void showInterstitial(int pos) {
        record("showInterstitial " + pos);
    }

    public String takeCalls() {
        synchronized (calls) {
            String joined = String.join("\n", calls);
            calls.clear();
            return joined;
        }
    }

    private void record(String call) {
        synchronized (calls) {
            calls.add((Thread.currentThread() == ui ? "ui " : "not-ui ") + call);
        }
    }

    private void loop() {
        while (true) {
            try {
                queue.take().run();
            } catch (InterruptedException e) {
                return;
            }
        }
    }
}
