/*
 * Provides compile-time RGBA colours as floats, built from 8-bit channel numbers. Every constant
 * goes through detail::Rgb, which divides each channel by 255 and sets alpha to 1, and Alphaise
 * derives a translucent variant from any of them. Nothing here holds mutable state, so there is no
 * setup or call order to respect. The channels are only scaled, with no gamma conversion, so code
 * that works in linear light has to convert them itself.
 */
#pragma once
// A table of named colours: two of the game's own, then the CSS named
// colours in alphabetical order of their CSS names (grey spellings and
// rebeccapurple left out). All opaque.

#include <glm/vec4.hpp>

namespace Nimbo {

namespace detail {
// Lives outside the class because the constants below are initialised inside the class body, where
// a constexpr member function of the same class cannot yet be used in a constant expression.
// Inputs are expected in 0 to 255 and are not clamped: 255 gives exactly 1, 0 gives 0, and 300
// would give about 1.18.
constexpr glm::vec4 Rgb(int r, int g, int b)
{
    return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f, 1.f};
}
} // namespace detail

// Groups the constants and two helpers under one name; everything in it is static, so no instance
// is needed. Alphaise takes its colour by value and leaves red, green and blue as they are,
// without premultiplying: Alphaise(Red, 0.5f) gives (1, 0, 0, 0.5), and Red itself stays opaque.
class ExtendedColor {
public:
    // 8-bit channels, opaque.
    static constexpr glm::vec4 Rgb(int r, int g, int b) { return detail::Rgb(r, g, b); }
    // The colour with its alpha replaced.
    static constexpr glm::vec4 Alphaise(glm::vec4 color, float alpha) { return {color.r, color.g, color.b, alpha}; }

