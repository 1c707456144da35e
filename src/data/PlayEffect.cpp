/*
 * Plays a sound effect once if the stored switch allows it; a null or empty name is ignored.
 */
#include "data/PlayEffect.h"

#include <string>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"

void playEffect(const char* file)
{
    if (!file || !*file)
        return;
    // Off until the settings window first stores it.
    if (!engine::SettingsStore::instance().getBool("IsFX", false))
        return;
    std::string path = engine::FileUtils::instance().fullPathForFilename(file);
    // An unresolved name is passed on as given.
    engine::AudioEngine::instance().playEffect(path.empty() ? std::string(file) : path, false);
}
