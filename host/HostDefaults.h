#pragma once
// Where the build put the packed sample data and the embedded server's sample answers.
#include <string>

struct HostDefaults {
    static std::string dataRoot();  // the folder that holds Data/
    static std::string answers();   // tools/server/answers
};