    // Works out to about (1, 0.769, 0, 1), since 196 / 255 is roughly 0.769.
    static constexpr glm::vec4 TalvoYellow = detail::Rgb(255, 196, 0);
    // Not the same as Red: the green channel of 24 becomes about 0.094, so comparing the two for
    // equality fails.
    static constexpr glm::vec4 BestRed = detail::Rgb(255, 24, 0);
    static constexpr glm::vec4 AliceBlue = detail::Rgb(240, 248, 255);
    static constexpr glm::vec4 AntiqueWhite = detail::Rgb(250, 235, 215);
    // Has the same channels as Cyan, so the two compare equal and a colour value cannot be mapped
    // back to a single name.
    static constexpr glm::vec4 Aqua = detail::Rgb(0, 255, 255);
    static constexpr glm::vec4 Aquamarine = detail::Rgb(127, 255, 212);
    static constexpr glm::vec4 Azure = detail::Rgb(240, 255, 255);
    static constexpr glm::vec4 Beige = detail::Rgb(245, 245, 220);
    // Bisque, MistyRose and Moccasin share red 255 and green 228 and differ only in blue: 196, 225
    // and 181. A mistyped blue channel would turn one into another.
    static constexpr glm::vec4 Bisque = detail::Rgb(255, 228, 196);
    // Black is (0, 0, 0, 1), not an all-zero vector, because alpha is 1. For a fully transparent
    // black use Alphaise(Black, 0.f).
    static constexpr glm::vec4 Black = detail::Rgb(0, 0, 0);
    static constexpr glm::vec4 BlanchedAlmond = detail::Rgb(255, 235, 205);
    static constexpr glm::vec4 Blue = detail::Rgb(0, 0, 255);
    static constexpr glm::vec4 BlueViolet = detail::Rgb(138, 43, 226);
    static constexpr glm::vec4 Brown = detail::Rgb(165, 42, 42);
    static constexpr glm::vec4 Burlywood = detail::Rgb(222, 184, 135);
    static constexpr glm::vec4 CadetBlue = detail::Rgb(95, 158, 160);
    static constexpr glm::vec4 Chartreuse = detail::Rgb(127, 255, 0);
    static constexpr glm::vec4 Chocolate = detail::Rgb(210, 105, 30);
    static constexpr glm::vec4 Coral = detail::Rgb(255, 127, 80);
    static constexpr glm::vec4 CornflowerBlue = detail::Rgb(100, 149, 237);
    static constexpr glm::vec4 Cornsilk = detail::Rgb(255, 248, 220);
    static constexpr glm::vec4 Crimson = detail::Rgb(220, 20, 60);
    static constexpr glm::vec4 Cyan = detail::Rgb(0, 255, 255);
    static constexpr glm::vec4 DarkBlue = detail::Rgb(0, 0, 139);
    static constexpr glm::vec4 DarkCyan = detail::Rgb(0, 139, 139);
    static constexpr glm::vec4 DarkGoldenrod = detail::Rgb(184, 134, 11);
    // Lighter than Gray despite its name, as in CSS: 169 / 255 is about 0.663, while Gray's 128 /
    // 255 is about 0.502.
    static constexpr glm::vec4 DarkGray = detail::Rgb(169, 169, 169);
    static constexpr glm::vec4 DarkGreen = detail::Rgb(0, 100, 0);
    static constexpr glm::vec4 DarkKhaki = detail::Rgb(189, 183, 107);
    static constexpr glm::vec4 DarkMagenta = detail::Rgb(139, 0, 139);
    static constexpr glm::vec4 DarkOliveGreen = detail::Rgb(85, 107, 47);
    static constexpr glm::vec4 DarkOrange = detail::Rgb(255, 140, 0);
    static constexpr glm::vec4 DarkOrchid = detail::Rgb(153, 50, 204);
    // Slightly brighter than Maroon, with red at 139 against 128, or about 0.545 against 0.502.
    static constexpr glm::vec4 DarkRed = detail::Rgb(139, 0, 0);
    static constexpr glm::vec4 DarkSalmon = detail::Rgb(233, 150, 122);
    static constexpr glm::vec4 DarkSeaGreen = detail::Rgb(143, 188, 143);
    static constexpr glm::vec4 DarkSlateBlue = detail::Rgb(72, 61, 139);
    static constexpr glm::vec4 DarkSlateGray = detail::Rgb(47, 79, 79);
    static constexpr glm::vec4 DarkTurquoise = detail::Rgb(0, 206, 209);
    static constexpr glm::vec4 DarkViolet = detail::Rgb(148, 0, 211);
    static constexpr glm::vec4 DeepPink = detail::Rgb(255, 20, 147);
    static constexpr glm::vec4 DeepSkyBlue = detail::Rgb(0, 191, 255);
    static constexpr glm::vec4 DimGray = detail::Rgb(105, 105, 105);
    static constexpr glm::vec4 DodgerBlue = detail::Rgb(30, 144, 255);
    static constexpr glm::vec4 FireBrick = detail::Rgb(178, 34, 34);
    static constexpr glm::vec4 FloralWhite = detail::Rgb(255, 250, 240);
    static constexpr glm::vec4 ForestGreen = detail::Rgb(34, 139, 34);
    // The same value as Magenta, as CSS defines both names.
    static constexpr glm::vec4 Fuchsia = detail::Rgb(255, 0, 255);
    static constexpr glm::vec4 Gainsboro = detail::Rgb(220, 220, 220);
    static constexpr glm::vec4 GhostWhite = detail::Rgb(248, 248, 255);
    static constexpr glm::vec4 Gold = detail::Rgb(255, 215, 0);
    static constexpr glm::vec4 Goldenrod = detail::Rgb(218, 165, 32);
    // A little above one half, at about 0.50196. An exact 0.5 cannot come out of Rgb, because it
    // would need a channel of 127.5.
    static constexpr glm::vec4 Gray = detail::Rgb(128, 128, 128);
    // The CSS green is the half-bright one, with its channel at about 0.502. For the full green of
    // (0, 1, 0, 1) use Lime.
    static constexpr glm::vec4 Green = detail::Rgb(0, 128, 0);
    static constexpr glm::vec4 GreenYellow = detail::Rgb(173, 255, 47);
    static constexpr glm::vec4 Honeydew = detail::Rgb(240, 255, 240);
    static constexpr glm::vec4 HotPink = detail::Rgb(255, 105, 180);
    static constexpr glm::vec4 IndianRed = detail::Rgb(205, 92, 92);
    static constexpr glm::vec4 Indigo = detail::Rgb(75, 0, 130);
    static constexpr glm::vec4 Ivory = detail::Rgb(255, 255, 240);
    static constexpr glm::vec4 Khaki = detail::Rgb(240, 230, 140);
    static constexpr glm::vec4 Lavender = detail::Rgb(230, 230, 250);
    static constexpr glm::vec4 Lavenderblush = detail::Rgb(255, 240, 245);
    static constexpr glm::vec4 LawnGreen = detail::Rgb(124, 252, 0);
    static constexpr glm::vec4 LemonChiffon = detail::Rgb(255, 250, 205);
    static constexpr glm::vec4 LightBlue = detail::Rgb(173, 216, 230);
    static constexpr glm::vec4 LightCoral = detail::Rgb(240, 128, 128);
    static constexpr glm::vec4 LightCyan = detail::Rgb(224, 255, 255);
    static constexpr glm::vec4 LightGoldenodYellow = detail::Rgb(250, 250, 210);
    // Darker than Gainsboro, at 211 against 220. From dark to light, the neutral greys here run
    // DimGray 105, Gray 128, DarkGray 169, Silver 192, LightGray 211, Gainsboro 220 and WhiteSmoke
    // 245.
    static constexpr glm::vec4 LightGray = detail::Rgb(211, 211, 211);
    static constexpr glm::vec4 LightGreen = detail::Rgb(144, 238, 144);
    static constexpr glm::vec4 LightPink = detail::Rgb(255, 182, 193);
    static constexpr glm::vec4 LightSalmon = detail::Rgb(255, 160, 122);
    static constexpr glm::vec4 LightSeaGreen = detail::Rgb(32, 178, 170);
    // Differs from SkyBlue only in blue, 250 against 235.
    static constexpr glm::vec4 LightSkyBlue = detail::Rgb(135, 206, 250);
    static constexpr glm::vec4 LightSlateGray = detail::Rgb(119, 136, 153);
    static constexpr glm::vec4 LightSteelBlue = detail::Rgb(176, 196, 222);
    static constexpr glm::vec4 LightYellow = detail::Rgb(255, 255, 224);
    static constexpr glm::vec4 Lime = detail::Rgb(0, 255, 0);
    static constexpr glm::vec4 LimeGreen = detail::Rgb(50, 205, 50);
    static constexpr glm::vec4 Linen = detail::Rgb(250, 240, 230);
    static constexpr glm::vec4 Magenta = detail::Rgb(255, 0, 255);
    static constexpr glm::vec4 Maroon = detail::Rgb(128, 0, 0);
    static constexpr glm::vec4 MediumAquamarine = detail::Rgb(102, 205, 170);
    static constexpr glm::vec4 MediumBlue = detail::Rgb(0, 0, 205);
    static constexpr glm::vec4 MediumOrchid = detail::Rgb(186, 85, 211);
    static constexpr glm::vec4 MediumPurple = detail::Rgb(147, 112, 219);
    static constexpr glm::vec4 MediumSeaGreen = detail::Rgb(60, 179, 113);
    static constexpr glm::vec4 MediumSlateBlue = detail::Rgb(123, 104, 238);
    static constexpr glm::vec4 MediumSpringGreen = detail::Rgb(0, 250, 154);
    static constexpr glm::vec4 MediumTurquoise = detail::Rgb(72, 209, 204);
    static constexpr glm::vec4 MediumVioletRed = detail::Rgb(199, 21, 133);
    static constexpr glm::vec4 MidnightBlue = detail::Rgb(25, 25, 112);
    static constexpr glm::vec4 Mintcream = detail::Rgb(245, 255, 250);
    static constexpr glm::vec4 MistyRose = detail::Rgb(255, 228, 225);
    static constexpr glm::vec4 Moccasin = detail::Rgb(255, 228, 181);
    static constexpr glm::vec4 NavajoWhite = detail::Rgb(255, 222, 173);
    // The darkest of the pure blues here: Navy has 128, DarkBlue 139, MediumBlue 205 and Blue 255,
    // with red and green at 0 in all four.
    static constexpr glm::vec4 Navy = detail::Rgb(0, 0, 128);
    static constexpr glm::vec4 OldLace = detail::Rgb(253, 245, 230);
    static constexpr glm::vec4 Olive = detail::Rgb(128, 128, 0);
    static constexpr glm::vec4 Olivedrab = detail::Rgb(107, 142, 35);
    static constexpr glm::vec4 Orange = detail::Rgb(255, 165, 0);
    static constexpr glm::vec4 Orangered = detail::Rgb(255, 69, 0);
    static constexpr glm::vec4 Orchid = detail::Rgb(218, 112, 214);
    static constexpr glm::vec4 PaleGoldenrod = detail::Rgb(238, 232, 170);
    static constexpr glm::vec4 PaleGreen = detail::Rgb(152, 251, 152);
    static constexpr glm::vec4 PaleTurquoise = detail::Rgb(175, 238, 238);
    static constexpr glm::vec4 PaleVioletred = detail::Rgb(219, 112, 147);
    static constexpr glm::vec4 PapayaWhip = detail::Rgb(255, 239, 213);
    static constexpr glm::vec4 PeachPuff = detail::Rgb(255, 218, 185);
    static constexpr glm::vec4 Peru = detail::Rgb(205, 133, 63);
    static constexpr glm::vec4 Pink = detail::Rgb(255, 192, 203);
    static constexpr glm::vec4 Plum = detail::Rgb(221, 160, 221);
    static constexpr glm::vec4 PowderBlue = detail::Rgb(176, 224, 230);
    // Red and blue are both 128, which makes it slightly darker than DarkMagenta at 139 each.
    static constexpr glm::vec4 Purple = detail::Rgb(128, 0, 128);
    // Exactly (1, 0, 0, 1), because 255 / 255 has no rounding error; it equals the default
    // m_shakeTextColor of CurrencyCounter.
    static constexpr glm::vec4 Red = detail::Rgb(255, 0, 0);
    static constexpr glm::vec4 RosyBrown = detail::Rgb(188, 143, 143);
    static constexpr glm::vec4 RoyalBlue = detail::Rgb(65, 105, 225);
    static constexpr glm::vec4 SaddleBrown = detail::Rgb(139, 69, 19);
    static constexpr glm::vec4 Salmon = detail::Rgb(250, 128, 114);
    static constexpr glm::vec4 SandyBrown = detail::Rgb(244, 164, 96);
    static constexpr glm::vec4 SeaGreen = detail::Rgb(46, 139, 87);
    static constexpr glm::vec4 Seashell = detail::Rgb(255, 245, 238);
    static constexpr glm::vec4 Sienna = detail::Rgb(160, 82, 45);
    static constexpr glm::vec4 Silver = detail::Rgb(192, 192, 192);
    static constexpr glm::vec4 SkyBlue = detail::Rgb(135, 206, 235);
    static constexpr glm::vec4 SlateBlue = detail::Rgb(106, 90, 205);
    static constexpr glm::vec4 SlateGray = detail::Rgb(112, 128, 144);
    static constexpr glm::vec4 Snow = detail::Rgb(255, 250, 250);
    static constexpr glm::vec4 SpringGreen = detail::Rgb(0, 255, 127);
    static constexpr glm::vec4 SteelBlue = detail::Rgb(70, 130, 180);
    static constexpr glm::vec4 Tan = detail::Rgb(210, 180, 140);
    // Green and blue are both 128, a step below DarkCyan at 139 each.
    static constexpr glm::vec4 Teal = detail::Rgb(0, 128, 128);
    static constexpr glm::vec4 Thistle = detail::Rgb(216, 191, 216);
    static constexpr glm::vec4 Tomato = detail::Rgb(255, 99, 71);
    static constexpr glm::vec4 Turquoise = detail::Rgb(64, 224, 208);
    static constexpr glm::vec4 Violet = detail::Rgb(238, 130, 238);
    static constexpr glm::vec4 Wheat = detail::Rgb(245, 222, 179);
    // All four components are exactly 1, so multiplying another colour by it leaves that colour
    // unchanged. It equals glm::vec4{1.f}, the default m_initColor of CurrencyCounter.
    static constexpr glm::vec4 White = detail::Rgb(255, 255, 255);
    static constexpr glm::vec4 WhiteSmoke = detail::Rgb(245, 245, 245);
    static constexpr glm::vec4 Yellow = detail::Rgb(255, 255, 0);
    // Separate from GreenYellow, which is much brighter: green is 205 here and 255 there.
    static constexpr glm::vec4 YellowGreen = detail::Rgb(154, 205, 50);
};

} // namespace Nimbo
