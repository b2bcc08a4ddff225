/*
 * Registers the probe as a component and binds its members to the names that driver scripts use.
 */
#include "app/DriverProbe.h"

namespace titan::test {

TITAN_DEFINE_COMPONENT(DriverProbe)

void DriverProbe::Bind(ClassBinder<DriverProbe>& b) {
    // Scripts find members by these strings, so changing one breaks the scripts that use it.
    // ReadOnly is what makes `set DriverProbe.doubled` fail.
    b.Field("count", &DriverProbe::count)
        .Field("speed", &DriverProbe::speed)
        .Field("label", &DriverProbe::label)
        .Field("flag", &DriverProbe::flag)
        .Field("offset", &DriverProbe::offset)
        .Field("scores", &DriverProbe::scores)
        .Field("slots", &DriverProbe::slots)
        .Field("target", &DriverProbe::target)
        .Field("partner", &DriverProbe::partner)
        .StaticField("total", &DriverProbe::total)
        .ReadOnly("doubled", &DriverProbe::doubled)
        .Op("Bump", &DriverProbe::Bump)
        .Op("Add", &DriverProbe::Add)
        .Op("Rename", &DriverProbe::Rename)
        .Op("Shout", &DriverProbe::Shout)
        .StaticOp("AddToTotal", &DriverProbe::AddToTotal);
}

}  // namespace titan::test
