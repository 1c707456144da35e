package org.petcafe.game.assets;

// A helper that binds only the asset path setter, which adds the packaged assets alone.
public final class Yarrowinhelper {
    private Yarrowinhelper() {}

    public static native void nativeSetExternalAssetPath(String path);
}
