#pragma once
// The simulated video screen's template, the resource "EditorRewardedVideo".

#include "engine/core/Template.h"

namespace AdsManagement {

engine::Template EditorRewardedVideoScreen();

} // namespace AdsManagement
