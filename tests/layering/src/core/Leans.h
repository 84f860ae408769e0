#pragma once

// The runtime leaning on a game folder: the include check must refuse it.
#include "ui/UIManager2.h"
