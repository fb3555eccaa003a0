#pragma once
// The static facade through which game code reaches the framework's services. Every call asks
// the hub for its access object anew; before the start-up has run, reads give their defaults
// and writes are refused with an error.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/services/Umbrella.h"
#include "game/services/audio/AudioClipReference.h"
#include "game/services/haptics/HapticType.h"

/// The services facade.
class Tobrin {
public:
    /// True when play may go on (always: the connection check never blocks).
    static bool CheckCanPlay(std::function<void()> closeCallback = {});
    /// The device's airplane mode.
    static bool IsInAirplaneMode();
    /// Plays a sound effect (delay in samples at 44100 Hz; channel 2 is the effects channel).
    static void PlaySFX(const TBAudio::AudioClipReference& clipRef, uint64_t delay = 0,
                        bool force = true, bool looping = false,
                        std::function<void()> callback = {}, int channel = 2, float pitch = 1.0f);
    /// Plays music (channel 1 is the music channel).
    static void PlayMusic(const TBAudio::AudioClipReference& clipRef, uint64_t delay = 0,
                          bool force = true, bool looping = false,
                          std::function<void()> callback = {}, int channel = 1, float pitch = 1.0f);
    /// Overlays a sound on a channel.
    static void PlayOneShotSFX(const TBAudio::AudioClipReference& clip, float volume = 1.0f,
                               int channel = 2, float pitch = 1.0f);
    /// One haptic feedback of the type.
    static void TriggerHaptics(TBHaptics::Haptics::HapticType type);
    /// Opens the information pop-up.
    static void ShowPopUpInfo(std::function<void()> closedCallback,
                              const std::string& overrideBodyText = "");
    /// Writes the changed save-data buckets and makes them durable.
    static void Save();

    static int32_t GetInt(const std::string& bucketKey, int32_t defaultValue,
                          const std::string& subKey = "");
    static float GetFloat(const std::string& bucketKey, float defaultValue,
                          const std::string& subKey = "");
    static bool GetBool(const std::string& bucketKey, bool defaultValue,
                        const std::string& subKey = "");
    static int64_t GetLong(const std::string& bucketKey, int64_t defaultValue,
                           const std::string& subKey = "");
    static std::string GetString(const std::string& bucketKey, const std::string& defaultValue,
                                 const std::string& subKey = "");
    static void SetInt(const std::string& bucketKey, int32_t value, const std::string& subKey = "");
    static void SetFloat(const std::string& bucketKey, float value, const std::string& subKey = "");
    static void SetBool(const std::string& bucketKey, bool value, const std::string& subKey = "");
    static void SetLong(const std::string& bucketKey, int64_t value,
                        const std::string& subKey = "");
    static void SetString(const std::string& bucketKey, const std::string& value,
                          const std::string& subKey = "");
    /// Adds increment to the integer of bucketKey+subKey (0 when unwritten), stores and returns it.
    static int32_t IncrementAndSetInt(const std::string& bucketKey, const std::string& subKey = "",
                                      int32_t increment = 1);

    /// List of T (empty when absent); see SaveValueCodec for how elements are kept.
    template <typename T>
    static std::vector<T> GetList(const std::string& bucketKey, const std::string& subKey = "") {
        TBCore::CoreAccess* core = TBCore::Umbrella::Instance().Core();
        return core ? core->GetList<T>(bucketKey, subKey) : std::vector<T>{};
    }
    /// Stores a list of T.
    template <typename T>
    static void SetList(const std::string& bucketKey, const std::vector<T>& value,
                        const std::string& subKey = "") {
        if (TBCore::CoreAccess* core = RequireCore(bucketKey))
            core->SetList<T>(bucketKey, value, subKey);
    }
    /// Map of K to V (empty when absent).
    template <typename K, typename V>
    static std::map<K, V> GetDictionary(const std::string& bucketKey,
                                        const std::string& subKey = "") {
        TBCore::CoreAccess* core = TBCore::Umbrella::Instance().Core();
        return core ? core->GetDictionary<K, V>(bucketKey, subKey) : std::map<K, V>{};
    }
    /// Stores a map of K to V.
    template <typename K, typename V>
    static void SetDictionary(const std::string& bucketKey, const std::map<K, V>& value,
                              const std::string& subKey = "") {
        if (TBCore::CoreAccess* core = RequireCore(bucketKey))
            core->SetDictionary<K, V>(bucketKey, value, subKey);
    }

private:
    /// The core access, or nullptr with an error logged (the services are not started).
    static TBCore::CoreAccess* RequireCore(const std::string& what);
};
