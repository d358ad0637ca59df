// Runs the game executable headless on a script against one player data folder, so that a
// test can play several sessions in a row (a restart between them) and read their dumps.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/temp_data_dir.h"

namespace pp {

class GameSession {
  public:
    using json = nlohmann::json;

    // Plays `steps` as the script `name`; `options` go on the command line (e.g. "--clock
    // 2026-12-24T09:00:00"). Returns the exit code; the log is kept in log().
    int Play(const std::string& name, const json& steps, const std::string& options = "") {
        const std::string script = File(name + ".json");
        std::ofstream(script) << steps.dump(2);
        const std::string logFile = File(name + ".log");
        const std::string cmd = "env -u PP_LOG_QUIET " + std::string(PP_BINARY_DIR) +
                                "/pencilpuzzle --headless --data-dir '" + dir.path + "/data' " +
                                options + " --play '" + script + "' > '" + logFile + "' 2>&1";
        const int status = std::system(cmd.c_str());
        _log = Read(logFile);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string File(const std::string& name) const { return dir.file(name); }
    json Dump(const std::string& name) const { return json::parse(Read(File(name))); }
    const std::string& log() const { return _log; }

    static std::string Read(const std::string& file) {
        std::ifstream in(file);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    TempDataDir dir;

  private:
    std::string _log;
};

}  // namespace pp
