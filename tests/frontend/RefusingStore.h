#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/PlayerNotices.h"
#include "engine/core/Prefs.h"
#include "engine/core/SettingsStore.h"

namespace titan::test {

// A real store file in a scratch folder, installed as the game's store, that can be made to refuse
// every write for real: a trigger added from a second connection aborts each insert, so SQLite
// itself fails the write as it would on a full disk.
class RefusingStore {
public:
    RefusingStore() {
        static int serial = 0;
        folder = std::filesystem::temp_directory_path() /
                 ("titan-refusing-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(folder);
        store = SettingsStore::Open(folder);
        Prefs::Use(store.get());
        PlayerNotices::Reset();
    }
    ~RefusingStore() {
        Prefs::Reset();
        store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    RefusingStore(const RefusingStore&) = delete;
    RefusingStore& operator=(const RefusingStore&) = delete;

    void Refuse() {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder / SettingsStore::kFileName).c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(
            db, "CREATE TRIGGER refuse BEFORE INSERT ON kv BEGIN SELECT RAISE(ABORT, 'refused'); END;",
            nullptr, nullptr, &error);
        const std::string why = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << why;
        ASSERT_FALSE(Prefs::SetInt("probe", 1)) << "the store still takes writes";
        // The probe made the store post its own once-a-run notice; tests look at what comes after.
        PlayerNotices::Reset();
    }

private:
    std::filesystem::path folder;
    std::unique_ptr<SettingsStore> store;
};

}  // namespace titan::test
