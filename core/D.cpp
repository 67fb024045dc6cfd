#include "core/D.h"
// D is header-only; this unit keeps the game library non-empty and gives D one home in the build.
