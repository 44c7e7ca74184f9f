#pragma once

#include <string>
#include <vector>

// Starts a desktop helper program with an argument vector — never through a shell, so that no
// character of an address or a text can become a command. The first element names the program,
// looked up in PATH.
class DDProgramLauncher {
public:
    virtual ~DDProgramLauncher() = default;

    // True when the program was started; it runs on its own and is not waited for.
    virtual bool launch(const std::vector<std::string>& arguments) = 0;
    // True when the program is found in PATH and may be run.
    virtual bool isAvailable(const std::string& program) const = 0;
};
