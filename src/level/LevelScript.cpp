#include "level/LevelScript.h"
