#pragma once

#include <string>

// A database of its own for one test: a SQLite file in a fresh temporary folder, or a fresh
// PostgreSQL database on the cluster named by GRAVELURK_TEST_POSTGRES
// ("postgresql://user@host:port", no database), dropped again at the end.
class TestDatabase {
public:
    explicit TestDatabase(const std::string& backend);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // Empty when the back end is not available here (the test should skip).
    const std::string& address() const { return address_; }
    const std::string& folder() const { return folder_; }
    // Runs one statement on the database directly (to look under the server); its first
    // column of the first row, or "" when there is none.
    std::string query(const std::string& sql) const;

private:
    std::string backend_;
    std::string folder_;
    std::string address_;
    std::string cluster_;
    std::string name_;
};
