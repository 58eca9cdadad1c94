#pragma once
// The local store's book of purchases, in its own SQLite file in the data folder
// (store.db; inspect it with sqlite3):
//
//   purchases(transaction_id TEXT PRIMARY KEY, product_id TEXT, state TEXT,
//             created_at TEXT, updated_at TEXT)
//
// A purchase goes in as "pending" the moment the player confirms it, becomes "granted"
// when the game has granted it and "finished" when the store has closed it. Every change
// is its own committed transaction. A damaged file is moved aside
// (store.db.corrupt-<time>) and a fresh book is started; a file that cannot be used at all
// leaves this session's book in memory. Either way one warning line names the file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace Korvane {

class StoreLedger {
public:
    enum class State { Pending, Granted, Finished };
    struct Entry {
        std::string TransactionID;
        std::string ProductID;
        State Status = State::Pending;
    };

    StoreLedger() = default;
    ~StoreLedger();
    StoreLedger(const StoreLedger&) = delete;
    StoreLedger& operator=(const StoreLedger&) = delete;

    // Opens (or creates) the book at this path; an empty path keeps it in memory.
    void Open(const std::filesystem::path& path);
    void Close();
    bool IsOpen() const { return _db != nullptr; }
    bool IsPersistent() const { return _persistent; }

    // False (with one warning line) when the book could not be written.
    bool Add(std::string_view transactionID, std::string_view productID);
    bool SetState(std::string_view transactionID, State state);

    // A transaction identifier that no purchase of this book has: "local-<n>".
    std::string NextTransactionID() const;

    std::optional<Entry> Find(std::string_view transactionID) const;
    // Every purchase, oldest first.
    std::vector<Entry> Entries() const;

    static const char* StateName(State state);

private:
    bool TryOpen(const std::filesystem::path& path, std::string& reason);
    bool Exec(const char* sql, std::string& reason);

    sqlite3* _db = nullptr;
    bool _persistent = false;
    std::filesystem::path _path;
};

}  // namespace Korvane
