#pragma once
// Reading and changing a SQLite file the game left behind, as sqlite3 would.
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace testsupport {

// Runs `sql` on the file; the first column of the first row, as sqlite3 prints it ("" when
// there is none).
inline std::string Sql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    std::string out;
    sqlite3_exec(
        db, sql.c_str(),
        [](void* o, int n, char** values, char**) {
            auto* s = static_cast<std::string*>(o);
            if (s->empty() && n > 0 && values[0]) *s = values[0];
            return 0;
        },
        &out, nullptr);
    sqlite3_close(db);
    return out;
}

}  // namespace testsupport
