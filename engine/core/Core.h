#pragma once
// The engine's component runtime in one include: nodes and components with
// their lifecycle, routines, time and clocks, events, random numbers, log and
// error macros, look rotations, scenes (Engine) and templates. The order of a
// frame is stated in runtime/EngineSystems.h.

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/Event.h"
#include "engine/core/InstancePool.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Rotation.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
