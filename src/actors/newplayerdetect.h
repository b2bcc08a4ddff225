#pragma once

#include "actors/PlayerDetect.h"

namespace titan {

// The second spelling of the noticing volume that soldier content carries; it behaves the same.
class newplayerdetect : public PlayerDetect {
    TITAN_COMPONENT(newplayerdetect, PlayerDetect)
};

}  // namespace titan
