#pragma once
// Background music and sound effects. There is no sound here: the engine keeps the state a
// player would have and records every call, so the host can print it and tests can assert what
// plays.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class AudioEngine {
public:
    enum class MusicState { Stopped, Playing, Paused };
    enum class EffectState { Playing, Paused };

    struct Call {
        std::string op;    // the member's name, as "playEffect"
        std::string file;  // empty when the call names none
        unsigned id = 0;   // the effect id it names or returned
        bool operator==(const Call&) const = default;
    };

    static AudioEngine& instance();

    void preloadBackgroundMusic(const std::string& file);
    // A new file replaces the one playing.
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // From the start; plays again after a pause or a stop.
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return m_musicState == MusicState::Playing; }
    // 0 to 1.
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    void setBackgroundMusicVolume(float volume);

    // The id of the new effect (never 0; 0 when the file name is empty). Lengths are not known,
    // so only looping effects stay in the list of effects that sound; a one-shot effect is
    // done as soon as it starts.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    float getEffectsVolume() const { return m_effectsVolume; }
    void setEffectsVolume(float volume);
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);

    // Stops everything and forgets what was loaded; volumes go back to 1.
    void end();

    // State.
    MusicState musicState() const { return m_musicState; }
    const std::string& musicFile() const { return m_musicFile; }
    bool isMusicLooping() const { return m_musicLoop; }
    // How often the current music started from the beginning (play and rewind).
    unsigned musicStarts() const { return m_musicStarts; }
    struct Effect {
        std::string file;
        EffectState state;
    };
    const std::map<unsigned, Effect>& loopingEffects() const { return m_effects; }
    const std::set<std::string>& preloadedEffects() const { return m_preloadedEffects; }
    const std::set<std::string>& preloadedMusic() const { return m_preloadedMusic; }

    // Every call, oldest first.
    const std::vector<Call>& calls() const { return m_calls; }
    // The files given to playEffect, oldest first.
    std::vector<std::string> playedEffects() const;
    void clearCalls() { m_calls.clear(); }
    // Back to the state of a fresh start, record included (tests).
    void reset();

private:
    AudioEngine() = default;
    void record(const char* op, const std::string& file = {}, unsigned id = 0) { m_calls.push_back({op, file, id}); }

    MusicState m_musicState = MusicState::Stopped;
    std::string m_musicFile;
    bool m_musicLoop = false;
    unsigned m_musicStarts = 0;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    unsigned m_nextEffectId = 1;
    std::map<unsigned, Effect> m_effects;
    std::set<std::string> m_preloadedEffects;
    std::set<std::string> m_preloadedMusic;
    std::vector<Call> m_calls;
};

} // namespace engine
