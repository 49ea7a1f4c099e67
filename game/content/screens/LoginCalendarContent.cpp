// The login calendar's strip on the gift popup: seven cells in a row over
// the gift's title, "DAY n" over what the day grants.

#include <string>

#include "engine/uikit/Image.h"
#include "game/content/screens/ScreenContent.h"
#include "game/content/screens/ScreenKit.h"
#include "game/screens/LoginCalendarStrip.h"

namespace Nimbo::Content::screens {

using Scene::MainScene::UI::LoginCalendarStrip;

LoginCalendarStrip* BuildLoginCalendarStrip(engine::Node* parent)
{
    constexpr float kCell = 140.f;
    constexpr float kGap = 8.f;
    // Seven cells and the six gaps between them: 7 * 140 + 6 * 8 = 1028.
    engine::Node* root = Box("LoginCalendar", parent, kCenter, {0.f, 640.f}, {7 * kCell + 6 * kGap, 200.f});
    auto* strip = root->AddComponent<LoginCalendarStrip>();
    // The strip holds the colours for each state of a day, so cells can be recoloured as the days
    // pass without being rebuilt.
    strip->m_todayColor = Rgb(0xFFC61A);
    strip->m_doneColor = Rgb(0x3A465E, 0.85f);
    strip->m_comingColor = Rgb(0x22304D, 0.95f);
    strip->m_todayTextColor = kInk;
    strip->m_textColor = Rgb(0xF4F6FA);
    for (std::size_t i = 0; i < LoginCalendarStrip::kDays; ++i) {
        // Counts from the middle cell: index 3 lands on 0, index 0 on -444 and index 6 on 444. The
        // 3 here and the 7 in the width both rest on a week of seven days, so they must change
        // along with kDays.
        const float x = (static_cast<float>(i) - 3.f) * (kCell + kGap);
        engine::Node* cell = Box("Day" + std::to_string(i + 1), root, kCenter, {x, 0.f}, {kCell, 190.f});
        LoginCalendarStrip::Cell& c = strip->m_cells[i];
        c.node = cell;
        c.back = Picture(Full("Back", cell), "RoundRect");
        LabelStyle small{34.f, Rgb(0xF4F6FA)};
        small.outline = 0.f;
        c.day = Label(Box("DayLabel", cell, kTop, {0.f, -40.f}, {kCell, 50.f}), "DAY " + std::to_string(i + 1), small);
        LabelStyle reward{36.f, Rgb(0xF4F6FA)};
        reward.outline = 0.f;
        // Left empty because the reward isn't known here; the label is stored in the cell to be
        // filled later.
        c.reward = Label(Box("RewardLabel", cell, kBottom, {0.f, 60.f}, {kCell - 8.f, 90.f}), "", reward);
    }
    root->SetActive(false);
    return strip;
}

} // namespace Nimbo::Content::screens
