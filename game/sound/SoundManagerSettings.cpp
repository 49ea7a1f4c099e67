/*
 * Turns the volume settings into a class record and back through one shared visitor, so writing
 * and reading use the same member names in the same order. Reading is all or nothing: it yields a
 * complete object, or an empty result with the reason in the error string.
 */
#include "game/sound/SoundManagerSettings.h"

#include <cmath>

namespace Nimbo {
namespace {

// One table drives both directions, so the member order lives in one place.
template <class Visitor>
bool VisitMembers(SoundManagerSettings& s, Visitor&& visit)
{
    // The && chain stops at the first visit that returns false, which lets a visitor abort the
    // walk. The strings are the stored member names, so renaming one makes FromRecord reject
    // records written before the change.
    return visit("OverrideMixerSettings", s.OverrideMixerSettings)
        && visit("MasterVolumeParameter", s.MasterVolumeParameter)
        && visit("MusicVolumeParameter", s.MusicVolumeParameter)
        && visit("SfxVolumeParameter", s.SfxVolumeParameter)
        && visit("UIVolumeParameter", s.UIVolumeParameter)
        && visit("MasterVolume", s.MasterVolume)
        && visit("MasterOn", s.MasterOn)
        && visit("MutedMasterVolume", s.MutedMasterVolume)
        && visit("MusicVolume", s.MusicVolume)
        && visit("MusicOn", s.MusicOn)
        && visit("MutedMusicVolume", s.MutedMusicVolume)
        && visit("SfxVolume", s.SfxVolume)
        && visit("SfxOn", s.SfxOn)
        && visit("MutedSfxVolume", s.MutedSfxVolume)
        && visit("UIVolume", s.UIVolume)
        && visit("UIOn", s.UIOn)
        && visit("MutedUIVolume", s.MutedUIVolume)
        && visit("AutoLoad", s.AutoLoad)
        && visit("AutoSave", s.AutoSave);
}

} // namespace

engine::nrbf::ClassRecord SoundManagerSettings::ToRecord() const
{
    engine::nrbf::ClassRecord record;
    record.className = kClassName;
    // VisitMembers needs a mutable reference because reading assigns through it, so this const
    // method visits a copy.
    SoundManagerSettings copy = *this;
    VisitMembers(copy, [&record](const char* name, const auto& value) {
        record.Add(name, value);
        return true;
    });
    return record;
}

std::optional<SoundManagerSettings> SoundManagerSettings::FromRecord(const engine::nrbf::ClassRecord& record,
    std::string& error)
{
    if (record.className != kClassName) {
        error = "the class is " + record.className + ", not " + kClassName;
        return std::nullopt;
    }
    // Filled member by member; after a failure halfway this partly read local is dropped and never
    // reaches the caller.
    SoundManagerSettings settings;
    const bool complete = VisitMembers(settings, [&](const char* name, auto& field) {
        using T = std::remove_reference_t<decltype(field)>;
        const T* value = record.Get<T>(name);
        if (!value) {
            error = std::string("member ") + name + " is missing or of another type";
            return false;
        }
        // NaN and infinity have the right type but would spread through the decibel conversion, so
        // they fail the read like a missing member.
        if constexpr (std::is_same_v<T, float>) {
            if (!std::isfinite(*value)) {
                error = std::string("member ") + name + " is not a finite number";
                return false;
            }
        }
        field = *value;
        return true;
    });
    if (!complete) return std::nullopt;
    return settings;
}

} // namespace Nimbo
