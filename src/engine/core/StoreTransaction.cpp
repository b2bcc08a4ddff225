/*
 * Opens a store level on construction and closes it once: Commit keeps the writes, and the
 * destructor undoes them if Commit never ran.
 */
#include "engine/core/StoreTransaction.h"

#include "engine/core/SettingsStore.h"

namespace titan {

StoreTransaction::StoreTransaction(SettingsStore& store) : store(store), level(store.BeginLevel()) {}

StoreTransaction::~StoreTransaction() {
    if (open) store.EndLevel(level, false);
}

bool StoreTransaction::Commit() {
    if (!open) return false;
    // Cleared before EndLevel so that the destructor does not close the same level again.
    open = false;
    return store.EndLevel(level, true);
}

}  // namespace titan
