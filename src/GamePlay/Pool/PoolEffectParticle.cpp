#include "GamePlay/Pool/PoolEffectParticle.h"

// The pool has no behaviour of its own; see PoolObjects.
