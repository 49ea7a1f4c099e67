#pragma once
// A position that tracks a node (plus an offset) or stays where it was put;
// once the node is gone it stays at the last position it gave.

#include <glm/vec3.hpp>

#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace Nimbo {

class FollowingUtility {
public:
    FollowingUtility() = default;
    FollowingUtility(engine::Node* transformToFollow) : FollowingUtility(transformToFollow, glm::vec3(0.f)) {}
    FollowingUtility(engine::Node* transformToFollow, const glm::vec3& offset)
        : m_transformToFollow(transformToFollow), m_followOffset(offset)
    {
        if (transformToFollow) m_followPosition = transformToFollow->position() + offset;
    }
    FollowingUtility(const glm::vec3& position) : m_followPosition(position) {}
    FollowingUtility(const FollowingUtility& other, const glm::vec3& newOffset) : FollowingUtility(other)
    {
        m_followOffset = newOffset;
    }
    FollowingUtility(const FollowingUtility&) = default;
    FollowingUtility& operator=(const FollowingUtility&) = default;

    glm::vec3 GetPosition()
    {
        if (engine::Node* n = m_transformToFollow.get()) m_followPosition = n->position() + m_followOffset;
        return m_followPosition;
    }
    engine::Node* transformToFollow() const { return m_transformToFollow.get(); }
    const glm::vec3& followOffset() const { return m_followOffset; }

private:
    engine::Weak<engine::Node> m_transformToFollow;
    glm::vec3 m_followOffset{0.f};
    glm::vec3 m_followPosition{0.f};
};

} // namespace Nimbo
