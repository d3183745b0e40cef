#pragma once

class OBDataBase;
struct sqlite3;

// While it lives, the connection keeps no more pages than SQLite's default
// cache: a run that reads much of the file once (a report gathered over a
// firm's years of entries) neither fills the room a long run of writes
// keeps nor holds it afterwards. The pages held beyond the default go back
// at once; the connection's own size returns when the scope ends.
class SmallCacheScope {
public:
    // cacheKiB: the cache kept while it lives, SQLite's default unless given.
    explicit SmallCacheScope(OBDataBase* database, int cacheKiB = kDefaultCacheKiB);
    ~SmallCacheScope();
    SmallCacheScope(const SmallCacheScope&) = delete;
    SmallCacheScope& operator=(const SmallCacheScope&) = delete;

    // SQLite's default cache, in KiB.
    static constexpr int kDefaultCacheKiB = 2000;

private:
    sqlite3* m_engine = nullptr;
    // The size before, as "PRAGMA cache_size" gives it (negative: KiB).
    long long m_before = 0;
};
