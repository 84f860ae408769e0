#pragma once

// A rule reaching into the scene: the include check must refuse it.
#include "play/GameScript.h"
