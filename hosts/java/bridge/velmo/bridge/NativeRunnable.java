package velmo.bridge;

import java.lang.ref.Cleaner;
import java.lang.ref.Reference;

/**
 * A Runnable whose work is game code. The handle belongs to the game; it is
 * given back exactly once, when this object becomes unreachable.
 */
public final class NativeRunnable implements Runnable {
    private static final Cleaner CLEANER = Cleaner.create();

    private final long handle;

    NativeRunnable(long handle) {
        this.handle = handle;
        CLEANER.register(this, new Release(handle));
    }

    @Override
    public void run() {
        try {
            run(handle);
        } finally {
            // Without this the cleaner may release the handle while the game code still runs.
            Reference.reachabilityFence(this);
        }
    }

    private static native void run(long handle);

    private static native void release(long handle);

    private static final class Release implements Runnable {
        private final long handle;

        Release(long handle) {
            this.handle = handle;
        }

        @Override
        public void run() {
            release(handle);
        }
    }
}
