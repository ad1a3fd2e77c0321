// The results of a table server in a database through Qt SQL: SQLite in a
// file (the default) or PostgreSQL, which several servers may share. The
// schema is made and upgraded here, by the version in its own table. One
// object is one connection, used on the thread that opened it.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "server/game_record.h"
#include "server/sanction.h"

namespace zarv::server {

class ResultsDatabase {
public:
    static constexpr int kSchemaVersion = 5;

    // where: a file name for SQLite, or postgresql://user:password@host:port/database.
    explicit ResultsDatabase(const QString& where);
    ~ResultsDatabase();
    ResultsDatabase(const ResultsDatabase&) = delete;
    ResultsDatabase& operator=(const ResultsDatabase&) = delete;

    // Connects, and makes or upgrades the schema. False with error() set.
    bool Open();
    bool isOpen() const { return open_; }
    const QString& error() const { return error_; }
    // Which schema the database holds (0: none yet).
    int SchemaVersion();

    // The game and all its rows in one transaction; its row id, or nothing.
    std::optional<int64_t> Record(const GameRecord& game);
    // Finished games since the time given, best first (most wins, then points).
    std::vector<Standing> Standings(int64_t sinceMs, int limit);
    // Every game kept, in the order recorded, with its seats and hands.
    std::vector<std::pair<int64_t, GameRecord>> Games();

    // An admin's action, and the sanction it makes or lifts, in one transaction.
    bool Act(const AdminAction& action);
    // An admin action that is no sanction (an account deleted), logged alone.
    bool Note(const AdminAction& action);
    // The sanctions that hold at that time (nothing when they cannot be read).
    std::optional<Sanctions> SanctionsAt(int64_t nowMs);
    // The last admin actions, oldest first.
    std::vector<AdminAction> Actions(int limit);

    // The connection, for the other stores that share its schema.
    QSqlDatabase handle() const { return QSqlDatabase::database(connection_, false); }
    bool postgres() const { return postgres_; }

private:
    bool Upgrade();
    bool Exec(const QString& statement);
    bool Fail(const QString& what, const QString& why);

    QString connection_;
    bool postgres_ = false;
    bool open_ = false;
    QString error_;
};

// The database a command (stats, admin) works on, opened; null when there is
// none at that place (a command never makes one) or it cannot be opened, and
// "<program>: why" has been written to err.
std::unique_ptr<ResultsDatabase> OpenForCommand(const QString& where, const std::string& program, std::ostream& err);

// Where results go when no --db is given: the server's state folder.
QString DefaultResultsFile();
// The place as it may be shown or logged: never with its password.
QString ShownResultsPlace(const QString& where);

} // namespace zarv::server
