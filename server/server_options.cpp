#include "server/server_options.h"

#include <algorithm>

#include "cmdline/options.h"

namespace zarv::server {

const char* const kServerHelp =
    "Usage: zarv-server [options]\n"
    "A table server for Zarv: many tables on one port, a lobby for our programs,\n"
    "and a seat at a waiting table for programs of the original protocol.\n"
    "\n"
    "  --port P                        port to listen on (default 1001; 0 picks a free one)\n"
    "  --cert FILE --key FILE          PEM certificate and private key: the port speaks\n"
    "                                  TLS only, and passwords of private tables may\n"
    "                                  travel on it (never on a plain connection)\n"
    "  --plain-port P                  a second port without TLS, for programs of the\n"
    "                                  original protocol (default: none)\n"
    "  --web-port P                    the web client's port: its pages and its WebSocket\n"
    "                                  (\"/ws\"), HTTPS and WSS with --cert/--key, else\n"
    "                                  plain HTTP for a LAN or a proxy (default: none)\n"
    "  --web-root DIR                  the web client's files (default: those built with\n"
    "                                  the server, or installed beside it)\n"
    "  --level beginner|standard|expert|master\n"
    "                                  computer players at tables that original-protocol\n"
    "                                  programs start (default standard)\n"
    "  --move-limit S                  seconds a person has to decide at those tables\n"
    "                                  before the computer plays the seat (default 60)\n"
    "  --auto-start S                  such a table starts S seconds after its first player\n"
    "                                  sat, or when its three places are taken (default 60)\n"
    "  --next-game S                   seconds between two games at a table (default 10)\n"
    "  --no-pauses                     tables play as fast as messages travel (measuring)\n"
    "  --db FILE | postgresql://USER:PASSWORD@HOST:PORT/DATABASE\n"
    "                                  where finished games are recorded (default\n"
    "                                  results.sqlite in $STATE_DIRECTORY, else in\n"
    "                                  ~/.local/state/zarv-server)\n"
    "Limits:\n"
    "  --max-tables N                  tables at once (default 500)\n"
    "  --max-per-address N             connections from one address (default 16; 0: no limit)\n"
    "  --max-tables-per-connection N   tables one connection may make (default 3)\n"
    "  --idle-table S                  a table without players closes after S seconds\n"
    "                                  (default 600)\n"
    "  --connect-timeout S             seconds a new connection has to ask for a seat,\n"
    "                                  a return or the lobby (default 30)\n"
    "  --max-web-per-address N         HTTP connections at once from one address\n"
    "                                  (default 32; 0: no limit)\n"
    "  --web-head-timeout S            seconds an HTTP request's head may take to arrive,\n"
    "                                  and a kept-alive connection may stay silent (default 10)\n"
    "  --send-buffer BYTES             unwritten bytes a connection may have before it is\n"
    "                                  dropped as not reading (default 262144)\n"
    "Every message is at most 65536 bytes, as for any Dealer; a browser's at most 4096.\n"
    "A request's head is at most 8192 bytes and 64 lines.\n"
    "\n"
    "The first line of output is \"listening <port>\" (then \"listening plain <port>\"\n"
    "with --plain-port, and \"listening web <port>\" with --web-port); then one line per event.\n"
    "SIGTERM or SIGINT: every table hears \"The server is closing\" and the server exits 0.\n"
    "\n"
    "zarv-server stats [--db ...] [--since YYYY-MM-DD] [--top N] [--ratings]\n"
    "  prints the standings per player name: games, wins, points of the side and\n"
    "  hands won as HAKEM, over the finished games (since the date, UTC); with\n"
    "  --ratings, every player's rating (Glicko-2) from all finished games instead.\n"
    "\n"
    "zarv-server admin ban|unban|mute|unmute NAME [--for 30m|2h|7d] [--reason TEXT] [--db ...]\n"
    "zarv-server admin ban-address|unban-address CIDR [--for ...] [--reason TEXT] [--db ...]\n"
    "zarv-server admin list [--db ...]\n"
    "  sanctions in the results database, applied by a running server within seconds:\n"
    "  a banned name or address is refused (and a seated one's seat goes to the\n"
    "  computer), a muted name's chat reaches nobody. Every action is kept with\n"
    "  its time and reason; list shows those in force and the last actions.\n";

ServerOptions ParseServerOptions(const std::vector<std::string>& given) {
    using cmdline::ParseWhole;
    std::vector<std::string> args(given);
    ServerOptions o;
    o.help = std::erase(args, std::string("--help")) > 0;
    o.limits.lobby.skipPauses = std::erase(args, std::string("--no-pauses")) > 0;
    const auto f = cmdline::ParseOptions(args, 0,
                                     {"--port", "--level", "--move-limit", "--auto-start", "--next-game", "--max-tables",
                                      "--max-per-address", "--max-tables-per-connection", "--idle-table",
                                      "--connect-timeout", "--send-buffer", "--db", "--cert", "--key",
                                      "--plain-port", "--web-port", "--web-root", "--max-web-per-address",
                                      "--web-head-timeout"});
    auto whole = [&](const char* name, long long min, long long max, long long fallback) {
        return f.count(name) ? ParseWhole(f.at(name), name, min, max) : fallback;
    };
    LobbyLimits& l = o.limits.lobby;
    o.port = static_cast<int>(whole("--port", 0, 65535, 1001));
    if (f.count("--level")) {
        const std::string level = f.at("--level");
        const auto chosen = ai::LevelFromText(level);
        if (!chosen) throw cmdline::UsageError{"--level must be " + ai::LevelChoices() + ", not '" + level + "'"};
        l.levelForOriginal = *chosen;
    }
    l.moveLimit = static_cast<double>(whole("--move-limit", 10, 600, 60));
    l.autoStartAfter = static_cast<double>(whole("--auto-start", 0, 3600, 60));
    l.nextGameAfter = static_cast<double>(whole("--next-game", 0, 3600, 10));
    l.maxTables = static_cast<int>(whole("--max-tables", 1, 100'000, 500));
    l.connectionsPerAddress = static_cast<int>(whole("--max-per-address", 0, 1'000'000, 16));
    l.tablesPerConnection = static_cast<int>(whole("--max-tables-per-connection", 1, 1000, 3));
    l.idleAfter = static_cast<double>(whole("--idle-table", 1, 86'400, 600));
    l.connectTimeout = static_cast<double>(whole("--connect-timeout", 1, 3600, 30));
    if (f.count("--db")) o.db = f.at("--db");
    if (f.count("--cert") != f.count("--key")) throw cmdline::UsageError{"--cert and --key go together"};
    if (f.count("--cert")) {
        o.certificate = f.at("--cert");
        o.key = f.at("--key");
    }
    if (f.count("--plain-port")) o.plainPort = static_cast<int>(whole("--plain-port", 0, 65535, 0));
    if (f.count("--web-port")) o.webPort = static_cast<int>(whole("--web-port", 0, 65535, 0));
    if (f.count("--web-root")) o.webRoot = f.at("--web-root");
    o.web.connectionsPerAddress = static_cast<int>(whole("--max-web-per-address", 0, 1'000'000, 32));
    o.web.headMilliseconds = static_cast<int>(whole("--web-head-timeout", 1, 600, 10)) * 1000;
    o.limits.sendBuffer = whole("--send-buffer", 1024, 1LL << 30, 256 * 1024);
    return o;
}

} // namespace zarv::server
