/*
 * Models a player's state without producing sound. Operations are added to the call record even
 * when they change nothing else, as a play with an empty name does. Music is a single file with a
 * state and a start count, while looping effects sit in a map keyed by the id that playEffect
 * returned.
 */
#include "engine/platform/AudioEngine.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float clampVolume(float v)
{
    // std::clamp would hand NaN back unchanged, because its comparisons with NaN are false, so NaN
    // becomes silence first.
    if (std::isnan(v))
        return 0.0f;
    return std::clamp(v, 0.0f, 1.0f);
}

} // namespace

AudioEngine& AudioEngine::instance()
{
    static AudioEngine engine;
    return engine;
}

void AudioEngine::preloadBackgroundMusic(const std::string& file)
{
    record("preloadBackgroundMusic", file);
    if (!file.empty())
        m_preloadedMusic.insert(file);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    record("playBackgroundMusic", file);
    if (file.empty())
        return;
    // The count belongs to one file: playing a.mp3 twice gives 2, and playing b.mp3 after that
    // gives 1.
    if (file != m_musicFile)
        m_musicStarts = 0;
    m_musicFile = file;
    m_musicLoop = loop;
    m_musicState = MusicState::Playing;
    ++m_musicStarts;
}

void AudioEngine::stopBackgroundMusic(bool releaseData)
{
    record("stopBackgroundMusic");
    m_musicState = MusicState::Stopped;
    // Without releaseData the file name stays, so rewindBackgroundMusic() can start the stopped
    // music again; with it, a rewind finds no file and returns.
    if (releaseData) {
        // The erase has to come before the clear, which would lose the name to look up.
        m_preloadedMusic.erase(m_musicFile);
        m_musicFile.clear();
        m_musicLoop = false;
        m_musicStarts = 0;
    }
}

void AudioEngine::pauseBackgroundMusic()
{
    record("pauseBackgroundMusic");
    if (m_musicState == MusicState::Playing)
        m_musicState = MusicState::Paused;
}

void AudioEngine::resumeBackgroundMusic()
{
    record("resumeBackgroundMusic");
    if (m_musicState == MusicState::Paused)
        m_musicState = MusicState::Playing;
}

void AudioEngine::rewindBackgroundMusic()
{
    record("rewindBackgroundMusic");
    if (m_musicFile.empty())
        return;
    m_musicState = MusicState::Playing;
    ++m_musicStarts;
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    record("setBackgroundMusicVolume");
    m_musicVolume = clampVolume(volume);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain)
{
    (void)pitch;
    (void)pan;
    (void)gain;
    if (file.empty()) {
        record("playEffect");
        return 0;
    }
    const unsigned id = m_nextEffectId++;
    // Unsigned overflow wraps to 0, the result reserved for an empty file name, so the sequence
    // goes on at 1.
    if (m_nextEffectId == 0)
        m_nextEffectId = 1;
    record("playEffect", file, id);
    // The id of a one-shot effect is not stored, so pausing, resuming or stopping it later only
    // adds to the record.
    if (loop)
        m_effects[id] = {file, EffectState::Playing};
    return id;
}

void AudioEngine::pauseEffect(unsigned id)
{
    record("pauseEffect", {}, id);
    if (auto it = m_effects.find(id); it != m_effects.end())
        it->second.state = EffectState::Paused;
}

void AudioEngine::resumeEffect(unsigned id)
{
    record("resumeEffect", {}, id);
    if (auto it = m_effects.find(id); it != m_effects.end())
        it->second.state = EffectState::Playing;
}

void AudioEngine::stopEffect(unsigned id)
{
    record("stopEffect", {}, id);
    m_effects.erase(id);
}

void AudioEngine::pauseAllEffects()
{
    record("pauseAllEffects");
    for (auto& [id, e] : m_effects)
        e.state = EffectState::Paused;
}

void AudioEngine::resumeAllEffects()
{
    record("resumeAllEffects");
    for (auto& [id, e] : m_effects)
        e.state = EffectState::Playing;
}

void AudioEngine::stopAllEffects()
{
    record("stopAllEffects");
    m_effects.clear();
}

void AudioEngine::setEffectsVolume(float volume)
{
    record("setEffectsVolume");
    m_effectsVolume = clampVolume(volume);
}

void AudioEngine::preloadEffect(const std::string& file)
{
    record("preloadEffect", file);
    if (!file.empty())
        m_preloadedEffects.insert(file);
}

// An effect of the file that is still sounding stops with it.
void AudioEngine::unloadEffect(const std::string& file)
{
    record("unloadEffect", file);
    m_preloadedEffects.erase(file);
    std::erase_if(m_effects, [&](const auto& entry) { return entry.second.file == file; });
}

void AudioEngine::end()
{
    // The record and the id sequence survive, so an old id never names a new effect.
    std::vector<Call> calls = std::move(m_calls);
    const unsigned nextId = m_nextEffectId;
    reset();
    m_calls = std::move(calls);
    m_nextEffectId = nextId;
    // Recorded only after the old calls are back, since restoring them would overwrite an entry
    // made earlier.
    record("end");
}

// Reads the call record and not the map, so one-shot effects are included, repeats are kept, and
// clearCalls() empties the result.
std::vector<std::string> AudioEngine::playedEffects() const
{
    std::vector<std::string> out;
    for (const Call& c : m_calls)
        if (c.op == "playEffect" && !c.file.empty())
            out.push_back(c.file);
    return out;
}

void AudioEngine::reset()
{
    m_musicState = MusicState::Stopped;
    m_musicFile.clear();
    m_musicLoop = false;
    m_musicStarts = 0;
    m_musicVolume = 1.0f;
    m_effectsVolume = 1.0f;
    m_nextEffectId = 1;
    m_effects.clear();
    m_preloadedEffects.clear();
    m_preloadedMusic.clear();
    m_calls.clear();
}

} // namespace engine
