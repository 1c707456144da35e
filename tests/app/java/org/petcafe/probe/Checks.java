package org.petcafe.probe;

import java.util.ArrayList;
import java.util.List;
import org.petcafe.engine.EngineHelper;

// The probes' checks: each failure is printed with what was seen, and the run ends with the
// count and an exit status the test runner reads.
public final class Checks {
    private static int passed = 0;
    private static int failed = 0;

    private Checks() {}

    public static void check(String what, boolean ok, Object seen) {
        if (ok) {
            ++passed;
        } else {
            ++failed;
            System.out.println("FAILED: " + what + " (saw " + seen + ")");
        }
    }

    // The engine helper's recorded calls since the mark (a size of its call list).
    public static List<String> since(int mark) {
        return new ArrayList<>(EngineHelper.calls.subList(mark, EngineHelper.calls.size()));
    }

    public static void finish() {
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
