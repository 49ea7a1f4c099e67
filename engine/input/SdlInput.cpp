/*
 * Translates one SDL event at a time into the matching Input call and tells the caller whether it
 * was used. Mouse positions arrive in window coordinates and finger positions as fractions of the
 * window, so each kind has its own conversion to screen pixels with y pointing up. Nothing is
 * remembered between calls; pairing downs with ups is left to Input.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/platform/ScreenInfo.h"

namespace engine::input {
namespace {
glm::vec2 FromWindow(float x, float y, int windowWidth, int windowHeight)
{
    // Window coordinates and pixels can differ on dense displays: in a window 800 wide on a 1600
    // pixel screen, x 100 becomes 200. A window size of 0 falls back to a scale of 1 instead of
    // dividing by zero.
    const float sx = windowWidth > 0 ? static_cast<float>(platform::Screen::width()) / windowWidth : 1.f;
    const float sy = windowHeight > 0 ? static_cast<float>(platform::Screen::height()) / windowHeight : 1.f;
    // Scaled first, then flipped: with a 600 high window and 1200 pixels, y 150 from the top
    // becomes 900 from the bottom.
    return {x * sx, static_cast<float>(platform::Screen::height()) - y * sy};
}

glm::vec2 FromNormalized(float x, float y)
{
    const auto w = static_cast<float>(platform::Screen::width());
    const auto h = static_cast<float>(platform::Screen::height());
    return {x * w, (1.f - y) * h};
}

// Writes key only when it returns true; on false the caller's variable is left untouched.
bool MapKey(SDL_Keycode code, Key& key)
{
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: key = Key::Back; return true;
    case SDLK_LEFT: key = Key::Left; return true;
    case SDLK_RIGHT: key = Key::Right; return true;
    case SDLK_UP: key = Key::Up; return true;
    case SDLK_DOWN: key = Key::Down; return true;
    default: return false;
    }
}
} // namespace

bool FeedSdlEvent(const SDL_Event& e, int windowWidth, int windowHeight)
{
    switch (e.type) {
    // All mouse buttons would share the one mouse pointer id, so a right click let through here
    // would end or restart the left button's press.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches also arrive as mouse events on phones; the finger events carry them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
        if (e.type == SDL_MOUSEBUTTONDOWN)
            Input::PointerDown(Input::kMousePointer, FromWindow(static_cast<float>(e.button.x),
                                                                 static_cast<float>(e.button.y), windowWidth, windowHeight));
        else
            Input::PointerUp(Input::kMousePointer, FromWindow(static_cast<float>(e.button.x),
                                                               static_cast<float>(e.button.y), windowWidth, windowHeight));
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
        Input::PointerMove(Input::kMousePointer, FromWindow(static_cast<float>(e.motion.x),
                                                             static_cast<float>(e.motion.y), windowWidth, windowHeight));
        // Counts as used even with no button down, when PointerMove finds no live pointer and
        // changes nothing.
        return true;
    case SDL_FINGERDOWN: Input::PointerDown(e.tfinger.fingerId, FromNormalized(e.tfinger.x, e.tfinger.y)); return true;
    case SDL_FINGERMOTION: Input::PointerMove(e.tfinger.fingerId, FromNormalized(e.tfinger.x, e.tfinger.y)); return true;
    case SDL_FINGERUP: Input::PointerUp(e.tfinger.fingerId, FromNormalized(e.tfinger.x, e.tfinger.y)); return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        Key key;
        if (!MapKey(e.key.keysym.sym, key)) return false;
        if (e.type == SDL_KEYDOWN) {
            // Auto-repeat is not passed on, but the event still counts as used.
            if (e.key.repeat == 0) Input::KeyDown(key);
        } else {
            Input::KeyUp(key);
        }
        return true;
    }
    default: return false;
    }
}

} // namespace engine::input
