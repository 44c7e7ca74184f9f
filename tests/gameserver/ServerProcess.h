#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// gravelurk-server run as its own process, its standard error in a file.
class ServerProcess {
public:
    ServerProcess(const std::vector<std::string>& arguments, const std::string& logPath);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // The port from the "started" log line; 0 if it did not start within seconds.
    unsigned short waitForPort(int seconds);
    void signal(int number);
    // The exit code (128 + signal when killed); -1 if it is still running after seconds.
    int waitForExit(int seconds);
    std::string log() const;

    // Runs the program to its end; its exit code, standard output in output.
    static int run(const std::vector<std::string>& arguments, std::string& output);

private:
    pid_t pid_ = -1;
    std::string logPath_;
};
