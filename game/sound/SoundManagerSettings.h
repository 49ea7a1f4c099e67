#pragma once
// SoundManagerSettings: the per-track volumes the player keeps, with the names
// of the mixer parameters they drive. Persisted as one binary class record.

#include "engine/serialization/Nrbf.h"

#include <optional>
#include <string>

namespace Nimbo {

class SoundManagerSettings {
public:
    static constexpr const char* kClassName = "Nimbo.SoundManagerSettings";
    static constexpr float _minimalVolume = 0.0001f; // 20 log10 = -80 dB
    static constexpr float _maxVolume = 10.f;
    static constexpr float _defaultVolume = 1.f;

    bool OverrideMixerSettings = true;
    std::string MasterVolumeParameter = "MasterVolume";
    std::string MusicVolumeParameter = "MusicVolume";
    std::string SfxVolumeParameter = "SfxVolume";
    std::string UIVolumeParameter = "UIVolume";
    float MasterVolume = _defaultVolume;
    bool MasterOn = true;
    float MutedMasterVolume = 0.f; // dB
    float MusicVolume = _defaultVolume;
    bool MusicOn = true;
    float MutedMusicVolume = 0.f;
    float SfxVolume = _defaultVolume;
    bool SfxOn = true;
    float MutedSfxVolume = 0.f;
    float UIVolume = _defaultVolume;
    bool UIOn = true;
    float MutedUIVolume = 0.f;
    bool AutoLoad = true;
    bool AutoSave = false;

    // The nineteen members, in declaration order.
    engine::nrbf::ClassRecord ToRecord() const;
    // Null with the reason when the record is not a complete settings record.
    static std::optional<SoundManagerSettings> FromRecord(const engine::nrbf::ClassRecord& record, std::string& error);

    bool operator==(const SoundManagerSettings&) const = default;
};

} // namespace Nimbo
