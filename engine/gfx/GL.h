#pragma once
// The one place GL is included; only the device's sources use it.

#include <GLES3/gl3.h>

#include "engine/gfx/GlCallCounter.h"
