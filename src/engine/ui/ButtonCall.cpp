#include "engine/ui/ButtonCall.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"

namespace titan {

bool ButtonCall::Invoke(const Value& eventValue) const {
    Component* c = target.get();
    if (!c) {
        Log::Warning("Interface call '" + operation + "' skipped: its target no longer exists");
        return false;
    }
    const OperationInfo* op = c->GetType().FindOperation(operation);
    if (!op) {
        Log::Warning("Interface call skipped: " + c->GetType().name() + " has no operation '" + operation +
                     "'");
        return false;
    }
    op->call(c, argument.IsNone() ? eventValue : argument);
    return true;
}

void ButtonCall::InvokeAll(const std::vector<ButtonCall>& calls, const Value& eventValue) {
    // A call may edit the list it came from (a menu rewiring its buttons): run over a copy.
    const std::vector<ButtonCall> snapshot = calls;
    for (const ButtonCall& call : snapshot)
        call.Invoke(eventValue);
}

}  // namespace titan
