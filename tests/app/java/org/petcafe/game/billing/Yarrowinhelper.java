package org.petcafe.game.billing;

// A helper that binds only the purchase failure.
public final class Yarrowinhelper {
    private Yarrowinhelper() {}

    public static native void nativeResponseBillingFailure();
}
