#pragma once
// The tutorial's dimming modal: a full-screen image with rectangles cut out
// of its mesh, one per hole, so what lies under a hole shows untouched. Each
// hole's own image fills its rectangle with the rim (opaque corners, a soft
// round edge, a clear centre), meeting the modal along straight, shared edges.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/uikit/Image.h"

namespace Nimbo::Tasking {

struct ModalCut {
    glm::vec2 center{0.f}; // modal-local units
    glm::vec2 halfSize{0.f};
    bool operator==(const ModalCut&) const = default;
};

class TutorialModal : public engine::ui::Image {
public:
    void SetCuts(std::vector<ModalCut> cuts);
    const std::vector<ModalCut>& cuts() const { return m_cuts; }

protected:
    void OnPopulateMesh(engine::ui::VertexHelper& vh) override;

private:
    std::vector<ModalCut> m_cuts;
};

} // namespace Nimbo::Tasking
