#pragma once
// The rebirth screens: the main panel's REBIRTH button, the rebirth popup
// with its perks, and the confirmation listing what is kept and reset.

namespace Nimbo::Content {

// Adds them to the main scene; GameContent calls it after the popups.
void RegisterRebirthContent();

} // namespace Nimbo::Content
