#pragma once

#include <sys/types.h>

#include <vector>

#include "bridge/desktop/DDProgramLauncher.h"

// Programs started with posix_spawnp. Finished children are reaped at each later launch and
// when the launcher goes, without ever waiting for one that still runs.
class DDSpawnLauncher : public DDProgramLauncher {
public:
    DDSpawnLauncher() = default;
    ~DDSpawnLauncher() override;
    DDSpawnLauncher(const DDSpawnLauncher&) = delete;
    DDSpawnLauncher& operator=(const DDSpawnLauncher&) = delete;

    bool launch(const std::vector<std::string>& arguments) override;
    bool isAvailable(const std::string& program) const override;

private:
    void reapFinished();

    std::vector<pid_t> running_;
};
