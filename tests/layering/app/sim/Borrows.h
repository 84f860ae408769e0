#pragma once

// One front end including another: refused.
#include "desktop/DesktopApp.h"
