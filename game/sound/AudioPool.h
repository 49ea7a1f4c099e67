#pragma once
// AudioPool: the sound manager's reusable voices, each on its own node under
// the manager. A voice is free while its node is inactive.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

#include <vector>

namespace Nimbo {

class AudioPool {
public:
    // Voices go under the owner's node; their timed releases are its routines.
    explicit AudioPool(engine::Component& owner) : m_owner(owner) {}
    virtual ~AudioPool() = default;
    AudioPool(const AudioPool&) = delete;
    AudioPool& operator=(const AudioPool&) = delete;

    virtual void FillPool(int size);
    // Frees the voice after `duration` real seconds.
    virtual void AutoDisableSource(engine::audio::AudioSource* source, float duration);
    // The first free voice, activated; a new one when none is free and the
    // pool may expand; else null.
    virtual engine::audio::AudioSource* GetAvailableSource(bool canExpand);
    // Stops the voice and frees it; false when it is not one of the pool's.
    virtual bool FreeSound(engine::audio::AudioSource* source);

    int count() const { return static_cast<int>(m_sources.size()); }
    // Null once that voice has been destroyed.
    engine::audio::AudioSource* source(int index) const { return m_sources[static_cast<std::size_t>(index)].get(); }

private:
    engine::audio::AudioSource* CreateSource(bool active);
    engine::Routine AutoDisableCR(engine::Weak<engine::audio::AudioSource> source, float duration);
    int IndexOf(const engine::audio::AudioSource* source) const;

    engine::Component& m_owner;
    std::vector<engine::Weak<engine::audio::AudioSource>> m_sources;
    // Per voice, its pending timed release: a voice handed out again must not
    // be cut by the release of its previous sound.
    std::vector<engine::RoutineHandle> m_pendingRelease;
};

} // namespace Nimbo
