#pragma once

#include <cstddef>

namespace titan {

class SettingsStore;

// Groups a store's writes into one commit: they land together at Commit() or not at all (the
// destructor undoes them, so an exception on the way undoes them too). Transactions nest; an inner
// one that is not committed undoes only its own writes. End them in the reverse order of creation.
class StoreTransaction {
public:
    explicit StoreTransaction(SettingsStore& store);
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    // False when the writes could not be committed; they are then undone. Once only.
    bool Commit();

private:
    SettingsStore& store;
    size_t level;
    bool open = true;
};

}  // namespace titan
