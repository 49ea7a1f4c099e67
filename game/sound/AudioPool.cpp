/*
 * Hands out reusable voices and takes them back by switching their nodes on and off. Voices and
 * their pending timed releases sit in two lists that share one index. A timed release runs as a
 * routine of the owner, and handing the voice out again cancels it.
 */
#include "game/sound/AudioPool.h"

#include "engine/core/Node.h"

#include <string>

namespace Nimbo {

using engine::audio::AudioSource;

AudioSource* AudioPool::CreateSource(bool active)
{
    engine::Node* node =
        engine::Node::Create("AudioSourcePool_" + std::to_string(m_sources.size()), m_owner.node());
    AudioSource* source = node->AddComponent<AudioSource>();
    node->SetActive(active);
    m_sources.emplace_back(source);
    // Added together with the voice, so both lists keep the same length and order.
    m_pendingRelease.emplace_back();
    return source;
}

void AudioPool::FillPool(int size)
{
    for (int i = 0; i < size; ++i) CreateSource(false);
}

engine::Routine AudioPool::AutoDisableCR(engine::Weak<AudioSource> source, float duration)
{
    co_await engine::WaitForSecondsRealtime(duration);
    // The weak handle covers a voice destroyed during the wait.
    if (AudioSource* s = source.get()) s->node()->SetActive(false);
}

void AudioPool::AutoDisableSource(AudioSource* source, float duration)
{
    const int index = IndexOf(source);
    if (index < 0) return;
    engine::RoutineHandle& pending = m_pendingRelease[static_cast<std::size_t>(index)];
    // A voice has one release at most: a new duration replaces the old one.
    m_owner.StopCoroutine(pending);
    pending = m_owner.StartCoroutine(AutoDisableCR(engine::Weak<AudioSource>(source), duration));
}

AudioSource* AudioPool::GetAvailableSource(bool canExpand)
{
    for (std::size_t i = 0; i < m_sources.size(); ++i) {
        AudioSource* source = m_sources[i].get();
        // Slots of destroyed voices are skipped, not erased, so the indices stay valid.
        if (!source || source->node()->activeInHierarchy()) continue;
        m_owner.StopCoroutine(m_pendingRelease[i]);
        m_pendingRelease[i] = {};
        source->node()->SetActive(true);
        return source;
    }
    return canExpand ? CreateSource(true) : nullptr;
}

bool AudioPool::FreeSound(AudioSource* source)
{
    if (IndexOf(source) < 0) return false;
    source->Stop();
    // A pending release may remain; GetAvailableSource stops it before the voice is used again.
    source->node()->SetActive(false);
    return true;
}

int AudioPool::IndexOf(const AudioSource* source) const
{
    if (!source) return -1;
    for (std::size_t i = 0; i < m_sources.size(); ++i)
        if (m_sources[i].get() == source) return static_cast<int>(i);
    return -1;
}

} // namespace Nimbo
