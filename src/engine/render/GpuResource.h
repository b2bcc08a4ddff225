#pragma once

#include <cstdint>

namespace titan {

// What the renderer keeps on the graphics card for a mesh or texture. The asset owns it, so the
// card's copy goes when the asset goes; `version` says which edit of the asset it mirrors.
class GpuResource {
public:
    virtual ~GpuResource() = default;
    uint64_t version = 0;
};

}  // namespace titan
