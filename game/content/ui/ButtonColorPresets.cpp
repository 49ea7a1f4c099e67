/*
 * Looks up a button colour preset by name in a table that is built on the first call and kept for
 * the rest of the program. Build turns rows of twelve packed colours into presets through Make,
 * then links the presets to the grey one. Callers share the stored objects and can write to them,
 * so a change made through one pointer shows for everyone using that name.
 */
#include "game/content/ui/ButtonColorPresets.h"

#include <map>
#include <string>

namespace Nimbo::Content {

namespace {
// Unpacks red, green and blue from high byte to low, with full alpha: 0xFF4B55 gives 1.0, 0.294,
// 0.333, 1.0.
glm::vec4 Hex(unsigned rgb)
{
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.f, static_cast<float>((rgb >> 8) & 0xff) / 255.f,
            static_cast<float>(rgb & 0xff) / 255.f, 1.f};
}

// main, light 0..2, dark 0..3, title, outline, icon, icon outline
std::shared_ptr<ButtonColorPreset> Make(const char* name, const unsigned (&c)[12])
{
    auto p = std::make_shared<ButtonColorPreset>();
    p->name = name;
    // The order here must match the order of the numbers in each row. A row with too few numbers
    // still compiles, and its missing colours come out black.
    glm::vec4* roles[] = {&p->mainColor, &p->lightColor0, &p->lightColor1, &p->lightColor2, &p->darkColor0, &p->darkColor1,
                          &p->darkColor2, &p->darkColor3, &p->titleColor, &p->btnOutlineColor, &p->iconColor,
                          &p->iconOutlineColor};
    for (size_t i = 0; i < std::size(roles); ++i) *roles[i] = Hex(c[i]);
    return p;
}

std::map<std::string, std::shared_ptr<ButtonColorPreset>, std::less<>> Build()
{
    std::map<std::string, std::shared_ptr<ButtonColorPreset>, std::less<>> m;
    auto veil = Make("BlackVeil", {0x9AA3AE, 0xB7BEC7, 0xC9CFD6, 0xDDE1E6, 0x7D8792, 0x66707B, 0x525B65, 0x3E4650,
                                   0xF2F4F6, 0x3A414A, 0xF2F4F6, 0x3A414A});
    // Copied while the link is still empty, so following the link from the copy gives null and the
    // chain ends there.
    veil->blackVeilColorPreset = std::make_shared<ButtonColorPreset>(*veil); // a copy: no cycle
    m["BlackVeil"] = veil;
    m["Blue"] = Make("Blue", {0x2E9BFF, 0x5FB6FF, 0x8CCBFF, 0xC2E3FF, 0x1C7AE0, 0x1462BD, 0x0E4C96, 0x0A3870, 0xFFFFFF,
                              0x0B3F7A, 0xFFFFFF, 0x0B3F7A});
    m["Green"] = Make("Green", {0x3FD44B, 0x6BE26F, 0x97EE98, 0xC9F7C9, 0x27AE35, 0x1E8F2B, 0x167022, 0x0F5418, 0xFFFFFF,
                                0x125E1B, 0xFFFFFF, 0x125E1B});
    m["Green_2"] = Make("Green_2", {0x1ECFA0, 0x4CDDB6, 0x7FE9CB, 0xBDF5E5, 0x12A982, 0x0D8968, 0x086A50, 0x054F3B,
                                    0xFFFFFF, 0x075640, 0xFFFFFF, 0x075640});
    m["Red"] = Make("Red", {0xFF4B55, 0xFF7479, 0xFF9DA0, 0xFFCDCF, 0xDB2F3C, 0xB5222E, 0x8F1722, 0x6B0F18, 0xFFFFFF,
                            0x7A101B, 0xFFFFFF, 0x7A101B});
    m["White"] = Make("White", {0xFFFFFF, 0xFFFFFF, 0xF4F6FA, 0xE9EDF3, 0xD5DCE6, 0xB9C3D1, 0x9AA6B8, 0x7B889C, 0x2F3A4C,
                                0x5C6A80, 0x2F3A4C, 0xFFFFFF});
    m["Yellow"] = Make("Yellow", {0xFFC61A, 0xFFD54D, 0xFFE280, 0xFFF0BF, 0xF0A000, 0xD18400, 0xA86800, 0x7F4E00,
                                  0xFFFFFF, 0x8A5200, 0xFFFFFF, 0x8A5200});
    // BlackVeil already has its link and is skipped; otherwise it would own itself and never be
    // freed.
    for (auto& [name, preset] : m)
        if (!preset->blackVeilColorPreset) preset->blackVeilColorPreset = veil;
    return m;
}
} // namespace

std::shared_ptr<ButtonColorPreset> ButtonColorPresets::Get(std::string_view name)
{
    static const auto presets = Build();
    auto it = presets.find(name);
    return it == presets.end() ? nullptr : it->second;
}

} // namespace Nimbo::Content
